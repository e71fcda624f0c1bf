// The collected fees of a span of days ("Fees by Category..", "Fees by Date Range.."): the
// payments whose day paid lies in the span, by category with subtotals and a final total, or
// of one category. Voided lines are neither listed nor counted.
#include "fees/feesfrm.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "fees/feelines.h"
#include "fees/feereports.h"
#include "platform/db/datacontrol.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/reportframe.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <optional>
#include <stdexcept>

namespace {

// One category of the report. The letter is compared with PBFEXTRA in the query; both texts pass
// through tr where they are printed.
struct Section {
    char letter;
    const char *heading, *subtotal;
};
// The table order is the print order. With no category picked, a payment reaches the listing and
// the final total only through one of these letters, so a new code needs a row here.
constexpr Section kSections[] = {
    {'P', "PERMITS", "PERMITS SUBTOTAL = "},
    {'S', "SEARCH", "SEARCH SUBTOTAL = "},
    {'I', "INSPECTIONS", "INSPECTIONS SUBTOTAL = "},
    {'F', "FIRE SAFETY", "FIRE SAFETY SUBTOTAL = "},
    {'A', "AFFIDAVITS", "AFFIDAVITS SUBTOTAL = "},
    {'C', "CERTIFICATES", "CERTIFICATES SUBTOTAL = "},
    {'V', "VIOLATIONS/FINES", "VIOLATIONS/FINES SUBTOTAL = "},
    {'T', "TAX", "TAX SUBTOTAL = "},
    {'M', "MISC", "MISC SUBTOTAL = "},
};

// Drops the time of day. Text that is no date gives an invalid QDate, which collectedFees tests
// before it queries.
QDate dayOf(const QString &text) {
    const auto value = VbDateValue(text.trimmed());
    return value ? value->date() : QDate();
}

// A total line: the label and the amount, blanks in front to 87, two line ends.
void totalLine(ReportText &out, const QString &label, Money total) {
    ReportText line;
    line.text(label).money(total.toString(), 10);
    // The padding goes in front of the finished line, not the label, so the amounts end in the
    // same column under labels of different length.
    QString text = line.str();
    PadLeft(text, 87);
    out.text(text).newLine().newLine();
}

void heading(ReportText &out, const QString &name) {
    out.text(name).newLine().text(QString(name.size(), QLatin1Char('-'))).newLine();
}

} // namespace

// Both bounds are exclusive: for the payments of March 2023, pass February 28 and April 1.
QString feesfrm::paidRangeSource(const QDate &after, const QDate &before, const QString &letter) {
    return QStringLiteral("Select * from PBFEES WHERE [PBFPAIDDATE] > ") + db::jetDate(after) +
           QStringLiteral(" AND [PBFPAIDDATE] < ") + db::jetDate(before) +
           QStringLiteral(" and [PBFEXTRA] = ") + db::quote(letter) +
           QStringLiteral(" order by [SEQ]");
}

void feesfrm::collectedFees(bool byCategory) {
    QWidget &picker = ui::Forms::byName(QStringLiteral("dtrange"));
    picker.setFixedHeight(twips(byCategory ? 2520 : 1775));
    // Set before the picker opens, so closing it without a choice counts as cancelling; the picker
    // has to clear the flag for the report to run.
    gCancelled = true;
    ui::Forms::showModal(picker);
    if (gCancelled) return;
    gByRange = true;
    const QDate after = dayOf(Pass1->text()), before = dayOf(Pass2->text());
    if (!after.isValid() || !before.isValid()) return;
    reportCollected(Pass4->text(), after, before);
}

// Works on the window's own data control, so the open case's rows are replaced: savePosition must
// run before the first query and restorePosition after the last. A refresh that fails leaves the
// count at 0, and the category then reads as empty.
long feesfrm::openPaidRange(const QDate &after, const QDate &before, const QString &letter) {
    gRecSource[moduleNo] = paidRangeSource(after, before, letter);
    datPrimaryRS->setConnectionString(gConnStr[moduleNo]);
    datPrimaryRS->setRecordSource(gRecSource[moduleNo]);
    long count = 0;
    passOver([&] {
        datPrimaryRS->Refresh();
        ui::DoEvents();
        db::Recordset &rs = datPrimaryRS->Recordset();
        if (rs.RecordCount() > 0) rs.MoveFirst();
        count = rs.RecordCount();
    });
    return count;
}

