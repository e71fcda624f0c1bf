// Adding a new certificate and saving the one edited, with their required-field check and the
// counter; voiding, restoring and an administrator's deletion. A taken number is refused by the
// table's unique CERTNO when the row is written.
#include "certificates/ccertificates.h"

#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "records/counterfile.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>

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
    checkRequiredFields(QStringLiteral("--Cert #"), QStringLiteral("--Cert Type"));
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
    // Checked before anything is written: a number without "-" stores nothing.
    const auto number = typedNumber();
    if (!number ||
        !storeScreen(true, *number, tr(" Duplicate Certificate Number"),
                     tr("The Certificate number entered already exists.") + QStringLiteral("\r\n") +
                         tr("You cannot add another Certificate with the same number.")))
        return;
    setBrowseMode();

    // The counter moves on from its last proposal, whatever number was typed.
    gCertNext = records::counterText(Val(gCertNext) + 1);
    records::saveCounter(Module::Certificates);

    // The permit's certificates, the new one among them; one without a permit among all.
    const QString permit = Text1[0]->text().trimmed();
    showAdded(permit.isEmpty() ? QString::fromLatin1(moduleSpec().wholeSource)
                               : QStringLiteral("Select * from CERTOCCU where [PERMIT] = ") +
                                     db::quote(permit) + QStringLiteral(" order by [PERMIT]"));
}

void CCertificates::ISave_Click() {
    saveEdited(tr(" Duplicate Certificate Number"),
               tr("Record number entered already exists. Update canceled.") +
                   QStringLiteral("\r\n") +
                   tr("You cannot add another Certificates with the same number."));
}
