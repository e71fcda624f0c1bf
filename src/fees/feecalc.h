#pragma once
// The arithmetic of the permit fee calculator, exact: rates, costs and fees are decimal amounts
// (Money), a fee is rounded half away from zero to cents, and a result out of range is 0.
#include "core/money.h"

#include <QString>
#include <optional>

namespace fees {

// p percent of the cost; none when p is outside 0 to 100.
std::optional<Money> percentFee(Money percent, Money cost);
// dollars per unit of cost; none when the unit is 0.
std::optional<Money> perUnitFee(Money dollars, Money unit, Money cost);
// rate times the factor; none when the rate is below 0.
std::optional<Money> factorFee(Money rate, Money factor);
// An amount rounded half away from zero to cents.
Money toCents(Money amount);
// The fee raised to the minimum when below it.
Money atLeast(Money fee, Money minimum);
// The percentage typed: every "%" at its end cut off, then its leading number.
Money typedPercent(const QString &text);

} // namespace fees
