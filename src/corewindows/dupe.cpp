/*
 * Asks what to do about a permit number that is already taken and leaves the answer in the globals
 * gCancelled and gDupeOK. Continue counts as consent only with the box ticked; otherwise it ends
 * like Cancel.
 */
#include "corewindows/dupe.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QLabel>

dupe::dupe(QWidget *parent)
    : SmallDialog(QString(2, QLatin1Char(' ')) + tr("Duplicate Record Number"), 6000, 3300,
                  parent) {
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    // Named, so a calling window can put its own texts in.
    label(tr("The Permit number entered already exist. You cannot add a new permit with the same "
             "number."),
          960, 240, 4800, 540)
        ->setObjectName(QStringLiteral("Label1"));
    label(tr("If your operation does not utilize pre-numbered permits, the program can resolve "
             "duplicate permit numbers simply by incrementing your permit number automatically. "
             "If you want for the program to resolve this automatically, simply check the box ") +
              QStringLiteral("\"") + tr("Resolve duplicate numbers automatically.") +
              QStringLiteral("\""),
          960, 840, 4800, 1200)
        ->setObjectName(QStringLiteral("Label2"));
    Check1 = new QCheckBox(tr("Resolve Duplicate Numbers Automatically"), this);
    Check1->setGeometry(twips(960, 2100, 4800, 300));
    Command1 = push(tr("Continue"), 2880, 2580, 1335, 435);
    Command2 = push(tr("Cancel"), 4320, 2580, 1335, 435);
    // Starts from the refusal and turns it round only for a ticked box. This handler sets
    // gCancelled itself and so closes with finish(), while Cancel goes through answer().
    connect(Command1, &RuvoXPButton::Click, this, [this] {
        gCancelled = true;
        if (Check1->isChecked()) {
            // Nothing here sets gDupeOK back to False, so leaving the box unticked does not
            // withdraw a consent given earlier.
            gDupeOK = true;
            gCancelled = false;
        }
        finish();
    });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
}