void feesfrm::reportCollected(const QString &category, const QDate &after, const QDate &before) {
    const QString picture = QStringLiteral("MM/dd/yyyy");
    // The title names the days included, one day in from each exclusive bound: after 02/28/2023
    // and before 04/01/2023 prints 03/01/2023 TO 03/31/2023.
    gReportPeriod = tr("COLLECTED FEES FOR ") + after.addDays(1).toString(picture) + tr(" TO ") +
                    before.addDays(-1).toString(picture);
    gPassText = gReportPeriod;
    const QString header = QStringLiteral("feesdaily.rtf");
    // Tested before the position is saved or the canvas prepared, so this return has nothing to
    // restore.
    if (!QFileInfo(sideFilePath(gFormsPath, header)).isFile()) {
        ui::MsgBox(tr("The form %1 could not be read.")
                           .arg(QDir::toNativeSeparators(sideFilePath(gFormsPath, header))) +
                       QLatin1Char('\n') + tr("Nothing was printed."),
                   ui::vbExclamation);
        return;
    }
    ReportProgress wait;
    savePosition();
    PrepareReportCanvas();
    // The text goes into the canvas as it is written, header first, laid out once when the
    // hold ends, at the width the preview shows with.
    std::optional<CanvasLayoutHold> hold(std::in_place);
    AppendReportHeader(header, gReportPeriod, [this](rtf::RichTextBox &b) { PlugFeeVars(b); });

    const records::VoidTest voided = moduleSpec().voidTest();
    bool nothingFound = true;
    ReportText out;
    // The valid lines of one category's query under its heading (written with the first of
    // them), and their count and sum.
    auto section = [&](const QString &letter, const QString &name) {
        Money sum;
        const long n = openPaidRange(after, before, letter);
        db::Recordset &rs = datPrimaryRS->Recordset();
        long listed = 0;
        std::optional<db::Field> status; // found by name at the first row
        for (long i = 0; i < n; ++i) {
            passOver([&] {
                // Looked up once for each category, because every openPaidRange call refreshes the
                // recordset.
                if (!status) status = rs.Fields(QLatin1String("PBFSTATUS"));
                // Leaves only the lambda: the MoveNext below still runs, so a voided line is
                // stepped over and not counted. A category with nothing but voided lines gets no
                // heading and no subtotal.
                if (voided.passedOver(status->text())) return;
                if (listed == 0) heading(out, name);
                const Money paid = fees::appendPaymentLine(rs, out);
                try {
                    sum += paid;
                } catch (const std::overflow_error &) {
                }
                ++listed;
            });
            AppendReportPiece(out);
            // A failed move ends the category with the lines listed so far; going on could list
            // the same row again.
            if (!passOver([&] { rs.MoveNext(); })) break;
        }
        if (listed > 0) nothingFound = false;
        return std::pair(listed, sum);
    };

    const QString picked = category.trimmed();
    if (picked.isEmpty() || picked == QLatin1String("<select>")) {
        Money total;
        for (const Section &s : kSections) {
            const auto [listed, sum] = section(QString(QLatin1Char(s.letter)), tr(s.heading));
            if (listed < 1) continue;
            totalLine(out, tr(s.subtotal), sum);
            try {
                total += sum;
            } catch (const std::overflow_error &) {
            }
        }
        if (!nothingFound) totalLine(out, tr("** FINAL TOTAL = "), total);
    } else {
        // Only the first letter picks the rows, so a text starting with p or P queries P; the
        // heading comes from the whole text.
        const auto [listed, sum] = section(picked.left(1).toUpper(), verboseCode(picked));
        if (listed > 0) totalLine(out, tr("** FINAL TOTAL = "), sum);
    }

    // Puts the case query back in the module's shared slot; restorePosition resets the data
    // control but not this slot.
    gRecSource[moduleNo] = caseQuery(feeCase);
    if (nothingFound) {
        hold.reset();
        wait.close();
        ShowNoRecordsFound();
        restorePosition();
        return;
    }
    // Totals are written after their category's last row was appended, so the final ones are still
    // waiting in out.
    AppendReportText(std::move(out));
    ReleaseReportCanvas(hold, [this] { restorePosition(); });
    wait.close();
    ShowReportPreview();
}
