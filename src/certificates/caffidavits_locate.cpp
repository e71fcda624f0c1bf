// Finding affidavits by example: the first click of Locate empties the boxes, the second
// searches with what was typed; a typed permit is first looked up in the permit table and its
// data copied into the boxes, and then only its affidavits are searched.
#include "certificates/caffidavits.h"

#include "certificates/affidavitsearch.h"
#include "certificates/certificaterecord.h"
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

const QString kNoApplicant = QStringLiteral("--");
const QString kPermitNotFound = QStringLiteral("** PERMIT NOT FOUND **");

} // namespace

void CAffidavits::ILocate_Click() {
    const QString caption = ILocate->Caption();
    if (caption == QLatin1String("&Locate")) {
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
        IEdit->setEnabled(!Text9->text().trimmed().isEmpty() && !gIsUserOnly);
        Text1[0]->setFocus();
        paintOwnerBoxes(Qt::white);
        // Nothing to search, or the permit was not found: still locating, for another try.
        if (Text9->text().trimmed().isEmpty()) return;
    }
    gLookupKey.clear();
    wait.reset();
    reloadData();
    if (recordCount < 1) {
        // Nothing found: silent. The boxes keep what the permit lookup brought (clearFields
        // leaves them), and a search with criteria offers New for a first affidavit.
        if (locateCount >= 1) offerNew();
        return;
    }
    if (locateCount >= 1) iReset->show();
    iLook->setEnabled(true);
    iNote->setEnabled(true);
    recinfod->setEnabled(true);
    setBrowseMode();
    if (locateCount >= 1) offerNew();
    IEdit->setEnabled(!Text9->text().trimmed().isEmpty() && !gIsUserOnly);
}

void CAffidavits::buildLocateSQL() {
    locateCount = 0;
    gCancelled = false;
    if (!Text1[0]->text().trimmed().isEmpty()) {
        lookupPermit();
        if (gCancelled) {
            gAnswer =
                ui::MsgBox(tr("Unable to locate a matching record.") + QStringLiteral("\r\n") +
                               tr("Please check info for accuracy and try again."),
                           ui::vbCritical + ui::vbOKOnly, tr(" Record not Found"));
            return;
        }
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

void CAffidavits::lookupPermit() {
    gCancelled = false;
    mdb &data = mdb::get();
    if (!passOver([&] { data.ValidatePermit(Text1[0]->text().trimmed()); })) gCancelled = true;
    if (gCancelled) {
        paintOwnerBoxes(QColor(0xFF, 0xFF, 0x00));
        Text2->setText(kNoApplicant);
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
