/*
 * Implements exact amounts as a signed 64-bit count of ten-thousandths, so 12.34 is held as
 * 123400. Text is read by parse; leadingNumber, and fromDouble where its shortcut for whole cents
 * fails, build a plain decimal text and pass it there. Arithmetic is done in 128 bits, rounded by
 * divHalfEven where digits are lost, and brought back by narrow. Unreadable input gives nothing or
 * zero, whereas arithmetic out of range throws.
 */
#include "core/money.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;

constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000};

// The comparison happens in 128 bits, before the cast could wrap. Even the product of two 64-bit
// values fits into Wide, so callers can compute first and check here.
qint64 narrow(Wide v) {
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw std::overflow_error("amount out of range");
    return qint64(v);
}

// num / den rounded half to even; den > 0.
Wide divHalfEven(Wide num, Wide den) {
    // Division truncates toward zero: -35 / 10 gives q = -3 and a remainder of size 5. That is a
    // tie and q is odd, so the result is -4, while -25 / 10 stays at -2.
    Wide q = num / den;
    Wide r = num % den;
    if (r < 0) {
        r = -r;
    }
    const Wide twice = 2 * r;
    // The direction comes from num, because q has no sign when it is 0: -7 / 10 must become -1.
    if (twice > den || (twice == den && (q % 2 != 0))) q += (num < 0) ? -1 : 1;
    return q;
}

} // namespace

std::optional<Money> Money::parse(const QString &input) {
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith('(') && text.endsWith(')')) {
        negative = true;
        // "()" leaves an empty text, which is refused below.
        text = text.mid(1, text.size() - 2).trimmed();
    }
    // Removes at most one sign and tells whether it did. A minus flips the flag instead of setting
    // it, so "(-5)" reads as 5.
    auto takeSign = [&] {
        if (text.startsWith('-') || text.startsWith('+')) {
            if (text.startsWith('-')) negative = !negative;
            text = text.mid(1).trimmed();
            return true;
        }
        return false;
    };
    const bool signed1 = takeSign();
    if (text.startsWith('$')) text = text.mid(1).trimmed();
    // Lets the sign stand on either side of the currency sign, but not on both: "-$5" and "$-5"
    // are read, "-$-5" is refused.
    if (!signed1) takeSign();
    if (text.isEmpty()) return std::nullopt;

    Wide whole = 0;
    Wide fraction = 0; // ten-thousandths
    int fractionDigits = 0;
    bool anyDigit = false, pastPoint = false, roundUp = false, tie = false, beyondTie = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            anyDigit = true;
            const int d = c.digitValue();
            if (!pastPoint) {
                whole = whole * 10 + d;
                // Stops long digit strings before they could overflow even Wide. The limit is one
                // above the largest whole part, and the exact range test follows once the decimals
                // are in.
                if (whole > std::numeric_limits<qint64>::max() / Scale + 1) return std::nullopt;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                // The fifth decimal decides the rounding, and later digits matter only when it is
                // a 5. 1.00005 stays at 10000 units, 1.00015 goes to 10002, and 1.000051 goes to
                // 10001.
                roundUp = d > 5;
                tie = d == 5;
                ++fractionDigits;
            } else if (d != 0) {
                beyondTie = true;
            }
        } else if (c == ',' && !pastPoint) {
            // Commas are skipped wherever they stand before the point; groups of three are not
            // required.
            continue;
        } else if (c == '.' && !pastPoint) {
            pastPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Brings the decimals to ten-thousandths: for "12.5" the fraction 5 becomes 5000, giving
    // 125000 units.
    while (fractionDigits < 4) {
        fraction *= 10;
        ++fractionDigits;
    }
    Wide units = whole * Scale + fraction;
    // Rounds the magnitude before the sign is applied, so negative amounts mirror positive ones.
    if (roundUp || (tie && (beyondTie || units % 2 != 0))) ++units;
    if (negative) units = -units;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money(qint64(units));
}

Money Money::parseOrZero(const QString &text) {
    return parse(text).value_or(Money());
}

