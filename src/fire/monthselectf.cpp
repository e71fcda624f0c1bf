/*
 * Builds a month, year and type picker and hands the choice to the calling form. The constructor
 * places the controls, fills the lists and wires the buttons. OK runs confirm, which calls
 * passPeriod before answer, so the boxes are written by the time the result is set; Cancel goes
 * straight to answer and writes nothing.
 */
#include "fire/monthselectf.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/passboxes.h"
#include "corewindows/windowglobals.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kSelect = QStringLiteral("<select>");

} // namespace

MonthSelectF::MonthSelectF(QWidget *parent)
    : PeriodDialog(QString(33, u' ') + tr("Select Period") + QString(6, u' '), 4410, 2265, parent) {
    Combo1 = monthList(120, 120);
    Text1 = yearBox(1560, 450);
    label(tr("Inspection Type\n(leave blank for all)"), 120, 1080, 1800, 420);
    Combo3 = choiceList(twips(1920, 1140, 2370, 315), permitTypes());
    Command1 = push(tr("OK"), 120, 1680, 1215, 400);
    Command2 = push(tr("Cancel"), 1560, 1680, 1215, 400);

    // The second list stands right of the client area, where nobody sees it.
    label(tr("PermitType:"), 4590, 120, 1215, 255);
    label(tr("Permit Use:"), 4650, 780, 1215, 255);
    Combo2 = choiceList(twips(4500, 1050, 1215, 315), permitUses());

    // The fire inspection types of the database folder, every line that is not blank, as read.
    if (const auto lines = readSideFile(sideFilePath(gDataPath, QStringLiteral("filist.txt")))) {
        // The built-in types go only once the file has been read, so a missing file leaves them in
        // place.
        Combo3->clear();
        for (const QString &line : *lines)
            if (!line.trimmed().isEmpty()) Combo3->addItem(line);
        // Qt selects the first item added to an empty combo box; -1 undoes that, so no type counts
        // as picked.
        Combo3->setCurrentIndex(-1);
    }
    Combo3->setEditText(kSelect);

    connect(Command1, &RuvoXPButton::Click, this, [this] { confirm(true); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}

void MonthSelectF::passPeriod() {
    if (!periodGiven()) return;
    // The placeholder has 8 characters and passes the cut at 20 whole, so the caller must expect
    // it as a type.
    writePassBoxes(gCallerForm, {monthNumber(), Text1->text(), Combo3->currentText().left(20),
                                 Combo2->currentText()});
}

void MonthSelectF::confirm(bool) {
    passPeriod();
    answer(false);
}
