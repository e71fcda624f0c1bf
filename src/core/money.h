#pragma once
// Money as the old database's Currency type held it: an exact count of ten-thousandths in
// 64 bits. Sums and products never pass through floating point.
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromWhole(qint64 amount) { return Money(amount * Scale); }
    static constexpr Money fromCents(qint64 cents) { return Money(cents * 100); }

    // Reads "1234.5", "-0.25", "$1,234.56", "(12.00)" (negative), " 7 "; more than four decimals
    // are rounded half to even. Nothing when the text is not an amount or is out of range.
    static std::optional<Money> parse(const QString &text);
    // Like parse, but an empty or unreadable text gives 0.
    static Money parseOrZero(const QString &text);
    // The leading number of a typed text, exactly: blanks, tabs and line ends anywhere are passed
    // over, then the longest leading number (sign, digits with at most one point, exponent) is
    // read; a comma or a currency sign ends it. 0 when the text does not begin with a number or
    // the number is out of range; more than four decimals are rounded half to even.
    static Money leadingNumber(const QString &text);
    // A number a database keeps in floating point, rounded half to even to ten-thousandths; 0
    // when it is not finite or out of range.
    static Money fromDouble(double value);

    constexpr qint64 units() const { return units_; }
    // For a floating-point column only; sums stay in Money.
    double toDouble() const { return double(units_) / double(Scale); }
    constexpr bool isZero() const { return units_ == 0; }

    // Shortest exact text: "12", "12.5", "-0.0001" (no grouping, no currency sign).
    QString toString() const;
    // Rounded half to even to the decimals (0 to 4), optionally with thousands commas:
    // toFixed(2, true) of 1234567.891 gives "1,234,567.89".
    QString toFixed(int decimals = 2, bool grouping = false) const;
    // Rounded half to even to the decimals (0 to 4).
    Money rounded(int decimals) const;

    // Arithmetic throws std::overflow_error when the result leaves the 64-bit range.
    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    Money operator*(qint64 n) const;
    // Product of two amounts (for example an amount times a rate held as Money), rounded half to
    // even to ten-thousandths.
    Money operator*(Money o) const;
    // Quotient rounded half to even to ten-thousandths; division by zero throws std::domain_error.
    Money operator/(qint64 n) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 u) : units_(u) {}
    qint64 units_ = 0;
};
