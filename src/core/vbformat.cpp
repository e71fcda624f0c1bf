/*
 * Reads texts as numbers or dates and writes values through pictures such as "#,##0.00" or
 * "mm/dd/yyyy". Format looks at the value's type and the first section of the picture, then sends
 * the value down a number path or a date path. Numbers travel as decimal digit strings (Decimal),
 * so rounding works on digits and not on binary fractions; dates travel as QDateTime, with
 * DateFromSerial and SerialFromDate converting to and from day numbers. Both paths split the
 * picture into tokens before writing. A text is tried as a number before it is tried as a date,
 * and VbDateValue relies on the same order.
 */
#include "core/vbformat.h"

#include "core/money.h"
#include "platform/sys/clock.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Indexed by month minus one; monthFromWord also matches typed words against the beginnings of
// these names.
const char *const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
// Sunday comes first because Qt numbers Monday 1 to Sunday 7, and that number modulo 7 is the
// index here.
const char *const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
// Day 0 of the day numbers, so 1 is 31 December 1899. A time without a date is carried on this
// day, and generalDate leaves the day out again when it meets it with a time.
const QDate kEpoch(1899, 12, 30);

// A number as exact decimal digits: |value| = intPart.frac, no leading zeros in intPart.
struct Decimal {
    // The sign is kept apart from the digits, so a negative zero can exist; the functions that
    // write a number decide whether its minus is shown.
    bool negative = false;
    // Empty for a value below one: 0.5 is held as "" and "5".
    QString intPart;
    QString frac;

    // Two empty strings count as zero, so a default Decimal is zero.
    bool isZero() const {
        for (QChar c : intPart + frac)
            if (c != u'0') return false;
        return true;
    }
};

// A text of zeros alone becomes empty, which is how a Decimal holds a whole part of zero.
QString stripLeadingZeros(const QString &digits) {
    int i = 0;
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

// Parses "[-]digits[.digits][e[+-]digits]" (already cleaned of blanks, "$" and commas).
std::optional<Decimal> parseDecimal(const QString &text) {
    static const QRegularExpression re(
        QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?(?:[eEdD]([+-]?\d+))?$)"));
    const auto m = re.match(text);
    // Both digit groups are optional in the pattern, so a lone "." or an empty text has to be
    // refused here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return std::nullopt;
    Decimal d;
    d.negative = m.captured(1) == u"-";
    QString digits = m.captured(2) + m.captured(3);
    // The point is kept as an index into the joined digits, and an exponent just moves it.
    // "1.25e2" gives digits "125" with the point moved from 1 to 3, so the whole part is "125".
    int point = int(m.captured(2).size());
    if (!m.captured(4).isEmpty()) {
        bool ok = false;
        const int exp = m.captured(4).toInt(&ok);
        // The limit bounds the zeros added below, and still covers the exponents a double can
        // have.
        if (!ok || exp > 400 || exp < -400) return std::nullopt;
        point += exp;
    }
    // A point outside the digits is brought back by adding zeros: "5e-3" has its point at -2, so
    // the digits become "005", all of them decimals.
    if (point < 0) {
        digits = QString(-point, u'0') + digits;
        point = 0;
    } else if (point > digits.size()) {
        digits += QString(point - digits.size(), u'0');
    }
    d.intPart = stripLeadingZeros(digits.left(point));
    d.frac = digits.mid(point);
    return d;
}

Decimal decimalFromDouble(double v) {
    // Fifteen significant digits, as the old runtime showed a double.
    return *parseDecimal(QString::number(v, 'g', 15));
}

// Rounds half away from zero to the given number of decimals (frac gets exactly that many).
void roundTo(Decimal &d, int decimals) {
    // Too few decimals are only filled up with zeros, since nothing has to be rounded.
    if (d.frac.size() <= decimals) {
        d.frac += QString(decimals - d.frac.size(), u'0');
        return;
    }
    // The first dropped digit alone decides. For 9.995 to two decimals the digits are "999" and
    // the next is 5; the carry turns them to "000", a 1 goes in front, and "1000" splits into "10"
    // and "00".
    const bool up = d.frac[decimals] >= u'5';
    QString digits = d.intPart + d.frac.left(decimals);
    if (up) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    d.intPart = stripLeadingZeros(digits.left(digits.size() - decimals));
    d.frac = digits.right(decimals);
}

// Splits a picture into its ";" sections, keeping quoted text and "\x" escapes whole.
QStringList sections(const QString &picture) {
    // Quotes and backslashes stay in the sections because the tokenizers interpret them later.
    // Empty sections are kept too, so positions hold, and there is at least one entry, which lets
    // callers take the first without a check.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < picture.size()) {
            cur += c;
            cur += picture[++i];
            continue;
        } else if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// One element of a picture: a placeholder, the point, or literal text.
struct Token {
    // The text is filled for Literal and Date tokens; for the other kinds the kind says
    // everything.
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal, Date } kind;
    QString text;
};

