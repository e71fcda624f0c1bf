/*
 * Defines the shared window pointers and shows the main menu again once no module form is open.
 */
#include "corewindows/windowglobals.h"

#include "core/globals.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"

QPointer<QWidget> gCallerForm;
QPointer<rtf::RichTextBox> gActiveEditor;

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    // Clearing a QPointer only forgets the window; it doesn't delete it.
    addGlobalsReset([] {
        gCallerForm.clear();
        gActiveEditor.clear();
    });
    return true;
}();

} // namespace

void ShowMenuIfNoneOpen(int /*slot*/) {
    if (AnyFormOpen()) return;
    ui::Forms::show(ui::Forms::byName(QStringLiteral("MenuFrm")));
}
