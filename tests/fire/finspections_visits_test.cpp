// The fire window's visit level over a fresh database folder: entering, showing and saving the
// visits of a parcel with their checklist, the certificate numbers, the unit filter, rights and
// refused input, the parcel totals, and the checklist group editor.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "fire/notes.h"
#include "onscreen.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Takes visits through the fire window's second level and compares the columns in fins.mdb, what
// the window shows when it reads them back, and the buttons and tabs open in each state. The
// fixture supplies one parcel under this key, a checklist of two groups and a pinned date; tests
// insert visits before open() or enter them through the window. A visit starts with New or Edit
// and ends with Add, Save or Cancel, and a refusal keeps it open. The group editor tests work on
// the checklist's text files instead, and the last two tests use the window as shown on screen.
const QString kKey = QStringLiteral("12-0-0-1-7-0-0-0");

class FireVisits : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        kalvotest::freshProgramFolder(tmp);
        // Clears boxes recorded and answers queued earlier, so that a test can count its own from
        // zero.
        ui::TestHooks::reset();
        gUserName = QStringLiteral("clerk");
        gModule = Module::FireInsDB;
        gDbFile = gDataPath + "/fdb.mdb";
        gConnStr[Module::FireInsDB] = jetConnStr(gDbFile);
        gSBLVersion = 13;
        // Certificate numbers begin with the year, as in 26-1001, so the date is pinned; otherwise
        // the expected numbers would change with the calendar.
        sys::setToday(QDate(2026, 4, 1));
        // fcat.txt holds the number of groups. Each numbered file holds the group's name on its
        // first line and its items below. The blank line in fcat1.txt is skipped, so Exits has
        // three items and Panic bars is the third.
        write("fcat.txt", "2\r\n");
        write("fcat1.txt", "Exits\r\nSigns lit\r\nDoors clear\r\n\r\nPanic bars\r\n");
        write("fcat2.txt", "Alarms\r\nPanel tested\r\n");
        db::Connection(gDataPath + "/fdb.mdb")
            .execute("INSERT INTO FPARCEL (FSBL, SEC, BLK, LOT, FOWNRNAME1, FAPPNAME1, FLOCN1) "
                     "VALUES (?, '12', '1', '7', 'DOE', 'DOE', '1 MAIN')",
                     {kKey});
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        // Ends the pinning, so that other tests in the same run do not inherit 1 April 2026.
        sys::setToday({});
    }

    // A failed ASSERT leaves this helper only, not the calling test, which then goes on without
    // the new text. The file is closed when f goes out of scope, before a window is opened on it.
    void write(const QString &name, const QByteArray &text) {
        QFile f(gDataPath + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that cannot be opened gives an empty text, just as an empty file does, so tests that
    // need a file to be absent ask QFile::exists instead.
    QString read(const QString &name) {
        QFile f(gDataPath + '/' + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) {
        return db::Connection(gDataPath + "/fins.mdb").scalar(sql, values);
    }
    int visits() { return scalar("SELECT count(*) FROM FINSP").toInt(); }
    // Each visit carries a fee of 50 with 20 paid, which leaves 30 due. 2298-12-31 is what the
    // window stores for an empty date box. Passing another key puts the visit under a different
    // parcel.
    void addVisit(const QString &cert, const QString &unit = {}, const QString &results = {},
                  const QString &key = kKey) {
        db::Connection(gDataPath + "/fins.mdb")
            .execute("INSERT INTO FINSP (FISBL, FCERT, FIUNIT, FIRESULTS01, FINSDATE, FITOTFEE, "
                     "FTOTPAID) VALUES (?, ?, ?, ?, '2298-12-31', '50', '20')",
                     {key, cert, unit, results});
    }
    FInspections &open() { return ui::Forms::get<FInspections>(); }
    // Answers the item's result through the Results menu, as a right click would.
    static void answer(FInspections &w, int group, int item, QAction *result) {
        QTreeWidget *list = w.ListView2[std::size_t(group)];
        list->setCurrentItem(list->topLevelItem(item));
        w.ListView2_MouseDown(group, Qt::RightButton);
        w.results->hide();
        result->trigger();
    }
};

TEST_F(FireVisits, AVisitIsEnteredAndReadsBackTheSame) {
    gIsMaster = false;
    FInspections &w = open();
    w.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(w.iNewIns->isEnabled());
    EXPECT_FALSE(w.iEditIns->isEnabled());
    w.iNewIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsNew);
    // No visit is stored yet, so the proposal is 0 + 1001 behind the two-digit year of the pinned
    // date.
    EXPECT_EQ(w.Text1[1]->text(), "26-1001");
    // The parcel tab and the File menu are closed while a visit is open, so it has to be stored or
    // cancelled before the user goes back to the parcel.
    EXPECT_FALSE(w.SSTab1->isTabEnabled(0));
    EXPECT_FALSE(w.File->menuAction()->isEnabled());
    w.Text1[24]->setText("ACME CAFE");
    w.Text1[22]->setText("2B");
    w.Text1[34]->setText("4/2/26");
    w.Combo1->setCurrentText("Annual Fire Escape Inspection");
    w.Combo2->setCurrentText("Fail");
    w.Combo4->setCurrentText("Completed");
    w.DTPicker5->setTime(QTime(14, 30));
    w.Check[9]->setChecked(true);
    w.Check[11]->setChecked(true);
    // Three check boxes and this box share the column EXTRA2: one digit for each check box, 1 when
    // checked, then the text. Boxes 9 and 11 checked, 10 clear and 250 give 101250; clearing box 9
    // later gives 001250.
    w.Text1[44]->setText("250");
    w.Text1[39]->setText("800");
    w.Text1[40]->setText("0.15");
    w.Text1[32]->setText("100");
    // Multiplies 800 by 0.15 for the fee of 120.00, then takes off the 100 paid to leave 20.00.
    w.Image3_Click();
    EXPECT_EQ(w.Text1[31]->text(), "120.00");
    EXPECT_EQ(w.Text1[33]->text(), "20.00");
    w.SSTab1->setCurrentIndex(2);
    // The first item fails, the third passes and the middle one is left alone. Stored, each item
    // is one letter and a slash ends the group, so this gives FNP/, with N for the item without an
    // answer.
    answer(w, 1, 0, w.ifail);
    answer(w, 1, 2, w.ipass);
    EXPECT_EQ(w.ListView2[1]->topLevelItem(0)->text(1), "Fail");
    EXPECT_TRUE(w.ListView2[1]->topLevelItem(0)->font(1).bold());
    w.Text2[1]->setText("  exit blocked ");
    w.SSTab1->setCurrentIndex(1);
    w.iAddIns_Click();

    ASSERT_EQ(visits(), 1);
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
    // Column names cannot be bound as parameters, so the text is put into the statement, which
    // also allows an expression such as date(FINSDATE). There is no WHERE; that works because the
    // test stores a single visit.
    const auto col = [&](const char *column) {
        return scalar(QStringLiteral("SELECT %1 FROM FINSP").arg(QLatin1String(column))).toString();
    };
    EXPECT_EQ(col("FCERT"), "26-1001");
    EXPECT_EQ(col("FISBL"), kKey);
    EXPECT_EQ(col("date(FINSDATE)"), "2026-04-02");
    // A date left empty is stored as this far day, not as null. It comes back as an empty box, and
    // the visits list shows N/A for it.
    EXPECT_EQ(col("date(FNEXTTDATE)"), "2298-12-31");
    EXPECT_EQ(col("date(FPDATE)"), "2298-12-31");
    EXPECT_EQ(col("FITYPE"), "Annual Fire Escape I"); // cut to 20
    EXPECT_EQ(col("FIRESULT"), "Fail");
    // A list left untouched stores its placeholder text.
    EXPECT_EQ(col("FIUSE"), "<select>");
    EXPECT_EQ(col("EXTRA1"), "2:30:00 PM");
    EXPECT_EQ(col("EXTRA2"), "101250");
    EXPECT_EQ(col("FITOTFEE"), "120.00");
    EXPECT_EQ(col("FIRESULTS01"), "FNP/");
    // Group 2 has one unanswered item, hence N/, while there is no group 3 and its column stays
    // empty.
    EXPECT_EQ(col("FIRESULTS02"), "N/");
    EXPECT_EQ(col("FIRESULTS03"), "");
    EXPECT_EQ(col("FINOTES01"), "exit blocked");
    // The key parts and the location were not typed on this tab; the visit takes them from its
    // parcel.
    EXPECT_EQ(col("SEC || '/' || SUD || '/' || LOT"), "12/0/7");
    EXPECT_EQ(col("FLOCN1"), "1 MAIN");
    EXPECT_EQ(col("BYUSER"), "clerk");
    // The change log keys the visit by its certificate number.
    const QString log = read("changed.txt");
    EXPECT_TRUE(log.startsWith("0")) << log.toStdString();
    EXPECT_TRUE(log.contains("FCERT"));
    EXPECT_TRUE(log.contains("26-1001"));

    // Shown again, it reads back the same.
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(4), "04/02/2026");
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(3), "2B");
    EXPECT_EQ(w.Text1[34]->text(), "04/02/2026");
    EXPECT_EQ(w.Text1[37]->text(), "");
    EXPECT_EQ(w.Text1[24]->text(), "ACME CAFE");
    EXPECT_EQ(w.Combo2->currentText(), "Fail");
    EXPECT_EQ(w.DTPicker5->time(), QTime(14, 30));
    EXPECT_TRUE(w.Check[9]->isChecked());
    EXPECT_FALSE(w.Check[10]->isChecked());
    EXPECT_EQ(w.Text1[44]->text(), "250");
    EXPECT_EQ(w.Text1[33]->text(), "20.00");
    EXPECT_EQ(w.ListView2[1]->topLevelItem(0)->text(1), "Fail");
    EXPECT_EQ(w.ListView2[1]->topLevelItem(1)->text(1), "N/R");
    EXPECT_EQ(w.ListView2[1]->topLevelItem(2)->text(1), "Pass");
    EXPECT_EQ(w.ListView2[1]->topLevelItem(2)->foreground(1).color(), QColor(0, 128, 0));
    EXPECT_EQ(w.Text2[1]->text(), "exit blocked");
    EXPECT_TRUE(w.iEditIns->isEnabled());

    // Edited and saved, the row changes in place.
    w.iEditIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsEdit);
    w.Text1[34]->clear();
    w.Check[9]->setChecked(false);
    w.iSaveIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(col("date(FINSDATE)"), "2298-12-31");
    EXPECT_EQ(col("EXTRA2"), "001250");
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(4), "N/A");

    // The parcel's totals follow its visits.
    w.SSTab1->setCurrentIndex(0);
    w.Image5_Click();
    EXPECT_EQ(w.Text1[7]->text(), "120.00");
    EXPECT_EQ(w.Text1[29]->text(), "100.00");
    EXPECT_EQ(w.Text1[30]->text(), "20.00");
    // The hooks were reset in SetUp, so an empty list means that no step of the whole path raised
    // a message box.
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_F(FireVisits, ParcelTotalsLeaveVoidedVisitsOut) {
    addVisit("A");
    addVisit("B");
    // Both visits have 50 charged and 20 paid. Counting the voided one would give 100, 40 and 60;
    // leaving it out gives 50, 20 and 30.
    db::Connection(gDataPath + "/fins.mdb")
        .execute("UPDATE FINSP SET STATUS = 'V' WHERE FCERT = 'B'");
    FInspections &w = open();
    w.Image5_Click();
    EXPECT_EQ(w.Text1[7]->text(), "50.00");
    EXPECT_EQ(w.Text1[29]->text(), "20.00");
    EXPECT_EQ(w.Text1[30]->text(), "30.00");
}

