// The per-module choices of the record-window kit, each default and each alternative, on a small
// window built from the kit alone over a fee-like table whose valid rows hold "A".
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "documents/picview.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/examplesearch.h"
#include "records/formboxtext.h"
#include "records/recordlibrary.h"
#include "records/recordwindow.h"
#include "records/recordwrite.h"
#include "records/reportframe.h"
#include "support/tempfolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace records;
using ui::TestHooks;

namespace {

// Thrown by the end-program hook, so a test can catch the point where the program would have ended
// and go on.
struct ProgramEnded {};

// Today's permit behaviour on the fixture table.
const ModuleSpec kDefaults{Module::Fees, FormSlot::feesfrm, "LINES",
                           "LINENO",     "LSTATUS",         "Select * from LINES order by LINENO"};

// Every alternative at once: a valid row holds "A".
ModuleSpec alternatives() {
    // Starting from the defaults keeps module, table, columns and query the same, so a different
    // result comes from the choices set here.
    ModuleSpec spec = kDefaults;
    spec.unreadableRow = UnreadableRow::Empty;
    spec.dataErrors = DataErrors::ShowAndGoOn;
    spec.voidedValue = "V";
    spec.validValue = "A";
    spec.scanFailure = "Scanning aborted.";
    spec.emptyLibraryKey = true;
    spec.voidRowColour = voidedRowColour();
    return spec;
}

// The smallest window on the kit: it binds the data control to LINES, opens up what the tests need
// to call, and counts rereads. With open set to false the control is set up but never refreshed,
// which gives the tests a window without a current row.
class LineWindow : public RecordWindow {
public:
    explicit LineWindow(const ModuleSpec &spec, bool open = true) : RecordWindow(spec) {
        // Connection and record source must both be in place before Refresh, which opens the one
        // with the other.
        datPrimaryRS->setConnectionString(gConnStr[Module::Fees]);
        datPrimaryRS->setRecordSource(QString::fromLatin1(spec.wholeSource));
        // passOver runs the refresh so that a data error is treated as the spec's dataErrors
        // choice says.
        if (open) passOver([this] { datPrimaryRS->Refresh(); });
    }
    using RecordWindow::fillRecordList;
    using RecordWindow::findKey;
    int rereads = 0;

protected:
    // Counting takes the place of a real reread, so a test can see whether the kit asked for one.
    void rereadWhole() override { ++rereads; }
};

// Gives each test a new database file in its own temp folder with three rows: L-1 and L-3 with
// status A, L-2 with status V. The helpers statusOf and keysOf read that file through recordsets
// of their own, apart from any window under test.
class ModuleChoices : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    QString file;
    void SetUp() override {
        // The reset comes first, so the paths and the connection string assigned below are what
        // the test sees.
        ResetGlobals();
        PicView::resetViewerState();
        setAppPath(tmp.path());
        gDataPath = tmp.path();
        gFormsPath = tmp.path();
        file = tmp.file(QStringLiteral("db12.mdb"));
        db::createDatabase(file, QStringLiteral("CREATE TABLE LINES (LINENO VARCHAR(10) COLLATE "
                                                "NOCASE, NAME VARCHAR(30) COLLATE NOCASE, AMOUNT "
                                                "INTEGER, LSTATUS VARCHAR(1));"));
        db::Connection c(file);
        c.execute(QStringLiteral("INSERT INTO LINES VALUES ('L-1', 'ANNA', 100, 'A')"));
        // The brackets in this name, and the quote and bare 2 in the next one, are there for the
        // pattern and search tests.
        c.execute(QStringLiteral("INSERT INTO LINES VALUES ('L-2', 'BOX [2]', 250, 'V')"));
        c.execute(QStringLiteral("INSERT INTO LINES VALUES ('L-3', 'O''NEIL 2', 75, 'A')"));
        gConnStr[Module::Fees] = jetConnStr(file);
        setEndProgramHook([] { throw ProgramEnded{}; });
    }
    void TearDown() override {
        // The hook is global; left in place it would throw ProgramEnded into tests outside this
        // fixture.
        setEndProgramHook(nullptr);
        // Forms outlive the test body, so those a test or a report left loaded are dropped here.
        ui::Forms::unloadAll();
    }
    // Asks the database again with a new recordset, so it shows what was written and not what a
    // window holds.
    QString statusOf(const QString &key) {
        db::Recordset rs;
        rs.Open("Select LSTATUS from LINES where LINENO = " + db::quote(key),
                gConnStr[Module::Fees]);
        return rs.Fields(QStringLiteral("LSTATUS")).text();
    }
    // Keeps the order of the query and returns an empty list when no row matches, so a comparison
    // checks both rows and order.
    QStringList keysOf(const QString &sql) {
        db::Recordset rs;
        rs.Open(sql, gConnStr[Module::Fees]);
        QStringList keys;
        for (; !rs.isEOF(); rs.MoveNext())
            keys << rs.Fields(QStringLiteral("LINENO")).text();
        return keys;
    }
};

} // namespace

