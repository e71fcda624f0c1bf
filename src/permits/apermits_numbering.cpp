// Permit numbers: the proposal on New, the renumbering of a taken number, the lookup over the
// whole table and the counter files phi.txt and pnb.txt.
#include "permits/apermits.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "data/mdb.h"
#include "records/counterfile.h"
#include "records/textbox.h"

void APermits::saveCounter() {
    records::saveCounter(Module::Permits);
}

void APermits::BumpPermit() {
    gPermitNext = records::counterText(Val(gPermitNext) + 1);
    Text1[1]->setText(Text1[1]->text().left(2) + QLatin1Char('-') + gPermitNext);
}

bool APermits::PermitExists(const QString &number) {
    return keyExists(number);
}

void APermits::proposePermitNumber() {
    for (;;) {
        Text1[1]->setText(records::YearSerialNo(gYear, gPermitNext));
        mdb::get().ValidatePermit(Text1[1]->text());
        if (gCancelled) return;
        gPermitNext = records::counterText(Val(gPermitNext) + 1);
        saveCounter();
    }
}