TEST_F(FireVisits, CertificateNumbersStayUnique) {
    // The visit belongs to another parcel, yet it is counted and its number is taken: numbers are
    // unique over the whole table, not within a parcel.
    addVisit("26-1002", {}, {}, "other");
    FInspections &w = open();
    EXPECT_EQ(w.insTotal, 1);
    w.iNewIns_Click();
    // 26-1002 (one row counted, plus 1001) is taken, so the next free number is proposed.
    EXPECT_EQ(w.Text1[1]->text(), "26-1003");
    // The order matters, as each case builds on the rows stored before it. 26-1002 is held by the
    // other parcel, 26-1003 is free once and taken at the end, and a blank number is stored once
    // and then counts as a duplicate too.
    struct Case {
        const char *cert;
        bool stored;
    } cases[] = {
        {"26-1002", false}, {"26-1003", true}, {"", true}, {"", false}, {"26-1003", false}};
    int rows = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cert);
        ui::TestHooks::reset();
        // A refused Add leaves the visit open in New, so New is clicked only when no visit is
        // open.
        if (w.insState() != FInspections::InsNew) w.iNewIns_Click();
        w.Text1[1]->setText(c.cert);
        if (!c.stored) ui::TestHooks::answerMsgBox(ui::vbOK);
        w.iAddIns_Click();
        rows += c.stored ? 1 : 0;
        EXPECT_EQ(visits(), rows);
        EXPECT_EQ(w.insState(), c.stored ? FInspections::InsBrowseRows : FInspections::InsNew);
        if (!c.stored) {
            ASSERT_EQ(ui::TestHooks::asked().size(), 1u);
            EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate Inspection Number");
        }
    }
    // Saving a visit under its own number stores; under another visit's number it is refused.
    w.iCancelIns_Click();
    w.ListView1_ItemClick(w.ListView1->topLevelItem(0));
    ASSERT_EQ(w.Text1[1]->text(), "26-1003");
    w.iEditIns_Click();
    w.Text1[24]->setText("NEW OCCUPANT");
    // The duplicate check has to leave out the row being saved, or no visit could be saved under
    // its own number.
    w.iSaveIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
    EXPECT_EQ(scalar("SELECT FOCCNAME1 FROM FINSP WHERE FCERT = '26-1003'").toString(),
              "NEW OCCUPANT");
    w.iEditIns_Click();
    w.Text1[1]->setText("26-1002");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iSaveIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsEdit);
    EXPECT_EQ(scalar("SELECT count(*) FROM FINSP WHERE FCERT = '26-1002'").toInt(), 1);
}

