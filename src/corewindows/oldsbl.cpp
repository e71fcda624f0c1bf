/*
 * Asks whether an older repository should be converted and reports the answer alone, False from
 * the Convert button and True from Cancel Convert. The dialog converts nothing itself, so the
 * caller must test the answer before it goes on.
 */
#include "corewindows/oldsbl.h"

#include "controls/ruvoxpbutton.h"

oldSBL::oldSBL(QWidget *parent)
    : SmallDialog(QString(3, QLatin1Char(' ')) + tr("Incompatible SBL Repository"), 5700, 2520,
                  parent) {
    picture(QStyle::SP_MessageBoxQuestion, 240, 240);
    label(tr("You have an older version SBL Repository. In order to synchronize the database, "
             "your older SBL Repository needs to be converted."),
          960, 240, 4500, 780);
    label(tr("Would you like to convert your SBL Repository to a newer version?"), 960, 1080, 4500,
          540);
    Command1 = push(tr("Convert my SBL Repository"), 1560, 1800, 2415, 435);
    Command2 = push(tr("Cancel Convert"), 4080, 1800, 1455, 435);
    connect(Command1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