// Number pictures: "0", "#", ".", ",", "%", quoted and escaped literals, everything else literal.
std::vector<Token> numberTokens(const QString &pic) {
    std::vector<Token> out;
    bool seenPoint = false;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == u'"') {
            // A quote without a partner takes the rest of the picture as literal text.
            const int end = pic.indexOf(u'"', i + 1);
            out.push_back({Token::Literal, pic.mid(i + 1, end < 0 ? -1 : end - i - 1)});
            // The index is left on the closing quote, and the loop's own step moves past it.
            i = end < 0 ? int(pic.size()) : end;
        } else if (c == u'\\') {
            if (i + 1 < pic.size()) out.push_back({Token::Literal, QString(pic[++i])});
        } else if (c == u'0') {
            out.push_back({Token::Zero, {}});
        } else if (c == u'#') {
            out.push_back({Token::Hash, {}});
        } else if (c == u'.' && !seenPoint) {
            // Only the first point separates decimals; a later one falls through to the last
            // branch and is printed as it stands.
            seenPoint = true;
            out.push_back({Token::Point, {}});
        } else if (c == u',') {
            out.push_back({Token::Comma, {}});
        } else if (c == u'%') {
            out.push_back({Token::Percent, {}});
        } else {
            out.push_back({Token::Literal, QString(c)});
        }
    }
    return out;
}

// The two kinds differ when digits run out: "0" forces a digit and "#" does not.
bool isPlaceholder(const Token &t) {
    return t.kind == Token::Zero || t.kind == Token::Hash;
}

// A comma goes in wherever the count of digits still to come is a multiple of three: "1234567"
// becomes "1,234,567".
QString groupDigits(const QString &digits) {
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

QString formatNumberSection(Decimal d, const QString &pic) {
    const std::vector<Token> tokens = numberTokens(pic);
    // Without a point this index is one past the last token, so the whole picture counts as
    // integer part and the value is rounded to no decimals.
    size_t point = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Token::Point) point = i;

    for (const Token &t : tokens)
        if (t.kind == Token::Percent) {
            const bool negative = d.negative;
            d = *parseDecimal(d.intPart + u'.' + d.frac + QStringLiteral("e2"));
            d.negative = negative;
            break;
        }

    // Decimals: as many as there are placeholders after the point, at least up to the last "0".
    int maxDec = 0, minDec = 0;
    // For "0.0#" this gives at most two decimals and at least one.
    for (size_t i = point + 1; i < tokens.size(); ++i)
        if (isPlaceholder(tokens[i])) {
            ++maxDec;
            if (tokens[i].kind == Token::Zero) minDec = maxDec;
        }
    // Rounding comes before the zeros are trimmed, because it leaves exactly maxDec digits: 2.5
    // under "0.0#" becomes "50" and then "5".
    roundTo(d, maxDec);
    QString frac = d.frac;
    while (frac.size() > minDec && frac.endsWith(u'0'))
        frac.chop(1);

    // Integer digits: at least as many as from the first "0" to the point; grouping when a
    // comma stands among the integer placeholders.
    int placeholders = 0, firstZero = -1;
    bool grouping = false;
    int firstPlaceholder = -1, lastPlaceholder = -1;
    for (size_t i = 0; i < point; ++i) {
        if (isPlaceholder(tokens[i])) {
            if (firstPlaceholder < 0) firstPlaceholder = int(i);
            lastPlaceholder = int(i);
            // This stores how many placeholders stand before the first "0", not its token index.
            // In "#,##0" it is 3 of 4 placeholders, so at least one digit is written.
            if (tokens[i].kind == Token::Zero && firstZero < 0) firstZero = placeholders;
            ++placeholders;
        }
    }
    const int minInt = firstZero < 0 ? 0 : placeholders - firstZero;
    // A comma before the first or after the last placeholder does not group; it is dropped from
    // the output, as no branch below prints it.
    for (size_t i = 0; i < point; ++i)
        if (tokens[i].kind == Token::Comma && int(i) > firstPlaceholder && firstPlaceholder >= 0 &&
            int(i) < lastPlaceholder)
            grouping = true;
    QString digits = d.intPart;
    if (digits.size() < minInt) digits = QString(minInt - digits.size(), u'0') + digits;

    // The integer part is filled from the right; the leftmost placeholder takes what is left.
    QString intText;
    int taken = 0;
    // The position is counted from the right, and the comma follows the digit it returns. Since
    // the text is built by prepending, it lands between that digit and the group to its right.
    auto digitAt = [&](int fromRight) {
        QString s(digits[digits.size() - 1 - fromRight]);
        if (grouping && fromRight > 0 && fromRight % 3 == 0) s += u',';
        return s;
    };
    // Walking from right to left keeps literals in their places: 5551234 under "000-0000" gives
    // "555-1234". Under "#,##0" the leftmost placeholder takes all that is left, so 1234567 is not
    // cut and becomes "1,234,567".
    for (int i = int(point) - 1; i >= 0; --i) {
        const Token &t = tokens[size_t(i)];
        if (isPlaceholder(t)) {
            if (i == firstPlaceholder) {
                QString rest;
                while (taken < digits.size())
                    rest.prepend(digitAt(taken++));
                intText.prepend(rest);
            } else if (taken < digits.size()) {
                intText.prepend(digitAt(taken++));
            }
        } else if (t.kind == Token::Literal) {
            intText.prepend(t.text);
        } else if (t.kind == Token::Percent) {
            intText.prepend(u'%');
        }
    }
    if (firstPlaceholder < 0 && !digits.isEmpty()) // ".00": the digits still go before the point
        intText += grouping ? groupDigits(digits) : digits;

    QString out = intText;
    int fracIndex = 0;
    // The point is written even when no decimals remain, so 5 under "0.##" gives "5.". The index
    // still advances past the trimmed digits, and placeholders beyond them write nothing.
    for (size_t i = point; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (t.kind == Token::Point)
            out += u'.';
        else if (isPlaceholder(t)) {
            if (fracIndex < frac.size()) out += frac[fracIndex];
            ++fracIndex;
        } else if (t.kind == Token::Literal)
            out += t.text;
        else if (t.kind == Token::Percent)
            out += u'%';
    }
    return out;
}

