// The permit's record library: its documents and pictures under the code "08" and the permit
// number of box 1. The viewer steps and adds through the window's PrevDoc, NextDoc and
// loadp_Click.
#include "records/recordlibrary.h"
#include "records/textbox.h"
#include "zoning/zpermits.h"

void ZPermits::IDoc_Click() {
    RecordLibrary(moduleSpec(), this).IDoc_Click(Text1[1]->text());
}

void ZPermits::IPic_Click() {
    RecordLibrary(moduleSpec(), this).IPic_Click(Text1[1]->text());
}

void ZPermits::NextDoc() {
    RecordLibrary(moduleSpec(), this).NextDoc(Text1[1]->text());
}

void ZPermits::PrevDoc() {
    RecordLibrary(moduleSpec(), this).PrevDoc(Text1[1]->text());
}

void ZPermits::loadp_Click() {
    RecordLibrary(moduleSpec(), this).loadp_Click(Text1[1]->text());
}
