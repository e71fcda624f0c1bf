/*
 * States what an update needs and leaves the decision in gCancelled; it starts nothing itself. The
 * close box counts as Cancel, because closeBoxAnswer() is not overridden.
 */
#include "corewindows/updatenotice.h"

#include "controls/ruvoxpbutton.h"

updatenotice::updatenotice(QWidget *parent)
    : SmallDialog(QString(3, QLatin1Char(' ')) + tr("Check for updates"), 5700, 2760, parent) {
    picture(QStyle::SP_MessageBoxInformation, 240, 240);
    label(tr("The update process cannot be completed if the program is open or in use. You must "
             "also have administrator privileges in order to perform an update."),
          960, 240, 4500, 780);
    label(tr("If you are on a network, please make sure that no one else   has KALVO currently "
             "open/running."),
          960, 1140, 4500, 540);
    Command1 = push(tr("Continue"), 2640, 2040, 1335, 435, tr("Continue with update "));
    Command2 = push(tr("&Cancel"), 4080, 2040, 1335, 435, tr(" Cancel "));
    // answer() stores gCancelled before it closes the dialog, so the caller can read the flag as
    // soon as the dialog has ended.
    connect(Command1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
