#pragma once
// The fee reports' own rules: the statement of each kind, the period words, and the lines and
// totals of the detail reports and of the monthly summary. Amounts and totals are exact.
#include "core/money.h"

#include "platform/db/recordset.h"

#include <QString>
#include <array>
#include <optional>
class ReportText;

namespace fees {

enum ReportKind {
    CaseByMonth = 1,   // the open case, a month or the year
    AllByMonth = 2,    // every case, a month or the year
    Receivables = 3,   // every line with a balance due
    ParcelByMonth = 4, // the parcel, a month or the year
    ParcelHistory = 5, // the parcel, all time
    MonthlySummary = 6 // every case, paid sums by category
};

// The statement of a kind: month 1 to 12 or 13 (the year), the two-digit year; the case and
// the parcel key quoted.
QString reportSource(int kind, int month, int year2, const QString &caseNo, const QString &parcel);
// The year of a period typed in the picker: four digits stay as typed; one or two take the
// century nearest today.
int periodYear(const QString &typed);
// "MARCH 2026" for a month, "2026" for the year (month 13).
QString periodWords(int month, int fullYear);

// The detail lines of the reports and the case listing, and their totals. A case without a
// category letter runs in balance mode: the first line's balance due opens a running balance,
// the later lines' charges move it and count whole (as positive amounts) in the fee total.
class FeeReportLines {
public:
    // widths of the six columns; descriptionKind picks the description of a report kind.
    FeeReportLines(bool balanceMode, std::array<int, 6> widths, int descriptionKind);
    // The first line of the statement (voided or not) opens the balance.
    void open(db::Recordset &firstLine);
    // A line that is not voided; first tells whether it is line 1 of the statement.
    void write(db::Recordset &rs, bool first, ReportText &out);
    void writeTotals(ReportText &out) const;

    Money fees() const { return fees_; }
    Money paid() const { return paid_; }
    Money due() const { return due_; }
    Money running() const { return running_; }

private:
    // The columns a line reads, found by name at the first line of a recordset.
    enum Column { PayDesc, PayId, Case, Amount, Paid, BalanceDue, FileDate, PaidDate };
    db::Field column(db::Recordset &rs, Column c);

    bool balanceMode_;
    std::array<int, 6> widths_;
    int descriptionKind_;
    Money fees_, paid_, due_, running_;
    const db::Recordset *rs_ = nullptr;
    std::array<std::optional<db::Field>, 8> columns_;
    QString description_, fileDate_, paidDate_; // the line's texts, kept for their room
};

// The payment line of the collected fees: payment ID, name, description and the amount paid;
// answers the amount paid.
Money appendPaymentLine(db::Recordset &rs, ReportText &out);

// The monthly summary: the paid sum and the count of the valid lines of each category.
class FeeSummary {
public:
    void add(db::Recordset &rs);
    void writeTotals(ReportText &out) const;

private:
    std::array<Money, 9> sums_{};
    std::array<long, 9> counts_{};
};

} // namespace fees
