/*
 * Lays out a fixed warning with two buttons, each of which ends the dialog through answer; nothing
 * here touches the checklist, so the caller has to discard or keep the changes according to the
 * result.
 */
#include "fire/notes.h"

#include "controls/ruvoxpbutton.h"

notes::notes(QWidget *parent) : SmallDialog(tr("  Please Note"), 5400, 2900, parent) {
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    label(tr("Aborting your editing session will restore the checklist to the previous list as "
             "originally displayed. All changes you have made will be discarded."),
          960, 240, 4200, 900);
    label(tr("If this is what you intend to do, click OK, otherwise click Cancel."), 960, 1200,
          4200, 600);
    RuvoXPButton1 = push(tr("OK"), 1560, 2000, 1095, 375);
    RuvoXPButton2 = push(tr("Cancel"), 2760, 2000, 1095, 375);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(RuvoXPButton2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
