/*
 * Builds the notice shown when the SBL of a new fire record is already taken, pointing the user to
 * adding an inspection instead.
 */
#include "fire/fdupe.h"

#include "controls/ruvoxpbutton.h"

fdupe::fdupe(QWidget *parent) : SmallDialog(tr("  Duplicate Record SBL"), 6000, 3300, parent) {
    picture(QStyle::SP_MessageBoxInformation, 240, 240);
    label(tr("A Fire Inspection record with this SBL already exists. You cannot add a new record "
             "with the same SBL number."),
          960, 240, 4800, 700);
    label(tr("If you want to add an inspection associated to this SBL, please use the Inspection "
             "Tab and select \"Add Inspection\" rather than adding a new record. There is no "
             "limit to the number of inspections that can be associated to an SBL."),
          960, 1000, 4800, 1200);
    iContinue = push(tr("Continue"), 2400, 2400, 1200, 375);
    // Continue is the only button and gives the cancelled answer, so the notice offers no way to
    // add the record anyway.
    connect(iContinue, &RuvoXPButton::Click, this, [this] { answer(true); });
}
