#include "core/userprompt.h"

namespace {

UserPromptBox gBox = nullptr;

// The answer of a box nobody could answer, by its button set.
int unansweredAnswer(int buttons) {
    switch (buttons & 7) {
    case ui::vbOKCancel:
    case ui::vbYesNoCancel:
    case ui::vbRetryCancel:
        return ui::vbCancel;
    case ui::vbAbortRetryIgnore:
        return ui::vbAbort;
    case ui::vbYesNo:
        return ui::vbNo;
    default:
        return ui::vbOK;
    }
}

} // namespace

void setUserPromptBox(UserPromptBox box) {
    gBox = box;
}

int userPrompt(const QString &prompt, int buttons, const QString &title) {
    return gBox ? gBox(prompt, buttons, title) : unansweredAnswer(buttons);
}
