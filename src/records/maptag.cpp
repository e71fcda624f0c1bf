/*
 * Runs the Tag and Map dialog for a record's stored coordinates and acts on what the user chose
 * there. The dialog and this code talk through globals: gLatitude and gLongitude carry the
 * coordinates in and out, and gCoordAction says which command closed it, 1 to tag and 2 to map.
 * Mapping only opens a page; tagging joins the two parts into one text, writes it to the column
 * and logs the record.
 */
#include "records/maptag.h"

#include "core/globals.h"
#include "corewindows/menucommands.h"
#include "corewindows/winhelpers.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "records/recordwindow.h"
#include "records/recordwrite.h"

#include <cmath>

namespace records {

namespace {

// Text that isn't a finite number passes through unchanged, as does everything when decimals is
// negative. With decimals 4, "41.123456" is scaled to 411234.56, rounded to 411235 and returned as
// "41.1235"; "41.5" stays "41.5" once its zeros are dropped.
QString rounded(const QString &part, int decimals) {
    bool number = false;
    const double value = part.trimmed().toDouble(&number);
    if (decimals < 0 || !number || !std::isfinite(value)) return part;
    const double scale = std::pow(10.0, decimals);
    QString text = QString::number(std::round(value * scale) / scale, 'f', decimals);
    // Zeros go only from text with a point; with decimals 0, "120" would otherwise shrink to "12".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

Coordinates splitTag(const QString &stored) {
    return {stored.section(',', 0, 0), stored.section(',', 1, 1)};
}

QString tagText(const QString &latitude, const QString &longitude, int length, int decimals) {
    return (rounded(latitude, decimals) + ',' + rounded(longitude, decimals)).left(length);
}

void mapAndTag(RecordWindow &window, const QString &column, int length, const QString &logKey,
               int decimals) {
    QWidget &ccalc = ui::Forms::byName(QStringLiteral("ccalc"));
    const bool current = !window.dbisempty() && !window.datPrimaryRS->Recordset().isEOF() &&
                         !window.datPrimaryRS->Recordset().isBOF();
    // Without a current row, or for a read-only user, there is nothing Tag could store.
    if (!current || gIsUserOnly) {
        if (auto *tag = ccalc.findChild<QWidget *>(QStringLiteral("Command2")))
            tag->setEnabled(false);
    }
    if (current) {
        const Coordinates stored = splitTag(window.getdata(column));
        gLatitude = stored.latitude;
        gLongitude = stored.longitude;
    }
    // Cleared first, so a dialog closed without a choice isn't taken for the previous call's tag
    // or map.
    gCoordAction = 0;
    ui::Forms::showModal(ccalc);
    if (gCoordAction == 2) {
        const QString url = MapLookupUrl(gLatitude, gLongitude);
        if (!url.isEmpty()) LaunchWithViewer(url);
        return;
    }
    // A read-only user tags nothing.
    if (gCoordAction != 1 || !current || gIsUserOnly) return;
    const QString tag = tagText(gLatitude, gLongitude, length, decimals);
    db::Recordset &rs = window.datPrimaryRS->Recordset();
    // The log line is written only after the row is stored; a failed write is reported and leaves
    // no log entry.
    if (const auto failure = storeRow(rs, false, [&] { rs.Fields(column) = tag; })) {
        reportFailedWrite(*failure);
        return;
    }
    logStored(window.moduleSpec(), logKey);
}

} // namespace records
