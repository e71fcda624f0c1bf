/*
 * Warns before a very long list is built, with two fixed messages and a third the caller may
 * reveal. Both buttons close through answer(), and the close box counts as Cancel.
 */
#include "corewindows/treewarning.h"

#include "controls/ruvoxpbutton.h"

#include <QLabel>

treewarning::treewarning(QWidget *parent)
    : SmallDialog(QStringLiteral(" ") + tr("Potential Waste Alert"), 5400, 2640, parent) {
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    label(tr("You are about to generate a very large list!"), 960, 240, 4200, 300);
    label(tr("Please view and peruse but do not print this very long list unless absolutely "
             "necessary."),
          960, 600, 4200, 600);
    // Its place is kept free: it ends at 1260 + 300 = 1560, above the buttons at 1860.
    Label3 = label(tr("This list may take several minutes to build."), 960, 1260, 4200, 300);
    Label3->setVisible(false);
    Command1 = push(tr("OK"), 2520, 1860, 1215, 435);
    Command2 = push(tr("Cancel"), 3840, 1860, 1215, 435, tr(" cancel changes"));
    connect(Command1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
