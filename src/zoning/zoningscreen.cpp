// The zoning row's conversions: the window's values into a ZONEDAT row and back.
#include "zoning/zoningscreen.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "core/yearserial.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QDateTime>

namespace zoning {
namespace {

const QString kDateShown = QStringLiteral("MM/dd/yyyy");

// Decides whether a box text is turned into a number before it is stored.
bool isNumberColumn(int type) {
    return type == db::adDouble || type == db::adSingle || type == db::adCurrency ||
           type == db::adInteger || type == db::adSmallInt || type == db::adBigInt;
}

bool isDateColumn(const QString &column) {
    return column == QLatin1String("ZFILEDATE") || column == QLatin1String("ZSTARTDATE") ||
           column == QLatin1String("ZEXPIRYDATE");
}

// One column; a value the column refuses leaves it as it was.
void put(db::Recordset &rs, const QString &column, const QVariant &value) {
    // The error stops here so that one refused column does not keep the others from being written.
    try {
        rs.Fields(column) = value;
    } catch (const db::Error &) {
    }
}

// The text is cut before it is converted, so a number column too sees only the first width
// characters. A width of 0 or less means no cut.
void putCatalogued(db::Recordset &rs, const QString &column, const QString &box, int width) {
    QString text = box.trimmed();
    if (width > 0) text.truncate(width);
    int type = db::adEmpty;
    try {
        type = rs.Fields(column).Type();
    } catch (const db::Error &) {
        // Without a type there is no telling how to convert the text, so the column is skipped.
        return;
    }
    put(rs, column, isNumberColumn(type) ? QVariant(boxNumber(text)) : QVariant(text));
}

// A NULL and a column that cannot be read both come back as empty text.
QString text(db::Recordset &rs, const QString &column) {
    try {
        const QVariant v = rs.Fields(column).Value();
        return v.isNull() ? QString() : v.toString();
    } catch (const db::Error &) {
        return {};
    }
}

// A stored date as the window shows it; "" for none.
QDate dateOf(db::Recordset &rs, const QString &column) {
    // The value may arrive as a date, a date with time or plain text; the time of day is dropped,
    // and text that is no date gives an invalid date.
    try {
        const QVariant v = rs.Fields(column).Value();
        if (v.isNull()) return {};
        if (v.typeId() == QMetaType::QDate) return v.toDate();
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        if (const auto d = VbDateValue(v.toString())) return d->date();
    } catch (const db::Error &) {
    }
    return {};
}

// Empty and unreadable text both give an invalid date, which writeZoningRow takes as "leave the
// column alone".
QDate typedDate(const QString &box) {
    if (box.trimmed().isEmpty()) return {};
    const auto d = VbDateValue(box.trimmed());
    return d ? d->date() : QDate();
}

// The member pointer lets one table drive both the writing and the reading, so the two cannot
// drift apart.
struct Supply {
    const char *column;
    bool ZoningScreen::*isPrivate;
};
constexpr Supply kSupplies[] = {{"ZFW", &ZoningScreen::privateWater},
                                {"ZFS", &ZoningScreen::privateSewage},
                                {"ZFE", &ZoningScreen::privateElectric},
                                {"ZFG", &ZoningScreen::privateGas}};

// The index is the position in the screen's combo array, used in both directions.
struct Combo {
    const char *column;
    int index;
};
constexpr Combo kCombos[] = {{"ZTYPE", 1},     {"ZUSE", 2},        {"ZACC", 3},
                             {"ZCURZONE", 4},  {"ZFOLLOWUPBY", 5}, {"ZSTRUCTYPE", 6},
                             {"ZFOOTTYPE", 7}, {"ZFOOTERMAT", 8}};

} // namespace

// The loop runs backwards so that a removal does not shift places still to be checked: "1,234,567"
// loses its second comma, then its first. It stays off both ends, so each comma tested has two
// neighbours; texts shorter than three characters skip it.
double boxNumber(const QString &text) {
    QString digits = text.trimmed();
    // Group separators sit between digits; dropping them keeps "1,500" whole.
    for (qsizetype i = digits.size() - 2; i > 0; --i)
        if (digits[i] == QLatin1Char(',') && digits[i - 1].isDigit() && digits[i + 1].isDigit())
            digits.remove(i, 1);
    return Val(digits);
}

void writeZoningRow(db::Recordset &rs, const ZoningScreen &s) {
    // The violations catalogue fills the same arrays, so the zoning one is loaded again before
    // each use.
    LoadZoningFieldCatalogue();
    // "12.5" in the Section box is split into section "12" and SUD "5".
    QString section = s.text1[2];
    const qsizetype dot = section.indexOf(QLatin1Char('.'));
    if (dot >= 0) section.truncate(dot);

    for (int i = 1; i <= gFieldCount; ++i) {
        const QString &column = gFieldName[i];
        const int box = gFieldBox[i];
        // Entries without a Text1 box are passed over, and the bound keeps the index inside the
        // array. Date columns wait until their text has been parsed below.
        if (box < 1 || box >= int(s.text1.size()) || isDateColumn(column)) continue;
        putCatalogued(rs, column, box == 2 ? section : s.text1[size_t(box)], gFieldWidth[i]);
    }
    // The sub-section only when the Section box names one; otherwise SUD keeps what it held.
    if (dot >= 0) {
        // A bare trailing dot, as in "12.", writes an empty SUD.
        QString sud = s.text1[2].mid(dot + 1).trimmed();
        sud.truncate(4);
        put(rs, QStringLiteral("SUD"), sud);
    }

    for (const Combo &c : kCombos)
        put(rs, QLatin1String(c.column), s.combo[size_t(c.index)]);
    // These two flags are written as numbers, the supplies below as the texts "1" and "0";
    // readZoningRow tests them the same way, so change both sides together.
    put(rs, QStringLiteral("ZSIGNLIGHTED"), s.signLighted ? 1 : 0);
    put(rs, QStringLiteral("ZSITEPLAN"), s.sitePlan ? 1 : 0);
    for (const Supply &supply : kSupplies)
        put(rs, QLatin1String(supply.column),
            s.*supply.isPrivate ? QStringLiteral("1") : QStringLiteral("0"));

    // A missing filing date becomes today, unlike the two dates below, which keep their stored
    // value when the box holds no date. Emptying those boxes therefore does not clear the columns.
    put(rs, QStringLiteral("ZFILEDATE"), s.filed.isValid() ? s.filed : QDate::currentDate());
    if (const QDate issued = typedDate(s.text1[62]); issued.isValid()) {
        put(rs, QStringLiteral("ZSTARTDATE"), issued);
        // The split columns follow the issue date, not the filing date: 5 March 2026 gives "03",
        // "05" and "26". The monthly report selects on the month and year, so they must change
        // along with ZSTARTDATE.
        put(rs, QStringLiteral("FILEMONTH"), issued.toString(QStringLiteral("MM")));
        put(rs, QStringLiteral("FILEDATE"), issued.toString(QStringLiteral("dd")));
        put(rs, QStringLiteral("FILEYEAR"), issued.toString(QStringLiteral("yy")));
    }
    if (const QDate expires = typedDate(s.text1[21]); expires.isValid())
        put(rs, QStringLiteral("ZEXPIRYDATE"), expires);

    const QString permit = s.text1[1].trimmed();
    // Coming after the catalogue loop, the whole trimmed number replaces anything the loop put in
    // this column.
    put(rs, QStringLiteral("ZNPERMIT"), permit);
    const YearSerialParts parts = splitYearSerialNo(permit);
    put(rs, QStringLiteral("BLDGPERMYY"), parts.year);
    put(rs, QStringLiteral("BLDGPRM"), parts.serial);

    put(rs, QStringLiteral("BYUSER"), gUserName.left(18));
    // The row is only filled here; storing it is left to the caller.
    put(rs, QStringLiteral("TSTAMP"), QDateTime::currentDateTime());
}

ZoningScreen readZoningRow(db::Recordset &rs) {
    LoadZoningFieldCatalogue();
    ZoningScreen s;
    for (int i = 1; i <= gFieldCount; ++i) {
        const int box = gFieldBox[i];
        if (box < 1 || box >= int(s.text1.size()) || isDateColumn(gFieldName[i])) continue;
        s.text1[size_t(box)] = text(rs, gFieldName[i]);
    }
    // This has to follow the loop, which sets the Section box. "12" with SUD "5" shows as "12.5";
    // an empty or "0" SUD leaves "12", and saving that again does not touch SUD.
    const QString sud = text(rs, QStringLiteral("SUD")).trimmed();
    if (!sud.isEmpty() && sud != QLatin1String("0")) s.text1[2] += QLatin1Char('.') + sud;

    for (const Combo &c : kCombos)
        s.combo[size_t(c.index)] = text(rs, QLatin1String(c.column));
    s.signLighted = boxNumber(text(rs, QStringLiteral("ZSIGNLIGHTED"))) == 1;
    s.sitePlan = boxNumber(text(rs, QStringLiteral("ZSITEPLAN"))) == 1;
    for (const Supply &supply : kSupplies)
        s.*supply.isPrivate = text(rs, QLatin1String(supply.column)) == QLatin1String("1");

    // Stays invalid when the row has no filing date, and the next write then stores the current
    // day.
    s.filed = dateOf(rs, QStringLiteral("ZFILEDATE"));
    // Without a valid date the box stays empty.
    if (const QDate d = dateOf(rs, QStringLiteral("ZSTARTDATE")); d.isValid())
        s.text1[62] = d.toString(kDateShown);
    if (const QDate d = dateOf(rs, QStringLiteral("ZEXPIRYDATE")); d.isValid())
        s.text1[21] = d.toString(kDateShown);
    return s;
}

} // namespace zoning
