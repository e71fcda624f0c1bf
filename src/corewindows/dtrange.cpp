/*
 * Takes a start and an end date and passes them, widened by a day at both ends, to the record
 * window of the active module. The constructor builds the controls and leaves the category row
 * below the initial window height; ok_Click checks the order of the dates, looks up the form name
 * for gModule through targetFormName and fills that form's pass boxes when it is open. Cancel ends
 * the dialog without touching the dates or another window.
 */
#include "corewindows/dtrange.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/datepicker.h"
#include "corewindows/passboxes.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

QDateEdit *datePicker(QWidget *parent, const QRect &where) {
    auto *picker = new DatePicker(parent);
    picker->setDate(QDate::currentDate());
    picker->setGeometry(where);
    return picker;
}

} // namespace

dtrange::dtrange(QWidget *parent)
    : SmallDialog(QString(32, u' ') + tr("Date Range Selector"), 4935, 1200, parent) {
    label(tr("Start Date:"), 120, 120, 1500, 255);
    DTPicker1 = datePicker(this, twips(120, 390, 1500, 315));
    label(tr("End Date:"), 1740, 120, 1500, 255);
    DTPicker2 = datePicker(this, twips(1740, 390, 1500, 315));
    ok = push(tr("OK"), 3480, 120, 1335, 400);
    cancel = push(tr("Cancel"), 3480, 600, 1335, 400);

    label(tr("Category:"), 120, 1410, 900, 255);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setGeometry(twips(1080, 1380, 2160, 315));
    Combo1->addItems({tr("Permits"), tr("Search"), tr("Inspections"), tr("Fire Inspections"),
                      tr("Affidavits"), tr("Certificates"), tr("Violation/Fines"), tr("Tax"),
                      tr("Misc")});
    // Adding items to an empty combo box selects the first one. The selection is cleared before
    // the prompt is set, because changing the index also rewrites the edit text.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral("<select>"));
    label(tr("(don't select for all)"), 3360, 1410, 1500, 255);
    Text1 = new QLineEdit(this);
    // The box lies at 3720 twips, below the window even at its taller height of 2520, so the user
    // never sees it.
    Text1->setGeometry(twips(120, 3720, 1500, 315));

    connect(ok, &RuvoXPButton::Click, this, &dtrange::ok_Click);
    connect(cancel, &RuvoXPButton::Click, this, [this] { answer(true); });
}

// An empty name means that no window takes the dates; ok_Click then still finishes as accepted.
QString dtrange::targetFormName(int module) {
    switch (module) {
    case Module::Permits:
        return QStringLiteral("APermits");
    case Module::Inspections:
        return QStringLiteral("BInspections");
    case Module::Zoning:
        return QStringLiteral("ZPermits");
    case Module::Schedule:
        return QStringLiteral("scheduler");
    case Module::Fees:
        return QStringLiteral("feesfrm");
    default:
        return {};
    }
}

void dtrange::ok_Click() {
    // Equal dates pass, so a single day can be chosen. After the message the dialog stays open
    // with both dates unchanged.
    if (DTPicker1->date() > DTPicker2->date()) {
        gAnswer = ui::MsgBox(tr("Date before cannot be prior to date after."),
                             ui::vbCritical | ui::vbOKOnly, tr("Invalid Dates"));
        return;
    }
    // The bounds are exclusive: March 5 to March 5 becomes March 4 and March 6, and a test for
    // later than the first and earlier than the second finds just March 5.
    const QDate before = DTPicker1->date().addDays(-1);
    const QDate after = DTPicker2->date().addDays(1);
    DTPicker1->setDate(before);
    DTPicker2->setDate(after);
    gCancelled = false;

    // Only a window that is open is written: loading one here would leave a hidden record
    // window behind that keeps the main menu away.
    const QString name = targetFormName(gModule);
    if (QWidget *target = name.isEmpty() ? nullptr : ui::Forms::find(name)) {
        // In these Qt patterns MM is the month and doubled letters pad with a zero: March 4, 2024
        // is 03/04/2024 for permits and 3/4/2024 for the others.
        const QString picture =
            gModule == Module::Permits ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("M/d/yyyy");
        const QString from = before.toString(picture), to = after.toString(picture);
        if (gModule == Module::Fees)
            writePassBoxes(target, {from, to, Combo1->currentText(), Combo1->currentText()});
        else
            writePassBoxes(target, {from, to, Text1->text().trimmed()});
    }
    answer(false);
}
