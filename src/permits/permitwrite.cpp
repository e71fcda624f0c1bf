// The permit write's conversions: the screen into the columns of a BLDGPERM row.
#include "permits/permitscreen.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "core/yearserial.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QDateTime>

namespace {

bool isNumberColumn(int type) {
    return type == db::adDouble || type == db::adSingle || type == db::adCurrency ||
           type == db::adInteger || type == db::adSmallInt || type == db::adBigInt;
}

// One column; a value the column refuses leaves it as it was.
void put(db::Recordset &rs, const QString &column, const QVariant &value) {
    try {
        rs.Fields(column) = value;
    } catch (const db::Error &) {
    }
}

// A catalogue value: cut to the width, and for a number column its leading number ("" is 0).
void putCatalogued(db::Recordset &rs, const QString &column, QString text, int width) {
    if (width < 1) return put(rs, column, text);
    text.truncate(width);
    int type = db::adEmpty;
    try {
        type = rs.Fields(column).Type();
    } catch (const db::Error &) {
        return;
    }
    if (isNumberColumn(type))
        put(rs, column, Val(text.trimmed().isEmpty() ? QStringLiteral("0") : text));
    else
        put(rs, column, text);
}

// A typed date as stored: "mm/dd/yyyy", today when the text gives none.
QVariant storedDate(const QString &typed) {
    const QString date = FormatDate(typed);
    return date.isEmpty() ? QVariant(QDate::currentDate()) : QVariant(date);
}

} // namespace

void writePermitRow(db::Recordset &rs, const PermitScreen &s) {
    LoadPermitFieldCatalogue();
    std::array<QString, 64> text = s.text1;
    text[32] = s.combo1;
    text[33] = s.combo2;
    text[39] = s.combo3;

    // The Section box holds SEC, or SEC "." SUD; SUD is "0" when there is no sub-section, as
    // the parcel key writes an empty part.
    QString section = text[2];
    QString sud;
    if (const qsizetype dot = section.indexOf(QLatin1Char('.')); dot >= 0) {
        sud = section.mid(dot + 1);
        section.truncate(dot);
    }
    if (sud.isEmpty()) sud = QStringLiteral("0");

    for (int i = 2; i <= 61; ++i) {
        const QString &column = gFieldName[i];
        if (column == QLatin1String("SUD")) {
            putCatalogued(rs, column, sud, gFieldWidth[i]);
            continue;
        }
        const int box = gFieldBox[i];
        if (box < 1 || box >= int(text.size())) continue;
        putCatalogued(rs, column, box == 2 ? section : text[size_t(box)], gFieldWidth[i]);
    }

    // The filing date is stored whole; its parts keep their two-digit form.
    const QDate filed = s.filed.isValid() ? s.filed : QDate::currentDate();
    put(rs, QStringLiteral("FILEMONTH"), filed.toString(QStringLiteral("MM")));
    put(rs, QStringLiteral("FILEDATE"), filed.toString(QStringLiteral("dd")));
    put(rs, QStringLiteral("FILEYEAR"), filed.toString(QStringLiteral("yy")));
    put(rs, QStringLiteral("VD3"), filed);
    const QString filedText = filed.toString(QStringLiteral("MM/dd/yyyy"));
    const QString expires = text[13];
    put(rs, QStringLiteral("VD4"), storedDate(expires.trimmed().isEmpty() ? filedText : expires));
    const QString renewed = !text[8].trimmed().isEmpty()   ? text[8]
                            : !expires.trimmed().isEmpty() ? expires.trimmed()
                                                           : QString();
    put(rs, QStringLiteral("VD5"), storedDate(renewed));

    const QString permit = text[1].trimmed();
    put(rs, QStringLiteral("PERMIT"), permit);
    // The number columns get the year and the counter as numbers, whatever shape was typed
    // (2026-7 would otherwise give "26-7", which they refuse); no number leaves them empty.
    const YearSerialParts parts = splitYearSerialNo(permit);
    put(rs, QStringLiteral("BLDGPERMYY"), parts.year);
    put(rs, QStringLiteral("BLDGPRM"), parts.serial);

    put(rs, QStringLiteral("RFEE"), s.text2.isEmpty() ? QStringLiteral("0") : s.text2);
    put(rs, QStringLiteral("MM2"),
        QString::number(s.check1 == Qt::Checked            ? 1
                        : s.check1 == Qt::PartiallyChecked ? 2
                                                           : 0));
    QString classification = s.text4.trimmed();
    PadRight(classification, 14);
    QString construction = s.text5.trimmed();
    PadRight(construction, 15);
    put(rs, QStringLiteral("MATL"), construction);
    put(rs, QStringLiteral("LINK02"),
        (s.check2 ? QStringLiteral("|") : QStringLiteral(" ")) + classification);
    put(rs, QStringLiteral("VIOLOPEN"), s.check3 ? QStringLiteral("C") : QStringLiteral("O"));

    put(rs, QStringLiteral("BYUSER"), gUserName.left(18));
    put(rs, QStringLiteral("TSTAMP"), QDateTime::currentDateTime());
}
