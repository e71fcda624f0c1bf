/*
 * Builds the Jet statements, titles and text lines of the fire reports, and the choices of a bulk
 * print run. A period report goes from the typed year through reportYear() and reportPeriod() to
 * periodReportSource(); each row then goes to writeVisitLines() and, unless voided, to
 * PeriodTotals::add(), and writePeriodTotals() closes the text after the last row. Statement,
 * title and void rule share one numbering: five base kinds, and the same five plus kTypedKind when
 * a type is picked. The caller holds the totals and the recordset.
 */
#include "fire/firereports.h"

#include "core/globals.h"
#include "data/sblkey.h"
#include "platform/db/jetsql.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"

namespace fire {

namespace {

// Compared as text with the date ReportColumns gives, so it has to keep that same month/day/year
// form.
const QString kNoDateText = QStringLiteral("12/31/2298");

// The year's digits, the way Val reads the text: leading blanks skipped, digits up to the first
// other character.
QString leadingDigits(const QString &typed) {
    const QString t = typed.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t[n].isDigit())
        ++n;
    return t.left(n);
}

} // namespace

int reportYear(const QString &typed) {
    const QString digits = leadingDigits(typed);
    if (digits.size() == 4) return digits.toInt();
    // "5" becomes 2005, "27" 2027, "28" 1928 and "20111" 2011; three digits such as "998" take
    // this path too and give 1998. An empty box gives 2000.
    const int two = digits.right(2).toInt(); // no digits read as 0
    return two < 28 ? 2000 + two : 1900 + two;
}

Period reportPeriod(int month, int year) {
    // A month outside 1 to 12 means the whole year. Month 2 of 2012 gives 01/31/2012 and
    // 03/01/2012, month 13 gives 12/31/2011 and 01/01/2013, which fits the strict > and < of the
    // statements.
    const QDate first = month >= 1 && month <= 12 ? QDate(year, month, 1) : QDate(year, 1, 1);
    const QDate end = month >= 1 && month <= 12 ? first.addMonths(1) : first.addYears(1);
    return {first.addDays(-1), end};
}

QString visitSortColumn(int sortOrder) {
    switch (sortOrder) {
    case 1:
        return QStringLiteral("[FOCCNAME1]");
    case 2:
        return QStringLiteral("[FLOCN1]");
    case 3:
        return QStringLiteral("[FCERT]");
    default:
        return QStringLiteral("[FISEQ]");
    }
}

QString parcelSortColumn(int sortOrder) {
    switch (sortOrder) {
    case 1:
        return QStringLiteral("[FOWNRNAME1]");
    case 2:
        return QStringLiteral("[FOWNRADDR1]");
    default:
        return QStringLiteral("[FSEQ]");
    }
}

QString periodReportSource(int kind, const Period &period, const QString &type, int sortOrder) {
    const QString s = db::jetDate(period.after), e = db::jetDate(period.before);
    const QString inspected = QStringLiteral("[FINSDATE] > %1 and [FINSDATE] < %2").arg(s, e);
    // The outer brackets hold the "or" together; without them a following "and" would bind to the
    // second date range alone.
    const QString either = QStringLiteral("(([FINSDATE] > %1 and [FINSDATE] < %2) or "
                                          "([FNEXTTDATE] > %1 and [FNEXTTDATE] < %2))")
                               .arg(s, e);
    // The amount is compared as text, so these two exact spellings are left out, while a credit
    // such as '-5.00' is still selected.
    const QString owed = QStringLiteral("([FTOTDUE] <> '0.00' and [FTOTDUE] <> '')");
    const QString ofType = QStringLiteral("([FITYPE] = %1)").arg(db::quote(type));
    auto status = [](const char *word) {
        // arg() replaces only the %1 in the middle; the outer percent signs stay as wildcards,
        // giving '%Scheduled%'.
        return QStringLiteral("([FISTATUS] like '%%1%')").arg(QLatin1String(word));
    };
    QString where;
    switch (kind) {
    case 1:
        where = inspected;
        break;
    case 2:
        where = either + " and " + status("Scheduled");
        break;
    case 3:
        where = either + " and " + status("Pending");
        break;
    case 4:
        where = '(' + inspected + ") and " + owed;
        break;
    case 5:
        where = either + " and " + status("ReInspection");
        break;
    case 6:
        where = '(' + inspected + ") and " + ofType;
        break;
    case 7:
        where = either + " and " + ofType;
        break;
    case 8:
        where = either + " and " + ofType + " and " + status("Pending");
        break;
    case 9:
        where = '(' + inspected + ") and " + owed + " and " + ofType;
        break;
    case 10:
        where = either + " and " + ofType + " and " + status("ReInspection");
        break;
    default:
        // An unknown kind gives an empty text instead of a statement without a condition.
        return {};
    }
    return "Select * from FINSP where " + where + " order by " + visitSortColumn(sortOrder);
}

QString periodReportTitle(int kind, int month, int year, const QString &type) {
    static const char *const words[] = {"MONTHLY INSPECTIONS ", "SCHEDULED INSPECTIONS ",
                                        "ALL PENDING INSPECTION ", "AMOUNT RECEIVABLE ",
                                        "SCHEDULED REINSPECTION "};
    static const char *const typedWords[] = {"INSPECTIONS OF ", "SCHEDULED INSPECTIONS OF ",
                                             "ALL PENDING INSPECTION OF ", "AMOUNT RECEIVABLE OF ",
                                             "SCHEDULED REINSPECTION OF "};
    if (kind < 1 || kind > 10) return {};
    // Kinds 3 and 8 both give 2, so the two word tables must stay in ReportBase order. Kind 6 with
    // "Annual", month 1 and 2011 makes "INSPECTIONS OF Annual JANUARY 2011".
    const int base = (kind - 1) % kTypedKind;
    QString title = kind > kTypedKind ? QLatin1String(typedWords[base]) + type + ' '
                                      : QString::fromLatin1(words[base]);
    if (base + 1 == PendingInspections) return title;
    if (month >= 1 && month <= 12) title += gMonthNames[month].toUpper().trimmed() + ' ';
    return title + QString::number(year);
}

