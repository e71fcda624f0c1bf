/*
 * Builds the inspection period picker, in which the chosen category decides the list of types.
 * Picking a category reloads the type list from a side file, a focus filter puts the placeholder
 * back into blank boxes, and confirm checks the category before it writes to the caller.
 */
#include "corewindows/monthselect2.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/passboxes.h"
#include "corewindows/windowglobals.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {

// Serves both as the placeholder and as the value confirm compares with, so every place that sets
// it has to use this constant.
const QString kSelect = QStringLiteral("<select>");

// Typed text is accepted as the value, but NoInsert keeps it from being added to the list.
QComboBox *editableList(QWidget *parent, const QRect &where, const QString &tip) {
    auto *list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(where);
    list->setToolTip(tip);
    return list;
}

void selectWhenBlank(QComboBox *list) {
    if (list->currentText().trimmed().isEmpty()) list->setEditText(kSelect);
}

} // namespace

MonthSelect2::MonthSelect2(QWidget *parent)
    : PeriodDialog(QString(35, u' ') + tr("Select Period") + QString(6, u' '), 4680, 2745, parent) {
    // Here Combo3 is the month and Combo1 the category, whereas in MonthSelect Combo1 is the
    // month.
    Combo3 = monthList(240, 120);
    Text1 = yearBox(2400, 450);
    label(tr("Inspection Category:"), 240, 1080, 1900, 255);
    Combo1 = editableList(this, twips(240, 1350, 1900, 315), tr(" Inspection category"));
    Combo1->addItems({QStringLiteral("BLDG"), QStringLiteral("OTHER")});
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(kSelect);
    label(tr("Inspection Type:"), 2300, 1080, 2200, 255);
    Combo2 = editableList(this, twips(2300, 1350, 2200, 315), tr(" Inspection type"));
    Combo2->setEditText(kSelect);
    Command1 = push(tr("OK"), 240, 2100, 1215, 400);
    Command2 = push(tr("Cancel"), 1680, 2100, 1215, 400);

    Combo1->lineEdit()->installEventFilter(this);
    Combo2->lineEdit()->installEventFilter(this);
    // activated follows a user's choice, not a change made in code, so the type list stays empty
    // until a category is picked.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &RuvoXPButton::Click, this, [this] { confirm(true); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}

void MonthSelect2::Combo1_Click() {
    // Cleared before reading, so an unreadable file leaves an empty list instead of the other
    // category's types.
    Combo2->clear();
    const bool building = Combo1->currentText().toUpper() == QLatin1String("BLDG");
    const auto lines = readSideFile(sideFilePath(gDataPath, building ? QStringLiteral("bins.txt")
                                                                     : QStringLiteral("oins.txt")));
    // The first two characters of a line do not count: "07" alone is dropped, while "07 Footing"
    // is added whole.
    if (lines)
        for (const QString &line : *lines)
            if (!line.mid(2).trimmed().isEmpty()) Combo2->addItem(line);
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(kSelect);
}

bool MonthSelect2::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        if (watched == Combo1->lineEdit()) selectWhenBlank(Combo1);
        if (watched == Combo2->lineEdit()) {
            // Entering the type box fills in a blank category, and leaving it fills in a blank
            // type.
            if (type == QEvent::FocusIn)
                selectWhenBlank(Combo1);
            else
                selectWhenBlank(Combo2);
        }
    }
    return PeriodDialog::eventFilter(watched, event);
}

// Returning early skips answer(), so the dialog stays open for another try.
void MonthSelect2::confirm(bool fromOk) {
    if (fromOk && Combo1->currentText() == kSelect) {
        ui::MsgBox(tr("You must select Inspection Category and Type."), ui::vbOKOnly);
        return;
    }
    if (periodGiven())
        writePassBoxes(gCallerForm, {monthNumber(), Text1->text(), Combo1->currentText(),
                                     Combo2->currentText()});
    answer(false);
}
