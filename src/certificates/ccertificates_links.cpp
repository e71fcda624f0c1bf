// What joins the certificate on screen to the rest of the system: its fee ledger, the parcel's
// note, the hop to its permit and its library of documents and pictures (keyed by the number as
// shown).
#include "certificates/ccertificates.h"

#include "core/globals.h"
#include "data/sblkey.h"
#include "records/parcelnote.h"
#include "records/recordlibrary.h"
#include "records/recordlinks.h"
#include "records/textbox.h"

namespace {

RecordLibrary certificateLibrary(CCertificates *window) {
    return RecordLibrary(window->moduleSpec(), window);
}

} // namespace

void CCertificates::iFee_Click() {
    parcelKeyNow = MakeSBL(sblBoxesOf(Text1));
    records::openFeeLedger(QStringLiteral("C") + Text8->text().trimmed(), Text2->text(),
                           Text7->text(), parcelKeyNow);
}

void CCertificates::iNote_Click() {
    parcelKeyNow = MakeSBL(sblBoxesOf(Text1));
    records::openParcelNote(parcelKeyNow, Text2->text());
}

void CCertificates::IDoc_Click() {
    certificateLibrary(this).IDoc_Click(Text8->text());
}

void CCertificates::IPic_Click() {
    certificateLibrary(this).IPic_Click(Text8->text());
}

void CCertificates::NextDoc() {
    certificateLibrary(this).NextDoc(Text8->text());
}

void CCertificates::PrevDoc() {
    certificateLibrary(this).PrevDoc(Text8->text());
}

void CCertificates::loadp_Click() {
    certificateLibrary(this).loadp_Click(Text8->text());
}
