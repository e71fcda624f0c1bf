/*
 * Builds the period picker and passes its answers on through gCallerForm and three globals. The
 * type and use lists start with built-in entries, which side files replace when they can be read.
 */
#include "corewindows/monthselect.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/passboxes.h"
#include "corewindows/windowglobals.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void fillListFromFile(QComboBox *list, const QString &fileName) {
    const std::optional<QStringList> lines = readSideFile(sideFilePath(gDataPath, fileName));
    if (!lines) return;
    // A list read from its file starts with an empty text, the built-in one with "<select>".
    list->clear();
    for (const QString &line : *lines)
        list->addItems(line.size() <= 20 ? QStringList{line} : line.split(u'\n'));
    // Adding entries to an empty list selects the first one, so the selection is removed
    // afterwards. Doing this before the loop would leave the first entry chosen.
    list->setCurrentIndex(-1);
    list->setEditText(QString());
}

// The window opens 3600 by 1605 twips. The lists at 4155 and the check boxes from 1710 down lie
// outside it until a caller enlarges the window.
MonthSelect::MonthSelect(QWidget *parent)
    : PeriodDialog(QString(25, u' ') + tr("Select Period") + QString(6, u' '), 3600, 1605, parent) {
    Combo1 = monthList(120, 120);
    Text1 = yearBox(1560, 450);
    Command1 = push(tr("OK"), 120, 1080, 1215, 400);
    Command2 = push(tr("Cancel"), 1560, 1080, 1215, 400);

    label(tr("PermitType:"), 4155, 120, 1215, 255);
    Combo3 = choiceList(twips(4155, 390, 1215, 315), permitTypes());
    label(tr("Permit Use:"), 4155, 780, 1215, 255);
    Combo2 = choiceList(twips(4155, 1050, 1215, 315), permitUses());

    Check1 = new QCheckBox(tr("Verbose, include full offense"), this);
    Check1->setGeometry(twips(120, 1710, 3300, 300));
    Check2 = new QCheckBox(tr("Verbose, include full observation"), this);
    Check2->setGeometry(twips(120, 2070, 3300, 300));
    label(tr("By specific inspector:"), 120, 2415, 1900, 255);
    Text2 = new QLineEdit(this);
    Text2->setGeometry(twips(2040, 2385, 1400, 315));

    fillListFromFile(Combo3, QStringLiteral("pt.txt"));
    fillListFromFile(Combo2, QStringLiteral("pu.txt"));

    connect(Command1, &RuvoXPButton::Click, this, [this] { confirm(true); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}

// The argument is ignored, so OK and other ways of confirming act alike. When no period is given,
// the caller's boxes and the globals keep their earlier values.
void MonthSelect::confirm(bool) {
    if (periodGiven()) {
        writePassBoxes(gCallerForm, {monthNumber(), Text1->text(), Combo3->currentText(),
                                     Combo2->currentText()});
        gPeriodOpt1 = Check1->isChecked();
        gPeriodOpt2 = Check2->isChecked();
        gPeriodText = Text2->text().trimmed();
    }
    answer(false);
}
