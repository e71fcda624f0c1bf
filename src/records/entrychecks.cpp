#include "records/entrychecks.h"

#include "core/dupe.h"
#include "core/globals.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QCoreApplication>

namespace records {

void RequiredBoxes::require(const TextBox *box, const QString &item) {
    if (!box->text().trimmed().isEmpty()) return;
    missing_ += item + QStringLiteral("\r\n");
    gCancelled = true;
}

void RequiredBoxes::requireAll(std::initializer_list<const TextBox *> boxes,
                               const QString &item) {
    for (const TextBox *box : boxes)
        if (box->text().trimmed().isEmpty()) {
            require(box, item);
            return;
        }
}

bool RequiredBoxes::toldMissing() const {
    if (missing_.isEmpty()) return false;
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("RecordWindow", text);
    };
    gAnswer = ui::MsgBox(tr("Missing: ") + missing_ + QStringLiteral("\r\n") +
                             tr("Please ensure required") + QStringLiteral("\r\n") +
                             tr("fields are filled in correctly."),
                         ui::vbOKOnly + ui::vbCritical, tr(" Missing Information"));
    return true;
}

bool numberFree(const std::function<bool()> &taken, const std::function<void()> &renumber) {
    while (taken()) {
        if (gDupeOK) {
            renumber();
            continue;
        }
        ui::Forms::showModal(ui::Forms::get<dupe>());
        if (gCancelled) return false;
    }
    return true;
}

} // namespace records
