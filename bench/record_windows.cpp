// Opening each record window on a table of many rows, to its first painted screen (the window
// shown and painted with its record list), against the sqlite3 shell reading what that screen
// needs of the same file: the count of the rows and the list's columns of the rows the first
// screen shows, in the list's order, timed by the shell's own `.timer`; with the most memory an
// opening takes above the start. A window whose list is on a tab not shown first is timed again
// to its list's first painted screen when that tab is clicked, beside the shell reading the
// list's columns of the rows that screen shows.
// Both sides are warmed alike: each runs once before the run that counts, so the file is in the
// page cache for both, and each opens the file afresh for the run that counts. The program's
// data module is loaded before, once, as the running program loads it at its start.
//   record_windows [rows [window]]   (without: 10,000, 100,000 and 1,000,000 rows, every window)
#include "benchutil.h"
#include "certificates/caffidavits.h"
#include "certificates/ccertificates.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "data/mdb.h"
#include "fire/finspections.h"
#include "inspections/binspections.h"
#include "permits/apermits.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "records/recordlist.h"
#include "violations/cviolations.h"
#include "zoning/zpermits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

const char *gOnly = nullptr; // one window by name, or all

// The rows the list shows on its first screen (the shown list of the window; a window may
// build others it keeps hidden).
int firstScreenRows(RecordWindow &window) {
    for (records::RecordList *list : window.findChildren<records::RecordList *>()) {
        if (!list->isVisible()) continue;
        const int last = list->rowAt(list->viewport()->height() - 1);
        return last < 0 ? list->topLevelItemCount() : last + 1;
    }
    return 0;
}

// The tab page of the window's filled record list when that page is not shown, or null: the
// tabs and the page's index.
std::pair<QTabWidget *, int> hiddenListTab(RecordWindow &window) {
    for (records::RecordList *list : window.findChildren<records::RecordList *>()) {
        if (list->isVisible() || list->topLevelItemCount() == 0) continue;
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(list)) return {tabs, i};
    }
    return {nullptr, -1};
}

// A click on the tab, where the clerk clicks it.
void clickTab(QTabWidget &tabs, int index) {
    QTabBar *bar = tabs.tabBar();
    const QPoint at = bar->tabRect(index).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &click);
    }
}

struct WindowCase {
    const char *name;
    int module;
    const char *file; // in the database folder
    const char *table;
    const char *columns; // filled for every row, from i = 0 … rows - 1
    const char *values;
    const char *source; // the window's record source
    const char *listed; // the columns the list reads, for the shell
    const char *order;
    std::function<RecordWindow &()> open;
};

