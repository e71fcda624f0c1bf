// Adding a new certificate and saving the one edited, with their required-field check and the
// counter; voiding, restoring and an administrator's deletion. A taken number is refused by the
// table's unique CERTNO when the row is written.
#include "certificates/ccertificates.h"

#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/counterfile.h"
#include "records/recordwrite.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

certificates::CertificateScreen CCertificates::screenValues() const {
    certificates::CertificateScreen s;
    s.permit = Text1[0]->text();
    s.number = Text8->text();
    s.date = DTPicker3->date();
    s.expires = Text12->text();
    s.type = Combo1->currentText();
    s.section = Text1[2]->text();
    s.block = Text1[3]->text();
    s.lot = Text1[4]->text();
    s.sublot1 = Text1[5]->text();
    s.sublot2 = Text1[6]->text();
    s.location = Text7->text();
    s.permitDate = Text4->text();
    s.owner = Text2->text();
    s.fee = Text14->text();
    s.unitType = Text10->text();
    s.unitNo = Text11->text();
    s.notes = Text3->text();
    return s;
}

void CCertificates::validateFields() {
    gCancelled = false;
    QStringList lines;
    if (Text8->text().trimmed().isEmpty()) lines << QStringLiteral("--Cert #");
    const QString type = Combo1->currentText();
    if (type == certificates::kSelect || type.isEmpty()) lines << QStringLiteral("--Cert Type");
    for (int i = 2; i <= 4; ++i)
        if (Text1[size_t(i)]->text().trimmed().isEmpty()) {
            lines << QStringLiteral("--S-B-L");
            break;
        }
    if (lines.isEmpty()) return;
    gCancelled = true;
    QString text = tr("Missing: ");
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    gAnswer = ui::MsgBox(text + tr("Please ensure required") + QStringLiteral("\r\n") +
                             tr("fields are filled in correctly."),
                         ui::vbCritical + ui::vbOKOnly, tr(" Missing Information"));
}

void CCertificates::movefieldsintodb() {
    certificates::writeCertificateRow(datPrimaryRS->Recordset(), screenValues(), gUserName,
                                      QDateTime::currentDateTime());
}

bool CCertificates::CERTExists(const QString &number) {
    return keyExists(number);
}

void CCertificates::IAdd_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    validateFields();
    if (gCancelled) return;
    const QString number = Text8->text().trimmed();
    // Checked before anything is written: a number without "-" stores nothing.
    if (!number.contains(u'-')) {
        gCancelled = true;
        return;
    }
    db::Recordset &rs = datPrimaryRS->Recordset();
    if (const auto failure = records::storeRow(rs, true, [this] { movefieldsintodb(); })) {
        gCancelled = true;
        // Only a refusal of a number really stored is a duplicate; others are told as they are.
        if (failure->number() == db::errRowRefused && CERTExists(number))
            gAnswer = ui::MsgBox(
                tr("The Certificate number entered already exists.") + QStringLiteral("\r\n") +
                    tr("You cannot add another Certificate with the same number."),
                ui::vbCritical + ui::vbOKOnly, tr(" Duplicate Certificate Number"));
        else
            records::reportFailedWrite(*failure);
        return; // the window stays in new mode with what was typed
    }
    gCancelled = false;
    records::logStored(moduleSpec(), number);
    setBrowseMode();

    // The counter moves on from its last proposal, whatever number was typed.
    gCertNext = records::counterText(Val(gCertNext) + 1);
    records::saveCounter(Module::Certificates);

    gRecSource[Module::Certificates] = QStringLiteral("Select * from CERTOCCU where [PERMIT] = ") +
                                       db::quote(Text1[0]->text().trimmed()) +
                                       QStringLiteral(" order by [PERMIT]");
    reloadData();
    if (!gIsUserOnly) {
        offerNew();
        ICancel->setEnabled(false);
        IEdit->setEnabled(true);
    }
}

void CCertificates::ISave_Click() {
    if (gIsUserOnly) return;
    const long position = currentPosition();
    validateFields();
    if (gCancelled) return;
    const QString number = Text8->text().trimmed();
    if (!number.contains(u'-')) {
        gCancelled = true;
        return;
    }
    db::Recordset &rs = datPrimaryRS->Recordset();
    if (const auto failure = records::storeRow(rs, false, [this] { movefieldsintodb(); })) {
        gCancelled = true;
        if (failure->number() == db::errRowRefused && CERTExists(number))
            gAnswer =
                ui::MsgBox(tr("Record number entered already exists. Update canceled.") +
                               QStringLiteral("\r\n") +
                               tr("You cannot add another Certificates with the same number."),
                           ui::vbCritical + ui::vbOKOnly, tr(" Duplicate Certificate Number"));
        else
            records::reportFailedWrite(*failure);
        return; // the edit stays open with what was entered
    }
    gCancelled = false;
    records::logStored(moduleSpec(), number);
    setBrowseMode();
    showStatus();
    ListView1->setFocus();
    selectListRow(ListView1, position);
    refreshListRow(position);
    if (locateCount > 0) offerNew();
}