// Used when there is no picture: trailing zeros go, a missing whole part shows as "0", and a zero
// loses its minus.
QString generalNumber(const Decimal &d) {
    QString frac = d.frac;
    while (frac.endsWith(u'0'))
        frac.chop(1);
    QString out = d.intPart.isEmpty() ? QStringLiteral("0") : d.intPart;
    if (!frac.isEmpty()) out += u'.' + frac;
    if (d.negative && !d.isZero()) out.prepend(u'-');
    return out;
}

QString formatNumber(const Decimal &d, const QString &picture) {
    if (picture.isEmpty()) return generalNumber(d);
    const QStringList secs = sections(picture);
    // Zero is tested before the sign, so a negative zero also uses the third section. A missing or
    // empty section falls back to the first one.
    if (d.isZero() && secs.size() >= 3 && !secs[2].isEmpty())
        return formatNumberSection(Decimal{}, secs[2]);
    // The negative section gets the value without its sign and must show it by its own characters:
    // -5 under "0.00;(0.00)" gives "(5.00)".
    if (d.negative && secs.size() >= 2 && !secs[1].isEmpty()) {
        Decimal abs = d;
        abs.negative = false;
        return formatNumberSection(abs, secs[1]);
    }
    const QString out = formatNumberSection(d, secs[0]);
    // The minus is decided from the finished text, so a value rounded away shows none: -0.001
    // under "0.00" gives "0.00".
    bool anyDigit = false;
    for (QChar c : out)
        if (c.isDigit() && c != u'0') anyDigit = true;
    return d.negative && anyDigit ? u'-' + out : out;
}

