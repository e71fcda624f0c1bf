// The incident's record library: its documents and pictures under the code "05" and the
// incident number exactly as the number box shows it. The viewer steps and adds through the
// window's PrevDoc, NextDoc and loadp_Click.
#include "records/recordlibrary.h"
#include "records/textbox.h"
#include "violations/cviolations.h"

void CViolations::IDoc_Click() {
    RecordLibrary(moduleSpec(), this).IDoc_Click(Text1[0]->text());
}

void CViolations::IPic_Click() {
    RecordLibrary(moduleSpec(), this).IPic_Click(Text1[0]->text());
}

void CViolations::NextDoc() {
    RecordLibrary(moduleSpec(), this).NextDoc(Text1[0]->text());
}

void CViolations::PrevDoc() {
    RecordLibrary(moduleSpec(), this).PrevDoc(Text1[0]->text());
}

void CViolations::loadp_Click() {
    RecordLibrary(moduleSpec(), this).loadp_Click(Text1[0]->text());
}