TEST_F(FireVisits, AnInvalidDateIsRefusedBeforeAnythingIsWritten) {
    gIsMaster = false;
    FInspections &w = open();
    w.iNewIns_Click();
    // Neither month 13 nor day 45 exists. The refusal comes before the store, so there is no row,
    // and with gIsMaster false the absent changed.txt shows that nothing was logged either.
    w.Text1[37]->setText("13/45/2026");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iAddIns_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Invalid Date");
    EXPECT_EQ(w.insState(), FInspections::InsNew);
    EXPECT_EQ(visits(), 0);
    EXPECT_FALSE(QFile::exists(gDataPath + "/changed.txt"));
    w.iCancelIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsBrowseEmpty);
    EXPECT_EQ(w.insTotal, 0);
}

TEST_F(FireVisits, TheUnitFilter) {
    addVisit("A", "2B");
    addVisit("B", "3C");
    addVisit("C", "");
    addVisit("D", "2B", {}, "another parcel");
    FInspections &w = open();
    // Without the limit all three visits of the parcel are listed. With it, 2B finds A alone; D
    // has the same unit but belongs to another parcel. The typed unit is trimmed and its case
    // ignored. An empty unit does not lift the limit but matches C, the visit without one, and 9
    // matches nothing, which closes Edit.
    struct Case {
        bool limit;
        const char *unit;
        int listed;
    } cases[] = {
        {false, "2B", 3}, {true, "2B", 1}, {true, " 2b ", 1}, {true, "", 1}, {true, "9", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        w.Check[8]->setChecked(c.limit);
        w.Text8->setText(c.unit);
        w.openParcelVisits();
        EXPECT_EQ(w.insCount, c.listed);
        EXPECT_EQ(w.ListView1->topLevelItemCount(), c.listed);
        EXPECT_EQ(w.iEditIns->isEnabled(), c.listed > 0);
    }
}

TEST_F(FireVisits, AParcelWithoutAKeyHasNoVisits) {
    addVisit("A");
    FInspections &w = open();
    w.openParcelVisits();
    ASSERT_EQ(w.insCount, 1);
    // Without a key the visits shown before must go, not stay listed under no parcel. The Edit
    // handler is called as well, because it has to refuse without relying on its disabled button.
    w.parcelKey.clear();
    w.openParcelVisits();
    EXPECT_EQ(w.insCount, 0);
    EXPECT_FALSE(w.iEditIns->isEnabled());
    w.iEditIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsBrowseEmpty);
}

