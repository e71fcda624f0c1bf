/*
 * Holds the fee window's rules that need no controls: the field table, category and payment names,
 * the check for blank items, and the totals of a case. The category table serves both the list of
 * names and the lookup by code letter. FeeTotals is fed one line at a time in list order, because
 * a free case treats its first line differently, and totalsLine then words the result from the
 * accumulated sums.
 */
#include "fees/feelines.h"

#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"

#include <QCoreApplication>
#include <stdexcept>

namespace fees {

namespace {

struct Category {
    char letter;
    const char *name;
};
// QT_TRANSLATE_NOOP only marks the names for translation; tr looks them up at each use, so the
// table itself can be constexpr.
constexpr Category kCategories[] = {
    {'P', QT_TRANSLATE_NOOP("feesfrm", "Permits")},
    {'S', QT_TRANSLATE_NOOP("feesfrm", "Search")},
    {'I', QT_TRANSLATE_NOOP("feesfrm", "Inspections")},
    {'F', QT_TRANSLATE_NOOP("feesfrm", "Fire Inspections")},
    {'A', QT_TRANSLATE_NOOP("feesfrm", "Affidavits")},
    {'C', QT_TRANSLATE_NOOP("feesfrm", "Certificates")},
    {'V', QT_TRANSLATE_NOOP("feesfrm", "Violation/Fines")},
    {'T', QT_TRANSLATE_NOOP("feesfrm", "Tax")},
    {'M', QT_TRANSLATE_NOOP("feesfrm", "Misc")},
};

QString tr(const char *text) {
    return QCoreApplication::translate("feesfrm", text);
}

// A sum that leaves the range of an amount keeps the total it had.
void addTo(Money &total, Money amount) {
    try {
        total += amount;
    } catch (const std::overflow_error &) {
    }
}

} // namespace

// The count is raised before each entry is stored, so the catalogue starts at 1: SEQ is field 1,
// PBFCASE field 2.
void setFeeFields() {
    gFieldCount = 0;
    for (const FeeField &f : kFeeFields) {
        ++gFieldCount;
        gFieldName[gFieldCount] = QString::fromLatin1(f.name);
        gFieldBox[gFieldCount] = f.box;
        gFieldWidth[gFieldCount] = f.width;
    }
    gBoxCount[Module::Fees] = kFeeBoxCount;
}

QStringList feeCategoryNames() {
    QStringList names;
    for (const Category &c : kCategories)
        names << tr(c.name);
    return names;
}

QString verboseCode(const QString &code) {
    if (code.isEmpty()) return QString();
    const QChar first = code.at(0).toUpper();
    for (const Category &c : kCategories)
        if (first == QLatin1Char(c.letter)) return tr(c.name);
    return QString();
}

QStringList paymentMethods() {
    return {tr("Check"),       tr("Credit/Debit Card"), tr("Cash"),
            tr("Money Order"), tr("Bank Check"),        tr("Draft"),
            tr("Invoice")};
}

QString missingFeeItems(const QString &caseBox, const QString &description,
                        const QString &charged) {
    QString missing;
    if (caseBox.trimmed().isEmpty()) missing += tr("--Case #") + QLatin1Char('\n');
    if (description.trimmed().isEmpty()) missing += tr("--Description") + QLatin1Char('\n');
    if (charged.trimmed().isEmpty()) missing += tr("--Payment") + QLatin1Char('\n');
    return missing;
}

// 100 charged and 87.5 paid give "12.5"; a difference beyond the range of Money is answered as
// "0".
QString balanceDue(const QString &charged, const QString &paid) {
    try {
        return (Money::leadingNumber(charged) - Money::leadingNumber(paid)).toString();
    } catch (const std::overflow_error &) {
        return QStringLiteral("0");
    }
}

QString listMoney(const std::optional<Money> &amount) {
    if (!amount) return QStringLiteral("--");
    // A zero balance reads "$0.00", not "$.00".
    QString text = Format(*amount, QStringLiteral("$##,###,##0.00"));
    PadLeft(text, 10);
    return text;
}

// A free case whose first line has a balance of 50 and whose second has a charge of -20 ends with
// 20 charged and 30 running. The first line's charge is left out because its balance opens the
// running sum, but its payment is counted.
std::optional<Money> FeeTotals::add(const FeeLineAmounts &line) {
    ++lines_;
    const bool first = lines_ == 1;
    if (first) running_ = line.balance.value_or(Money());
    // The line was counted above, so a voided first line still opens the running balance and the
    // line after it is not taken for the first. A voided line of a free case shows the running
    // balance unchanged.
    if (line.voided) return freeCase_ ? std::optional<Money>(running_) : line.balance;
    const Money charged = line.charged.value_or(Money());
    if (!freeCase_)
        addTo(charged_, charged);
    else if (!first)
        addTo(charged_, charged < Money() ? -charged : charged);
    addTo(paid_, line.paid.value_or(Money()));
    if (!freeCase_) {
        addTo(balanceDue_, line.balance.value_or(Money()));
        return line.balance;
    }
    if (!first) addTo(running_, charged);
    return running_;
}

QString FeeTotals::totalsLine() const {
    // Only the charges decide: payments alone do not bring up the line, nor does a free case with
    // a single line, whose charge is not summed.
    if (charged_ <= Money()) return QString();
    const QString m[] = {listMoney(charged_), listMoney(paid_),
                         listMoney(freeCase_ ? running_ : balanceDue_)};
    return tr("  Grand Total ") + m[0] + QStringLiteral("   ") + m[1] +
           (freeCase_ ? tr("    Cur Balance ") : tr("        Bal Due ")) + m[2];
}

} // namespace fees
