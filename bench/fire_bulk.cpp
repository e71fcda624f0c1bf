// Times the fire window's bulk printing over a district of fire parcels with one scheduled
// visit each in a month: the scheduled-inspections report's statement against the sqlite3
// shell running the same statement on the same file, then the owner notices (one print job of a
// page a letter; target: 300 pages a second or more) and the labels for that report, printed to
// PDF, as pages per second.
//   fire_bulk [parcels]     (without: 5,000 parcels)
// The period picker and the batch warning are answered at once and the deliberate one-second
// pause returns at once (waits are instant), so that the figures are the work the run does.
#include "benchutil.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/batchwarning.h"
#include "corewindows/pickerforms.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/printjobs.h"
#include "fire/finspections.h"
#include "fire/fireforms.h"
#include "fire/firereports.h"
#include "fire/monthselectf.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The statement's runs per side: each is short, so a busy moment of the machine weighs on a
// few of them; each side counts with its best.
constexpr int kRuns = 9;

void copyShipped(const char *folder, const QString &to) {
    QDir().mkpath(to);
    const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/") + QLatin1String(folder));
    for (const QString &f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), to + '/' + f);
}

// The pages of the printed PDF files, as pdfinfo counts them.
int pdfPages(const QStringList &files) {
    int pages = 0;
    for (const QString &file : files) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        info.waitForFinished(60000);
        static const QRegularExpression count(QStringLiteral("\\nPages:\\s+(\\d+)"));
        pages += count.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    }
    return pages;
}

void answerBatchWarning() {
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit static_cast<batchwarning &>(form).Command1->Click(); });
}

} // namespace

int run(int parcels) {
    QTemporaryDir dir;
    setAppPath(dir.path());
    ResetGlobals();
    ui::TestHooks::activate([](const QString &what) {
        std::fprintf(stderr, "unexpected: %s\n", what.toUtf8().constData());
    });
    gDataPath = dir.filePath("databases");
    gFormsPath = dir.filePath("forms");
    db::ensureTemplateDatabases(gDataPath);
    copyShipped("forms", gFormsPath);
    copyShipped("labels", dir.filePath("labels"));
    const QString fdb = gDataPath + "/fdb.mdb", fins = gDataPath + "/fins.mdb";
    db::Connection(fdb).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO FPARCEL (FSBL, SEC, BLK, LOT, FOWNRNAME1, FOWNRADDR1, FOWNTEL, FLOCN1, "
        "FSTATUS) SELECT (10 + i % 80) || '-0-0-' || (i / 80) || '-' || i || '-0-0-0', "
        "10 + i % 80, i / 80, i, 'OWNER NUMBER ' || i, i || ' ELM ROAD, TOWN NY 10001', "
        "'555-0100', i || ' OAK AVENUE', '' FROM n",
        {parcels - 1});
    db::Connection(fins).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO FINSP (FISBL, FCERT, FISTATUS, FINSDATE, FNEXTTDATE, FIUNIT, FOCCNAME1, "
        "FOCCADDR1, FLOCN1, FITYPE, FINSPECTOR, FITOTFEE, FTOTPAID, FTOTDUE, STATUS) SELECT "
        "(10 + i % 80) || '-0-0-' || (i / 80) || '-' || i || '-0-0-0', '11-' || (1000 + i), "
        "'Scheduled', date('2011-03-01', '+' || (i % 31) || ' days'), '2298-12-31', '', "
        "'OCCUPANT ' || i, i || ' OAK AVENUE, TOWN NY 10001', i || ' OAK AVENUE', 'Annual', "
        "'J. SMITH', '75.00', '0', '75.00', '' FROM n",
        {parcels - 1});

    registerPickerForms();
    registerFireForms();
    gModule = Module::FireInsDB;
    gConnStr[Module::FireInsDB] = jetConnStr(fdb);
    gSortOrder = 4;
    gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
    gCopies = 1;
    print::Printer::instance().usePdf(dir.filePath("out"));
    FInspections &window = ui::Forms::get<FInspections>();

    // The statement, run through the data layer and every value of every row read, against the
    // shell printing every row (to /dev/null). Best of kRuns each.
    const QString sql = fire::periodReportSource(
        fire::ScheduledInspections, fire::reportPeriod(3, 2011), QString(), gSortOrder);
    double ours = -1, shell = -1;
    long rows = 0;
    for (int r = 0; r < kRuns; ++r) {
        const double ms = bench::timeMs([&] {
            db::Recordset rs;
            rs.Open(sql, jetConnStr(fins));
            rows = 0;
            const int columns = rs.Fields().Count();
            long values = 0;
            for (; !rs.isEOF(); rs.MoveNext(), ++rows)
                for (int c = 0; c < columns; ++c)
                    values += rs.Fields(c).Value().isValid() ? 1 : 0;
            if (values < rows) std::printf("  fewer values than rows\n");
        });
        bench::keepBest(ours, ms);
        bench::keepBest(shell,
                        bench::shellTimerMs(fins, db::JetSql::translate(sql).toUtf8() + ";\n"));
    }

    // The report, as the menu runs it.
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &picker = static_cast<MonthSelectF &>(form);
        picker.Combo1->setCurrentIndex(2);
        picker.Text1->setText(QStringLiteral("2011"));
        emit picker.Command1->Click();
    });
    window.findChild<QAction *>(QStringLiteral("monthlysummary"))->trigger();
    const long baseKb = bench::statusKb("VmRSS");

    auto &printer = print::Printer::instance();
    const int beforeLetters = int(printer.jobFiles().size());
    answerBatchWarning();
    gLabelsOK = false;
    const double lettersMs =
        bench::timeMs([] { RunPrintJob(QStringLiteral("FInspections.fBulkPrinting"), 2); });
    const QStringList letterJobs = printer.jobFiles().mid(beforeLetters);
    const int letters = pdfPages(letterJobs);
    const long afterLettersKb = bench::statusKb("VmRSS");

    setBuiltInStock();
    const int perSheet = std::max(1, gLabelsAcross * gLabelsDown);
    answerBatchWarning();
    gLabelsOK = true;
    gTemplateFile = QStringLiteral("lab.rtf");
    const int beforeLabels = int(printer.jobFiles().size());
    const double labelsMs =
        bench::timeMs([] { RunPrintJob(QStringLiteral("FInspections.fBulkPrinting"), 8); });
    const bool labelJob = int(printer.jobFiles().size()) == beforeLabels + 1;
    const int sheets = int(std::ceil(double(rows) / perSheet));
    const long afterLabelsKb = bench::statusKb("VmRSS");

    std::printf("fire bulk printing, %d parcels, %ld scheduled visits in the month\n", parcels,
                rows);
    bench::report("scheduled inspections statement", ours, shell);
    const double lettersRate = letters / (lettersMs / 1000.0);
    std::printf("  %-40s %10.1f ms   %d letters   %.1f pages/s   target >= 300%s\n",
                "owner notices", lettersMs, letters, lettersRate,
                lettersRate < 300 ? "   BELOW TARGET" : "");
    std::printf("  %-40s %10.1f ms   %d sheets    %.1f pages/s\n", "labels", labelsMs, sheets,
                sheets / (labelsMs / 1000.0));
    std::printf("  memory kept: %+ld kB after the letters, %+ld kB after the labels\n",
                afterLettersKb - baseKb, afterLabelsKb - baseKb);
    bench::reportPeakMemory();
    ui::Forms::unloadAll();
    printer.reset();
    return letters == rows && letterJobs.size() == 1 && labelJob ? 0 : 1;
}

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return run(argc > 1 ? std::atoi(argv[1]) : 5000);
}
