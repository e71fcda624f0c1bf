// The permit's record library: its documents and pictures under the code "01" and the permit
// number exactly as the number box shows it.
#include "core/globals.h"
#include "permits/apermits.h"
#include "records/recordlibrary.h"
#include "records/textbox.h"

namespace {

RecordLibrary permitLibrary(APermits *window) {
    return RecordLibrary(window->moduleSpec(), window);
}

} // namespace

void APermits::IDoc_Click() {
    permitLibrary(this).IDoc_Click(Text1[1]->text());
}

void APermits::IPic_Click() {
    permitLibrary(this).IPic_Click(Text1[1]->text());
}

void APermits::NextDoc() {
    permitLibrary(this).NextDoc(Text1[1]->text());
}

void APermits::PrevDoc() {
    permitLibrary(this).PrevDoc(Text1[1]->text());
}

void APermits::loadp_Click() {
    permitLibrary(this).loadp_Click(Text1[1]->text());
}
