/*
 * Builds the SQL of the fee reports and turns the rows into report text and exact totals. For a
 * detail report, open takes the first row, write then takes the rows in statement order, and
 * writeTotals prints the sums gathered on the way. In balance mode the order of rows matters,
 * since each printed balance continues from the one before. FeeSummary instead sorts payments by
 * category letter, and appendPaymentLine returns its amount and keeps no total.
 */
#include "fees/feereports.h"

#include "core/globals.h"
#include "core/texthelpers.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstring>
#include <stdexcept>

namespace fees {

namespace {

// An amount column: none for Null; floating-point values and texts read exactly.
std::optional<Money> amount(const db::Field &field) {
    if (const std::optional<double> number = field.doubleValue()) return Money::fromDouble(*number);
    const QVariant v = field.Value();
    // Null stays apart from 0 here: a detail line prints it as "--", while the sums count it as 0.
    if (v.isNull()) return std::nullopt;
    return Money::leadingNumber(v.toString());
}

std::optional<Money> amount(db::Recordset &rs, const char *column) {
    return amount(rs.Fields(QLatin1String(column)));
}

void addTo(Money &total, Money value) {
    try {
        total += value;
    } catch (const std::overflow_error &) {
    }
}

QString text(db::Recordset &rs, const char *column) {
    return rs.Fields(QLatin1String(column)).text();
}

// A date column as the report shows it (FormatDate of its text, which leaves out a time of
// day): a stored date of a four-digit year is written from its day, which is the text that would
// give; any other value (Null, a text) goes the long way.
void writeDate(const db::Field &field, QString &into) {
    const QDate day = field.date();
    if (day.isValid() && day.year() >= 1000 && day.year() <= 9999) {
        into = records::monthDayYear(day);
        return;
    }
    into = FormatDate(field.text());
}

ReportText &moneyOrDashes(ReportText &out, const std::optional<Money> &value, int width) {
    return value ? out.money(*value, width) : out.text(QStringLiteral("--"));
}

// The position of a letter is also the index of its label, sum and count: F is at 3, which is "
// FIRE SAFETY = ". Letters and labels must be changed together, along with the array sizes in
// FeeSummary.
constexpr char kSummaryLetters[] = "PSIFACVTM";
const char *const kSummaryLabels[] = {
    " PERMITS = ",      " SEARCH = ",      " INSPECTIONS = ", " FIRE SAFETY = ", " AFFIDAVITS = ",
    " CERTIFICATES = ", " VIOL./FINES = ", " TAX = ",         " MISC = "};

} // namespace

QString reportSource(int kind, int month, int year2, const QString &caseNo, const QString &parcel) {
    const QString m = QString::number(month), y = QString::number(year2);
    // The period is tested on the paid month and year: month 3 of year 24 gives "[PBFPAIDMM] = 3
    // and [PBFPAIDYY] = 24", month 13 tests the year alone.
    const QString period = month == 13 ? QStringLiteral("[PBFPAIDYY] = ") + y
                                       : QStringLiteral("[PBFPAIDMM] = ") + m +
                                             QStringLiteral(" and [PBFPAIDYY] = ") + y;
    // The running balance of FeeReportLines is carried from row to row, so it depends on this
    // order.
    const QString order = QStringLiteral(" order by SEQ");
    switch (kind) {
    case CaseByMonth:
        return QStringLiteral("Select * from PBFEES WHERE PBFCASE = ") + db::quote(caseNo) +
               QStringLiteral(" and ") + period + order;
    case AllByMonth:
    case MonthlySummary:
        return QStringLiteral("Select * from PBFEES WHERE ") + period + order;
    case Receivables:
        return QStringLiteral("Select * from PBFEES WHERE [PBFBALDUE] <> 0") + order;
    case ParcelByMonth:
        return QStringLiteral("Select * from PBFEES WHERE [PBFPROJNAME] = ") + db::quote(parcel) +
               QStringLiteral(" and ") + period + order;
    // ParcelHistory comes here, as does any kind not listed above: all rows of the parcel, with no
    // period.
    default:
        return QStringLiteral("Select * from PBFEES WHERE [PBFPROJNAME] = ") + db::quote(parcel) +
               order;
    }
}

int periodYear(const QString &typed) {
    const QString t = typed.trimmed();
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    // "2024" is taken as it is; other text goes by its last two characters, and toInt makes 0 of
    // them when they are not a number.
    if (fourDigits.match(t).hasMatch()) return t.toInt();
    return sys::fullYear(t.right(2).toInt());
}

QString periodWords(int month, int fullYear) {
    // Besides wording the whole year, this keeps month 13 from being used as an index into
    // gMonthNames.
    if (month < 1 || month > 12) return QString::number(fullYear);
    return gMonthNames[month].toUpper() + QLatin1Char(' ') + QString::number(fullYear);
}

FeeReportLines::FeeReportLines(bool balanceMode, std::array<int, 6> widths, int descriptionKind)
    : balanceMode_(balanceMode), widths_(widths), descriptionKind_(descriptionKind) {}

void FeeReportLines::open(db::Recordset &firstLine) {
    if (balanceMode_) running_ = amount(column(firstLine, BalanceDue)).value_or(Money());
}

db::Field FeeReportLines::column(db::Recordset &rs, Column c) {
    // In the order of the Column enumeration, which indexes this table and the cached fields.
    static const char *const names[] = {"PBFPAYDESC", "PBFPAYID",  "PBFCASE",     "PBFAMOUNT",
                                        "PBFPAID",    "PBFBALDUE", "PBFFILEDATE", "PBFPAIDDATE"};
    // The cached fields belong to one recordset, recognised by its address; another one empties
    // the cache, so that its columns are looked up afresh.
    if (rs_ != &rs) {
        columns_.fill(std::nullopt);
        rs_ = &rs;
    }
    std::optional<db::Field> &found = columns_[size_t(c)];
    // A column the statement lacks throws here, on every line, as a search by name does.
    if (!found) found = rs.Fields(QLatin1String(names[c]));
    return *found;
}

void FeeReportLines::write(db::Recordset &rs, bool first, ReportText &out) {
    // Written into the room of the line before: a long report makes no string per line for it.
    QString &description = description_;
    // This report covers a single case, so the payment ID and the case number are left out of the
    // description.
    if (descriptionKind_ == CaseByMonth) {
        description = column(rs, PayDesc).text();
    } else {
        // "(id) description", cut to 23 characters and ".." past 24, then " - case".
        const QString id = column(rs, PayId).text(), desc = column(rs, PayDesc).text();
        const bool withCase = descriptionKind_ == AllByMonth || descriptionKind_ == Receivables;
        // resize(0) keeps the string's buffer, which clear() would give up.
        description.resize(0);
        description.append(u'(').append(id).append(QLatin1String(") ")).append(desc);
        if (withCase) {
            // A text of 30 characters becomes 23 plus "..", 25 in all; one of 24 stays whole.
            if (description.size() > 24) {
                description.truncate(23);
                description.append(QLatin1String(".."));
            }
            description.append(QLatin1String(" - ")).append(column(rs, Case).text());
        }
    }
    const std::optional<Money> charged = amount(column(rs, Amount)),
                               paid = amount(column(rs, Paid));
    std::optional<Money> balance = amount(column(rs, BalanceDue));
    addTo(paid_, paid.value_or(Money()));
    if (balanceMode_) {
        if (!first) {
            const Money c = charged.value_or(Money());
            addTo(fees_, c < Money() ? -c : c);
            addTo(running_, c);
            balance = running_;
        }
    } else {
        addTo(fees_, charged.value_or(Money()));
        addTo(due_, balance.value_or(Money()));
    }
    writeDate(column(rs, FileDate), fileDate_);
    writeDate(column(rs, PaidDate), paidDate_);
    out.column(fileDate_, widths_[0]).column(description, widths_[1]).column(paidDate_, widths_[2]);
    moneyOrDashes(out, charged, widths_[3]);
    moneyOrDashes(out, paid, widths_[4]);
    moneyOrDashes(out, balance, widths_[5]).newLine();
}

void FeeReportLines::writeTotals(ReportText &out) const {
    if (balanceMode_) {
        out.text(QStringLiteral("   TOTAL: ")).money(fees_.toString(), 10).newLine();
        out.text(QStringLiteral("*CUR BAL: ")).money(running_.toString(), 10).newLine();
        return;
    }
    out.text(QStringLiteral("TOTAL FEES: ")).money(fees_.toString(), 10).newLine();
    out.text(QStringLiteral("TOTAL PAID: ")).money(paid_.toString(), 10).newLine();
    out.text(QStringLiteral("*TOTAL DUE: ")).money(due_.toString(), 10).newLine();
}

// A Null payment prints as an amount of 0 here, not as "--", and returns 0, so the caller can add
// the result without a test.
Money appendPaymentLine(db::Recordset &rs, ReportText &out) {
    const Money paid = amount(rs, "PBFPAID").value_or(Money());
    out.column(text(rs, "PBFPAYID"), 10)
        .column(text(rs, "PBFAPPNAME1"), 30)
        .column(text(rs, "PBFPAYDESC"), 32)
        .money(paid, 10)
        .newLine();
    return paid;
}

void FeeSummary::add(db::Recordset &rs) {
    const QString letter = text(rs, "PBFEXTRA").left(1).toUpper();
    // strchr also finds the terminating zero of the letters, which would give index 9, one past
    // the last sum; the test for 0 prevents that. Characters above 127 are dropped before the
    // conversion to Latin-1.
    if (letter.isEmpty() || letter.at(0).unicode() == 0 || letter.at(0).unicode() > 127) return;
    const char *at = std::strchr(kSummaryLetters, letter.at(0).toLatin1());
    if (!at) return;
    const auto i = std::size_t(at - kSummaryLetters);
    // A line with a Null payment adds nothing to the sum but is still counted.
    addTo(sums_[i], amount(rs, "PBFPAID").value_or(Money()));
    ++counts_[i];
}

void FeeSummary::writeTotals(ReportText &out) const {
    Money total;
    for (std::size_t i = 0; i < sums_.size(); ++i) {
        out.column(QString::number(counts_[i]) + QLatin1String(kSummaryLabels[i]), 21)
            .money(sums_[i].toString(), 10)
            .newLine();
        // The final total is made from the category sums, so a payment whose category letter was
        // not recognised is not in it.
        addTo(total, sums_[i]);
    }
    out.newLine().column(QStringLiteral("*** FINAL TOTAL = "), 21).money(total.toString(), 10);
}

} // namespace fees
