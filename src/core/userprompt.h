#pragma once
// How the values and files tell the user something or ask a question without knowing any
// window: the windows layer installs its message box here (corewindows/userpromptbox.cpp), which
// every program linking the windows keeps. The button sets, icons and answers are the message
// box's constants (vbOKOnly, vbExclamation, vbYes, …), which need no window.
#include "platform/ui/msgbox.h"

#include <QString>

// The box that shows a prompt and returns the answer.
using UserPromptBox = int (*)(const QString &prompt, int buttons, const QString &title);
void setUserPromptBox(UserPromptBox box);

// Shows the prompt in the installed box and returns its answer; with no box installed the
// answer is the one nobody could give (Cancel, No, Abort or OK), as for a box nobody saw.
int userPrompt(const QString &prompt, int buttons = ui::vbOKOnly, const QString &title = {});