const WindowCase kWindows[] = {
    {"permits", Module::Permits, "db1.mdb", "BLDGPERM",
     "PERMIT, BLDGPRM, STATUS, USEBLDG, PRMFOR, LOCN1, OWNNAME1",
     "'12-' || (100000 + i), 100000 + i, CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END, 'Addition', "
     "'Dwelling', i || ' ELM ROAD', 'OWNER NUMBER ' || i",
     "Select * from BLDGPERM order by PERMIT", "PERMIT, USEBLDG, PRMFOR, LOCN1, OWNNAME1, STATUS",
     "PERMIT", [] { return std::ref<RecordWindow>(ui::Forms::get<APermits>()); }},
    {"inspections", Module::Inspections, "db2.mdb", "INSPDTL",
     "RECNO, PERMIT, INSPCATEG, INSPTYPE, DATEINSP, INSPRESULT, INSPINIT, INSPCOMM1, STATUS",
     "i + 1, '12-' || (100000 + i), 'B', '1', '2024-03-05', 'P', 'ABC', 'COMMENT ' || i, "
     "CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END",
     "Select * from INSPDTL order by [RECNO]",
     "RECNO, INSPCATEG, INSPTYPE, DATEINSP, INSPRESULT, INSPINIT, INSPCOMM1, PERMIT, STATUS",
     "RECNO", [] { return std::ref<RecordWindow>(ui::Forms::get<BInspections>()); }},
    {"certificates", Module::Certificates, "db4.mdb", "CERTOCCU",
     "CERTNO, CERTOCCY, CERTOCCN, NAME, PLOCN, DATECO, PERMIT, STATUS",
     "'24-' || (i + 1), 24, i + 1, 'OWNER NUMBER ' || i, i || ' ELM ROAD', '2024-03-05', "
     "'12-' || (100000 + i), CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END",
     "Select * from CERTOCCU order by [CERTOCCN]",
     "CERTOCCY, CERTOCCN, NAME, PLOCN, DATECO, PERMIT, STATUS", "CERTOCCN",
     [] { return std::ref<RecordWindow>(ui::Forms::get<CCertificates>()); }},
    {"affidavits", Module::Affidavits, "db3.mdb", "AFFIDAVI",
     "FILENO, AFFIY, AFFIN, APPLNAME, LOCN, PERMIT, STATUS",
     "'24-' || (i + 1), 24, i + 1, 'OWNER NUMBER ' || i, i || ' ELM ROAD', '12-' || (100000 + i), "
     "CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END",
     "Select * from AFFIDAVI order by [AFFIN]", "FILENO, APPLNAME, LOCN, PERMIT, STATUS", "AFFIN",
     [] { return std::ref<RecordWindow>(ui::Forms::get<CAffidavits>()); }},
    {"violations", Module::Violations, "db5.mdb", "VIOLDATA",
     "RECNO, NAME1, ADDR1, MONT, DATE, YEAR, INSP, STATUS",
     "'24-' || (100000 + i), 'OWNER NUMBER ' || i, i || ' ELM ROAD', 3, 5, 2024, 'ABC', "
     "CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END",
     "Select * from VIOLDATA order by RECNO", "RECNO, NAME1, ADDR1, MONT, DATE, YEAR, INSP, STATUS",
     "RECNO", [] { return std::ref<RecordWindow>(ui::Forms::get<CViolations>()); }},
    {"zoning", Module::Zoning, "db8.mdb", "ZONEDAT",
     "ZNPERMIT, BLDGPRM, ZFILEDATE, ZOWNRNAME1, ZOWNRADDR1, ZOWNTEL, ZSTATUS",
     "'24-' || (100000 + i), 100000 + i, '2024-03-05', 'OWNER NUMBER ' || i, i || ' ELM ROAD', "
     "'555-1234', ''",
     "Select * from ZONEDAT order by BLDGPRM",
     "ZNPERMIT, ZFILEDATE, ZOWNRNAME1, ZOWNRADDR1, ZOWNTEL", "BLDGPRM",
     [] { return std::ref<RecordWindow>(ui::Forms::get<ZPermits>()); }},
    {"fire", Module::FireInsDB, "fdb.mdb", "FPARCEL",
     "FSBL, FILEDATE, FAPPNAME1, FMAPNO, FLOCN1, FAPPTEL, FSTATUS",
     "(i % 90) || '-0-0-' || (i / 100) || '-' || (i % 100) || '-0-0-0', '2024-03-05', "
     "'OWNER NUMBER ' || i, 'A-' || i, i || ' ELM ROAD', '555-1234', ''",
     "Select * from FPARCEL order by [FSEQ]",
     "FSEQ, FSBL, FILEDATE, FAPPNAME1, FMAPNO, FLOCN1, FAPPTEL", "FSEQ",
     [] { return std::ref<RecordWindow>(ui::Forms::get<FInspections>()); }},
};

