/*
 * Builds one temporary town office per test and gives reports a window to work on. SetUp clears
 * the globals, points the paths at a temporary folder, fills the databases from SQL scripts and
 * only then opens the window, because the window reads its connection and record source from the
 * global slots. The reports reach the window through the PermitReportHost overrides and write
 * their text to the shared Editor form, where the static helpers read it back. The permits slot in
 * gRecSource is state shared by tests, window and reports, so expectViewKept checks it together
 * with the window's own source.
 */
#pragma once
// A fixture year of permits (2012) with their insurance, certificates and parcels, the report
// header templates, and a stand-in for the permit window that keeps its view the way the window
// does (record source, current row, count).
#include "core/apppath.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "documents/editor.h"
#include "documents/templatemerge.h"
#include "permits/permitreports.h"
#include "platform/db/connection.h"
#include "platform/db/datacontrol.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace reporttest {

inline const QString kWholeTable = QStringLiteral("Select * from BLDGPERM order by PERMIT");

// Cuts the script at every semicolon, so a fixture must not hold one inside a quoted value. A file
// that fails to open is reported, but the function goes on, with no statements to run.
inline void runFixture(const QString &database, const QString &name) {
    QFile f(kalvotest::fixture(KALVO_FIXTURES, name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    db::Connection c(database);
    for (const QString &statement : QString::fromUtf8(f.readAll()).split(u';'))
        if (!statement.trimmed().isEmpty()) c.execute(statement);
}

class Window : public PermitReportHost {
public:
    db::DataControl datPrimaryRS{QStringLiteral("datPrimaryRS")};
    db::DataControl ins{QStringLiteral("ins")};
    double recCount = 0, markCount = 0;
    QString markSource;
    QVariant savedBookmark;
    // Starts at -1 so that a test can tell a reported count of 0 from no report at all.
    double insCount = -1;
    QString permitSBL;
    int resets = 0;
    double countShown = -1; // the count the List button sees, when set

    void open() {
        datPrimaryRS.setConnectionString(gConnStr[Module::Permits]);
        datPrimaryRS.setRecordSource(gRecSource[Module::Permits]);
        datPrimaryRS.Refresh();
        recCount = double(datPrimaryRS.Recordset().RecordCount());
    }
    // Starts from the first row so that the result doesn't depend on where the window stood. The
    // permit goes into the criterion unescaped, so it must not contain an apostrophe.
    void showPermit(const QString &permit) {
        datPrimaryRS.Recordset().MoveFirst();
        datPrimaryRS.Recordset().Find("PERMIT = '" + permit + "'");
    }
    QString current() { return datPrimaryRS.Recordset().Fields(QStringLiteral("PERMIT")).text(); }

    db::DataControl &permitControl() override { return datPrimaryRS; }
    db::DataControl &insuranceControl() override { return ins; }
    // A countShown of 0 or more replaces the real count, so a test can show an empty list (0)
    // while the table still has rows.
    double permitCount() override { return countShown >= 0 ? countShown : recCount; }
    void savePosition() override {
        savedBookmark = datPrimaryRS.Recordset().Bookmark();
        markSource = datPrimaryRS.RecordSource();
        markCount = recCount;
    }
    // The bookmark is set last, after the saved source has been reloaded, since it marks a row of
    // that source. Needs an earlier savePosition.
    void restorePosition() override {
        datPrimaryRS.setRecordSource(markSource);
        datPrimaryRS.Refresh();
        datPrimaryRS.Recordset().setBookmark(savedBookmark);
        recCount = markCount;
    }
    void openReportRows() override { open(); }
    // The slot is written before open, which reads its record source from there.
    void resetWholeTable() override {
        gRecSource[Module::Permits] = kWholeTable;
        open();
        ++resets;
    }
    QString permitOnScreen() override { return current().trimmed(); }
    // The insurance merge puts the title in place of "%sh" as the permit merge does.
    void plugInsVars(rtf::RichTextBox &box) override {
        MergeCode(QStringLiteral("%sh"), gPassText, mergeAsIs, box);
    }
    void setInsuranceCount(double count) override { insCount = count; }
    void setPermitSBL(const QString &key) override { permitSBL = key; }
};

class ReportYear : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        setAppPath(dir.path());
        gDataPath = dir.file(QStringLiteral("databases"));
        gDataPathIni = gDataPath;
        // Has to follow the setting of gDataPath and precede the scripts, which run against the
        // databases in that folder.
        db::ensureTemplateDatabases(gDataPath);
        runFixture(gDataPath + "/db1.mdb", QStringLiteral("reportyear.sql"));
        runFixture(gDataPath + "/db7.mdb", QStringLiteral("insurance.sql"));
        runFixture(gDataPath + "/db4.mdb", QStringLiteral("certificates.sql"));
        runFixture(gDataPath + "/sbl.mdb", QStringLiteral("parcels.sql"));
        gConnStr[Module::Permits] = jetConnStr(gDataPath + "/db1.mdb");
        gConnStr[Module::Insurance] = jetConnStr(gDataPath + "/db7.mdb");
        gRecSource[Module::Permits] = kWholeTable;
        gFormsPath = dir.file(QStringLiteral("forms"));
        for (const char *header : {"permhead.rtf", "exphead.rtf", "expinshead.rtf", "permhead2.rtf",
                                   "withcohead.rtf", "nocohead.rtf", "sblhead.rtf"})
            dir.write(QStringLiteral("forms/") + QLatin1String(header),
                      QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 TOWN BUILDING "
                                     "DEPARTMENT\\par %sh}")
                          .toUtf8());
        // A fixed day keeps results that depend on today the same whenever the tests run.
        gToday = QDate(2012, 3, 1);
        print::Printer::instance().usePdf(dir.file(QStringLiteral("out")));
        window.open();
        window.showPermit(QStringLiteral("12-004"));
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        print::Printer::instance().reset();
        ResetGlobals();
    }

    // The canvas body, line by line (the last empty line dropped).
    static QStringList body() {
        // Text ending in a line break splits into one extra empty string: "A\nB\n" gives "A", "B",
        // "". Only that last one is dropped, so blank lines inside the report still count.
        QStringList lines = ui::Forms::get<Editor>().RichTextBox1->Text().split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    static bool previewShown() {
        // Uses loaded, which may give null, rather than get, so a preview that was never opened
        // answers false.
        Editor *e = ui::Forms::loaded<Editor>();
        return e && e->isVisible();
    }
    // The window is where it was before the report, the permits slot too.
    void expectViewKept() {
        EXPECT_EQ(window.datPrimaryRS.RecordSource(), kWholeTable);
        EXPECT_EQ(gRecSource[Module::Permits], kWholeTable);
        EXPECT_EQ(window.current(), "12-004");
        EXPECT_EQ(window.recCount, 7);
    }

    // Declared before window, so it is destroyed after it: the window lets go of its recordsets
    // while the folder still exists.
    kalvotest::TempFolder dir;
    Window window;
};

} // namespace reporttest