// Date pictures, read case-insensitively like the old runtime.
std::vector<Token> dateTokens(const QString &pic) {
    std::vector<Token> out;
    // Counts equal letters from a position without regard to case, up to a limit; a longer run is
    // split into further tokens.
    auto runOf = [&](int i, QChar c, int most) {
        int n = 0;
        while (i + n < pic.size() && n < most && pic[i + n].toLower() == c)
            ++n;
        return n;
    };
    for (int i = 0; i < pic.size();) {
        const QChar c = pic[i];
        const QChar lc = c.toLower();
        const QString rest = pic.mid(i);
        if (c == u'"') {
            const int end = pic.indexOf(u'"', i + 1);
            out.push_back({Token::Literal, pic.mid(i + 1, end < 0 ? -1 : end - i - 1)});
            i = end < 0 ? int(pic.size()) : end + 1;
        } else if (c == u'\\') {
            if (i + 1 < pic.size()) out.push_back({Token::Literal, QString(pic[i + 1])});
            // Steps over the backslash and the character it protects; at the end of the picture it
            // simply ends the loop.
            i += 2;
        } else if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive) ||
                   rest.startsWith(u"AMPM", Qt::CaseInsensitive)) {
            // The day-half markers are matched before single letters, or the "M" in "AM/PM" would
            // be read as a month.
            const bool slash = rest[2] == u'/';
            const QString tok = rest.left(slash ? 5 : 4);
            out.push_back({Token::Date, tok});
            i += int(tok.size());
        } else if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            out.push_back({Token::Date, rest.left(3)});
            i += 3;
        } else if (lc == u'd' || lc == u'm' || lc == u'y' || lc == u'h' || lc == u'n' ||
                   lc == u's' || lc == u'w' || lc == u'q' || lc == u'c') {
            const int most = lc == u'd' ? 6 : lc == u'm' || lc == u'y' ? 4 : lc == u'w' ? 2 : 2;
            int n = runOf(i, lc, lc == u'q' || lc == u'c' ? 1 : most);
            // There is no three-letter year, so "yyy" becomes "yy" and the remaining "y" is read
            // next as the day of the year.
            if (lc == u'y' && n == 3) n = 2;
            out.push_back({Token::Date, QString(n, lc)});
            // The run is stored in lower case, so formatDateSection can compare plain letters.
            i += n;
        } else if (lc == u't' && runOf(i, u't', 5) == 5) {
            out.push_back({Token::Date, QStringLiteral("ttttt")});
            i += 5;
        } else {
            out.push_back({Token::Literal, QString(c)});
            ++i;
        }
    }
    return out;
}

// An unquoted "0" or "#" makes a picture numeric even when date letters are present. Quoted and
// escaped letters do not count, since both tokenizers turn them into literals. An empty section is
// not a date picture.
bool isDatePicture(const QString &section) {
    for (const Token &t : numberTokens(section))
        if (isPlaceholder(t)) return false;
    for (const Token &t : dateTokens(section))
        if (t.kind == Token::Date) return true;
    return false;
}

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString amPm(const QString &tok, int hour) {
    const bool pm = hour >= 12;
    // "AMPM" is written in capitals whatever the picture's case, while the forms with a slash copy
    // the picture's letters, so "am/pm" gives "pm".
    if (tok.compare(u"AMPM", Qt::CaseInsensitive) == 0)
        return pm ? QStringLiteral("PM") : QStringLiteral("AM");
    if (tok.size() == 3) { // A/P keeps the picture's case
        const QChar c = pm ? tok[2] : tok[0];
        return QString(c);
    }
    const QString s = pm ? tok.mid(3, 2) : tok.left(2);
    return s;
}

// Declared ahead because longTime and formatDateSection call each other. The recursion ends
// because the picture longTime passes holds neither "c" nor "ttttt".
QString formatDateSection(const QDateTime &when, const QString &pic);

QString shortDate(const QDate &d) {
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year(), 4, 10, QChar(u'0'));
}

// The date merely fills the QDateTime; the picture shows nothing of it.
QString longTime(const QTime &t) {
    return formatDateSection(QDateTime(kEpoch, t), "h:mm:ss AM/PM");
}

QString generalDate(const QDateTime &when, bool dateOnly, bool timeOnly) {
    const bool hasTime = when.time() != QTime(0, 0);
    const bool hasDate = when.date() != kEpoch;
    // The flags tell a pure date or time from a combined value: a QTime of midnight still shows
    // "12:00:00 AM", while a combined value at midnight shows just its date.
    if (timeOnly || (!hasDate && hasTime && !dateOnly)) return longTime(when.time());
    if (dateOnly || !hasTime) return shortDate(when.date());
    return shortDate(when.date()) + u' ' + longTime(when.time());
}

