/*
 * Opens another window by name from a record window, with its data handed over before it is shown:
 * the permit window through the shared globals, the fee window as text in four of its boxes.
 */
#include "records/recordlinks.h"

#include "core/globals.h"
#include "platform/db/jetsql.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"

namespace records {

bool hopToPermit(QWidget *window, const QString &typed) {
    // Trimmed before the test, so blanks alone count as no permit and leave the globals and the
    // calling window as they were.
    const QString permit = typed.trimmed();
    if (permit.isEmpty()) return false;
    // The globals are set before the show below, because the permit window takes its key and
    // source from them.
    gLookupKey = permit;
    gModule = Module::Permits;
    gDbFile = moduleDbPath(Module::Permits);
    gConnStr[Module::Permits] = jetConnStr(gDbFile);
    gRecSource[Module::Permits] = QStringLiteral("Select * from BLDGPERM where [PERMIT] = ") +
                                  db::quote(permit) + QStringLiteral(" order by PERMIT");
    ui::Forms::show(ui::Forms::byName(QStringLiteral("APermits")));
    // The permit window has taken the key; the caller goes without handing it back.
    ui::Forms::unload(window);
    return true;
}

void openFeeLedger(const QString &categoryAndCase, const QString &name, const QString &location,
                   const QString &parcelKey) {
    QWidget &fees = ui::Forms::byName(QStringLiteral("feesfrm"));
    SetFormBoxText(fees, QStringLiteral("vPass4"), parcelKey);
    SetFormBoxText(fees, QStringLiteral("vPass1"), categoryAndCase);
    SetFormBoxText(fees, QStringLiteral("vPass2"), name);
    SetFormBoxText(fees, QStringLiteral("vPass3"), location);
    ui::Forms::show(fees);
}

} // namespace records
