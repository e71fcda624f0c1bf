#include "core/money.h"

#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;

constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000};

qint64 narrow(Wide v) {
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw std::overflow_error("amount out of range");
    return qint64(v);
}

// num / den rounded half to even; den > 0.
Wide divHalfEven(Wide num, Wide den) {
    Wide q = num / den;
    Wide r = num % den;
    if (r < 0) {
        r = -r;
    }
    const Wide twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) q += (num < 0) ? -1 : 1;
    return q;
}

} // namespace

std::optional<Money> Money::parse(const QString &input) {
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith('(') && text.endsWith(')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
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
                if (whole > std::numeric_limits<qint64>::max() / Scale + 1) return std::nullopt;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                roundUp = d > 5;
                tie = d == 5;
                ++fractionDigits;
            } else if (d != 0) {
                beyondTie = true;
            }
        } else if (c == ',' && !pastPoint) {
            continue;
        } else if (c == '.' && !pastPoint) {
            pastPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    while (fractionDigits < 4) {
        fraction *= 10;
        ++fractionDigits;
    }
    Wide units = whole * Scale + fraction;
    if (roundUp || (tie && (beyondTie || units % 2 != 0))) ++units;
    if (negative) units = -units;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money(qint64(units));
}

Money Money::parseOrZero(const QString &text) {
    return parse(text).value_or(Money());
}

Money Money::rounded(int decimals) const {
    decimals = qBound(0, decimals, 4);
    const qint64 step = kPow10[4 - decimals];
    return Money(narrow(divHalfEven(units_, step) * step));
}

QString Money::toFixed(int decimals, bool grouping) const {
    decimals = qBound(0, decimals, 4);
    const Wide scaled = divHalfEven(units_, kPow10[4 - decimals]);
    const bool negative = scaled < 0;
    const Wide magnitude = negative ? -scaled : scaled;
    const Wide unit = kPow10[decimals];
    QString whole = QString::number(qulonglong(magnitude / unit));
    if (grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, ',');
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        out += '.' + QString::number(qulonglong(magnitude % unit)).rightJustified(decimals, '0');
    return out;
}

QString Money::toString() const {
    QString out = toFixed(4);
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
Money Money::operator-() const {
    return Money(narrow(-Wide(units_)));
}
Money Money::operator*(qint64 n) const {
    return Money(narrow(Wide(units_) * n));
}

Money Money::operator*(Money o) const {
    return Money(narrow(divHalfEven(Wide(units_) * o.units_, Scale)));
}

Money Money::operator/(qint64 n) const {
    if (n == 0) throw std::domain_error("division by zero");
    Wide num = units_, den = n;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Money(narrow(divHalfEven(num, den)));
}