QString formatDateSection(const QDateTime &when, const QString &pic) {
    const QDate d = when.date();
    const QTime t = when.time();
    const std::vector<Token> tokens = dateTokens(pic);
    // The marker usually stands after the hour, so the whole picture is searched before anything
    // is written.
    bool twelveHour = false;
    for (const Token &tok : tokens)
        if (tok.kind == Token::Date && tok.text.startsWith(u'A', Qt::CaseInsensitive))
            twelveHour = true;
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token &tok = tokens[i];
        if (tok.kind == Token::Literal) {
            out += tok.text;
            continue;
        }
        const QString &s = tok.text;
        const QChar c = s[0];
        if (c == u'd') {
            switch (s.size()) {
            case 1:
                out += QString::number(d.day());
                break;
            case 2:
                out += two(d.day());
                break;
            case 3:
                out += QString::fromLatin1(kDays[d.dayOfWeek() % 7]).left(3);
                break;
            case 4:
                out += QString::fromLatin1(kDays[d.dayOfWeek() % 7]);
                break;
            case 5:
                out += shortDate(d);
                break;
            default:
                // Six letters use the long form through a picture of four, so the call goes one
                // level deep.
                out += formatDateSection(when, "dddd, mmmm dd, yyyy");
            }
        } else if (c == u'm') {
            // "m" right after an hour or right before seconds is the minute.
            bool minute = false;
            // Literals are skipped, so just the nearest date token on each side counts: in "h:mm"
            // the hour before decides, in "mm:ss" the seconds after. Three or four letters stay a
            // month name.
            if (s.size() <= 2) {
                for (int j = int(i) - 1; j >= 0; --j)
                    if (tokens[size_t(j)].kind == Token::Date) {
                        minute = tokens[size_t(j)].text[0] == u'h';
                        break;
                    }
                for (size_t j = i + 1; j < tokens.size() && !minute; ++j)
                    if (tokens[j].kind == Token::Date) {
                        minute = tokens[j].text[0] == u's';
                        break;
                    }
            }
            const int v = minute ? t.minute() : d.month();
            if (s.size() == 1)
                out += QString::number(v);
            else if (s.size() == 2)
                out += two(v);
            else if (s.size() == 3)
                out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
            else
                out += QString::fromLatin1(kMonths[d.month() - 1]);
        } else if (c == u'y') {
            if (s.size() == 1)
                out += QString::number(d.dayOfYear());
            else if (s.size() == 2)
                out += two(d.year() % 100);
            else
                out += QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
        } else if (c == u'h') {
            int h = t.hour();
            if (twelveHour) {
                // Hour 0 becomes 12 and 13 becomes 1.
                h %= 12;
                if (h == 0) h = 12;
            }
            out += s.size() == 1 ? QString::number(h) : two(h);
        } else if (c == u'n') {
            out += s.size() == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (c == u's') {
            out += s.size() == 1 ? QString::number(t.second()) : two(t.second());
        } else if (c == u'w') {
            if (s.size() == 1) {
                // Numbers the weekday from Sunday 1 to Saturday 7.
                out += QString::number(d.dayOfWeek() % 7 + 1);
            } else {
                // Weeks start on Sunday and 1 January is in week 1. When that day is a Saturday
                // the offset is 6, so 2 January gives (1 + 6) / 7 + 1 = 2.
                const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7; // 0 = Sunday
                out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            }
        } else if (c == u'q') {
            // May gives (5 - 1) / 3 + 1 = 2.
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (c == u'c') {
            out += generalDate(when, false, false);
        } else if (c == u't') {
            out += longTime(t);
        } else {
            // Only the markers are left here; they keep the picture's case, so their first letter
            // matched none of the tests above.
            out += amPm(s, t.hour());
        }
    }
    return out;
}

QString formatDate(const QDateTime &when, const QString &picture, bool dateOnly, bool timeOnly) {
    if (picture.isEmpty()) return generalDate(when, dateOnly, timeOnly);
    // Sections after the first have no meaning for a date and are ignored.
    return formatDateSection(when, sections(picture).first());
}

std::optional<QTime> makeTime(int h, int m, int s, const QString &ampm) {
    if (!ampm.isEmpty()) {
        // With a marker the hour must be 1 to 12. The modulo then makes 12 AM hour 0 and 12 PM
        // hour 12.
        if (h < 1 || h > 12) return std::nullopt;
        const bool pm = ampm.startsWith(u'P', Qt::CaseInsensitive);
        h = h % 12 + (pm ? 12 : 0);
    }
    // QTime checks the ranges; minutes and seconds that were not typed arrive as 0.
    const QTime t(h, m, s);
    if (!t.isValid()) return std::nullopt;
    return t;
}

int windowYear(const QString &digits) {
    const int y = digits.toInt();
    // The number of digits decides, not the value: "05" gets a century, "005" is the year 5.
    if (digits.size() <= 2) return sys::fullYear(y);
    return y;
}

int monthFromWord(const QString &word) {
    // Three letters are needed because shorter beginnings are ambiguous, such as "Ju" or "Ma".
    if (word.size() < 3) return 0;
    for (int i = 0; i < 12; ++i) {
        const QString name = QString::fromLatin1(kMonths[i]);
        if (name.startsWith(word, Qt::CaseInsensitive) ||
            (word.size() == 4 && word.compare(u"Sept", Qt::CaseInsensitive) == 0 && i == 8))
            return i + 1;
    }
    return 0;
}

// A weekday is accepted by the same rule as a month; parseDatePart then ignores it and does not
// compare it with the date.
bool isWeekdayWord(const QString &word) {
    if (word.size() < 3) return false;
    for (const char *day : kDays)
        if (QString::fromLatin1(day).startsWith(word, Qt::CaseInsensitive)) return true;
    return false;
}

std::optional<QDate> parseDatePart(const QString &text) {
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$)"));
    // The back reference asks for the same separator twice, so "3/5-2021" does not match.
    static const QRegularExpression us(
        QStringLiteral(R"(^(\d{1,2})([-/.])(\d{1,2})(?:\2(\d{1,4}))?$)"));
    if (const auto m = iso.match(text); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (const auto m = us.match(text); m.hasMatch()) {
        int month = m.captured(1).toInt();
        int day = m.captured(3).toInt();
        // A date typed without a year falls in the current one.
        const int year = m.captured(4).isEmpty() ? sys::today().year() : windowYear(m.captured(4));
        // The month is expected first, and the two are swapped just when that is impossible:
        // "25/3/2021" is 25 March, while "3/4/2021" stays 4 March. With both above 12 the date is
        // invalid and refused.
        if (month > 12 && day <= 12) std::swap(month, day);
        const QDate d(year, month, day);
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    // Month names: "March 5, 2021", "5-Mar-21", "Friday, March 5, 2021", "March 2021".
    static const QRegularExpression part(QStringLiteral(R"((\d+)|([A-Za-z]+)|([\s,./-]+)|(.))"));
    int month = 0;
    QStringList numbers;
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty())
            numbers << m.captured(1);
        else if (!m.captured(2).isEmpty()) {
            // A second month name is refused, since it fails the first test and is no weekday
            // either.
            const int mo = monthFromWord(m.captured(2));
            if (mo && !month)
                month = mo;
            else if (!isWeekdayWord(m.captured(2)))
                return std::nullopt;
        } else if (!m.captured(4).isEmpty())
            return std::nullopt;
    }
    if (!month || numbers.isEmpty() || numbers.size() > 2) return std::nullopt;
    int day = 1;
    int year = sys::today().year();
    if (numbers.size() == 2) {
        // A number with more than two digits or above 31 cannot be a day, so "2021 March 5" and "5
        // March 2021" give the same date.
        const bool firstIsYear = numbers[0].size() > 2 || numbers[0].toInt() > 31;
        day = numbers[firstIsYear ? 1 : 0].toInt();
        year = windowYear(numbers[firstIsYear ? 0 : 1]);
    } else if (numbers[0].size() > 2 || numbers[0].toInt() > 31) {
        year = windowYear(numbers[0]);
    } else {
        day = numbers[0].toInt();
    }
    const QDate d(year, month, day);
    return d.isValid() ? std::optional(d) : std::nullopt;
}

} // namespace