Money Money::leadingNumber(const QString &input) {
    QString text;
    text.reserve(input.size());
    for (const QChar c : input)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text += c;
    qsizetype i = 0;
    QString digits; // mantissa digits without the point
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Counts the digits before the point. "-12.5e1" gives the digits "125" with the point at 2,
    // moved to 3 by the exponent, hence -125.
    qsizetype pointAt = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == '.' && pointAt < 0)
            pointAt = digits.size();
        else
            break;
    }
    if (digits.isEmpty()) return Money();
    // The exponent counts only with at least one digit after its letter and sign.
    qint64 exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) expNegative = text[j++] == '-';
        qsizetype start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            // The exponent stops growing at 100000 or above, so it cannot overflow, while its
            // remaining digits are still consumed.
            if (exponent < 100000) exponent = exponent * 10 + text[j].digitValue();
            ++j;
        }
        if (j > start && expNegative) exponent = -exponent;
        if (j == start) exponent = 0;
    }
    // The point moves by the exponent; the result is a plain decimal text for parse.
    qint64 point = (pointAt < 0 ? digits.size() : pointAt) + exponent;
    // Drops leading zeros so that they do not count toward the limit of 20 places below.
    while (digits.size() > 1 && digits.startsWith('0') && point > 1) {
        digits.remove(0, 1);
        --point;
    }
    if (point > 20) return Money(); // beyond any amount: out of range
    if (point < -8) return Money(); // rounds to 0
    QString plain;
    // With the digits "125", a point of -1 gives "0.0125", 5 gives "12500" and 1 gives "1.25".
    if (point <= 0)
        plain = QStringLiteral("0.") + QString(qsizetype(-point), '0') + digits;
    else if (point >= digits.size())
        plain = digits + QString(qsizetype(point - digits.size()), '0');
    else
        plain = digits.left(point) + '.' + digits.mid(point);
    const std::optional<Money> value = parse(plain);
    if (!value) return Money();
    // parse saw no sign, so its result is not negative and negating it cannot overflow.
    return negative ? Money(-value->units_) : *value;
}

Money Money::fromDouble(double value) {
    if (!std::isfinite(value)) return Money();
    // Whole cents below a billion: the number is the double nearest to them, so its six-decimal
    // text is those cents with zeros after them, and they are taken without the text.
    if (std::fabs(value) < 1e9) {
        const qint64 cents = std::llround(value * 100);
        // 0.1 passes with 10 cents. 0.125 rounds to 13 cents, which is not the same number, so it
        // goes through the text and keeps 1250 units.
        if (double(cents) / 100.0 == value) return fromCents(cents);
    }
    return parse(QString::number(value, 'f', 6)).value_or(Money());
}

Money Money::rounded(int decimals) const {
    // Keeps the index into kPow10 within 0 to 4.
    decimals = qBound(0, decimals, 4);
    const qint64 step = kPow10[4 - decimals];
    // rounded(2) of 12.345 divides 123450 by 100, a tie that falls to the even 1234, and returns
    // 12.34.
    return Money(narrow(divHalfEven(units_, step) * step));
}

QString Money::toFixed(int decimals, bool grouping) const {
    decimals = qBound(0, decimals, 4);
    const Wide scaled = divHalfEven(units_, kPow10[4 - decimals]);
    // The sign is taken after rounding, so -0.001 with two decimals prints "0.00" without a minus.
    const bool negative = scaled < 0;
    const Wide magnitude = negative ? -scaled : scaled;
    const Wide unit = kPow10[decimals];
    QString whole = QString::number(qulonglong(magnitude / unit));
    // Works from the right, so an inserted comma does not shift the places still to come.
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, ',');
    QString out = negative ? QStringLiteral("-") + whole : whole;
    // The padding keeps zeros after the point: 12.05 leaves a remainder of 5, printed as "05".
    if (decimals > 0)
        out += '.' + QString::number(qulonglong(magnitude % unit)).rightJustified(decimals, '0');
    return out;
}

QString Money::toString() const {
    QString out = toFixed(4);
    // Four decimals guarantee a point, which stops the loop before it reaches zeros of the whole
    // part: "100.0000" ends as "100".
    while (out.endsWith('0'))
        out.chop(1);
    if (out.endsWith('.')) out.chop(1);
    return out;
}

Money Money::operator+(Money o) const {
    return Money(narrow(Wide(units_) + o.units_));
}
Money Money::operator-(Money o) const {
    return Money(narrow(Wide(units_) - o.units_));
}
// Widened first, because the lowest 64-bit value has no positive counterpart; narrow then throws.
Money Money::operator-() const {
    return Money(narrow(-Wide(units_)));
}
Money Money::operator*(qint64 n) const {
    return Money(narrow(Wide(units_) * n));
}

Money Money::operator*(Money o) const {
    // The raw product carries the scale twice, so one factor is divided out: 2 times 0.0825 is
    // 20000 * 825 / 10000 = 1650 units, or 0.165.
    return Money(narrow(divHalfEven(Wide(units_) * o.units_, Scale)));
}

Money Money::operator/(qint64 n) const {
    if (n == 0) throw std::domain_error("division by zero");
    Wide num = units_, den = n;
    // divHalfEven needs a positive divisor, so the sign moves to the numerator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Money(narrow(divHalfEven(num, den)));
}