TEST_F(FireVisits, AUserAddsAndEditsNothing) {
    addVisit("A");
    gIsUserOnly = true;
    FInspections &w = open();
    w.openParcelVisits();
    EXPECT_FALSE(w.iNewIns->isEnabled());
    EXPECT_FALSE(w.iEditIns->isEnabled());
    EXPECT_TRUE(w.iInsPrint->isEnabled());
    // The handlers are called past their disabled buttons, and none of them may open or store a
    // visit.
    w.iNewIns_Click();
    w.iAddIns_Click();
    w.iEditIns_Click();
    w.iSaveIns_Click();
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
    EXPECT_EQ(visits(), 1);
}

TEST_F(FireVisits, EachVisitShowsOnlyItsOwnResults) {
    addVisit("A", {}, "PPP/");
    // B holds a single letter and no slash. Its first item reads Fail, and the two items without a
    // letter read N/R instead of keeping A's Pass.
    addVisit("B", {}, "F");
    FInspections &w = open();
    w.openParcelVisits();
    EXPECT_EQ(w.ListView2[1]->topLevelItem(2)->text(1), "Pass");
    w.ListView1_ItemClick(w.ListView1->topLevelItem(1));
    EXPECT_EQ(w.ListView2[1]->topLevelItem(0)->text(1), "Fail");
    EXPECT_EQ(w.ListView2[1]->topLevelItem(1)->text(1), "N/R");
    EXPECT_EQ(w.ListView2[1]->topLevelItem(2)->text(1), "N/R");
    // The colour has to be reset along with the text, because a Pass is drawn in green and this
    // item was a Pass in visit A.
    EXPECT_EQ(w.ListView2[1]->topLevelItem(2)->foreground(1).color(), QColor(0, 0, 0));
    // In browse the checklist cannot be answered.
    w.ListView2[1]->setCurrentItem(w.ListView2[1]->topLevelItem(0));
    w.ListView2_MouseDown(1, Qt::RightButton);
    EXPECT_EQ(w.resultGroup, 0);
}