std::optional<QDateTime> VbDateValue(const QString &input) {
    QString text = input.trimmed();
    // A text that reads as a number is no date, so "1234" is refused before any pattern is tried.
    if (text.isEmpty() || VbNumberValue(text)) return std::nullopt;
    // The time, when there is one, stands at the end ("T" joins it to an ISO date).
    static const QRegularExpression timeRe(
        QStringLiteral(R"((?:^|[\sT])(\d{1,2})(?::(\d{1,2})(?::(\d{1,2}))?)?\s*([AaPp][Mm]?)?$)"));
    QTime time(0, 0);
    bool haveTime = false;
    if (const auto m = timeRe.match(text); m.hasMatch()) {
        // A number at the end counts as a time only with a colon or a marker. Without this test
        // the 5 of "March 5" would be taken as an hour.
        const bool colon = !m.captured(2).isEmpty();
        if (colon || !m.captured(4).isEmpty()) {
            const auto t = makeTime(m.captured(1).toInt(), m.captured(2).toInt(),
                                    m.captured(3).toInt(), m.captured(4));
            // A time that is out of range refuses the whole text, rather than leaving the date
            // alone.
            if (!t) return std::nullopt;
            time = *t;
            haveTime = true;
            // The match includes the blank or "T" before the hour, so the cut removes the joint as
            // well.
            text = text.left(m.capturedStart(0)).trimmed();
        }
    }
    if (text.isEmpty()) return haveTime ? std::optional(QDateTime(kEpoch, time)) : std::nullopt;
    const auto date = parseDatePart(text);
    if (!date) return std::nullopt;
    return QDateTime(*date, time);
}

std::optional<double> VbNumberValue(const QString &input) {
    QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool negative = false;
    // Parentheses mean a negative amount. A minus inside them cancels this at the end, so "(-5)"
    // is 5.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    QString sign;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        sign = text.left(1);
        text = text.mid(1).trimmed();
    }
    if (text.startsWith(u'$')) text = text.mid(1).trimmed();
    // The sign may stand before or after the "$" but not both: "-$5" and "$-5" are read, "-$-5" is
    // not.
    if (sign.isEmpty() && (text.startsWith(u'-') || text.startsWith(u'+'))) {
        sign = text.left(1);
        text = text.mid(1);
    }
    // Thousands commas only between digits, before the point.
    const int point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    // Commas at either end of the whole part are refused, but group sizes are not checked: "12,34"
    // reads as 1234. A comma after the point stays in the text and fails in parseDecimal.
    if (whole.startsWith(u',') || whole.endsWith(u',')) return std::nullopt;
    text = whole.split(u',').join(QString()) + (point < 0 ? QString() : text.mid(point));
    if (!parseDecimal(text)) return std::nullopt;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return (negative != (sign == u"-")) ? -v : v;
}

