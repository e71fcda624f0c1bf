#include "fees/feecalc.h"

#include <limits>

namespace fees {

namespace {

using Wide = __int128;

// num / den in cents, rounded half away from zero, as Money; 0 when out of range.
Money cents(Wide num, Wide den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const Wide magnitude = negative ? -num : num;
    Wide q = magnitude / den;
    if ((magnitude % den) * 2 >= den) ++q;
    const Wide units = (negative ? -q : q) * 100;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return Money();
    return Money::fromUnits(qint64(units));
}

constexpr Wide kScale = Money::Scale;

} // namespace

std::optional<Money> percentFee(Money percent, Money cost) {
    if (percent < Money() || percent > Money::fromWhole(100)) return std::nullopt;
    // (percent / 1e4) * (cost / 1e4) / 100 dollars: the product over 1e8 in cents.
    return cents(Wide(percent.units()) * cost.units(), kScale * kScale);
}

std::optional<Money> perUnitFee(Money dollars, Money unit, Money cost) {
    if (unit.isZero()) return std::nullopt;
    // dollars * cost / unit, each in ten-thousandths; in cents: over unit * 100.
    return cents(Wide(dollars.units()) * cost.units(), Wide(unit.units()) * 100);
}

std::optional<Money> factorFee(Money rate, Money factor) {
    if (rate < Money()) return std::nullopt;
    return cents(Wide(rate.units()) * factor.units(), kScale * kScale / 100);
}

Money toCents(Money amount) {
    return cents(amount.units(), 100);
}

Money atLeast(Money fee, Money minimum) {
    return fee < minimum ? minimum : fee;
}

Money typedPercent(const QString &text) {
    QString t = text.trimmed();
    while (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return Money::leadingNumber(t);
}

} // namespace fees
