// The record-window kit on a small window of its own over a one-table database.
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/recinfo.h"
#include "platform/db/connection.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "records/counterfile.h"
#include "records/recordwindow.h"
#include "records/statetable.h"
#include "records/textbox.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace records;

namespace {

// Exercises a record window, its state table, its text box and its number helpers, the window
// parts over a real three-row database in a temporary folder. The fixture resets the globals,
// writes the database and stores its connection string; a test then builds a CaseWindow, whose
// constructor reads that string and loads the rows, so the window cannot be built before SetUp has
// run. The tests check return values together with the globals the window writes, such as
// gCriteria, gRecSource and gFormOpen. The state table, text box and number tests need no database
// and do without the fixture.
const ModuleSpec kCases{Module::Zoning, FormSlot::ZPermits, "CASES",
                        "CASENO",       "CSTATUS",          "Select * from CASES order by CASENO"};

class CaseWindow : public RecordWindow {
public:
    // The connection and the source must be in place before Refresh, which runs the query. Refresh
    // goes through passOver, so a database fault is reported as a false result instead of leaving
    // the constructor.
    CaseWindow() : RecordWindow(kCases) {
        datPrimaryRS->setConnectionString(gConnStr[Module::Zoning]);
        datPrimaryRS->setRecordSource(QString::fromLatin1(kCases.wholeSource));
        passOver([this] { datPrimaryRS->Refresh(); });
    }
    int rereads = 0;
    using RecordWindow::currentPosition;
    using RecordWindow::fillRecordList;
    using RecordWindow::findKey;
    using RecordWindow::keyExists;
    using RecordWindow::Move;
    using RecordWindow::moveRecord;
    using RecordWindow::positionLine;
    using RecordWindow::showRecordInfo;

protected:
    // Counts the call and leaves the recordset alone, so a test can tell that the window asked for
    // a full reread.
    void rereadWhole() override { ++rereads; }
};

class RecordKit : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.path());
        gDataPath = tmp.path();
        const QString file = tmp.file(QStringLiteral("db8.mdb"));
        db::createDatabase(file, QStringLiteral("CREATE TABLE CASES (CASENO VARCHAR(20) COLLATE "
                                                "NOCASE, NAME VARCHAR(30), CSTATUS VARCHAR(1), "
                                                "BYUSER VARCHAR(18), TSTAMP DATETIME);"));
        db::Connection c(file);
        // Ordered by CASENO the rows stand at positions 1 (A-1), 2 (B-2) and 3 (O'NEIL). Their
        // status differs on purpose: Null, V and an empty text. B-2 has a Null name and the third
        // key holds a quote; the tests below lean on these values.
        c.execute(QStringLiteral("INSERT INTO CASES VALUES ('A-1', 'ANNA', NULL, 'CLERK', "
                                 "'2026-03-05 14:30:00')"));
        c.execute(QStringLiteral("INSERT INTO CASES VALUES ('B-2', NULL, 'V', NULL, NULL)"));
        c.execute(QStringLiteral("INSERT INTO CASES VALUES ('O''NEIL', 'X', '', NULL, NULL)"));
        gConnStr[Module::Zoning] = jetConnStr(file);
    }
    // Runs before the fixture's members are destroyed, so forms are gone while the database folder
    // still exists.
    void TearDown() override { ui::Forms::unloadAll(); }
};

} // namespace

TEST_F(RecordKit, ReadsTheCurrentRowAndAnswersStarWhenItCannot) {
    CaseWindow w;
    EXPECT_EQ(w.getdata(QStringLiteral("NAME")), "ANNA");
    EXPECT_EQ(w.getdata(QStringLiteral("NOPE")), "*");
    EXPECT_FALSE(w.isVoided());
    w.moveRecord(CaseWindow::Move::Next);
    // B-2 has a Null NAME, which reads as an empty text; the star is kept for a column that does
    // not exist.
    EXPECT_EQ(w.getdata(QStringLiteral("NAME")), "");
    EXPECT_TRUE(w.isVoided());
    EXPECT_FALSE(w.dbisempty());
}

