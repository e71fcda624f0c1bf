#include "fire/monthselectf.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/passboxes.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kSelect = QStringLiteral("<select>");

QComboBox *choiceList(QWidget *parent, const QRect &where, const QStringList &entries) {
    auto *list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(where);
    list->addItems(entries);
    list->setCurrentIndex(-1);
    list->setEditText(kSelect);
    return list;
}

} // namespace

MonthSelectF::MonthSelectF(QWidget *parent)
    : PeriodDialog(QString(33, u' ') + tr("Select Period") + QString(6, u' '), 4410, 2265, parent) {
    Combo1 = monthList(120, 120);
    Text1 = yearBox(1560, 450);
    label(tr("Inspection Type\n(leave blank for all)"), 120, 1080, 1800, 420);
    Combo3 =
        choiceList(this, twips(1920, 1140, 2370, 315),
                   {tr("New"), tr("Addition"), tr("Alteration"), tr("Demolition"), tr("Repair")});
    Command1 = push(tr("OK"), 120, 1680, 1215, 400);
    Command2 = push(tr("Cancel"), 1560, 1680, 1215, 400);

    // The second list stands right of the client area, where nobody sees it.
    label(tr("PermitType:"), 4590, 120, 1215, 255);
    label(tr("Permit Use:"), 4650, 780, 1215, 255);
    Combo2 = choiceList(this, twips(4500, 1050, 1215, 315),
                        {tr("Dwelling"), tr("Commercial"), tr("Res Multi"), tr("Haz Occup"),
                         tr("IG Pool"), tr("AG Pool"), tr("Deck"), tr("Shed"), tr("Sewer"),
                         tr("Driveway"), tr("Garage"), tr("Solid Fuel Device"), tr("Elevator"),
                         tr("Alarm"), tr("Electric")});

    // The fire inspection types of the database folder, every line that is not blank, as read.
    if (const auto lines = readSideFile(sideFilePath(gDataPath, QStringLiteral("filist.txt")))) {
        Combo3->clear();
        for (const QString &line : *lines)
            if (!line.trimmed().isEmpty()) Combo3->addItem(line);
        Combo3->setCurrentIndex(-1);
    }
    Combo3->setEditText(kSelect);

    connect(Command1, &RuvoXPButton::Click, this, [this] { confirm(true); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}

void MonthSelectF::passPeriod() {
    if (!periodGiven()) return;
    writePassBoxes(gCallerForm, {monthNumber(), Text1->text(), Combo3->currentText().left(20),
                                 Combo2->currentText()});
}

void MonthSelectF::confirm(bool) {
    passPeriod();
    answer(false);
}
