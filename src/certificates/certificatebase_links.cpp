// What joins the certificate or affidavit on screen to its fee ledger, the parcel's note
// and its library.
#include "certificates/certificatebase.h"

#include "core/globals.h"
#include "data/sblkey.h"
#include "records/parcelnote.h"
#include "records/recordlinks.h"
#include "records/textbox.h"

void CertificateBase::iFee_Click() {
    parcelKeyNow = MakeSBL(sblBoxesOf(Text1));
    records::openFeeLedger(QString(feeLetter()) + numberBox()->text().trimmed(), Text2->text(),
                           Text7->text(), parcelKeyNow);
}

void CertificateBase::iNote_Click() {
    parcelKeyNow = MakeSBL(sblBoxesOf(Text1));
    records::openParcelNote(parcelKeyNow, Text2->text());
}

std::optional<QString> CertificateBase::libraryKey() const {
    return numberBox()->text();
}