TEST_F(RecordKit, MovesStopAtBothEnds) {
    CaseWindow w;
    // A new window stands on row 1, so Previous has nowhere to go and the position stays 1.
    w.moveRecord(CaseWindow::Move::Previous);
    EXPECT_EQ(w.currentPosition(), 1);
    w.moveRecord(CaseWindow::Move::Last);
    w.moveRecord(CaseWindow::Move::Next);
    EXPECT_EQ(w.currentPosition(), 3);
    EXPECT_EQ(CaseWindow::positionLine(3, 3), "Record 3 of 3");
}

TEST_F(RecordKit, KeysWithQuotesAreFoundAndLookedUpSafely) {
    CaseWindow w;
    EXPECT_TRUE(w.findKey(QStringLiteral("O'NEIL")));
    // The quote inside the key is doubled, which keeps the literal closed at its real end.
    EXPECT_EQ(gCriteria, "CASENO = 'O''NEIL'");
    EXPECT_EQ(w.getdata(QStringLiteral("NAME")), "X");
    EXPECT_FALSE(w.findKey(QStringLiteral("Z-9")));
    // The key column is declared NOCASE, so small b-2 matches B-2.
    EXPECT_TRUE(w.keyExists(QStringLiteral("b-2")));
    // Pasted in unescaped, this text would make the condition true for the whole table; taken as
    // one key it matches no row.
    EXPECT_FALSE(w.keyExists(QStringLiteral("x' OR '1'='1")));
}

TEST_F(RecordKit, ListShowsTheKeyAndDashesForNullAndEndsOnTheFirstRow) {
    CaseWindow w;
    QTreeWidget list;
    QList<double> widths;
    // Starting from the last row makes the closing check meaningful: position 1 can then only come
    // from the fill itself.
    w.moveRecord(CaseWindow::Move::Last);
    w.fillRecordList(&list, 3, {QStringLiteral("NAME")}, [&](double x) { widths << x; });
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(1)->text(0), "B-2");
    EXPECT_EQ(list.topLevelItem(1)->text(1), "--");
    EXPECT_EQ(widths.last(), 4360);
    EXPECT_EQ(w.currentPosition(), 1);
}

TEST_F(RecordKit, RecordInformationShowsWhoAndWhen) {
    CaseWindow w;
    // The handler has to be registered before showRecordInfo, which does not return until the
    // modal box is closed. The cast relies on that box being a recinfo.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &box = static_cast<recinfo &>(d);
        EXPECT_EQ(box.Text1->text(), "CLERK");
        EXPECT_EQ(box.Text2->toPlainText(), "Thursday, March 05, 2026\nRecorded time: 02:30 PM");
        box.close();
    });
    w.showRecordInfo();
}

TEST_F(RecordKit, FaultySearchRereadsTheWholeTable) {
    CaseWindow w;
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<QDialog &>(d).reject(); });
    // A where with no condition is a syntax error, so the Refresh below is bound to fail.
    gRecSource[Module::Zoning] = QStringLiteral("Select * from CASES where");
    w.datPrimaryRS->setRecordSource(gRecSource[Module::Zoning]);
    EXPECT_FALSE(RecordWindow::passOver([&] { w.datPrimaryRS->Refresh(); }));
    // The failed pass has two effects: one call of rereadWhole, and the module's source set back
    // to the statement from kCases.
    EXPECT_EQ(w.rereads, 1);
    EXPECT_EQ(gRecSource[Module::Zoning], "Select * from CASES order by CASENO");
}

TEST_F(RecordKit, OpenSlotIsMarkedOnActivationAndClearedOnUnload) {
    // Created on the heap because the test deletes the window itself and then looks at the flag
    // its destruction clears.
    auto *w = new CaseWindow;
    ui::Forms::show(*w);
    QApplication::setActiveWindow(w);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the flag and gModule can be checked
    // straight away.
    QApplication::sendEvent(w, &activate);
    EXPECT_TRUE(gFormOpen[FormSlot::ZPermits]);
    EXPECT_EQ(gModule, Module::Zoning);
    delete w;
    EXPECT_FALSE(gFormOpen[FormSlot::ZPermits]);
}

