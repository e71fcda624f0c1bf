#pragma once
// What the fee window knows of a fee line apart from its controls: the field table of PBFEES,
// the fee categories and methods of payment, the check before a line is stored, and the list's
// totals of a case.
#include "core/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace fees {

// PBFEES in the field table's order: the column, its entry box Text3 (0: none) and its width
// (-1: no limit).
struct FeeField {
    const char *name;
    int box;
    int width;
};
inline constexpr FeeField kFeeFields[] = {
    {"SEQ", 0, -1},        {"PBFCASE", 1, 20},     {"PBFSTATUS", 0, 1},    {"PBFEXTRA", 0, 30},
    {"PBFFILEDATE", 0, 8}, {"PBFDUEDATE", 0, 8},   {"PBFPAIDDATE", 0, 8},  {"PBFPAYMETHOD", 0, 20},
    {"PBFPAYID", 5, 14},   {"PBFPAYDESC", 1, 35},  {"PBFAMOUNT", 2, 8},    {"PBFPAID", 3, 8},
    {"PBFBALDUE", 4, 8},   {"PBFAPPNAME1", 6, 40}, {"PBFAPPADDR1", 7, 80}, {"PBFAPPEMAIL", 9, 40},
    {"PBFAPPTEL", 8, 20},  {"PBFPROJNAME", 0, 50}, {"PBFPAIDMM", 0, 4},    {"PBFPAIDYY", 0, 4},
    {"PBFDUEMM", 0, 4},    {"PBFDUEYY", 0, 4},     {"BYUSER", 0, 20},      {"TSTAMP", 0, 8},
};
// The fee window's entry boxes Text3(1) to Text3(9).
inline constexpr int kFeeBoxCount = 9;

// Loads the field table into the shared catalogue (gFieldName, gFieldBox, gFieldWidth,
// gFieldCount 24) and sets the fee window's box count (gBoxCount 12 = 9).
void setFeeFields();

// The category names in the order the category box lists them.
QStringList feeCategoryNames();
// The category name of the upper-cased first character of the code ("P23-15" -> "Permits");
// empty for any other letter or an empty code.
QString verboseCode(const QString &code);
// The methods of payment in the order the method box lists them.
QStringList paymentMethods();

// The items missing for a line to be stored, each "--Item" and a line break: the case box,
// the description and the amount charged, each blank after trimming. Empty when none is missing.
QString missingFeeItems(const QString &caseBox, const QString &description, const QString &charged);
// The balance due of typed amounts: the amount charged less the amount paid, each its leading
// number, in its shortest form ("100", "12.5", "-3").
QString balanceDue(const QString &charged, const QString &paid);

// An amount of the list: "$##,###,###.#0" padded on the left to 10, "--" for none.
QString listMoney(const std::optional<Money> &amount);

// One line as the list totals it: its amounts (none when Null) and whether it is voided.
struct FeeLineAmounts {
    std::optional<Money> charged, paid, balance;
    bool voided = false;
};

// The totals of a case's list, line by line. A case of a known category sums the charges, the
// payments and the balances due of its valid lines; a free case (no category letter) leaves its
// first line's charge out, counts the others' charges whole (as positive amounts) and keeps a
// running balance from its first line's balance due. Voided lines count in no total.
class FeeTotals {
public:
    explicit FeeTotals(bool freeCase) : freeCase_(freeCase) {}
    // Adds the next line; answers the amount of its balance column (none for an empty one).
    std::optional<Money> add(const FeeLineAmounts &line);
    // The totals line; empty when no charged total is above 0 (the line is hidden then).
    QString totalsLine() const;

    Money charged() const { return charged_; }
    Money paid() const { return paid_; }
    Money balanceDue() const { return balanceDue_; }
    Money running() const { return running_; }

private:
    bool freeCase_;
    int lines_ = 0;
    Money charged_, paid_, balanceDue_, running_;
};

} // namespace fees
