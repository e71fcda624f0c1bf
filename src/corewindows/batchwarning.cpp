/*
 * Builds a warning box at fixed twip positions, with both buttons ending in the same answer call
 * and only its flag telling them apart.
 */
#include "corewindows/batchwarning.h"

#include "controls/ruvoxpbutton.h"

#include <QLabel>

batchwarning::batchwarning(QWidget *parent)
    : SmallDialog(QString(3, QLatin1Char(' ')) + tr("Batch Print"), 5400, 2640, parent) {
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    label(tr("You are about to print multiple forms!"), 960, 240, 4200, 300);
    label(tr("Please ensure that this is indeed your intention since you are about to print"), 960,
          600, 4200, 600);
    // Made empty because the count is not known here; it must be filled before the box is shown.
    Label3 = label(QString(), 960, 1260, 4200, 300);
    Command1 = push(tr("OK"), 2520, 1860, 1215, 435);
    Command2 = push(tr("Cancel"), 3840, 1860, 1215, 435, tr(" cancel changes"));
    connect(Command1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