bool listsVoidedVisits(int kind) {
    return kind != OutstandingBalance && kind != OutstandingBalance + kTypedKind;
}

void writeVisitLines(records::ReportColumns &c, db::Recordset &rs, ReportText &out) {
    const QString inspected = c.date(rs, "FINSDATE");
    out.column(c.field(rs, "FIBLDG"), 12)
        .column(c.field(rs, "FIFL"), 5)
        .column(c.field(rs, "FIUNIT"), 8)
        .column(inspected == kNoDateText ? QStringLiteral("N/A") : inspected, 12)
        .column(c.field(rs, "FISTATUS"), 14)
        .column(c.field(rs, "FIRESULT"), 12)
        .column(c.field(rs, "FINSPECTOR"), 18)
        .newLine();

    out.column(c.field(rs, "FOCCNAME1"), 25)
        .column(c.field(rs, "FOCCTEL"), 23)
        .money(c.field(rs, "FITOTFEE"), 10);
    const QString due = c.field(rs, "FTOTDUE");
    // The amount due shows only when above zero; a paid visit or a credit leaves the line ending
    // at the fee.
    if (Money::parseOrZero(due) > Money()) out.text(QStringLiteral("  ")).money(due, 10);
    out.newLine();

    out.column(mysbl2SBL(c.field(rs, "FISBL")), 18)
        .column(c.field(rs, "FLOCN1"), 52)
        .text(c.field(rs, "FITYPE"))
        .newLine();

    // An empty next date, like the no-date value, shows no "Next Date".
    const QString next = c.date(rs, "FNEXTTDATE");
    // The year test hides the no-date value, whose year is 2298. The line is not ended here: the
    // notes follow on the same one.
    if (!next.isEmpty() && next.right(4).toInt() < 2140)
        out.text(QStringLiteral("Next Date ")).column(next, 12);
    const QString notes = c.field(rs, "FINOTES");
    // A cut note is 74 characters plus three dots, 77 in all, the length of the rule below.
    out.text(notes.size() > 74 ? notes.left(74) + QStringLiteral("...") : notes).newLine();

    out.text(QString(77, u'-')).newLine();
}

void PeriodTotals::add(const QString &fee, const QString &paidText, const QString &dueText) {
    fees += Money::parseOrZero(fee);
    paid += Money::parseOrZero(paidText);
    due += Money::parseOrZero(dueText);
}

void writePeriodTotals(int kind, const PeriodTotals &totals, ReportText &out) {
    out.text(QStringLiteral("TOTAL RECS = ") + QString::number(totals.listed)).newLine();
    if (kind != OutstandingBalance) {
        out.text(QStringLiteral("TOTAL FEES = ")).money(totals.fees, 12).newLine();
        out.text(QStringLiteral("TOTAL PAID = ")).money(totals.paid, 12).newLine();
    }
    out.text(QStringLiteral("RECEIVABLE = ")).money(totals.due, 12).newLine();
    out.text(QString(25, u'-')).newLine();
}

QString ownerListSource(int sortOrder) {
    return "Select * from FPARCEL order by " + parcelSortColumn(sortOrder);
}

QString occupantListSource(const QString &parcelKey) {
    return "Select * from FINSP where [FISBL] = " + db::quote(parcelKey) + " order by FOCCNAME1";
}

void writeContactLine(const QString &name, const QString &phone, const QString &address,
                      ReportText &out) {
    out.column(name, 25).column(phone, 16).column(address, 50).newLine();
}

std::optional<BulkPrintout> bulkPrintoutOf(int number) {
    // These numbers are not those of printoutOf(): 3 is fsched.rtf to the occupant here and to the
    // owner there. The values after the template fill toOwner, labels and customLetter in that
    // order.
    switch (number) {
    case 2:
        return BulkPrintout{QStringLiteral("fsched.rtf"), true, false, false};
    case 3:
        return BulkPrintout{QStringLiteral("fsched.rtf"), false, false, false};
    case 4:
        return BulkPrintout{QStringLiteral("fdue.rtf"), true, false, false};
    case 5:
        return BulkPrintout{QStringLiteral("fdue.rtf"), false, false, false};
    case 6:
        return BulkPrintout{QStringLiteral("fletter1.rtf"), true, false, true};
    case 7:
        return BulkPrintout{QStringLiteral("fletter2.rtf"), false, false, true};
    case 8:
        return BulkPrintout{QString(), false, true, false};
    default:
        return std::nullopt;
    }
}

QString bulkVisitKey(const QString &parcelKey, const QString &unit) {
    // The separator keeps pairs apart that would otherwise join to the same text: parcel "12" with
    // unit "3", and parcel "1" with unit "23".
    return parcelKey + QChar(0x1f) + unit;
}

QString parcelLookupSource(const QString &parcelKey) {
    return "Select * from FPARCEL where [FSBL] = " + db::quote(parcelKey);
}

} // namespace fire
