// Times three fee reports over a year of fee lines in a real pbfees.mdb — "Fees by Month (All
// cases)" for the year, "Receivables (All cases)" and the collected fees of the year — each as
// the statement plus its rows into report text, and as the whole report to the preview shown,
// against the sqlite3 shell running the same statements on the same file (timed by its own
// .timer over the whole batch, selecting the columns each report reads); each figure the
// fastest of three runs, each run starting as a clerk gives the command, with the preview of the
// run before closed. The ratio is the preview's; each report's peak memory is told beside its text.
//   QT_QPA_PLATFORM=offscreen fee_reports [lines]     (without: 10,000, 100,000 and 1,000,000)
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/editor.h"
#include "fees/feereports.h"
#include "fees/feesforms.h"
#include "fees/feesfrm.h"
#include "platform/db/connection.h"
#include "platform/db/datacontrol.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"
#include "records/reportframe.h"
#include "reportpreview.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

using bench::timeMs;

namespace {

constexpr char kLetters[] = "PSIFACVTM";

void makeLines(const QString &file, int lines) {
    db::Connection c(file);
    db::Transaction t(c);
    const QDate first(2026, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const QDate paid = first.addDays(i % 365);
        const double charged = 25 + i % 400 + 0.5;
        const double paidAmount = i % 4 == 0 ? charged - 10 : charged;
        c.execute("INSERT INTO PBFEES (PBFCASE, PBFSTATUS, PBFEXTRA, PBFFILEDATE, PBFPAIDDATE, "
                  "PBFPAYID, PBFPAYDESC, PBFAMOUNT, PBFPAID, PBFBALDUE, PBFAPPNAME1, PBFPAIDMM, "
                  "PBFPAIDYY) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,26)",
                  {QString("%1%2").arg(kLetters[i % 9]).arg(i / 9), i % 40 == 0 ? "V" : "A",
                   QString(QChar(kLetters[i % 9])), paid.addDays(-3), paid, QString::number(i),
                   QString("Fee number %1").arg(i), charged, paidAmount, charged - paidAmount,
                   QString("PAYER %1").arg(i), paid.month()});
    }
    t.commit();
}

// The statement and its rows into report text, as the report builders write them: the fee
// listings read each row once, in order, from the query itself; the collected fees (kind 0) walk
// their lines as the window's data control reads them.
long rowsIntoText(db::DataControl &control, const QString &source, int kind, QString &text) {
    control.setRecordSource(source);
    if (kind != 0) control.Recordset().readOnceForward();
    control.Refresh();
    db::Recordset &rs = control.Recordset();
    const records::VoidTest voided{"PBFSTATUS", "V", "A"};
    fees::FeeReportLines lines(false, {11, 36, 12, 10, 10, 10}, kind);
    ReportText out;
    long n = 0;
    const long count = rs.RecordCount();
    if (count > 0) rs.MoveFirst();
    for (long i = 1; i <= count && !rs.isEOF(); ++i) {
        if (!voided.passedOver(rs.Fields(QStringLiteral("PBFSTATUS")).text())) {
            if (kind == 0)
                fees::appendPaymentLine(rs, out);
            else
                lines.write(rs, i == 1, out);
            ++n;
        }
        rs.MoveNext();
    }
    lines.writeTotals(out);
    text = out.str();
    return n;
}

// The headline is the program's own path, the command to the preview shown with its canvas;
// the rows into text alone (this benchmark's loop) are told beside it.
void report(const char *name, double rows, double preview, double shell) {
    bench::report(name, preview, shell);
    std::printf("  %-40s %10.1f ms   (rows into text alone, ratio %.2f)\n", "", rows,
                shell > 0 ? rows / shell : 0.0);
}

// The columns the fee lines read (the statement's others the report never asks for), and those
// of the collected fees' payment lines.
constexpr char kLineColumns[] = "PBFSTATUS, PBFFILEDATE, PBFPAYDESC, PBFPAYID, PBFCASE, "
                                "PBFPAIDDATE, PBFAMOUNT, PBFPAID, PBFBALDUE";
constexpr char kPaymentColumns[] = "PBFSTATUS, PBFPAYID, PBFAPPNAME1, PBFPAYDESC, PBFPAID";

QByteArray shellStatement(const QString &source, const char *columns) {
    return bench::selecting(db::JetSql::translate(source).toUtf8(), columns) + ";\n";
}

// The same after the count of its rows, for a report that counts them first as the fee reports
// do (the collected fees' lines are not counted).
QByteArray countedStatement(const QString &source, const char *columns) {
    return bench::counting(db::JetSql::translate(source).toUtf8()) +
           shellStatement(source, columns);
}

int run(int count) {
    QTemporaryDir dir;
    setAppPath(dir.path());
    ResetGlobals();
    gDataPath = dir.filePath("databases");
    gFormsPath = dir.filePath("forms");
    QDir().mkpath(gFormsPath);
    for (const char *f : {"feeshead.rtf", "feesdaily.rtf"})
        QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms/") + f, gFormsPath + '/' + f);
    db::ensureTemplateDatabases(gDataPath);
    const QString file = gDataPath + "/pbfees.mdb";
    makeLines(file, count);
    gConnStr[Module::Fees] = jetConnStr(file);
    std::printf("fee reports over %d fee lines of one year (target ratio <= 2)\n", count);

    registerFeesForms();
    QWidget &form = ui::Forms::byName(QStringLiteral("feesfrm"));
    SetFormBoxText(form, QStringLiteral("vPass1"), QStringLiteral("P0"));
    ui::Forms::show(form);
    auto &window = static_cast<feesfrm &>(form);

    db::DataControl control{"bench"};
    control.setConnectionString(gConnStr[Module::Fees]);
    QString text;

    // Fees by Month (All cases), the whole year.
    const QString monthly = fees::reportSource(fees::AllByMonth, 13, 26, {}, {});
    // Each figure the fastest of three warm ones, each run starting with the preview of the run
    // before closed.
    const auto best = [](const std::function<void()> &work) {
        return bench::bestMs(3, [&] { return bench::warmReportMs(work); });
    };
    // A report's preview and the shell's script, the fastest of three warm figures each, taking
    // turns.
    const auto inTurns = [&file](const std::function<void()> &work, const QByteArray &script) {
        return bench::bestInTurns(
            3, [&] { return bench::warmReportMs(work); },
            [&] { return bench::shellOwnTimerWarmMs(file, script); });
    };
    const double monthlyRows =
        best([&] { rowsIntoText(control, monthly, fees::AllByMonth, text); });
    // Each report's memory: from the start of its preview's runs (the memory then in use) to
    // their peak, beside the report's text.
    struct Memory {
        long startKb = 0, peakKb = 0;
        long long characters = 0;
        void start(const std::function<void()> &firstRun) {
            startKb = bench::memoryStartAfter(firstRun);
        }
        void end() {
            peakKb = bench::statusKb("VmHWM");
            characters = ui::Forms::get<Editor>().RichTextBox1->document()->characterCount() - 1;
        }
        void report() const { bench::reportPeakMemory(peakKb, startKb, characters); }
    } monthlyMemory, recMemory, collectedMemory;
    const auto monthlyReport = [&] { window.reportFees(13, 2026, fees::AllByMonth); };
    monthlyMemory.start(monthlyReport);
    // The shell counts the rows and reads the nine columns the report reads.
    const auto [monthlyPreview, monthlyShell] =
        inTurns(monthlyReport, countedStatement(monthly, kLineColumns));
    monthlyMemory.end();
    report("Fees by Month (All cases)", monthlyRows, monthlyPreview, monthlyShell);
    monthlyMemory.report();
    // How much of it the data layer's column reads take alone.
    const double bare = best([&] {
        control.setRecordSource(monthly);
        control.Recordset().readOnceForward();
        control.Refresh();
        db::Recordset &rs = control.Recordset();
        rs.MoveFirst();
        const char *cols[] = {"PBFSTATUS",   "PBFFILEDATE", "PBFPAYDESC", "PBFPAYID", "PBFCASE",
                              "PBFPAIDDATE", "PBFAMOUNT",   "PBFPAID",    "PBFBALDUE"};
        while (!rs.isEOF()) {
            for (const char *c : cols)
                (void)rs.Fields(QLatin1String(c)).Value();
            rs.MoveNext();
        }
    });
    std::printf("  of which reading the nine columns of every row alone: %.1f ms (ratio %.2f)\n",
                bare, monthlyShell > 0 ? bare / monthlyShell : 0.0);

    const QString receivables = fees::reportSource(fees::Receivables, 0, 0, {}, {});
    const double recRows =
        best([&] { rowsIntoText(control, receivables, fees::Receivables, text); });
    const auto recReport = [&] { window.reportFees(0, 0, fees::Receivables); };
    recMemory.start(recReport);
    const auto [recPreview, recShell] =
        inTurns(recReport, countedStatement(receivables, kLineColumns));
    recMemory.end();
    report("Receivables (All cases)", recRows, recPreview, recShell);
    recMemory.report();

    const QDate after(2025, 12, 31), before(2027, 1, 1);
    QByteArray script;
    const double collectedRows = best([&] {
        for (const char *l = kLetters; *l; ++l)
            rowsIntoText(control, feesfrm::paidRangeSource(after, before, QString(QChar(*l))), 0,
                         text);
    });
    for (const char *l = kLetters; *l; ++l)
        script += shellStatement(feesfrm::paidRangeSource(after, before, QString(QChar(*l))),
                                 kPaymentColumns);
    const auto collectedReport = [&] {
        window.reportCollected(QStringLiteral("<select>"), after, before);
    };
    collectedMemory.start(collectedReport);
    const auto [collectedPreview, collectedShell] = inTurns(collectedReport, script);
    collectedMemory.end();
    report("Collected fees of the year", collectedRows, collectedPreview, collectedShell);
    collectedMemory.report();
    std::printf("%d fee lines; last report %lld characters\n", count, collectedMemory.characters);
    ui::Forms::unloadAll();
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runSizes(argc, argv, run);
}
