// What joins the affidavit on screen to the rest of the system: its fee ledger, the parcel's
// note, the hop to its permit and its library of documents and pictures (keyed by the number as
// shown).
#include "certificates/caffidavits.h"

#include "core/globals.h"
#include "data/sblkey.h"
#include "records/parcelnote.h"
#include "records/recordlibrary.h"
#include "records/recordlinks.h"
#include "records/textbox.h"

namespace {

RecordLibrary affidavitLibrary(CAffidavits *window) {
    return RecordLibrary(window->moduleSpec(), window);
}

} // namespace

void CAffidavits::iFee_Click() {
    parcelKeyNow = MakeSBL(sblBoxesOf(Text1));
    records::openFeeLedger(QStringLiteral("A") + Text9->text().trimmed(), Text2->text(),
                           Text7->text(), parcelKeyNow);
}

void CAffidavits::iNote_Click() {
    parcelKeyNow = MakeSBL(sblBoxesOf(Text1));
    records::openParcelNote(parcelKeyNow, Text2->text());
}

void CAffidavits::IDoc_Click() {
    affidavitLibrary(this).IDoc_Click(Text9->text());
}

void CAffidavits::IPic_Click() {
    affidavitLibrary(this).IPic_Click(Text9->text());
}

void CAffidavits::NextDoc() {
    affidavitLibrary(this).NextDoc(Text9->text());
}

void CAffidavits::PrevDoc() {
    affidavitLibrary(this).PrevDoc(Text9->text());
}

void CAffidavits::loadp_Click() {
    affidavitLibrary(this).loadp_Click(Text9->text());
}
