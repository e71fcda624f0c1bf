#include "records/maptag.h"

#include "core/globals.h"
#include "core/menucommands.h"
#include "core/winhelpers.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "records/recordwindow.h"
#include "records/recordwrite.h"

namespace records {

void mapAndTag(RecordWindow &window, const QString &column, int length, const QString &logKey) {
    QWidget &ccalc = ui::Forms::byName(QStringLiteral("ccalc"));
    const bool current = !window.dbisempty() && !window.datPrimaryRS->Recordset().isEOF() &&
                         !window.datPrimaryRS->Recordset().isBOF();
    if (!current) {
        if (auto *tag = ccalc.findChild<QWidget *>(QStringLiteral("Command2")))
            tag->setEnabled(false);
    } else {
        const QString link = window.getdata(column);
        gLatitude = link.section(',', 0, 0);
        gLongitude = link.section(',', 1, 1);
    }
    gCoordAction = 0;
    ui::Forms::showModal(ccalc);
    if (gCoordAction == 2) {
        const QString url = MapLookupUrl(gLatitude, gLongitude);
        if (!url.isEmpty()) LaunchWithViewer(url);
        return;
    }
    // A read-only user tags nothing.
    if (gCoordAction != 1 || !current || gIsUserOnly) return;
    const QString tag = (gLatitude + ',' + gLongitude).left(length);
    db::Recordset &rs = window.datPrimaryRS->Recordset();
    if (const auto failure = storeRow(rs, false, [&] { rs.Fields(column) = tag; })) {
        reportFailedWrite(*failure);
        return;
    }
    logStored(window.moduleSpec(), logKey);
}

} // namespace records