int ToInt(double value) {
    // NaN needs its own answer, since clamping does not remove it. Other values are cut toward
    // zero and clamped before the cast, because casting a double outside the int range is
    // undefined.
    if (std::isnan(value)) return 0;
    return int(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

double Val(const QString &text) {
    // Blanks are dropped throughout before reading, so "1 234" is 1234.
    QString s;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s += c;
    // The pattern is not tied to the end, so reading stops at the first character that does not
    // fit: "12 Main" gives 12 and "1,234" gives 1. Without a number at the start the result is 0.
    static const QRegularExpression re(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return 0;
    QString num = m.captured(0);
    num.replace(u'd', u'e').replace(u'D', u'e');
    return num.toDouble();
}

QDateTime DateFromSerial(double serial) {
    const double days = std::trunc(serial);
    // The fraction counts forward from midnight for negative numbers too: -1.25 is 29 December
    // 1899 at 06:00. A fraction that rounds to 86400 seconds runs over into the next day.
    const qint64 secs = std::llround(std::fabs(serial - days) * 86400.0);
    return QDateTime(kEpoch.addDays(qint64(days)), QTime(0, 0)).addSecs(secs);
}

double SerialFromDate(const QDateTime &when) {
    const double days = double(kEpoch.daysTo(when.date()));
    const double time = when.time().msecsSinceStartOfDay() / 86400000.0;
    // The mirror of DateFromSerial: before day 0 the time is subtracted, so 29 December 1899 at
    // 06:00 gives -1 - 0.25 = -1.25.
    return days < 0 ? days - time : days + time;
}

QString OrdinalSuffix(int day) {
    const int tens = day % 100;
    // 11, 12 and 13 are tested first, also within larger numbers such as 112, because their last
    // digit would give "st", "nd" or "rd".
    if (tens >= 11 && tens <= 13) return QStringLiteral("th");
    switch (day % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

namespace {
// A day number by a date picture; a number outside the dates 1/1/100 to 12/31/9999 is no date
// and comes back as it was given.
QString formatSerial(double serial, const QString &picture, const QString &asGiven) {
    // The range is tested before DateFromSerial, which casts to an integer and cannot take an
    // infinite or huge value. The upper bound is exclusive, so times on the last day pass.
    if (!std::isfinite(serial) || serial < -657434 || serial >= 2958466) return asGiven;
    return formatDate(DateFromSerial(serial), picture, false, false);
}
} // namespace

QString Format(const QVariant &value, const QString &picture) {
    if (!value.isValid() || value.isNull()) return {};
    // The first section settles for all types whether the picture is for dates or numbers.
    const QString first = sections(picture).first();
    const bool datePicture = isDatePicture(first);
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date with a number picture is written as its day number, and the same holds for the
        // time and date-time cases below.
        return datePicture || picture.isEmpty()
                   ? formatDate(QDateTime(value.toDate(), QTime(0, 0)), picture, true, false)
                   : formatNumber(decimalFromDouble(SerialFromDate(value.toDateTime())), picture);
    case QMetaType::QTime:
        return datePicture || picture.isEmpty()
                   ? formatDate(QDateTime(kEpoch, value.toTime()), picture, false, true)
                   : formatNumber(
                         decimalFromDouble(SerialFromDate(QDateTime(kEpoch, value.toTime()))),
                         picture);
    case QMetaType::QDateTime:
        return datePicture || picture.isEmpty()
                   ? formatDate(value.toDateTime(), picture, false, false)
                   : formatNumber(decimalFromDouble(SerialFromDate(value.toDateTime())), picture);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        if (VbNumberValue(text)) {
            // A numeric text with a date picture is taken as a day number; outside the date range
            // the text comes back as given.
            if (datePicture) return formatSerial(*VbNumberValue(text), picture, text);
            // Keep every digit of the text: no detour through a double.
            QString digits = text.trimmed();
            bool negative = false;
            // These steps repeat the order used in VbNumberValue, which returned just a double.
            // They must stay in step with it, or a text accepted there would be read differently
            // here.
            if (digits.startsWith(u'(')) {
                negative = true;
                digits = digits.mid(1, digits.size() - 2).trimmed();
            }
            if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
                // A minus flips the sign and a plus leaves it, so "(-5)" comes out positive as in
                // VbNumberValue.
                negative = negative != digits.startsWith(u'-');
                digits = digits.mid(1).trimmed();
            }
            if (digits.startsWith(u'$')) digits = digits.mid(1).trimmed();
            if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
                negative = negative != digits.startsWith(u'-');
                digits = digits.mid(1);
            }
            digits.remove(u',');
            auto d = parseDecimal(digits);
            if (!d) return text;
            d->negative = negative;
            return formatNumber(*d, picture);
        }
        // Reached when the text is no number. A text that is no date either is returned unchanged,
        // whatever the picture.
        if (const auto when = VbDateValue(text)) {
            if (datePicture || picture.isEmpty()) return formatDate(*when, picture, false, false);
            return formatNumber(decimalFromDouble(SerialFromDate(*when)), picture);
        }
        return text;
    }
    default:
        break;
    }
    bool ok = false;
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong ||
        value.typeId() == QMetaType::Short) {
        const qlonglong n = value.toLongLong(&ok);
        if (datePicture) return formatSerial(double(n), picture, value.toString());
        Decimal d;
        d.negative = n < 0;
        // The minus is removed from the text instead of negating the number, because the smallest
        // 64-bit value has no positive counterpart. Digits beyond the fifteenth survive, as no
        // double is used.
        d.intPart = stripLeadingZeros(QString::number(n).remove(u'-'));
        return formatNumber(d, picture);
    }
    const double v = value.toDouble(&ok);
    if (!ok) return value.toString();
    if (datePicture) return formatSerial(v, picture, value.toString());
    // Infinity and NaN must be caught before decimalFromDouble, which cannot take them.
    if (!std::isfinite(v)) return QString::number(v);
    return formatNumber(decimalFromDouble(v), picture);
}

