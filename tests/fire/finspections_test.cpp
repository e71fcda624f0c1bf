// The fire window over a fresh database folder: opening, entering, saving, finding, voiding and
// deleting parcels, with the parcel repository and the change log in step.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "corewindows/delconfirm.h"
#include "data/mdb.h"
#include "onscreen.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/recordwrite.h"
#include "records/textbox.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives the fire window through its public widgets and click handlers, then reads the database
// files back to check what was really stored. The fixture points the program's globals at a fresh
// folder; rows, list files and rights that the window should see as it loads are set before
// open(). Answers for message boxes and modal forms are queued before the click that raises them.
// Checks pair the stored columns with the window's state, its record label and its enabled
// buttons. The last test builds its folder as a new installation does and so stands outside the
// fixture.
class FireWindow : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    // The folder comes first because gDbFile and the connection string are both built from
    // gDataPath. The parcel table starts empty, so a test inserts the rows it needs.
    void SetUp() override {
        kalvotest::freshProgramFolder(tmp);
        gUserName = QStringLiteral("clerk");
        gModule = Module::FireInsDB;
        gDbFile = gDataPath + "/fdb.mdb";
        gConnStr[Module::FireInsDB] = jetConnStr(gDbFile);
        gSBLVersion = 13;
    }
    // Windows are held by ui::Forms, not by the test, so they are unloaded here; otherwise the
    // next open() could return a window still showing this test's parcels.
    void TearDown() override { ui::Forms::unloadAll(); }

    // Opens its own connection for each call, so a check sees what is in the file, not what the
    // window holds in memory.
    QVariant scalar(const char *file, const QString &sql, const QVariantList &values = {}) {
        return db::Connection(gDataPath + '/' + QLatin1String(file)).scalar(sql, values);
    }
    int parcels() { return scalar("fdb.mdb", "SELECT count(*) FROM FPARCEL").toInt(); }
    // Writes the row directly, past the window's checks. Section 12 gives the key
    // 12-0-0-1-7-0-0-0, and the owner also serves as applicant. No structure type is set, so a
    // test that edits such a parcel must pick one before it can save.
    void addParcel(const QString &owner, const QString &sec) {
        db::Connection(gDataPath + "/fdb.mdb")
            .execute("INSERT INTO FPARCEL (FSBL, SEC, BLK, LOT, FOWNRNAME1, FAPPNAME1, FLOCN1) "
                     "VALUES (?, ?, '1', '7', ?, ?, '1 MAIN')",
                     {QString(sec + "-0-0-1-7-0-0-0"), sec, owner, owner});
    }
    FInspections &open() { return ui::Forms::get<FInspections>(); }
    // Two values test the conversion: the Section 12.4 must be split into two columns, and the
    // blanks around A-17 must be trimmed. The applicant stays empty, so Add has to supply it.
    static void fill(FInspections &w) {
        w.Text1[0]->setText("5 OAK RD");
        w.Text1[2]->setText("12.4");
        w.Text1[3]->setText("1");
        w.Text1[4]->setText("7");
        w.Text1[12]->setText("DOE JOHN");
        w.Text1[13]->setText("PO BOX 9");
        w.Text1[14]->setText("555-1234");
        w.Combo6->setCurrentText("Retail");
        w.Text6->setText(" A-17 ");
        w.Text7->setText("F-203");
        w.Check[8]->setChecked(true);
    }
};

TEST_F(FireWindow, OpensOnAnEmptyTable) {
    FInspections &w = open();
    EXPECT_EQ(w.windowTitle(), "  Fire Inspections");
    EXPECT_EQ(w.state(), FInspections::BrowseEmpty);
    EXPECT_EQ(w.Label40->text(), "empty database");
    EXPECT_FALSE(w.IEdit->isEnabled());
    EXPECT_FALSE(w.newr->isEnabled());
    EXPECT_FALSE(w.options->menuAction()->isEnabled());
    EXPECT_TRUE(w.find->isEnabled());
    EXPECT_FALSE(w.iInsPrint->isEnabled());
}