TEST_F(FireVisits, PagesAndArrows) {
    // Replaces the count of 2 from SetUp before the window loads. A page holds three groups, so
    // four groups need two pages, with the fourth alone on the second.
    write("fcat.txt", "4\r\n");
    write("fcat3.txt", "Third\r\na\r\n");
    write("fcat4.txt", "Fourth\r\nb\r\n");
    FInspections &w = open();
    EXPECT_EQ(w.checklistPages, 2);
    w.SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(w.ListView2[1]->isHidden());
    EXPECT_FALSE(w.ListView2[3]->isHidden());
    EXPECT_FALSE(w.iPrev->isEnabled());
    EXPECT_TRUE(w.iNext->isEnabled());
    EXPECT_EQ(w.Label11[10]->text(), "Notes for Exits");
    w.iNext_Click();
    EXPECT_TRUE(w.ListView2[1]->isHidden());
    EXPECT_FALSE(w.ListView2[4]->isHidden());
    EXPECT_EQ(w.Label11[10]->text(), "Notes for Fourth");
    EXPECT_EQ(w.Label11[11]->text(), "");
    EXPECT_TRUE(w.iPrev->isEnabled());
    EXPECT_FALSE(w.iNext->isEnabled());
    w.iNext_Click();
    // checklistPage counts down: 2 on the first page and 1 on the last. The extra Next on the last
    // page must leave it at 1.
    EXPECT_EQ(w.checklistPage, 1);
    w.iPrev_Click();
    EXPECT_EQ(w.checklistPage, 2);
    EXPECT_FALSE(w.File->menuAction()->isEnabled());
    w.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(w.File->menuAction()->isEnabled());
}

