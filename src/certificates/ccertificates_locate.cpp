// The certificate query of Locate: a typed permit is first looked up in the permit table and its
// data copied into the boxes, and then only its certificates are searched.
#include "certificates/ccertificates.h"

#include "certificates/certificaterecord.h"
#include "certificates/certificatesearch.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

void CCertificates::buildLocateSQL() {
    locateCount = 0;
    if (!lookupTypedPermit()) {
        ListView1->setEnabled(true);
        return;
    }
    certificates::CertificateCriteria c;
    c.permit = Text1[0]->text();
    c.owner = Text2->text();
    c.location = Text7->text();
    c.notes = Text3->text();
    c.number = Text8->text();
    c.section = Text1[2]->text();
    c.block = Text1[3]->text();
    c.lot = Text1[4]->text();
    c.sublot1 = Text1[5]->text();
    c.sublot2 = Text1[6]->text();
    c.type = Combo1->currentText();
    c.fee = Text14->text();
    c.date = DTPicker3->date();
    c.dateChanged = gDate3Changed;
    const certificates::CertificateQuery query = certificates::certificateLocateSQL(c);
    locateCount = query.criteria;
    if (query.criteria == 0 || query.sql.isEmpty()) {
        gCancelled = true;
        return;
    }
    gRecSource[Module::Certificates] = query.sql;
    gCancelled = false;
}
