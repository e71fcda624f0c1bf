// Times the record windows' listings over many records: each case from its menu command to the
// finished text in the print canvas, beside the sqlite3 shell running the same statement on the
// same file in the same run, and then to the shown preview. A case is one function that fills
// its database, opens its window and times its command; run() calls each in turn.
//   record_listings [records]     (without: 10,000, 100,000 and 1,000,000)
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/editor.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/templates.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "reportpreview.h"
#include "violations/cviolations.h"
#include "violations/violationreports.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

// The zoning window's expired-permits report, in record_listings_zoning.cpp.
int runExpiredPermitsBench(int permits);

namespace {

// The program folder of a run: empty databases and the shipped forms.
void layOut(const QTemporaryDir &dir) {
    setAppPath(dir.path());
    ResetGlobals();
    gDataPath = dir.filePath("databases");
    gFormsPath = dir.filePath("forms");
    db::ensureTemplateDatabases(gDataPath);
    QDir().mkpath(gFormsPath);
    const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms"));
    for (const QString &f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), gFormsPath + '/' + f);
}

// The best of this many warm figures (each the mean of runs one after another) counts, on each
// side; the two sides take turns, so that a busy machine weighs on both alike.
constexpr int kRuns = 7;

// Times the command up to the finished text in the canvas and then the shown preview, runs
// the shell on the same statement, prints the figures; false when the listing did not end in
// its total or the ratio is above 2. Each run starts as a clerk gives the command, the preview
// of the run before closed (which unloads the canvas).
bool timeListing(const char *what, const QString &file, const QString &sql, const char *columns,
                 const std::function<void()> &command) {
    // The shell counts the rows as the listing does first, then reads the columns it reads.
    const QByteArray statement = db::JetSql::translate(sql).toUtf8();
    const QByteArray script =
        bench::counting(statement) + bench::selecting(statement, columns) + ";\n";
    double ours = -1, shell = -1;
    // The listing's memory counts from here: the filled file, the open window and what a first
    // report loads are not its own.
    const long startKb = bench::memoryStartAfter(command);
    for (int run = 0; run < kRuns; ++run) {
        bench::keepBest(ours, bench::warmReportMs(command));
        bench::keepBest(shell, bench::shellOwnTimerWarmMs(file, script));
    }
    // The listing's peak, before its preview is painted and its text read out once more.
    const long peakKb = bench::statusKb("VmHWM");
    const bench::ShownPreview shown = bench::showPreview();
    const QString body = ui::Forms::get<Editor>().RichTextBox1->Text();
    const QString last = body.trimmed().section(u'\n', -1);
    std::printf(" %s (%lld characters, ends \"%s\"; best of %d)\n", what, (long long)body.size(),
                last.toUtf8().constData(), kRuns);
    bench::report("command to finished text", ours, shell);
    bench::reportPeakMemory(peakKb, startKb, body.size());
    bench::reportShownPreview("then the shown preview", shown);
    return last.startsWith(QLatin1String("TOTAL")) && shell > 0 && ours / shell <= 2;
}

// "Resolution Open or Pending (all)" of the violations window: two incidents in three open or
// pending, one in fifty voided.
bool violationsOpenOrPending(int incidents) {
    const QString file = gDataPath + "/db5.mdb";
    db::Connection(file).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO VIOLDATA (RECNO, INCDYEAR, INCDNUMB, SEC, BLK, LOT, NAME1, ADDR1, LOCN, "
        "OFFENSE, NOTES, OFFTIMEHR, OFFTIMEAM, ACTION, MONT, DATE, YEAR, DTEFU, INSP, STATUS) "
        "SELECT '13-' || (100000 + i), 13, 100000 + i, i % 90, i % 40, i % 25, 'OWNER NUMBER ' "
        "|| i, i || ' MAIN ST, SPRINGFIELD NY 12345', i || ' ELM ROAD', 'Fence above the height "
        "allowed in the rear yard, number ' || i || ' of the incidents recorded this year', "
        "'Seen from the street', '10:30', 'AM', CASE i % 3 WHEN 0 THEN 'O' WHEN 1 THEN 'P' ELSE "
        "'C' END, 1 + i % 12, 1 + i % 28, 13, printf('2013-%02d-%02d', 1 + i % 12, 1 + i % 28), "
        "'JONES', CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END FROM n",
        {incidents - 1});
    gModule = Module::Violations;
    gConnStr[Module::Violations] = jetConnStr(file);
    gRecSource[Module::Violations] = QStringLiteral("Select * from VIOLDATA order by RECNO");
    gViolNext = QStringLiteral("100");
    CViolations &window = ui::Forms::get<CViolations>();
    QAction *command = window.findChild<QAction *>(QStringLiteral("resopenall"));
    std::printf("violation listing over %d incidents (target ratio <= 2)\n", incidents);
    return timeListing(
        "Resolution Open or Pending (all)", file,
        violations::currentListingSource(violations::Listing::OpenOrPendingAll, sys::today()),
        "RECNO, NAME1, OFFENSE, OFFTIMEHR, OFFTIMEAM, NOTES, DTEFU, LOCN, STATUS",
        [command] { command->trigger(); });
}

int run(int records) {
    QTemporaryDir dir;
    layOut(dir);
    ui::TestHooks::activate([](const QString &what) {
        std::fprintf(stderr, "unexpected: %s\n", what.toUtf8().constData());
    });
    bool ok = violationsOpenOrPending(records);
    ui::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The zoning case lays out its own program folder.
    ok = runExpiredPermitsBench(records) == 0 && ok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runSizes(argc, argv, run);
}