TEST_F(FireVisits, TheGroupEditorAddsAndEditsGroups) {
    gFireMode2 = true;
    FInspections &w = open();
    EXPECT_FALSE(w.iAddGroup->isEnabled());
    // A blank name is refused.
    w.Text4->setText("   ");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iAddGroup_Click();
    EXPECT_EQ(gFireGroupCount, 2);
    w.Text4->setText("Hydrants");
    EXPECT_TRUE(w.iAddGroup->isEnabled());
    // The new group takes the next number, 3, at once and becomes the one being edited. The picker
    // stays closed until the group is saved, so the edit cannot be left halfway for another group.
    w.iAddGroup_Click();
    EXPECT_EQ(gFireGroupCount, 3);
    EXPECT_EQ(w.editGroup, 3);
    EXPECT_FALSE(w.Combo5->isEnabled());
    // One add waits for its Save.
    EXPECT_FALSE(w.iAddGroup->isEnabled());
    w.Text4->setText("Another");
    EXPECT_FALSE(w.iAddGroup->isEnabled());
    ASSERT_EQ(w.ListView2[0]->topLevelItemCount(), 50);
    w.ListView2[0]->topLevelItem(0)->setText(0, " Caps on ");
    w.ListView2[0]->topLevelItem(1)->setText(0, "Flow test");
    // Saving stops at the first blank row, so this item is dropped: fcat3.txt gets the name, the
    // trimmed Caps on and Flow test.
    w.ListView2[0]->topLevelItem(3)->setText(0, "after a blank row");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iContinueSave_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "Changes saved.");
    EXPECT_EQ(read("fcat3.txt"), "Hydrants\r\nCaps on\r\nFlow test\r\n");
    EXPECT_EQ(read("fcat.txt"), "3\r\n");
    EXPECT_TRUE(w.Combo5->isEnabled());
    EXPECT_TRUE(w.iAddGroup->isEnabled());

    // An existing group: picked, a row blanked, saved; fcat.txt is left alone.
    write("fcat.txt", "3 \r\n");
    w.Combo5->setCurrentIndex(0);
    w.Combo5_Click();
    EXPECT_EQ(w.Text3->text(), "Exits");
    EXPECT_EQ(w.ListView2[0]->topLevelItem(2)->text(0), "Panic bars");
    // This row held Doors clear. Blanking it ends the list here, so Panic bars below it is lost as
    // well and Signs lit is the one item saved.
    w.ListView2[0]->topLevelItem(1)->setText(0, "");
    w.Text3->setText("Exit ways");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iContinueSave_Click();
    EXPECT_EQ(read("fcat1.txt"), "Exit ways\r\nSigns lit\r\n");
    EXPECT_EQ(read("fcat.txt"), "3 \r\n");
    // A group must keep a name: the save is refused and the file stays as it was.
    w.Text3->setText("");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iContinueSave_Click();
    EXPECT_EQ(read("fcat1.txt"), "Exit ways\r\nSigns lit\r\n");

    // Abort Editing, confirmed, brings the editor back to its opening look.
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit dynamic_cast<notes &>(form).RuvoXPButton1->Click(); });
    w.iCancelEdit_Click();
    EXPECT_EQ(w.editGroup, 0);
    EXPECT_EQ(w.Text3->text(), "<select>");
    EXPECT_TRUE(w.Combo5->isEnabled());
    EXPECT_EQ(w.Combo5->itemText(0), "Exit ways");

    // The next load shows the new group.
    ui::Forms::unloadAll();
    gFireMode2 = false;
    FInspections &again = open();
    EXPECT_EQ(again.ListView2[3]->headerItem()->text(0), "Hydrants");
    EXPECT_EQ(again.ListView2[3]->topLevelItemCount(), 2);
    EXPECT_EQ(again.ListView2[1]->topLevelItemCount(), 1);
}

TEST_F(FireVisits, TheEditorKeepsToEighteenGroups) {
    // One below the limit, so a single add is allowed and the next is not. SetUp wrote files for
    // two groups only, and the window must load with the others missing. At 18 the button and the
    // name box are hidden, and the handler refuses by itself when called anyway.
    write("fcat.txt", "17\r\n");
    gFireMode2 = true;
    FInspections &w = open();
    EXPECT_FALSE(w.iAddGroup->isHidden());
    w.Text4->setText("Eighteenth");
    w.iAddGroup_Click();
    EXPECT_EQ(gFireGroupCount, 18);
    EXPECT_TRUE(w.iAddGroup->isHidden());
    EXPECT_TRUE(w.Text4->isHidden());
    w.iAddGroup_Click();
    EXPECT_EQ(gFireGroupCount, 18);
}

// ---- On screen ------------------------------------------------------------------------------

