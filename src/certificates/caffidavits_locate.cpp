// The affidavit query of Locate: a typed permit is first looked up in the permit table and its
// data copied into the boxes, and then only its affidavits are searched.
#include "certificates/caffidavits.h"

#include "certificates/affidavitsearch.h"
#include "certificates/certificaterecord.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

void CAffidavits::buildLocateSQL() {
    locateCount = 0;
    const bool permitTyped = !Text1[0]->text().trimmed().isEmpty();
    if (!lookupTypedPermit()) return;
    if (permitTyped) {
        // The permit found: browsing, with New offered for a first affidavit of it.
        ListView1->setEnabled(true);
        ListView1->show();
        setBrowseMode();
        if (!gIsUserOnly) {
            offerNew();
            ICancel->setEnabled(true);
            IEdit->setEnabled(false);
        }
    }
    certificates::AffidavitCriteria c;
    c.permit = Text1[0]->text();
    c.applicant = Text2->text();
    c.location = Text7->text();
    c.comments = Text3->toPlainText();
    c.number = Text9->text();
    c.permitFee = Text8->text();
    c.additionalFee = Text15->text();
    c.estimatedCost = Text13->text();
    c.type = Combo1->currentText();
    c.section = Text1[2]->text();
    c.block = Text1[3]->text();
    c.lot = Text1[4]->text();
    c.sublot1 = Text1[5]->text();
    c.sublot2 = Text1[6]->text();
    c.date = DTPicker3->date();
    c.dateChanged = gDate3Changed;
    const certificates::AffidavitQuery query = certificates::affidavitLocateSQL(c);
    locateCount = query.criteria;
    if (query.criteria == 0 || query.sql.isEmpty()) {
        gCancelled = true;
        return;
    }
    gRecSource[Module::Affidavits] = query.sql;
    gCancelled = false;
}