QString Format(const Money &value, const QString &picture) {
    // Goes by the amount's own text, so no double comes between; a text that does not parse is
    // returned as it is.
    auto d = parseDecimal(value.toString());
    return d ? formatNumber(*d, picture) : value.toString();
}

QString FormatDollars(const QString &amount) {
    const QString text = amount.trimmed();
    // [-]digits[.digits], at least one digit.
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative) ++i;
    const qsizetype intStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    const qsizetype intEnd = i;
    qsizetype fracStart = i, fracEnd = i;
    if (i < text.size() && text[i] == u'.') {
        fracStart = ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        fracEnd = i;
    }
    // Plain amounts are handled below. Anything else, such as "$5", "1,234" or a blank text, goes
    // through Format, with the untrimmed argument.
    if (i != text.size() || (intEnd == intStart && fracEnd == fracStart))
        return Format(QVariant(amount), QLatin1String(kDollarPicture));

    // Whole digits without leading zeros and two decimals, rounded half away from zero.
    qsizetype first = intStart;
    while (first < intEnd && text[first] == u'0')
        ++first;
    QString digits = text.mid(first, intEnd - first);
    // Decimals that were not typed count as "0", so "7" and "7.5" need no separate case.
    const auto fracDigit = [&](qsizetype k) {
        return fracStart + k < fracEnd ? text[fracStart + k] : QChar(u'0');
    };
    digits += fracDigit(0);
    digits += fracDigit(1);
    // The third decimal alone decides: 1234.565 gives digits "123456", rounded up to "123457" and
    // written as "$1,234.57". For 0.996 the carry runs through "99" and gives "$1.00".
    if (fracDigit(2) >= u'5') {
        qsizetype k = digits.size() - 1;
        while (k >= 0 && digits[k] == u'9')
            digits[k--] = u'0';
        if (k < 0)
            digits.prepend(u'1');
        else
            digits[k] = QChar(digits[k].unicode() + 1);
    }
    // This is 0 for an amount below one dollar, so "0.5" is written "$.50" without a zero before
    // the point.
    const qsizetype whole = digits.size() - 2;
    bool nonZero = false;
    for (QChar c : digits)
        nonZero = nonZero || c != u'0';

    QString out;
    // Room for the digits, their commas and five more characters: minus, dollar sign, point and
    // two decimals.
    out.reserve(whole + whole / 3 + 5);
    // The minus depends on the rounded digits, so "-0.001" is written "$.00".
    if (negative && nonZero) out += u'-';
    out += u'$';
    for (qsizetype k = 0; k < whole; ++k) {
        if (k > 0 && (whole - k) % 3 == 0) out += u',';
        out += digits[k];
    }
    out += u'.';
    out += digits[whole];
    out += digits[whole + 1];
    return out;
}
