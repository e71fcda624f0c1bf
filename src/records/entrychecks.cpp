/*
 * Checks an entry before it is stored and explains a refused save afterwards. The functions know
 * no table: the caller passes the boxes, or callbacks that look a number up and replace it.
 * Answers also go into globals, gAnswer for message boxes and gCancelled for a stop, so later code
 * of the window can read them.
 */
#include "records/entrychecks.h"

#include "corewindows/dupe.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/textbox.h"

#include <QCoreApplication>
#include <algorithm>

namespace records {

bool toldMissing(std::initializer_list<Required> required,
                 std::initializer_list<const TextBox *> parcelKey) {
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("RecordWindow", text);
    };
    const auto empty = [](const TextBox *box) { return box->text().trimmed().isEmpty(); };
    QString missing;
    for (const Required &r : required)
        if (empty(r.box)) missing += r.item + QStringLiteral("\r\n");
    // The parcel key is several boxes but one item to the clerk, so one empty box among them is
    // enough and several still add a single line.
    if (std::any_of(parcelKey.begin(), parcelKey.end(), empty))
        missing += tr("--S-B-L") + QStringLiteral("\r\n");
    if (missing.isEmpty()) return false;
    // Set only when something is missing; a complete entry leaves gCancelled as it was.
    gCancelled = true;
    gAnswer = ui::MsgBox(tr("Missing: ") + missing + QStringLiteral("\r\n") +
                             tr("Please ensure required") + QStringLiteral("\r\n") +
                             tr("fields are filled in correctly."),
                         ui::vbOKOnly + ui::vbCritical, tr(" Missing Information"));
    return true;
}

bool numberFree(const std::function<bool()> &taken, const std::function<void()> &renumber) {
    // The number is looked up again after each renumbering and each dialog that was not cancelled,
    // so true is returned only once taken() says no. With gDupeOK set nothing else ends the loop,
    // so renumber has to reach a free number in the end.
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

bool newParcelAgreed() {
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("RecordWindow", text);
    };
    gAnswer =
        ui::MsgBox(tr("The Section, Block and Lot info cannot be found.") + QStringLiteral("\n") +
                       tr("If this is a new S-B-L, click 'Yes' to add this as a new record."),
                   ui::vbYesNo + ui::vbCritical, tr(" SBL not found"));
    return gAnswer == ui::vbYes;
}

void tellPermitNotSaved(const db::Error &failure, const QString &number, const QString &before,
                        const std::function<bool(const QString &)> &taken) {
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("RecordWindow", text);
    };
    // The tests run from cheap to costly, and taken() is reached only for a refused row whose
    // number changed. Changing "b-12" to "B-12" counts as no change; otherwise the permit's own
    // row could be mistaken for a duplicate.
    if (failure.number() == db::errRowRefused && number.compare(before, Qt::CaseInsensitive) != 0 &&
        taken(number))
        gAnswer =
            ui::MsgBox(tr("The permit number entered already exists.") + QStringLiteral("\n") +
                           tr("You cannot change this permit to a number already used."),
                       ui::vbOKOnly + ui::vbCritical, tr(" Duplicate Permit"));
    else
        reportFailedWrite(failure);
}

} // namespace records