TEST(StateTable, CellsSwitchButtonsMenusAndCaptions) {
    QWidget window;
    auto *bar = new QMenuBar(&window);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File"));
    QAction *item = file->addAction(QStringLiteral("New"));
    item->setObjectName(QStringLiteral("newr"));
    auto *go = new RuvoXPButton(QStringLiteral("&Go"), &window);
    go->setObjectName(QStringLiteral("go"));

    // A row names an object and holds one cell for each state, here two. An object may have
    // several rows: go gets its enabling, its caption and its default mark from three of them.
    const StateRow<2> rows[] = {{"File", {on, off}},
                                {"newr", {onUnlessUser, keep}},
                                {"go", {onWhenListed, off}},
                                {"go", {caption("Find"), keep}},
                                {"go", {isDefault, notDefault}},
                                {"gone", {on, on}}};
    // Applies state 0 and returns the names that were not found in the window; an unknown name
    // does not stop the other rows.
    const QStringList missing =
        applyState(window, std::span<const StateRow<2>>(rows), 0, StateContext{true, 2});
    EXPECT_EQ(missing, QStringList{"gone"});
    EXPECT_TRUE(file->menuAction()->isEnabled());
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(go->isEnabled()); // listed, but the user is read-only
    EXPECT_EQ(go->Caption(), "Find");
    EXPECT_TRUE(go->Default());

    // State 1 with a user who may write. The newr cell is keep, so the item stays disabled
    // although onUnlessUser would now enable it.
    applyState(window, std::span<const StateRow<2>>(rows), 1, StateContext{false, 0});
    EXPECT_FALSE(file->menuAction()->isEnabled());
    EXPECT_FALSE(item->isEnabled()); // kept
    EXPECT_EQ(go->Caption(), "Find");
    EXPECT_FALSE(go->Default());
}

TEST(StateTable, LookupCellsFollowAHandedOverKeyAndRights) {
    QWidget window;
    auto *add = new RuvoXPButton(QStringLiteral("&New"), &window);
    add->setObjectName(QStringLiteral("INew"));
    auto *reread = new RuvoXPButton(QStringLiteral("Reset"), &window);
    reread->setObjectName(QStringLiteral("iReset"));
    const StateRow<1> rows[] = {{"INew", {onWhenLookup}}, {"iReset", {showWhenLookup}}};
    // Enabling needs a lookup and a user with rights, showing needs just the lookup. With user and
    // lookup both true, the New button is disabled while Reset is still shown.
    const struct {
        bool user, lookup, enabled, shown;
    } cases[] = {
        {false, true, true, true}, {true, true, false, true}, {false, false, false, false}};
    for (const auto &c : cases) {
        applyState(window, std::span<const StateRow<1>>(rows), 0,
                   StateContext{c.user, 0, c.lookup});
        EXPECT_EQ(add->isEnabled(), c.enabled) << c.user << c.lookup;
        // The window is never shown, so isVisible would be false in all three cases; isHidden
        // reflects the explicit hiding alone.
        EXPECT_EQ(!reread->isHidden(), c.shown) << c.user << c.lookup;
    }
}

TEST(TextBoxLimit, BindsOnlyWhatIsTyped) {
    TextBox box(nullptr);
    box.setMaxLength(4);
    // Six characters set by code survive a limit of four, so a stored value longer than the limit
    // is not cut.
    box.setText(QStringLiteral("123456"));
    EXPECT_EQ(box.text(), "123456");
    box.setText(QString());
    // The box was emptied first; of six typed letters the first four are taken and e and f are
    // dropped.
    QTest::keyClicks(&box, QStringLiteral("abcdef"));
    EXPECT_EQ(box.text(), "abcd");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "abcd");
}

TEST(RecordNumbers, YearAndSerial) {
    // The last two digits of the year, a hyphen, then the serial as given.
    EXPECT_EQ(YearSerialNo(QStringLiteral("2026"), QStringLiteral("345")), "26-345");
    EXPECT_EQ(counterText(1000), "1000");
}
