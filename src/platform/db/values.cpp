/*
 * Converts values between their stored form and the form callers see, steered by a column type
 * code. typeFromDecl derives that code from the declared type; toStorage applies it when writing
 * and fromStorage when reading, and displayText turns a read value into text, also for toStorage's
 * text columns. Both directions count serial dates from 1899-12-30 and treat yes/no as -1 or 0.
 * They differ on bad input: toStorage throws, while fromStorage hands unreadable date text back as
 * it is. The state that changes between calls is two per-thread caches, one of declared types and
 * one of dates.
 */
#include "platform/db/values.h"

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace db::detail {

// The order of the tests matters: exact names come before the substring tests that would also
// catch them. BIGINT and TINYINT, for example, both contain INT and would otherwise end as
// adInteger.
static int parsedTypeFromDecl(const QString &declType, int *size) {
    *size = -1;
    const QString t = declType.trimmed().toUpper();
    static const QRegularExpression sized(
        R"(^(?:N?VARCHAR|N?CHAR|TEXT|CHARACTER)\s*\(\s*(\d+)\s*\))");
    // A length changes the type as well as the size: TEXT(50) is adVarWChar with size 50, while
    // plain TEXT falls through to adLongVarWChar with size -1.
    const auto m = sized.match(t);
    if (m.hasMatch()) {
        *size = m.captured(1).toInt();
        return adVarWChar;
    }
    // Drops whatever stands in parentheses, so DECIMAL(10,2) is looked up as DECIMAL and becomes
    // adDouble.
    const QString base = t.section('(', 0, 0).trimmed();
    // A column declared without a type; toStorage and fromStorage pass its values through, apart
    // from Bool, which is stored as -1 or 0.
    if (base.isEmpty()) return adEmpty;
    if (base == "DATETIME" || base == "DATE" || base == "TIME" || base == "TIMESTAMP")
        return adDate;
    if (base == "BIT" || base == "BOOLEAN" || base == "YESNO" || base == "LOGICAL")
        return adBoolean;
    if (base == "CURRENCY" || base == "MONEY") return adCurrency;
    if (base == "SMALLINT" || base == "SHORT" || base == "TINYINT" || base == "BYTE")
        return adSmallInt;
    if (base == "BIGINT") return adBigInt;
    if (base.contains("INT") || base == "LONG" || base == "COUNTER" || base == "AUTOINCREMENT")
        return adInteger;
    if (base == "SINGLE") return adSingle;
    if (base.contains("DOUB") || base.contains("FLOA") || base.contains("REAL") ||
        base == "NUMBER" || base == "NUMERIC" || base == "DECIMAL")
        return adDouble;
    if (base.contains("BLOB") || base.contains("BINARY") || base == "IMAGE" || base == "OLEOBJECT")
        return adLongVarBinary;
    if (base.contains("CHAR") || base.contains("TEXT") || base.contains("CLOB") || base == "MEMO")
        return base.startsWith("LONG") || base == "MEMO" || base == "TEXT" || base == "CLOB"
                   ? adLongVarWChar
                   : adVarWChar;
    // An unrecognised declaration is treated as text, so toStorage does not reject values for it.
    return adVarWChar;
}

int typeFromDecl(const QString &declType, int *size) {
    // Every open of a wide table asks this of each of its columns, which share a few declared
    // types: each is read once (per thread, as connections of other threads ask too).
    thread_local QHash<QString, std::pair<int, int>> known;
    auto it = known.constFind(declType);
    // The key is the declaration exactly as written, so "Date" and "DATE" take an entry each. The
    // size is cached with the type because a hit must fill *size too.
    if (it == known.cend()) {
        int declared = -1;
        const int type = parsedTypeFromDecl(declType, &declared);
        it = known.insert(declType, {type, declared});
    }
    *size = it->second;
    return it->first;
}

// adBoolean and adDate are left out because toStorage gives them rules of their own.
static bool isNumericType(int type) {
    return type == adSmallInt || type == adInteger || type == adBigInt || type == adSingle ||
           type == adDouble || type == adCurrency;
}

// Whole days count from 1899-12-30 and the fraction is the part of a day: 2.5 is 1900-01-01 12:00.
// Rounding to the nearest second is needed because most seconds have no exact binary fraction;
// truncating could show one second too few.
static QDateTime fromOleSerial(double serial) {
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const double days = std::floor(serial);
    const qint64 secs = qint64(std::llround((serial - days) * 86400.0));
    return base.addDays(qint64(days)).addSecs(secs);
}

// Groups 1 to 3 are a month-first date, 4 to 6 a year-first date and 7 to 10 the time. Both halves
// are optional in the pattern, so blank text matches and has to be refused separately. *out is
// written only on success.
bool parseDate(const QString &text, QDateTime *out) {
    static const QRegularExpression re(
        R"(^\s*(?:(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2,4})|(\d{4})[\-/](\d{1,2})[\-/](\d{1,2}))?)"
        R"((?:[\sT]*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch() || text.trimmed().isEmpty()) return false;
    // Text with only a time, such as "14:30", keeps this date, which is day zero of the serial
    // dates.
    QDate date(1899, 12, 30);
    if (!m.captured(1).isEmpty()) {
        int y = m.captured(3).toInt();
        // Only a two-digit year is completed; three or four digits are taken as written.
        if (m.captured(3).size() <= 2) y = sys::fullYear(y);
        date = QDate(y, m.captured(1).toInt(), m.captured(2).toInt());
    } else if (!m.captured(4).isEmpty()) {
        date = QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (m.captured(7).isEmpty()) {
        return false;
    }
    // The pattern checks digit counts, not the calendar, so 2/30/2024 gets this far and is refused
    // here.
    if (!date.isValid()) return false;
    QTime time(0, 0);
    if (!m.captured(7).isEmpty()) {
        int h = m.captured(7).toInt();
        const QString ampm = m.captured(10).toUpper();
        // 12 is the special hour: 12:15 AM becomes 0:15, 12:15 PM stays 12:15, and 1:15 PM becomes
        // 13:15.
        if (ampm == "PM" && h < 12) h += 12;
        if (ampm == "AM" && h == 12) h = 0;
        time = QTime(h, m.captured(8).toInt(), m.captured(9).toInt());
        if (!time.isValid()) return false;
    }
    *out = QDateTime(date, time);
    return true;
}

QString isoText(const QDateTime &dt) {
    return dt.time() == QTime(0, 0) ? dt.date().toString("yyyy-MM-dd")
                                    : dt.toString("yyyy-MM-dd HH:mm:ss");
}

// Collects the leading number into digits and converts that: "12 34abc" gives 1234, "1.5D3" gives
// 1500, and text that begins with no number gives 0. It does not report failure, unlike
// parseNumber, which needs the whole text to be a number.
double val(const QString &text) {
    // Blanks are skipped; reading stops at the first character that cannot continue a
    // number; "&H" hexadecimal is not read.
    QString digits;
    bool seenDot = false, seenExp = false, seenDigit = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // A sign counts only at the start or directly after the exponent letter, so "5-3" stops at
        // 5.
        if ((c == '-' || c == '+') && (digits.isEmpty() || digits.endsWith('E'))) {
            digits += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == '.' && !seenDot && !seenExp) {
            digits += c;
            seenDot = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && seenDigit && !seenExp) {
            digits += 'E';
            seenExp = true;
        } else {
            break;
        }
    }
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != '.')
        digits.chop(1);
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

// Reads the whole text as an amount: "-$1,234.50" gives -1234.5. Commas are dropped wherever they
// stand, and the dollar sign only at the front or right after a minus.
static bool parseNumber(const QString &text, double *out) {
    QString t = text.trimmed();
    t.remove(',');
    if (t.startsWith('$'))
        t.remove(0, 1);
    else if (t.startsWith("-$"))
        t.remove(1, 1);
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok;
}

[[noreturn]] static void mismatch(const QVariant &value) {
    throw Error(errMultipleStep,
                QString("Multiple-step operation generated errors. Check each status value. "
                        "(The value '%1' does not fit the column.)")
                    .arg(value.toString()));
}

QVariant toStorage(const QVariant &value, int type) {
    if (!value.isValid() || value.isNull()) return QVariant();
    const int id = value.typeId();
    const bool isText =
        id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
    // Blank text assigned to a number or date column means Null, and to a yes/no column means no.
    // This has to come before the parsing below, which would reject blank text with a mismatch.
    if (isText && value.toString().trimmed().isEmpty() && type != adVarWChar &&
        type != adLongVarWChar && type != adEmpty && type != adLongVarBinary)
        return type == adBoolean ? QVariant(qlonglong(0)) : QVariant();

    if (isNumericType(type)) {
        double d = 0;
        if (id == QMetaType::Bool)
            d = value.toBool() ? -1 : 0;
        else if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            d = double(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).secsTo(value.toDateTime())) /
                86400.0;
        else if (isText) {
            if (!parseNumber(value.toString(), &d)) mismatch(value);
        } else {
            bool ok = false;
            d = value.toDouble(&ok);
            if (!ok) mismatch(value);
        }
        // In the default rounding mode nearbyint takes halves to the even neighbour: 2.5 is stored
        // as 2 and 3.5 as 4.
        if (type == adSmallInt || type == adInteger || type == adBigInt)
            return QVariant(qlonglong(std::nearbyint(d)));
        // Currency keeps four decimals: 1.23456 is stored as 1.2346.
        if (type == adCurrency) return QVariant(std::nearbyint(d * 10000.0) / 10000.0);
        return QVariant(d);
    }
    switch (type) {
    case adDate: {
        QDateTime dt;
        if (id == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (id == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (isText) {
            if (!parseDate(value.toString(), &dt)) mismatch(value);
        } else {
            // A plain number assigned to a date column is read as a serial date.
            bool ok = false;
            const double serial = value.toDouble(&ok);
            if (!ok) mismatch(value);
            dt = fromOleSerial(serial);
        }
        if (!dt.isValid()) mismatch(value);
        return QVariant(isoText(dt));
    }
    case adBoolean: {
        if (isText) {
            const QString t = value.toString().trimmed().toUpper();
            if (t == "TRUE" || t == "YES" || t == "ON") return QVariant(qlonglong(-1));
            if (t == "FALSE" || t == "NO" || t == "OFF") return QVariant(qlonglong(0));
            // Text other than the six words must be a number, and any nonzero one is yes: "3" is
            // stored as -1, while "maybe" throws.
            double d = 0;
            if (!parseNumber(t, &d)) mismatch(value);
            return QVariant(qlonglong(d != 0 ? -1 : 0));
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok && id != QMetaType::Bool) mismatch(value);
        return QVariant(qlonglong((id == QMetaType::Bool ? value.toBool() : d != 0) ? -1 : 0));
    }
    case adLongVarBinary:
        return QVariant(value.toByteArray());
    case adEmpty:
        if (id == QMetaType::Bool) return QVariant(qlonglong(value.toBool() ? -1 : 0));
        return value;
    default: // text
        // These types go through displayText so that the stored text equals what a window shows:
        // 12.0 becomes "12", true becomes "True", and 5 March 2024 becomes "03/05/2024", not the
        // ISO form.
        if (id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::Bool ||
            id == QMetaType::Double)
            return QVariant(displayText(
                id == QMetaType::QDate ? QVariant(QDateTime(value.toDate(), QTime(0, 0))) : value));
        return QVariant(value.toString());
    }
}

// The numbers of "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", the two forms dates are stored in (the
// time 0:00:00 in the first), in characters of any width; false for any other text.
template <typename Char> static bool isoParts(const Char *s, qsizetype size, int (&v)[6]) {
    // The length alone decides which of the two forms is tried; 10 characters leave the three time
    // parts at 0.
    if (size != 10 && size != 19) return false;
    std::fill(std::begin(v), std::end(v), 0);
    static const int starts[6] = {0, 5, 8, 11, 14, 17}, widths[6] = {4, 2, 2, 2, 2, 2};
    static const char separators[5] = {'-', '-', ' ', ':', ':'};
    const int parts = size == 10 ? 3 : 6;
    for (int p = 0; p < parts; ++p) {
        // The separator sits just before its part: for the month, starts is 5, so index 4 must be
        // '-'.
        if (p > 0 && s[starts[p] - 1] != Char(separators[p - 1])) return false;
        for (int k = 0; k < widths[p]; ++k) {
            const auto c = s[starts[p] + k];
            // Only ASCII digits pass. Ranges are not checked here, so "2024-13-40" is accepted and
            // the callers must validate the numbers.
            if (c < Char('0') || c > Char('9')) return false;
            v[p] = v[p] * 10 + int(c - Char('0'));
        }
    }
    return true;
}

static bool isoParts(const QString &s, int (&v)[6]) {
    return isoParts(reinterpret_cast<const char16_t *>(s.constData()), s.size(), v);
}

static QDate isoDate(const int (&v)[6]) {
    // A bad time spoils the whole text: "2024-03-05 25:00:00" gives an invalid date, not 5 March.
    if (!QTime::isValid(v[3], v[4], v[5])) return QDate();
    return QDate(v[0], v[1], v[2]);
}

QDate isoDate(const QString &text) {
    int v[6];
    return isoParts(text, v) ? isoDate(v) : QDate();
}

// Works on the raw bytes, so no QString has to be built for the check.
QDate isoDate(const char *bytes, qsizetype size) {
    int v[6];
    return isoParts(bytes, size, v) ? isoDate(v) : QDate();
}

// The stored forms read directly.
static bool readIsoText(const QString &s, QDateTime *out) {
    int v[6];
    if (!isoParts(s, v)) return false;
    // A local date and time costs a look at the system's time zone each time it is made; a
    // report reads the same few hundred days over and over, so each is made once.
    thread_local QHash<qint64, QDateTime> made;
    // Packs the parts as decimal digits: 2024-03-05 14:30:00 becomes 20240305143000. Each part
    // after the year has two digits, so different moments cannot share a key, and a bare date
    // shares its key with the same day at 00:00:00.
    const qint64 key =
        ((((qint64(v[0]) * 100 + v[1]) * 100 + v[2]) * 100 + v[3]) * 100 + v[4]) * 100 + v[5];
    // A hit needs no validity check, because only valid dates are inserted below.
    if (const auto it = made.constFind(key); it != made.constEnd()) {
        *out = *it;
        return true;
    }
    const QDate date(v[0], v[1], v[2]);
    const QTime time(v[3], v[4], v[5]);
    if (!date.isValid() || !time.isValid()) return false;
    *out = QDateTime(date, time);
    // Bounds the memory of each thread by emptying the cache once it holds 4096 entries; later
    // reads fill it again.
    if (made.size() >= 4096) made.clear();
    made.insert(key, *out);
    return true;
}

QVariant fromStorage(const QVariant &stored, int type) {
    if (!stored.isValid() || stored.isNull()) return QVariant();
    switch (type) {
    case adDate: {
        if (stored.typeId() == QMetaType::QString) {
            const QString s = stored.toString();
            // The exact stored forms take this quick path. Other text is tried more loosely: first
            // its leading ten characters as an ISO day at midnight, then the forms users type, and
            // if nothing fits the text is returned unchanged.
            if (QDateTime iso; readIsoText(s, &iso)) return QVariant(iso);
            QDateTime dt = QDateTime::fromString(s, "yyyy-MM-dd HH:mm:ss");
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(s.left(10), "yyyy-MM-dd"), QTime(0, 0));
            if (!dt.isValid() && !parseDate(s, &dt)) return stored;
            return QVariant(dt);
        }
        // A date column holding something other than text is read as a serial date.
        return QVariant(fromOleSerial(stored.toDouble()));
    }
    case adBoolean:
        if (stored.typeId() == QMetaType::QString) {
            const QString t = stored.toString().trimmed().toUpper();
            // More lenient than toStorage: text that is neither one of the words nor begins with a
            // nonzero number reads as false instead of throwing.
            return QVariant(t == "TRUE" || t == "YES" || t == "ON" || val(t) != 0);
        }
        return QVariant(stored.toDouble() != 0);
    case adSmallInt:
    case adInteger:
    case adBigInt:
        // SQLite lets a column hold values of another type, so an integer column can return a
        // double; it is rounded as toStorage does.
        if (stored.typeId() == QMetaType::Double)
            return QVariant(qlonglong(std::nearbyint(stored.toDouble())));
        return stored;
    case adSingle:
    case adDouble:
    case adCurrency:
        // A whole number may come back from SQLite as an integer; converting it gives callers a
        // double for these columns either way.
        if (stored.typeId() == QMetaType::LongLong) return QVariant(stored.toDouble());
        return stored;
    case adVarWChar:
    case adLongVarWChar:
        if (stored.typeId() != QMetaType::QString) return QVariant(displayText(stored));
        return stored;
    default:
        return stored;
    }
}

// Fills from the right and pads with zeros, so 5 in width 2 is "05", then moves the caller's
// pointer past the digits. A value too large for the width would lose its leading digits.
static void putDigits(QChar *&at, int value, int width) {
    for (int k = width - 1; k >= 0; --k, value /= 10)
        at[k] = QChar(u'0' + value % 10);
    at += width;
}

// "MM/dd/yyyy" of a date with a four-digit year.
static QString dateDigits(QDate date) {
    // The buffer starts uninitialised, so the writes below must cover all 10 characters: 2 + 1 + 2
    // + 1 + 4.
    QString text(10, Qt::Uninitialized);
    QChar *at = text.data();
    putDigits(at, date.month(), 2);
    *at++ = u'/';
    putDigits(at, date.day(), 2);
    *at++ = u'/';
    putDigits(at, date.year(), 4);
    return text;
}

// "HH:mm:ss".
static QString timeDigits(QTime time) {
    QString text(8, Qt::Uninitialized);
    QChar *at = text.data();
    putDigits(at, time.hour(), 2);
    *at++ = u':';
    putDigits(at, time.minute(), 2);
    *at++ = u':';
    putDigits(at, time.second(), 2);
    return text;
}

// Whole cents as a decimal without trailing zeros ("-12.5", "0.05"); never a whole number.
static QString centsText(qint64 cents) {
    // Negating as unsigned is defined even for the smallest qint64, where negating the signed
    // value would overflow.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    QString text = QString::number(magnitude / 100);
    // The sign is taken from cents because the whole part can be 0: -50 cents gives "0", then
    // "-0", and finally "-0.5".
    if (cents < 0) text.prepend(u'-');
    const int fraction = int(magnitude % 100);
    text += u'.';
    // The tens digit is written even when it is 0, so 5 cents is "0.05"; a zero in the last place
    // is left off, so 50 cents is "0.5".
    text += QChar(u'0' + fraction / 10);
    if (fraction % 10) text += QChar(u'0' + fraction % 10);
    return text;
}

QString numberText(double d) {
    // A whole number below 10^15 reads the same as an integer, without the slow general
    // conversion ("-0" keeps its sign).
    if (std::fabs(d) < 1e15 && d == std::trunc(d) && !(d == 0 && std::signbit(d)))
        return QString::number(qint64(d));
    // So does an amount in whole cents below 10^13 ("50.25", "-0.5"): when the number is the
    // double nearest to its cents, it rounds back to them at 15 digits.
    if (d != 0 && std::fabs(d) < 1e13) {
        const qint64 cents = std::llround(d * 100);
        // Accepts the shortcut only if the cents lead back to the same double. 50.25 gives 5025
        // and passes; one third gives 33, and 0.33 differs, so it goes to the general conversion.
        if (double(cents) / 100.0 == d) return centsText(cents);
    }
    // Fifteen digits hide binary rounding noise: the sum 0.1 + 0.2 prints as 0.3.
    return QString::number(d, 'g', 15);
}

QString displayText(const QVariant &value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QDate date = dt.date();
        const QTime time = dt.time();
        // A time of exactly midnight is left out, so a stored day without a time shows as the date
        // alone.
        const bool midnight = time == QTime(0, 0);
        // A four-digit year is written digit by digit, as the general conversion writes it.
        if (date.year() >= 1000 && date.year() <= 9999 && time.isValid())
            return midnight ? dateDigits(date) : dateDigits(date) + u' ' + timeDigits(time);
        return midnight ? dt.toString("MM/dd/yyyy") : dt.toString("MM/dd/yyyy HH:mm:ss");
    }
    case QMetaType::QDate:
        return value.toDate().toString("MM/dd/yyyy");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

// Gathers the bits of all bytes and tests them once after the loop, which keeps the loop free of
// branches. The caller must provide room for n units at `to`; with n of 0 the result is true.
bool widenAscii(const char *from, qsizetype n, char16_t *to) {
    unsigned char seen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(from[i]);
        seen |= c;
        to[i] = c;
    }
    return seen < 0x80;
}

void appendUtf8(QString &out, const char *bytes, qsizetype n) {
    const qsizetype at = out.size();
    out.resize(at + n);
    if (widenAscii(bytes, n, reinterpret_cast<char16_t *>(out.data()) + at)) return;
    // Cuts off the units widenAscii wrote before the decoded text is appended; without this they
    // would remain in the result as wrong characters.
    out.resize(at);
    out += QString::fromUtf8(bytes, n);
}

} // namespace db::detail
