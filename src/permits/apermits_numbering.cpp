// Permit numbers: the proposal on New, the renumbering of a taken number, the lookup over the
// whole table and the counter files phi.txt and pnb.txt.
#include "permits/apermits.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "core/yearserial.h"
#include "data/mdb.h"
#include "records/counterfile.h"
#include "records/textbox.h"

void APermits::saveCounter() {
    records::saveCounter(Module::Permits);
}

void APermits::BumpPermit() {
    gPermitNext = records::counterText(Val(gPermitNext) + 1);
    // The year part typed stays as typed (2026-7 becomes 2026-101, not 20-101).
    Text1[1]->setText(splitYearSerialNo(Text1[1]->text()).yearText + QLatin1Char('-') +
                      gPermitNext);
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
