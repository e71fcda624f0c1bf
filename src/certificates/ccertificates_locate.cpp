// Finding certificates by example: the first click of Locate empties the boxes, the second
// searches with what was typed; a typed permit is first looked up in the permit table and its
// data copied into the boxes, and then only its certificates are searched.
#include "certificates/ccertificates.h"

#include "certificates/certificaterecord.h"
#include "certificates/certificatesearch.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

namespace {

const QString kNoOwner = QStringLiteral("--");
const QString kPermitNotFound = QStringLiteral("** PERMIT NOT FOUND **");

} // namespace

void CCertificates::ILocate_Click() {
    const QString caption = ILocate->Caption();
    if (caption == QLatin1String("&Locate")) {
        gDate3Changed = false;
        unlockFields();
        Text1[0]->setEnabled(true);
        clearFields();
        Text4->setText(QString());
        setLocateMode();
        // Emptying the boxes is no change of the date.
        gDate3Changed = false;
        iReset->hide();
        Text1[0]->setFocus();
        return;
    }
    if (caption != QLatin1String("Find")) return;

    std::optional<records::WaitWindow> wait;
    wait.emplace();
    ui::DoEvents();
    buildLocateSQL();
    if (gCancelled) {
        IEdit->setEnabled(!Text8->text().trimmed().isEmpty() && !gIsUserOnly);
        Text1[0]->setFocus();
        paintOwnerBoxes(Qt::white);
        // Nothing to search, or the permit was not found: still locating, for another try.
        if (Text8->text().trimmed().isEmpty()) return;
    }
    gLookupKey.clear();
    wait.reset();
    reloadData();
    if (recordCount < 1) {
        // Nothing found: silent; a search with criteria offers New for a first certificate.
        if (locateCount >= 1) offerNew();
        return;
    }
    setBrowseMode();
    iLook->setEnabled(true);
    iNote->setEnabled(true);
    recinfod->setEnabled(true);
    if (locateCount >= 1) offerNew();
    IEdit->setEnabled(!Text8->text().trimmed().isEmpty() && !gIsUserOnly);
}

void CCertificates::buildLocateSQL() {
    locateCount = 0;
    gCancelled = false;
    if (!Text1[0]->text().trimmed().isEmpty()) {
        lookupPermit();
        if (gCancelled) {
            gAnswer =
                ui::MsgBox(tr("Unable to locate a matching record.") + QStringLiteral("\r\n") +
                               tr("Please check info for accuracy and try again."),
                           ui::vbCritical + ui::vbOKOnly, tr(" Record not Found"));
            ListView1->setEnabled(true);
            return;
        }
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

void CCertificates::lookupPermit() {
    gCancelled = false;
    mdb &data = mdb::get();
    passOver([&] { data.ValidatePermit(Text1[0]->text().trimmed()); });
    if (gCancelled) {
        paintOwnerBoxes(QColor(0xFF, 0xFF, 0x00));
        Text2->setText(kNoOwner);
        Text7->setText(kPermitNotFound);
        return;
    }
    const auto column = [&data](const char *name) { return data.getmdbdata(QLatin1String(name)); };
    Text1[0]->setText(column("PERMIT"));
    Text2->setText(column("OWNNAME1"));
    Text7->setText(column("LOCN1"));
    Text4->setText(column("VD3"));
    Text1[2]->setText(certificates::sectionText(column("SEC"), column("SUD")));
    Text1[3]->setText(column("BLK"));
    Text1[4]->setText(column("LOT"));
    Text1[5]->setText(column("LOD"));
    Text1[6]->setText(column("SUB"));
    paintOwnerBoxes(Qt::white);
}