TEST_F(ModuleChoices, UnreadableRowReadsAsStarOrAsEmpty) {
    const struct {
        const char *name;
        UnreadableRow choice;
        const char *text;
        bool empty;
    } rows[] = {{"star (default)", UnreadableRow::Star, "*", false},
                {"empty", UnreadableRow::Empty, "", true}};
    for (const auto &row : rows) {
        ModuleSpec spec = kDefaults;
        spec.unreadableRow = row.choice;
        LineWindow opened(spec);
        // The window stands on a row, but LINES has no column NOPE, so the field is what cannot be
        // read.
        EXPECT_EQ(opened.getdata(QStringLiteral("NOPE")), row.text) << row.name;
        EXPECT_FALSE(opened.dbisempty()) << row.name;
        LineWindow closed(spec, false);
        // Here the column exists and the row is missing. Only the Empty choice then reports the
        // data as empty; with Star the same closed window does not.
        EXPECT_EQ(closed.getdata(QStringLiteral("NAME")), row.text) << row.name;
        EXPECT_EQ(closed.dbisempty(), row.empty) << row.name;
    }
}

TEST_F(ModuleChoices, OtherDataErrorsEndGoOnOrAreLeftToTheWindow) {
    const struct {
        const char *name;
        DataErrors choice;
        qsizetype boxes;
        bool ends;
    } rows[] = {{"show and end (default)", DataErrors::ShowAndEnd, 1, true},
                {"show and go on", DataErrors::ShowAndGoOn, 1, false},
                {"not handled", DataErrors::NotHandled, 0, false}};
    QFile damaged(tmp.file(QStringLiteral("damaged.mdb")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 4096 equal bytes are no database, so the refresh has to fail with a data error.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    for (const auto &row : rows) {
        TestHooks::reset();
        ModuleSpec spec = kDefaults;
        spec.dataErrors = row.choice;
        LineWindow w(spec, false);
        w.datPrimaryRS->setConnectionString(jetConnStr(damaged.fileName()));
        // An answer is queued only where a box is due; in the last case a box would be unexpected
        // and fail the test.
        if (row.boxes > 0) TestHooks::answerMsgBox(ui::vbOK);
        bool ended = false;
        try {
            // With ShowAndEnd the hook's exception passes out through passOver, which is how the
            // loop learns that the program would have ended.
            RecordWindow::passOver([&] { w.datPrimaryRS->Refresh(); });
        } catch (const ProgramEnded &) {
            ended = true;
        }
        EXPECT_EQ(ended, row.ends) << row.name;
        EXPECT_EQ(TestHooks::msgBoxPrompts().size(), row.boxes) << row.name;
        if (row.boxes > 0) {
            EXPECT_TRUE(TestHooks::msgBoxPrompts().value(0).startsWith("Error ")) << row.name;
        }
    }
    // Without the kit's handler a faulty search is the window's own business too.
    ModuleSpec spec = kDefaults;
    spec.dataErrors = DataErrors::NotHandled;
    LineWindow w(spec, false);
    // The statement stops after "where", so the database is good and only the SQL is faulty.
    w.datPrimaryRS->setRecordSource(QStringLiteral("Select * from LINES where"));
    // false tells the caller that the refresh failed; no box is queued and no reread may follow.
    EXPECT_FALSE(RecordWindow::passOver([&] { w.datPrimaryRS->Refresh(); }));
    EXPECT_EQ(w.rereads, 0);
}

TEST_F(ModuleChoices, VoidTestDecidesVoidedRowsVoidingAndReports) {
    // The two tests differ under the defaults: status A is not voided, since only V is, yet the
    // report passes over it because it is not blank. With A as the valid value both agree, and a
    // blank status is neither voided nor passed over in either spec.
    const struct {
        const char *name;
        ModuleSpec spec;
        const char *status;
        bool voided;     // isVoided and the list colour
        bool passedOver; // the report frame
    } rows[] = {{"default: V", kDefaults, "V", true, true},
                {"default: blank", kDefaults, "", false, false},
                {"default: any other status", kDefaults, "A", false, true},
                {"valid A: A", alternatives(), "A", false, false},
                {"valid A: V", alternatives(), "V", true, true},
                {"valid A: blank", alternatives(), "", false, false}};
    for (const auto &row : rows) {
        const VoidTest test = row.spec.voidTest();
        // The column is a C string, so its characters have to be compared and not the pointers.
        EXPECT_STREQ(test.column, "LSTATUS") << row.name;
        EXPECT_EQ(test.voidedStatus(QString::fromLatin1(row.status)), row.voided) << row.name;
        EXPECT_EQ(test.passedOver(QString::fromLatin1(row.status)), row.passedOver) << row.name;
    }

    // Voiding and restoring write the module's values; the window reads them back.
    LineWindow w(alternatives());
    // setVoided works on the recordset's current row, so the key must be found first.
    ASSERT_TRUE(w.findKey(QStringLiteral("L-1")));
    EXPECT_FALSE(w.isVoided());
    EXPECT_TRUE(setVoided(w.datPrimaryRS->Recordset(), w.moduleSpec(), true));
    EXPECT_EQ(statusOf(QStringLiteral("L-1")), "V");
    EXPECT_TRUE(w.isVoided());
    EXPECT_TRUE(setVoided(w.datPrimaryRS->Recordset(), w.moduleSpec(), false));
    // Restoring writes the valid value of the spec, here A.
    EXPECT_EQ(statusOf(QStringLiteral("L-1")), "A");
    LineWindow plain(kDefaults);
    ASSERT_TRUE(plain.findKey(QStringLiteral("L-3")));
    EXPECT_TRUE(setVoided(plain.datPrimaryRS->Recordset(), plain.moduleSpec(), false));
    // The defaults restore to a blank, so the A that L-3 started with is gone.
    EXPECT_EQ(statusOf(QStringLiteral("L-3")), "");
}

TEST_F(ModuleChoices, ReportFramePassesOverTheRowsTheModuleCallsVoided) {
    // All three rows have a status that is not blank, so the defaults write none; with A as the
    // valid value only L-2 is left out.
    const struct {
        const char *name;
        ModuleSpec spec;
        QStringList written;
    } rows[] = {{"default: every status that is not blank", kDefaults, {}},
                {"valid A", alternatives(), {"L-1", "L-3"}}};
    for (const auto &row : rows) {
        db::DataControl control;
        ReportFrame f;
        f.control = &control;
        f.connection = gConnStr[Module::Fees];
        f.source = QString::fromLatin1(row.spec.wholeSource);
        f.voidTest = row.spec.voidTest();
        QStringList written;
        // The frame calls this for a row it does not pass over, so the collected keys are exactly
        // the rows that would be printed.
        f.writeRow = [&](db::Recordset &rs, ReportText &) {
            written << rs.Fields(QStringLiteral("LINENO")).text();
        };
        RunReport(f);
        EXPECT_EQ(written, row.written) << row.name;
        // Drops the report's forms, so the next round starts without the pages of this one.
        ui::Forms::unloadAll();
    }
}

TEST_F(ModuleChoices, ListComputesCellsAndColoursVoidedRows) {
    const struct {
        const char *name;
        ModuleSpec spec;
        bool coloured;
    } rows[] = {{"plain (default)", kDefaults, false}, {"void colour", alternatives(), true}};
    for (const auto &row : rows) {
        LineWindow w(row.spec);
        QTreeWidget list;
        list.setColumnCount(3);
        // The key fills column 0, and the listed cells follow: a plain name shows that field, a
        // ListCell computes its text from the row, as 250 becomes "$250.00".
        w.fillRecordList(&list, 3, {"NAME", ListCell([](db::Recordset &rs) {
                                        return "$" + rs.Fields(QStringLiteral("AMOUNT")).text() +
                                               ".00";
                                    })});
        ASSERT_EQ(list.topLevelItemCount(), 3) << row.name;
        EXPECT_EQ(list.topLevelItem(1)->text(0), "L-2");
        EXPECT_EQ(list.topLevelItem(1)->text(1), "BOX [2]");
        EXPECT_EQ(list.topLevelItem(1)->text(2), "$250.00");
        // The last column is looked at to show that the colour covers computed cells too.
        const QColor voidedColour = list.topLevelItem(1)->foreground(2).color();
        // Comparing the match with the flag checks both ways: the colour must be there with the
        // choice and absent without it.
        EXPECT_EQ(voidedColour == QColor(255, 128, 0), row.coloured) << row.name;
        // L-1 has status A and is not voided in either spec, so it must not take the colour.
        EXPECT_NE(list.topLevelItem(0)->foreground(0).color(), QColor(255, 128, 0)) << row.name;
    }
}

TEST_F(ModuleChoices, LibraryScanTextAndEmptyKey) {
    const struct {
        const char *name;
        ModuleSpec spec;
        const char *scanText;
        bool emptyKeyKeepsFiles;
    } rows[] = {{"defaults", kDefaults, "Scanning failed.", false},
                {"alternatives", alternatives(), "Scanning aborted.", true}};
    for (const auto &row : rows) {
        TestHooks::reset();
        // Each round starts with an empty folder, so the file list further down shows only what
        // this round added.
        QDir(gDataPath + "/pics").removeRecursively();
        QDir().mkpath(gDataPath + "/pics");
        RecordLibrary library(row.spec, nullptr);
        gLibAdded = true;
        TestHooks::answerMsgBox(ui::vbOK);
        library.loadp_Click(QStringLiteral("L-1"));
        // The first line of the box is the module's own text; the reason follows after a line
        // break.
        EXPECT_EQ(TestHooks::msgBoxPrompts(),
                  QStringList{QString::fromLatin1(row.scanText) + "\nNo scanner was found."})
            << row.name;

        TestHooks::reset();
        gLibAdded = false;
        gLibPics = true;
        gLibDocs = false;
        TestHooks::answerMsgBox(ui::vbOK);
        // The key is empty on purpose. The defaults refuse it, return false and leave no file,
        // while the alternatives store the picture under a new name that keeps its suffix.
        const bool added = library.addToLibrary(QString(), tmp.write("site.jpg", "jpg"));
        EXPECT_EQ(added, row.emptyKeyKeepsFiles) << row.name;
        EXPECT_EQ(QDir(gDataPath + "/pics").entryList(QDir::Files),
                  row.emptyKeyKeepsFiles ? QStringList{"03~1.jpg"} : QStringList{})
            << row.name;
    }
}

// The expected texts are compared character by character, so the missing blank in "AND[" belongs
// to the bracketed form as much as its % wildcards do. The count is 4 although five conditions
// appear, because the section adds SEC and SUD together as one criterion.
TEST_F(ModuleChoices, SearchByExampleInBothForms) {
    const struct {
        const char *name;
        ExampleSearch::Form form;
        const char *query;
        int criteria;
    } rows[] = {
        {"landed", ExampleSearch::Form::Landed,
         "Select * from LINES where NAME LIKE '*O''NEIL*' AND LSTATUS = 'A' AND AMOUNT = 75 AND "
         "SEC LIKE '*12*' AND SUD = '5' order by LINENO",
         4},
        {"bracketed", ExampleSearch::Form::Bracketed,
         "Select * from LINES where [NAME] like '%O''NEIL%' AND[LSTATUS] = 'A' AND[AMOUNT] = 75 "
         "AND[SEC] like '%12%' AND[SUD] = '5' order by [LINENO]",
         4},
    };
    for (const auto &row : rows) {
        ExampleSearch search(row.form);
        search.contains(QStringLiteral("NAME"), QStringLiteral("O'NEIL"));
        search.equals(QStringLiteral("LSTATUS"), QStringLiteral("A"));
        search.number(QStringLiteral("AMOUNT"), QStringLiteral("75"));
        // The section is split at the dot: 12 is searched for inside SEC, and 5 must equal SUD.
        search.section(QStringLiteral("12.5"));
        // A null date adds neither a condition nor a criterion.
        search.onDate(QStringLiteral("DAY"), QDate());
        EXPECT_EQ(search.query(QStringLiteral("LINES"), QStringLiteral("LINENO")), row.query)
            << row.name;
        EXPECT_EQ(search.criteria(), row.criteria) << row.name;

        // Without the section both forms run on the table.
        ExampleSearch runnable(row.form);
        runnable.contains(QStringLiteral("NAME"), QStringLiteral("O'NEIL"));
        runnable.equals(QStringLiteral("LSTATUS"), QStringLiteral("A"));
        // This text is not a plain number. Put into the SQL as it stands, its OR would make the
        // condition true for all three rows; the expected result is none.
        runnable.number(QStringLiteral("AMOUNT"), QStringLiteral("75 OR 1=1"));
        EXPECT_EQ(keysOf(runnable.query(QStringLiteral("LINES"), QStringLiteral("LINENO"))),
                  QStringList{})
            << row.name;
        ExampleSearch found(row.form);
        // The name part matches "O'NEIL 2" and the amount is 75, which only L-3 has; the doubled
        // quote and the wildcards of both forms have to work in the database.
        found.contains(QStringLiteral("NAME"), QStringLiteral("O'NEIL"));
        found.number(QStringLiteral("AMOUNT"), QStringLiteral("75"));
        EXPECT_EQ(keysOf(found.query(QStringLiteral("LINES"), QStringLiteral("LINENO"))),
                  QStringList{"L-3"})
            << row.name;
    }
    // The dates are no criteria of their own; an empty search makes no query.
    ExampleSearch dates(ExampleSearch::Form::Bracketed);
    dates.onDate(QStringLiteral("DAY"), QDate(2026, 3, 5));
    EXPECT_EQ(dates.criteria(), 0);
    // A date leaves criteria() at 0 but makes empty() false, so neither can stand in for the
    // other.
    EXPECT_FALSE(dates.empty());
    EXPECT_TRUE(ExampleSearch().query(QStringLiteral("LINES"), QStringLiteral("LINENO")).isEmpty());
}

TEST_F(ModuleChoices, ContainsPatternMatchesWildcardsAndBracketsAsThemselves) {
    // Each of [ * ? # is put in brackets of its own so that it matches itself, a closing bracket
    // needs none, and the quote is doubled for SQL. The outer stars are the real wildcards that
    // make it a search for a part of the text.
    EXPECT_EQ(containsPattern(QStringLiteral("[2]*?#'")), "'*[[]2][*][?][#]''*'");
    // Left as it is, [2] would mean any one character from the set, a plain 2, and L-3 would be
    // found as well.
    EXPECT_EQ(keysOf("Select LINENO from LINES where NAME like " +
                     containsPattern(QStringLiteral("[2]")) + " order by LINENO"),
              QStringList{"L-2"});
    // A bare 2 stands in both "BOX [2]" and "O'NEIL 2", so two rows are right here.
    EXPECT_EQ(keysOf("Select LINENO from LINES where NAME like " +
                     containsPattern(QStringLiteral("2")) + " order by LINENO"),
              (QStringList{"L-2", "L-3"}));
}

TEST(FormBoxes, CombosAreReadAndWrittenByName) {
    QWidget form;
    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("Combo10"));
    // The combo has no items, and a combo that is not editable would only accept a text from its
    // list.
    combo->setEditable(true);
    SetFormBoxText(form, QStringLiteral("Combo10"), QStringLiteral("Owner"));
    EXPECT_EQ(combo->currentText(), "Owner");
    EXPECT_EQ(FormBoxText(form, QStringLiteral("Combo10")), "Owner");
    // A name without a box is not an error: writing does nothing and reading gives an empty text.
    SetFormBoxText(form, QStringLiteral("nothing"), QStringLiteral("x"));
    EXPECT_EQ(FormBoxText(form, QStringLiteral("nothing")), "");
}
