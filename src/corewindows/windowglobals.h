#pragma once
// The globals that hold windows: the window that opened a picker, the editor that has the
// focus, and the main menu's return when the last module window closes. ResetGlobals clears
// them too.
#include <QPointer>
#include <QWidget>

namespace rtf {
class RichTextBox;
}

extern QPointer<QWidget> gCallerForm;
extern QPointer<rtf::RichTextBox> gActiveEditor;

// Shows "MenuFrm" modeless when none of the module slots 1 to 10 is open (AnyFormOpen).
void ShowMenuIfNoneOpen(int slot);
