/*
 * Rewrites short texts for columns, dates, names and paths, and turns a date into a day number.
 * The functions work alone: only FormatDate uses the small helpers at the top, and only SplitPath
 * touches shared state, the global gPathFolder. Functions taking a text by reference change the
 * caller's copy, and their overloads for temporaries forward to the same code.
 */
#include "core/texthelpers.h"

#include "core/globals.h"
#include "platform/sys/clock.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// The number a text begins with (leading blanks skipped), 0 when none.
int leadingNumber(QStringView text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    qint64 value = 0;
    // The loop stops once the value reaches 100000000, so the result stays below 1000000000 and
    // fits an int; further digits are ignored.
    for (; i < text.size() && text[i].isDigit() && value < 100000000; ++i)
        value = value * 10 + text[i].digitValue();
    return int(value);
}

QString twoDigits(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

bool isSeparator(QChar c) {
    return c == '/' || c == '-';
}

} // namespace

void PadRight(QString &text, int width) {
    width = qMax(0, width);
    if (text.size() < width) text += QString(width - text.size(), ' ');
    text.truncate(width);
}

void PadLeft(QString &text, int width) {
    if (text.size() < width) text.prepend(QString(width - text.size(), ' '));
}

QString FormatDate(const QString &typed) {
    // A date the database gives with its time of day ("12/31/2026 13:45:00") is the date before
    // the time; read whole, its year would be taken from the seconds.
    if (const qsizetype colon = typed.indexOf(u':'); colon > 0) {
        // The search runs backwards from the first colon, so the blank just before the hour is the
        // cut. The shortened text then goes through all the rules again.
        const qsizetype space = typed.lastIndexOf(u' ', colon);
        if (space > 0) return FormatDate(typed.left(space));
    }
    // Already "mm/dd/yyyy" with a year that does not start with 0: the text it would become.
    const auto digitAt = [&typed](qsizetype i) { return typed[i] >= u'0' && typed[i] <= u'9'; };
    // The length is tested first because the index reads after it need ten characters. A year such
    // as "0026" must take the long way, where it is written as 26.
    if (typed.size() == 10 && typed[2] == u'/' && typed[5] == u'/' && typed[6] != u'0' &&
        digitAt(0) && digitAt(1) && digitAt(3) && digitAt(4) && digitAt(6) && digitAt(7) &&
        digitAt(8) && digitAt(9))
        return typed;
    // A slash anywhere wins over a dash as the first separator; the second may be either.
    qsizetype p = typed.indexOf('/');
    if (p < 0) p = typed.indexOf('-');
    if (p <= 0) return {};
    const int month = leadingNumber(QStringView(typed).left(p));
    const int day = leadingNumber(QStringView(typed).mid(p + 1));

    // A year typed with four digits is kept; a shorter one counts by its last two characters.
    int year = -1;
    qsizetype second = p + 1;
    while (second < typed.size() && !isSeparator(typed[second]))
        ++second;
    if (second < typed.size()) {
        const QStringView yearText = QStringView(typed).mid(second + 1).trimmed();
        if (yearText.size() == 4 && std::all_of(yearText.begin(), yearText.end(),
                                                [](QChar c) { return c >= u'0' && c <= u'9'; }))
            year = yearText.toInt();
    }
    if (year < 0) {
        // For "3/5/1" the last two characters are "/1", so the separator is dropped and the year
        // is read from "1".
        QStringView last = QStringView(typed).right(2);
        if (last.size() == 2 && isSeparator(last[0])) last = last.mid(1);
        const int value = leadingNumber(last);
        year = sys::fullYear(value);
    }
    return twoDigits(month) + '/' + twoDigits(day) + '/' + QString::number(year);
}

QString FlipName(const QString &name) {
    if (name.trimmed().isEmpty()) return {};
    const qsizetype p = name.indexOf(' ');
    if (p < 0) return name.trimmed();
    // "BROWN, ANNA" becomes "ANNA BROWN,", which is why a comma at the end is removed afterwards.
    QString flipped = name.mid(p + 1) + ' ' + name.left(p);
    if (flipped.endsWith(',')) flipped.chop(1);
    return flipped.trimmed();
}

QString TrimAtNull(const QString &text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString SplitPath(QString &path) {
    // Scanning from the end makes the last separator decide: "C:\data\a.txt" leaves "a.txt" and
    // the folder "C:\data".
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == '\\' || c == '/') {
            gPathFolder = path.left(i);
        } else if (c == ':') {
            gPathFolder.clear();
        } else {
            continue;
        }
        path = path.mid(i + 1);
        break;
    }
    return path;
}

// The named parameter is an lvalue, so this calls the reference version and not itself.
QString SplitPath(QString &&path) {
    return SplitPath(path);
}

bool IsResidentialUse(QString &use) {
    static const QStringList residential = {
        QStringLiteral("HOUSE"),       QStringLiteral("RES"),         QStringLiteral("RESIDENCE"),
        QStringLiteral("RESIDENTIAL"), QStringLiteral("MOBILE HOME"), QStringLiteral("GUEST HOUSE"),
        QStringLiteral("DWELLING"),    QStringLiteral("HOME"),        QStringLiteral("TRAILER"),
        QStringLiteral("PAVILLION"),   QStringLiteral("CONDO"),       QStringLiteral("CONDOMINIUM"),
        QStringLiteral("BUILDING"),    QStringLiteral("BLDG")};
    // The list is in capitals and is compared with the whole text, so blanks around a word prevent
    // a match; "NEW" needs only to begin it.
    use = use.toUpper();
    return residential.contains(use) || use.startsWith(QLatin1String("NEW"));
}

bool IsResidentialUse(QString &&use) {
    return IsResidentialUse(use);
}

qint32 DateToDayNumber(qint32 year, int month, int day) {
    auto checked = [](qint64 v) {
        if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            throw std::overflow_error("day number out of range");
        return v;
    };
    const qint64 y = year;
    // This is -1 for January and February and 0 for March to December, which counts the first two
    // months with the year before. Rounding down instead would spoil March to August.
    const qint64 q = (qint64(month) - 9) / 7; // truncates toward zero
    // Intermediate results are held to 32 bits too, so a huge year throws here even before the
    // sum. For 1 January 2000 the terms are 734000 - 12250 + 30 + 1 + 1729777 = 2451558.
    const qint64 a = checked(367 * y);
    const qint64 b = checked(7 * checked(y + 5001 + q)) / 4;
    const qint64 c = checked(275 * qint64(month)) / 9;
    return qint32(checked(a - b + c + day + 1729777));
}