int run(int rows) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kalvo-bench-XXXXXX"));
    setAppPath(home.path());
    ResetGlobals();
    gDataPath = home.filePath(QStringLiteral("databases"));
    gFormsPath = home.filePath(QStringLiteral("forms"));
    QDir().mkpath(gDataPath);
    db::ensureTemplateDatabases(gDataPath);
    gUserName = QStringLiteral("clerk");
    gSBLVersion = 13;
    ui::TestHooks::activate([](const QString &) {});
    ui::TestHooks::reset(); // waits return at once: the deliberate waits are not the list's
    std::printf("record windows opened on %d rows\n", rows);
    for (const WindowCase &w : kWindows) {
        const QString file = gDataPath + '/' + QLatin1String(w.file);
        db::Connection(file).execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO %1 (%2) SELECT %3 FROM n")
                .arg(QLatin1String(w.table), QLatin1String(w.columns), QLatin1String(w.values)),
            {rows - 1});
        db::closeConnectionsTo(file);
        gConnStr[w.module] = jetConnStr(file);
    }
    // The program's data module, loaded once at its start and kept, as the running program has it.
    mdb::get();
    int failed = 0;
    for (const WindowCase &w : kWindows) {
        if (gOnly && std::strcmp(gOnly, w.name) != 0) continue;
        const QString file = gDataPath + '/' + QLatin1String(w.file);
        gModule = w.module;
        gDbFile = file;
        gRecSource[w.module] = QLatin1String(w.source);

        long aboveKb = 0, listed = 0;
        int screen = 0, tabScreen = 0;
        double ours = -1, tab = -1;
        for (int run = 0; run < 2; ++run) { // the first run warms
            bench::resetPeakMemory();
            const long startKb = bench::statusKb("VmRSS");
            RecordWindow *window = nullptr;
            ours = bench::timeMs([&] {
                window = &w.open();
                window->show();
                QCoreApplication::processEvents();
                (void)window->grab(); // the first screen painted, the list's rows read for it
            });
            aboveKb = std::max(aboveKb, bench::statusKb("VmHWM") - startKb);
            listed = window->datPrimaryRS->Recordset().RecordCount();
            screen = firstScreenRows(*window);
            // A list on a tab of its own shows when the clerk clicks that tab: to its painted
            // first screen.
            if (const std::pair<QTabWidget *, int> list = hiddenListTab(*window); list.first) {
                tab = bench::timeMs([&] {
                    clickTab(*list.first, list.second);
                    QCoreApplication::processEvents();
                    (void)window->grab();
                });
                aboveKb = std::max(aboveKb, bench::statusKb("VmHWM") - startKb);
                tabScreen = firstScreenRows(*window);
            }
            ui::Forms::unload(window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            db::closeConnectionsTo(file); // the next run opens the file afresh, as the shell does
        }
        // The list's columns of the rows a screen of it shows.
        const auto listRows = [&w](int shown) {
            return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT %4;\n")
                .arg(QLatin1String(w.listed), QLatin1String(w.table), QLatin1String(w.order))
                .arg(shown)
                .toUtf8();
        };
        // Ours beside the shell's second run of the script (its first warms it).
        const auto compare = [&file](const char *what, double ms, const QByteArray &script) {
            bench::shellOwnTimerMs(file, script);
            const double shell = bench::shellOwnTimerMs(file, script);
            if (shell == 0) // the shell's timer counts whole milliseconds
                std::printf("  %-40s %10.1f ms   sqlite3 under 1 ms\n", what, ms);
            else
                bench::report(what, ms, shell);
        };
        // The count, the record the window shows in its boxes, and the list's rows on screen.
        QByteArray firstScreen = QStringLiteral("SELECT count(*) FROM %1;\n"
                                                "SELECT * FROM %1 ORDER BY %2 LIMIT 1;\n")
                                     .arg(QLatin1String(w.table), QLatin1String(w.order))
                                     .toUtf8();
        if (screen > 0) firstScreen += listRows(screen);
        compare(w.name, ours, firstScreen);
        if (tab >= 0) compare("  then its list's tab clicked", tab, listRows(tabScreen));
        std::printf("  %-40s %10.1f MB above the start, %d rows on the first screen%s\n", "",
                    double(aboveKb) / 1024.0, screen > 0 ? screen : tabScreen,
                    screen > 0 || tab < 0 ? "" : " of the list's tab");
        if (listed != rows) {
            std::printf("  only %ld of %d rows opened\n", listed, rows);
            failed = 1;
        }
        if (ours > 200.0 && rows <= 1000000) {
            std::printf("  FAILED: slower than 0.2 s to the first screen\n");
            failed = 1;
        }
        if (tab > 200.0 && rows <= 1000000) {
            std::printf("  FAILED: slower than 0.2 s to the list's first screen\n");
            failed = 1;
        }
        if (aboveKb > 100 * 1024) {
            std::printf("  FAILED: more than 100 MB above the start\n");
            failed = 1;
        }
    }
    ui::Forms::unloadAll();
    return failed;
}

// The offscreen platform says so of every window raised; nothing of the benchmark's.
QtMessageHandler gPreviousHandler = nullptr;
void quietRaise(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.contains(QLatin1String("does not support raise()"))) return;
    if (gPreviousHandler) gPreviousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv) {
    gPreviousHandler = qInstallMessageHandler(quietRaise);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc > 2) gOnly = argv[2];
    return bench::runSizes(argc, argv, run);
}
