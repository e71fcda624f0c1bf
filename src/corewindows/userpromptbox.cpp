// The values' prompts (core/userprompt.h) are shown in the message box. Nothing calls this
// file: the windows library makes every program that links it keep the symbol below, so the
// box is in place before main() starts.
#include "core/userprompt.h"

extern "C" {
extern const bool kalvoInstallUserPrompt;
const bool kalvoInstallUserPrompt = [] {
    setUserPromptBox([](const QString &prompt, int buttons, const QString &title) {
        return ui::MsgBox(prompt, buttons, title);
    });
    return true;
}();
}