TEST_F(FireWindow, StructureAndInspectionTypesComeFromTheDatabaseFolder) {
    QFile list(gDataPath + "/filist.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Four lines, two of them blank: one empty, one of spaces alone. Both are dropped, which
    // leaves two entries and puts C2 Complaint at index 1.
    list.write("B1 Annual\n\n   \nC2 Complaint\n");
    list.close();
    QFile types(gDataPath + "/fistruct.txt");
    ASSERT_TRUE(types.open(QIODevice::WriteOnly));
    types.write("Retail\nOffice\n");
    // Closing writes out the buffered text, which has to be on disk before the window reads the
    // list as it loads.
    types.close();
    FInspections &w = open();
    ASSERT_EQ(w.Combo1->count(), 2);
    EXPECT_EQ(w.Combo1->itemText(1), "C2 Complaint");
    EXPECT_NE(w.Combo6->findText("Office"), -1);
    EXPECT_EQ(w.Combo6->currentText(), "<select>");
}

TEST_F(FireWindow, BrowseStateByRights) {
    addParcel("DOE", "12");
    for (bool userOnly : {false, true}) {
        SCOPED_TRACE(userOnly);
        gIsUserOnly = userOnly;
        FInspections &w = open();
        EXPECT_EQ(w.state(), FInspections::BrowseRows);
        EXPECT_EQ(w.INew->isEnabled(), !userOnly);
        EXPECT_EQ(w.IEdit->isEnabled(), !userOnly);
        EXPECT_EQ(w.delr->isEnabled(), !userOnly);
        EXPECT_TRUE(w.ILocate->isEnabled());
        EXPECT_FALSE(w.IAdd->isEnabled());
        // The rights are applied as the window loads, so it is unloaded here for the second pass
        // to load a new one under the other value of gIsUserOnly.
        ui::Forms::unloadAll();
    }
}

// Follows one Add from typed text to columns and back. The Section 12.4 is split at the dot into
// SEC 12 and SUD 4, and the key begins with the same two parts; showing the stored parcel joins
// them to 12.4 again.
TEST_F(FireWindow, AParcelIsEnteredWithItsRepositoryRowAndLogged) {
    FInspections &w = open();
    w.INew_Click();
    EXPECT_EQ(w.state(), FInspections::NewState);
    fill(w);
    w.IAdd_Click();
    ASSERT_EQ(parcels(), 1);
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FSEQ FROM FPARCEL").toInt(), 1);
    // The applicant left empty takes the owner's block.
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FAPPNAME1 FROM FPARCEL").toString(), "DOE JOHN");
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FAPPTEL FROM FPARCEL").toString(), "555-1234");
    EXPECT_EQ(scalar("fdb.mdb", "SELECT SEC || '/' || SUD FROM FPARCEL").toString(), "12/4");
    // Two boxes share one column: A-17 is trimmed and joined to F-203 with a comma, and showing
    // the parcel takes the first part out again.
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FEXTRA FROM FPARCEL").toString(), "A-17,F-203");
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FNEW FROM FPARCEL").toString(), "O");
    const QString key = scalar("fdb.mdb", "SELECT FSBL FROM FPARCEL").toString();
    EXPECT_TRUE(key.startsWith("12-4-"));
    // The repository is in another database file, so its row is looked up by the key just stored
    // with the parcel. ASSOC holds the owner's name.
    EXPECT_EQ(scalar("sbl.mdb", "SELECT ASSOC FROM SBL WHERE SBLF = ?", {key}).toString(),
              "DOE JOHN");
    EXPECT_EQ(w.state(), FInspections::BrowseRows);
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    ASSERT_EQ(w.ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView3->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(w.Text1[2]->text(), "12.4");
    EXPECT_EQ(w.Text6->text(), "A-17");
}

TEST_F(FireWindow, AFieldComputerLogsTheStoredParcel) {
    gIsMaster = false;
    FInspections &w = open();
    w.INew_Click();
    fill(w);
    w.IAdd_Click();
    QFile log(gDataPath + "/changed.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(line.startsWith("9")) << line.toStdString();
    EXPECT_TRUE(line.contains("FSBL"));
    EXPECT_TRUE(line.contains("12-4-"));
}

TEST_F(FireWindow, ARefusedStoreIsToldAndLeavesNothingHalfWritten) {
    // With gIsMaster false a successful store writes changed.txt, so its absence at the end shows
    // that the refused store logged nothing, not that logging was off.
    gIsMaster = false;
    addParcel("DOE", "12");
    FInspections &w = open();
    // The hook throws the error of a refused row, so the failure needs no real conflict in the
    // table. It outlives the call that sets it, so it is cleared right after the save; otherwise
    // later writes could fail too.
    records::setUnitFaultForTests(
        [] { throw db::Error(db::errRowRefused, QStringLiteral("refused")); });
    w.IEdit_Click();
    w.Text1[0]->setText("9 ELM");
    // The inserted parcel has no structure type; without this choice the required-field check
    // would stop the save before it reached the store.
    w.Combo6->setCurrentText("Office");
    w.Text1[2]->setText("77");
    ui::TestHooks::reset();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ISave_Click();
    records::setUnitFaultForTests({});
    ASSERT_EQ(ui::TestHooks::asked().size(), 1u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate Inspection Number");
    EXPECT_TRUE(gCancelled);
    // The window stays in Edit, so the entry can be changed and saved again. The row keeps 1 MAIN,
    // and sbl.mdb stays empty because addParcel writes no repository row.
    EXPECT_EQ(w.state(), FInspections::EditState);
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FLOCN1 FROM FPARCEL").toString(), "1 MAIN");
    EXPECT_EQ(scalar("sbl.mdb", "SELECT count(*) FROM SBL").toInt(), 0);
    EXPECT_FALSE(QFile::exists(gDataPath + "/changed.txt"));
}

TEST_F(FireWindow, AUserWritesNothing) {
    gIsUserOnly = true;
    FInspections &w = open();
    // The handlers are called directly, past any disabled button, so the refusal has to come from
    // the handlers themselves.
    w.INew_Click();
    fill(w);
    w.IAdd_Click();
    EXPECT_EQ(parcels(), 0);
}

TEST_F(FireWindow, SaveChecksTheRequiredFieldsThenStores) {
    addParcel("DOE", "12");
    FInspections &w = open();
    w.IEdit_Click();
    EXPECT_EQ(w.state(), FInspections::EditState);
    // The emptied Location and the structure type that addParcel leaves out are both missing, yet
    // a single box is raised. The second save passes once both are filled.
    w.Text1[0]->clear();
    ui::TestHooks::reset();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ISave_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    EXPECT_EQ(w.state(), FInspections::EditState);
    w.Text1[0]->setText("9 ELM");
    w.Combo6->setCurrentText("Office");
    w.Text1[2]->setText("12");
    w.ISave_Click();
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FLOCN1 FROM FPARCEL").toString(), "9 ELM");
    // A Section without a dot stores its empty part as the key does.
    EXPECT_EQ(scalar("fdb.mdb", "SELECT SUD FROM FPARCEL").toString(), "0");
    EXPECT_EQ(scalar("fdb.mdb", "SELECT BYUSER FROM FPARCEL").toString(), "clerk");
    EXPECT_EQ(w.state(), FInspections::BrowseRows);
}

TEST_F(FireWindow, AddRefusesAnEmptyParcelAsSaveDoes) {
    FInspections &w = open();
    EXPECT_TRUE(w.INew->isEnabled()) << "the first parcel starts from the empty window";
    w.INew_Click();
    // One box names all four required parts. The check comes before any write, which is why both
    // databases are still empty and the window is still in New afterwards.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Missing: --Location\n--Applicant\n--Structure type\n--S-B-L\n\nPlease ensure "
              "required\nfields are filled in correctly.");
    EXPECT_EQ(parcels(), 0);
    EXPECT_EQ(scalar("sbl.mdb", "SELECT count(*) FROM SBL").toInt(), 0);
    EXPECT_EQ(w.state(), FInspections::NewState);
    // Filled in, the same Add stores it.
    fill(w);
    w.IAdd_Click();
    EXPECT_EQ(parcels(), 1);
}

TEST_F(FireWindow, LocateInTwoClicks) {
    addParcel("O'BRIEN", "12");
    addParcel("SMITH", "13");
    FInspections &w = open();
    EXPECT_DOUBLE_EQ(w.progressStep, 2180.0); // the wait window's bar over two parcels
    ASSERT_EQ(w.ListView3->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView3->topLevelItem(1)->text(3), "SMITH");
    // One button does both halves: the first click opens the search and changes the caption to
    // Find, the second runs the search and brings the caption &Locate back.
    w.ILocate_Click();
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    // Nothing typed: the window stays in Locate.
    w.ILocate_Click();
    EXPECT_EQ(w.state(), FInspections::LocateState);
    // Lower case finds O'BRIEN, so the search ignores case. The apostrophe matters because it
    // would end a quoted text in the SQL if it were pasted in as typed.
    w.Text1[12]->setText("o'brien");
    w.ILocate_Click();
    EXPECT_EQ(w.state(), FInspections::BrowseRows);
    EXPECT_EQ(w.ILocate->Caption(), "&Locate");
    // The found parcels replace the full set, hence 1 of 1 with two parcels stored.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    EXPECT_EQ(w.Text1[12]->text(), "O'BRIEN");
    // Nothing found: told, and all parcels again.
    w.ILocate_Click();
    w.Text1[12]->setText("NOBODY");
    ui::TestHooks::reset();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record not Found");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
}

TEST_F(FireWindow, MovesAndASortedList) {
    for (const char *owner : {"A", "B", "C"})
        addParcel(owner, "12");
    FInspections &w = open();
    EXPECT_FALSE(w.IMovePrev->isEnabled());
    EXPECT_TRUE(w.IMoveNext->isEnabled());
    w.IMoveLast_Click();
    EXPECT_EQ(w.Label40->text(), "Record 3 of 3");
    EXPECT_EQ(w.Text1[12]->text(), "C");
    EXPECT_FALSE(w.IMoveNext->isEnabled());
    EXPECT_TRUE(w.IMoveFirst->isEnabled());
    w.IMovePrev_Click();
    EXPECT_EQ(w.Label40->text(), "Record 2 of 3");
    // A sorted list no longer follows the rows: the moves close until the reread.
    w.ListView3_ColumnClick(3);
    EXPECT_EQ(w.ListView3->topLevelItem(0)->text(3), "C"); // the first click sorts descending
    EXPECT_FALSE(w.IMoveNext->isEnabled());
    EXPECT_FALSE(w.IMovePrev->isEnabled());
    // In descending order the list reads C, B, A, so the third item is A although the third row
    // read is C. The click must therefore find the parcel through the item, not through its
    // position.
    w.ListView3_ItemClick(w.ListView3->topLevelItem(2));
    EXPECT_EQ(w.Text1[12]->text(), "A");
    EXPECT_FALSE(w.IMoveNext->isEnabled());
    w.iReset_Click();
    EXPECT_FALSE(w.listSorted);
    EXPECT_TRUE(w.IMoveNext->isEnabled());
}

TEST_F(FireWindow, VoidAndRestoreByLevel) {
    addParcel("DOE", "12");
    FInspections &w = open();
    ui::TestHooks::reset();
    // One answer for each click: the same button voids an active parcel and restores a voided one,
    // taking the status to V and back to an empty text.
    ui::TestHooks::answerMsgBoxes({ui::vbYes, ui::vbYes});
    w.delr_Click();
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FSTATUS FROM FPARCEL").toString(), "V");
    // isHidden() asks about the label alone; isVisible() would also depend on whether the window
    // itself is on screen.
    EXPECT_FALSE(w.Label14->isHidden());
    w.delr_Click();
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FSTATUS FROM FPARCEL").toString(), "");
    EXPECT_TRUE(w.Label14->isHidden());
    ASSERT_EQ(ui::TestHooks::asked().size(), 2u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Void a Record");
    EXPECT_EQ(ui::TestHooks::asked()[1].title, " Record Void");
    // With a visit shown last the parcel is left alone.
    db::Connection(gDataPath + "/fins.mdb")
        .execute("INSERT INTO FINSP (FISBL, FCERT) VALUES (?, '26-1001')", {w.parcelKey});
    // The visit was inserted after the window loaded, so the visits have to be read now. That
    // makes the visit the shown level, 2, and the next void goes to FINSP.
    w.openParcelVisits();
    EXPECT_EQ(w.shownLevel, 2);
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(scalar("fins.mdb", "SELECT STATUS FROM FINSP").toString(), "V");
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FSTATUS FROM FPARCEL").toString(), "");
}

TEST_F(FireWindow, DeleteIsAnAdministratorsRight) {
    addParcel("DOE", "12");
    addParcel("SMITH", "13");
    FInspections &w = open();
    w.iDelete_Click();
    EXPECT_EQ(parcels(), 2);
    gIsAdmin = true;
    // A modal form holds the click handler until it closes, so its answer is queued first and runs
    // inside the click. The cast to a reference throws if some other form comes up.
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit dynamic_cast<Delconfirm &>(form).Command1->clicked(); });
    w.iDelete_Click();
    EXPECT_EQ(parcels(), 1);
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
}

TEST_F(FireWindow, SetUpModeShowsOnlyTheChecklistTab) {
    // Set before open(), because the window arranges its tabs as it loads.
    gFireMode2 = true;
    FInspections &w = open();
    EXPECT_FALSE(w.SSTab2->isHidden());
    EXPECT_TRUE(w.SSTab1->isHidden());
    EXPECT_FALSE(w.File->menuAction()->isEnabled());
    EXPECT_FALSE(w.help->menuAction()->isEnabled());
}

TEST_F(FireWindow, EveryControlOfTheGeneralTabIsWithinReachInEveryState) {
    addParcel("DOE", "12");
    FInspections &w = ui::Forms::get<FInspections>();
    // The reach checks work on the window as it is laid out on screen, so it is shown first. They
    // are repeated in each state because each opens a different set of buttons.
    firetest::showActive(w);
    QWidget *page = w.SSTab1->widget(0);
    firetest::expectReachable(page, "browsing");
    // File > New Record here starts a parcel; the window's own buttons end it.
    w.newr->trigger();
    EXPECT_EQ(w.state(), FInspections::NewState);
    firetest::expectReachable(page, "a new parcel");
    firetest::clickAt(w.ICancel);
    EXPECT_EQ(w.state(), FInspections::BrowseRows);
    EXPECT_TRUE(w.File->menuAction()->isEnabled());
    EXPECT_TRUE(w.SSTab1->isTabEnabled(1));
    w.IEdit_Click();
    firetest::expectReachable(page, "a parcel being edited");
    w.ICancel_Click();
    firetest::clickAt(w.ILocate);
    EXPECT_FALSE(w.SSTab1->isTabEnabled(1)) << "the tabs wait while a search is typed";
    firetest::expectReachable(page, "locating");
    firetest::clickAt(w.ICancel);
    EXPECT_TRUE(w.SSTab1->isTabEnabled(1));
}

// A new installation's database folder holds the structure types and a checklist to start
// from; the window offers them before anyone has edited a list.
TEST(FireFreshInstall, TheShippedListsFillTheWindow) {
    // Without the fixture the globals are reset and then set one by one. The list files come from
    // prepareAppFolder; the test writes none itself.
    kalvotest::TempFolder tmp;
    ResetGlobals();
    const QString home = tmp.file(QStringLiteral("program"));
    ASSERT_TRUE(prepareAppFolder(home));
    setAppPath(home);
    gDataPath = home + QStringLiteral("/databases");
    gUserName = QStringLiteral("clerk");
    gDbFile = gDataPath + "/fdb.mdb";
    gConnStr[Module::FireInsDB] = jetConnStr(gDbFile);
    FInspections &w = ui::Forms::get<FInspections>();
    // Lower bounds let the shipped lists grow without breaking the test; the number of checklist
    // groups is exact.
    EXPECT_GT(w.Combo6->count(), 5);
    EXPECT_EQ(w.Combo6->itemText(0), "<select>");
    EXPECT_EQ(gFireGroupCount, 5);
    EXPECT_GT(w.ListView2[1]->topLevelItemCount(), 2);
    EXPECT_GT(w.Combo1->count(), 5);
    ui::Forms::unloadAll();
    // The path is global and points into tmp, which goes out of scope here, so it is cleared once
    // the windows are unloaded.
    setAppPath({});
}

} // namespace
