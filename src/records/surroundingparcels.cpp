/*
 * Points the surrounding-parcel form at the parcel of a recordset's current row, filling its boxes
 * before it is shown.
 */
#include "records/surroundingparcels.h"

#include "core/globals.h"
#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"

#include <QCoreApplication>

namespace records {

bool showSurroundingParcels(db::Recordset &rs, QString &parcelKey) {
    if (gSBLVersion < 14) return false;
    // gRS keeps the recordset's address after the return, so the recordset must outlive its use
    // there.
    gRS = &rs;
    try {
        parcelKey = currentSBL(rs);
    } catch (const db::Error &) {
    }
    // True here means the repository version supports the feature, not that the window was opened.
    if (parcelKey.isEmpty() || parcelKey == QLatin1String("0-0-0-0-0-0-0-0")) return true;
    QWidget &surrounding = ui::Forms::byName(QStringLiteral("Surrounding"));
    const QString shown = mysbl2SBL(QString(parcelKey));
    SetFormBoxText(surrounding, QStringLiteral("Text1"), parcelKey);
    SetFormBoxText(surrounding, QStringLiteral("Text2"), shown);
    SetFormBoxText(surrounding, QStringLiteral("Label3"),
                   QCoreApplication::translate("RecordWindow", "Target ") + shown);
    ui::Forms::show(surrounding);
    return true;
}

} // namespace records