TEST_F(FireVisits, EveryControlOfTheInspectionsTabIsWithinReachInEveryState) {
    FInspections &w = open();
    firetest::showActive(w);
    w.SSTab1->setCurrentIndex(1);
    QWidget *page = w.SSTab1->widget(1);
    firetest::expectReachable(page, "a parcel without visits");
    w.iNewIns_Click();
    firetest::expectReachable(page, "a new visit");
    // Shown the way a voided visit shows, with its banner.
    w.Image6->setVisible(true);
    w.Label43->setVisible(true);
    firetest::expectReachable(page, "a new visit with the void banner");
    // Add accepts a visit with nothing typed, which is enough to reach the states that need a
    // stored row.
    w.iAddIns_Click();
    ASSERT_EQ(visits(), 1);
    firetest::expectReachable(page, "a parcel with visits");
    w.iEditIns_Click();
    firetest::expectReachable(page, "a visit being edited");
    for (int tab : {2, 3}) {
        w.SSTab1->setCurrentIndex(tab);
        firetest::expectReachable(w.SSTab1->widget(tab), tab == 2 ? "the checklist" : "the list");
    }
    w.SSTab1->setCurrentIndex(1);
    w.iCancelIns_Click();
    w.lockInsButtons();
    firetest::expectReachable(page, "all visit buttons closed");
}

TEST_F(FireVisits, AVisitIsEnteredWithClicksAndKeysAlone) {
    FInspections &w = open();
    firetest::showActive(w);
    QTabBar *tabs = w.SSTab1->tabBar();
    // Clicks the tab where it is drawn, so the change goes through the tab bar as a user's click
    // does, not through setCurrentIndex.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    // File > New Record on this tab starts a visit; its menus stay closed until the visit is
    // added or cancelled, and the tab's own buttons finish it.
    w.newr->trigger();
    ASSERT_EQ(w.insState(), FInspections::InsNew);
    EXPECT_FALSE(w.File->menuAction()->isEnabled());
    EXPECT_FALSE(w.SSTab1->isTabEnabled(0));
    firetest::clickAt(w.iCancelIns);
    EXPECT_EQ(w.insState(), FInspections::InsBrowseEmpty);
    EXPECT_TRUE(w.File->menuAction()->isEnabled());
    EXPECT_TRUE(w.SSTab1->isTabEnabled(0));
    firetest::clickAt(w.iNewIns);
    ASSERT_EQ(w.insState(), FInspections::InsNew);
    // The amounts are those of the first test, entered through the widgets this time, so the
    // stored columns must come out the same: 101250 and 120.00.
    firetest::typeInto(w.Text1[24], "ACME CAFE");
    firetest::typeInto(w.Text1[22], "2B");
    firetest::typeInto(w.Text1[34], "04/02/2026");
    firetest::typeInto(w.Combo1, "Annual");
    firetest::typeInto(w.Text1[44], "250");
    firetest::typeInto(w.Text1[39], "800");
    firetest::typeInto(w.Text1[40], "0.15");
    firetest::clickAt(w.Check[9]);
    firetest::clickAt(w.Check[11]);
    firetest::clickAt(w.Image3);
    EXPECT_EQ(w.Text1[31]->text(), "120.00");
    firetest::clickAt(w.iAddIns);
    ASSERT_EQ(visits(), 1);
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
    EXPECT_TRUE(w.File->menuAction()->isEnabled());
    EXPECT_TRUE(w.SSTab1->isTabEnabled(0));
    // Kept open across the edit below; each scalar runs its query anew and so sees the row that
    // the window saves later.
    db::Connection fins(gDataPath + "/fins.mdb");
    EXPECT_EQ(fins.scalar("SELECT FOCCNAME1 FROM FINSP").toString(), "ACME CAFE");
    EXPECT_EQ(fins.scalar("SELECT FITYPE FROM FINSP").toString(), "Annual");
    EXPECT_EQ(fins.scalar("SELECT EXTRA2 FROM FINSP").toString(), "101250");
    EXPECT_EQ(fins.scalar("SELECT FITOTFEE FROM FINSP").toString(), "120.00");
    // The first ten characters are the day, so a time stored behind them does not affect the
    // comparison.
    EXPECT_EQ(fins.scalar("SELECT FINSDATE FROM FINSP").toString().left(10), "2026-04-02");

    // Edited and saved the same way.
    firetest::clickAt(w.iEditIns);
    firetest::typeInto(w.Text1[21], "3");
    firetest::clickAt(w.iSaveIns);
    EXPECT_EQ(fins.scalar("SELECT FIFL FROM FINSP").toString(), "3");
    EXPECT_EQ(w.insState(), FInspections::InsBrowseRows);
}

} // namespace
