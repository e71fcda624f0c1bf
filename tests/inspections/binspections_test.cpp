// The inspections window end to end on a small database: the display and the list, the states
// per right, adding and saving inspections and complaints with their numbering, parcel flags,
// counter files and change log, a failed write, voiding, deleting and the reload by name.
#include "inspectionsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "corewindows/recinfo.h"
#include "inspections/inspectioncodes.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace inspectionstest;

namespace {

// Section 12, block 3 and lot 45 as the repository stores them: eight parts, with 0 for each part
// not given.
const QString kKey = QStringLiteral("12-0-0-3-45-0-0-0");

// An invalid QTime beside a valid date gives midnight, so the value stands for the whole day.
QDateTime day(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime());
}

// The permit is in place before each test, but no inspection is: a test adds the rows it needs
// before it opens the window, which reads them then.
class InspectionWindow : public InspectionsTest {
protected:
    void SetUp() override {
        InspectionsTest::SetUp();
        addPermit(QStringLiteral("26-100"), QStringLiteral("SMITH"), QStringLiteral("5 OAK RD"));
    }
    QColor base(TextBox *box) { return box->palette().color(QPalette::Base); }
    // The texts of one list row, column by column. topLevelItem gives null for an index outside
    // the list, so a test checks the row count before it calls this.
    QStringList row(BInspections &w, int index) {
        QStringList texts;
        records::RecordListItem *item = w.ListView1->topLevelItem(index);
        for (int c = 0; c < w.ListView1->columnCount(); ++c)
            texts << item->text(c);
        return texts;
    }
    // New on the inspection tab of the permit shown, with the fields a failed inspection needs.
    BInspections &enterInspection(const QString &result = QStringLiteral("Failed")) {
        BInspections &w = openWindow();
        // New comes before the entries, as they belong to the new record. Permit and parcel are
        // not typed here: they carry over from the record shown, so a test that goes on to add
        // needs a row with both, such as 101 on 12 / 3 / 45.
        w.INew_Click();
        w.Combo1->setCurrentText(QStringLiteral("BLDG"));
        w.Combo2->setCurrentText(QStringLiteral("01 Plan Review"));
        w.Combo3->setCurrentText(result);
        w.Text9->setText(QStringLiteral("JD"));
        w.Text10->setText(QStringLiteral("No railing"));
        w.DTPicker2->setDate(QDate(2026, 3, 15));
        return w;
    }
};

// Three rows for three ways to find an owner: 101 names a stored permit, 102 names one that does
// not exist, and 103 names none but lies on the parcel of 101. Row 101 also checks a lower-case
// result code and a year in the 1900s.
TEST_F(InspectionWindow, ShowsRowsWithWordsColoursAndThePermitsOwner) {
    addInspection(101, {{"PERMIT", "26-100"},
                        {"INSPCATEG", "B"},
                        {"INSPTYPE", "01"},
                        {"INSPRESULT", "p"},
                        {"DATEINSP", day(1925, 3, 15)},
                        {"STATUS", "V"},
                        {"SEC", "12"},
                        {"BLK", "3"},
                        {"LOT", "45"},
                        {"INSPDATE", 0}});
    addInspection(102, {{"PERMIT", "99-1"},
                        {"INSPCATEG", "C"},
                        {"INSPTYPE", "Qu"},
                        {"OWNNAME1", "ROW OWNER"},
                        {"SEC", "77"},
                        {"BLK", "1"},
                        {"LOT", "1"}});
    addInspection(103, {{"INSPCATEG", "O"},
                        {"SEC", "12"},
                        {"BLK", "3"},
                        {"LOT", "45"},
                        {"NATURE", "Junk*** RESOLVED 04/02/2026 **"},
                        {"DATEINSP", day(2026, 4, 2)}});
    BInspections &w = openWindow();
    EXPECT_EQ(w.windowTitle(), "  Inspections");
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(row(w, 0), (QStringList{"101", "BLDG", "01 Plan Review", "03/15/1925", "Passed", "--",
                                      "--", "26-100"}));
    // A voided row is orange in the list; the row of 102, which has no status, must not be.
    EXPECT_EQ(w.ListView1->topLevelItem(0)->foreground(0).color(), QColor(255, 128, 0));
    EXPECT_EQ(row(w, 1)[2], "Quality of Life");
    EXPECT_EQ(row(w, 2)[7], "N/A");
    EXPECT_NE(w.ListView1->topLevelItem(1)->foreground(0).color(), QColor(255, 128, 0));

    // The voided first row: the permit's owner on white, the stored full date, the banner.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 3");
    EXPECT_EQ(w.Text2->text(), "SMITH");
    EXPECT_EQ(w.Text7->text(), "5 OAK RD");
    EXPECT_EQ(base(w.Text2), QColor(Qt::white));
    EXPECT_EQ(w.DTPicker2->date(), QDate(1925, 3, 15));
    // INSPDATE 0 means that no next inspection is planned. The picker holds 1 January 1910 for it,
    // a date that stands for none and shows as a blank.
    EXPECT_EQ(w.DTPicker3->date(), QDate(1910, 1, 1));
    EXPECT_EQ(w.DTPicker1->date(), QDate::currentDate());
    EXPECT_EQ(w.Combo1->currentText(), "BLDG");
    EXPECT_EQ(w.Combo3->currentText(), "Passed");
    EXPECT_FALSE(w.Label14->isHidden());

    // A permit not found, and no permit on its parcel: the marks on yellow.
    w.IMoveNext_Click();
    EXPECT_EQ(w.Text2->text(), "--");
    EXPECT_EQ(w.Text7->text(), "** PERMIT NOT FOUND **");
    // The owner stored in the inspection itself has its own box, so it still shows when the
    // permit's owner cannot be found.
    EXPECT_EQ(w.Text12->text(), "ROW OWNER");
    EXPECT_EQ(base(w.Text7), QColor(0xFF, 0xFF, 0x00));
    EXPECT_TRUE(w.Label14->isHidden());
    EXPECT_EQ(w.Text16->text(), "");

    // No permit, a parcel with one, an empty owner of its own: empty, on white.
    w.IMoveNext_Click();
    EXPECT_EQ(w.Text2->text(), "");
    EXPECT_EQ(w.Text7->text(), "");
    EXPECT_EQ(base(w.Text2), QColor(Qt::white));
    EXPECT_EQ(w.Combo2->currentText(), "<select>");
    // Row 103 carries this day in the RESOLVED mark of NATURE and in DATEINSP; row 102 has
    // neither, and its box was empty.
    EXPECT_EQ(w.Text16->text(), "04/02/2026");
    EXPECT_EQ(w.Text1[2]->text(), "12");
    // Row 103 is the last of the three, so there is nothing to move on to.
    EXPECT_FALSE(w.IMoveNext->isEnabled());
}

TEST_F(InspectionWindow, EmptyTableSaysSoAndOffersNew) {
    BInspections &w = openWindow();
    EXPECT_EQ(w.Label40->text(), "empty database");
    // New is on here without a lookup key, unlike in a filled table seen as a whole, where a clerk
    // must locate a permit first.
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_FALSE(w.IEdit->isEnabled());
    // The button's resting place; Ctrl+U moves it up when it shows it to an administrator.
    EXPECT_EQ(w.IDelete->y(), twips(6464));
}

TEST_F(InspectionWindow, RecordInfoWithoutStampIsEmpty) {
    addInspection(101, {{"BYUSER", "ANN"}});
    BInspections &w = openWindow();
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &box = static_cast<recinfo &>(d);
        EXPECT_EQ(box.Text1->text(), "ANN");
        EXPECT_EQ(box.Text2->toPlainText(), "");
        box.close();
    });
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
}

TEST_F(InspectionWindow, StatesFollowRightsAndTheLookupKey) {
    addInspection(101, {{"PERMIT", "26-100"}});
    // Reset follows the lookup key alone, so a read-only user gets it too. New needs both the
    // right to write and one permit looked up, while Edit, newr and delr need just the right.
    const struct {
        const char *name;
        bool user;
        QString lookup;
        bool newOn, editOn, newrOn, resetShown;
    } cases[] = {
        {"clerk, whole table", false, "", false, true, true, false},
        {"clerk, one permit", false, "26-100", true, true, true, true},
        {"user, one permit", true, "26-100", false, false, false, true},
    };
    for (const auto &c : cases) {
        // The globals are set before the window opens, because its states are worked out from
        // them. Each round ends by unloading the window, so the next one starts with a fresh one.
        gIsUserOnly = c.user;
        gLookupKey = c.lookup;
        BInspections &w = openWindow();
        EXPECT_EQ(w.INew->isEnabled(), c.newOn) << c.name;
        EXPECT_EQ(w.IEdit->isEnabled(), c.editOn) << c.name;
        EXPECT_EQ(w.newr->isEnabled(), c.newrOn) << c.name;
        EXPECT_EQ(w.delr->isEnabled(), c.newrOn) << c.name;
        EXPECT_EQ(!w.iReset->isHidden(), c.resetShown) << c.name;
        // Leaving through Quit clears the lookup key, or the next window would still be limited to
        // the permit of this one.
        w.Quit->trigger();
        EXPECT_TRUE(gLookupKey.isEmpty()) << c.name;
        ui::Forms::unload(&w);
    }
}

TEST_F(InspectionWindow, NoNextInspectionShowsBlankInNewAndLocate) {
    addInspection(101, {{"PERMIT", "26-100"}, {"INSPDATE", 0}});
    BInspections &w = openWindow();
    EXPECT_EQ(w.DTPicker3->text(), " ");
    w.INew_Click();
    EXPECT_EQ(w.DTPicker3->text(), " ");
    // The picker shows a blank but still holds a real date, the one that stands for no next
    // inspection. Code that reads the picker must compare with kNoNextInspection and not look for
    // an empty date.
    EXPECT_EQ(w.DTPicker3->date(), inspections::kNoNextInspection);
    w.ICancel_Click();
    w.ILocate_Click();
    EXPECT_EQ(w.DTPicker3->text(), " ");
}

TEST_F(InspectionWindow, ReadOnlyUserIsRefusedInTheHandlers) {
    addInspection(101, {{"PERMIT", "26-100"}, {"INSPCOMM1", "kept"}});
    BInspections &w = openWindow();
    // The right is taken away after the window has opened, so its buttons are still on as for a
    // clerk. Each handler has to check the right itself and not lean on a disabled button.
    gIsUserOnly = true;
    w.INew_Click();
    EXPECT_FALSE(w.IAdd->isEnabled());
    w.IEdit_Click();
    EXPECT_FALSE(w.Text10->isEnabled());
    // setText works on a disabled box too, so there is a changed text that a save without its own
    // check would write.
    w.Text10->setText(QStringLiteral("changed"));
    w.IAdd_Click();
    w.ISave_Click();
    w.delr_Click();
    EXPECT_EQ(inspectionCount(), 1);
    EXPECT_EQ(inspection(101, "INSPCOMM1").toString(), "kept");
    EXPECT_TRUE(inspection(101, "STATUS").isNull());
    // With the right to write given back, the administrator check is what stops the delete.
    gIsUserOnly = false;
    gIsAdmin = false;
    w.IDelete_Click(); // no confirmation asked: not an administrator
    EXPECT_EQ(inspectionCount(), 1);
}

TEST_F(InspectionWindow, FailedInspectionIsStoredFlaggedCountedAndLogged) {
    addInspection(101, {{"PERMIT", "26-100"}, {"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    addParcel(kKey, 0);
    // With a permit looked up, the reload after the add is limited to that permit, which the
    // search checked below shows.
    gLookupKey = QStringLiteral("26-100");
    BInspections &w = enterInspection();
    // The number comes from the counter, which stands at 120, and not from the highest number in
    // the table, which is 101.
    EXPECT_EQ(w.Text8->text(), "120");
    EXPECT_EQ(w.Text1[0]->text(), "26-100"); // kept, and locked
    EXPECT_FALSE(w.Text1[0]->isEnabled());
    EXPECT_EQ(w.DTPicker3->date(), QDate(1910, 1, 1));
    w.IAdd_Click();
    // No question is asked: the required boxes are filled and the parcel is in the repository.
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());

    EXPECT_EQ(inspection(120, "INSPRESULT").toString(), "F");
    EXPECT_EQ(inspection(120, "OWNNAME1").toString(), "SMITH");
    EXPECT_EQ(inspection(120, "DATEINSP").toString(), "2026-03-15");
    // A failed inspection sets the parcel's flag to 1 and puts its comment into the parcel's
    // notes. A complaint sets 2 instead.
    EXPECT_EQ(parcel(kKey, "FAILED").toInt(), 1);
    EXPECT_EQ(parcel(kKey, "NOTES").toString(), "No railing");
    // The counter moves on in memory and in its file together, so the next start offers 121 as
    // well.
    EXPECT_EQ(gInspNext, "121");
    EXPECT_EQ(readDataFile("ihi.txt"), "121\r\n");
    const QString log = readDataFile("changed.txt");
    EXPECT_TRUE(log.startsWith("2")) << log.toStdString();
    EXPECT_TRUE(log.contains("RECNO"));
    EXPECT_TRUE(log.contains("120"));
    // The permit's inspections reloaded, in browse.
    EXPECT_EQ(gRecSource[Module::Inspections],
              "Select * from INSPDTL where [PERMIT] = '26-100' order by [RECNO]");
    // 101 and the new 120: the list was read again after the add.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_FALSE(w.IAdd->isEnabled());
    EXPECT_TRUE(w.INew->isEnabled());

    // A passed inspection later leaves the failed flag.
    w.INew_Click();
    w.Combo3->setCurrentText(QStringLiteral("Passed"));
    w.Text9->setText(QStringLiteral("JD"));
    w.Combo1->setCurrentText(QStringLiteral("BLDG"));
    w.Combo2->setCurrentText(QStringLiteral("01 Plan Review"));
    w.IAdd_Click();
    EXPECT_EQ(inspection(121, "INSPRESULT").toString(), "P");
    // The flag tells that the parcel has had a failed inspection, so a pass must not reset it. It
    // would be 0 here if each add wrote its own result.
    EXPECT_EQ(parcel(kKey, "FAILED").toInt(), 1);
}

TEST_F(InspectionWindow, NumbersTakenOrTypedAndTheStartingNumberFile) {
    // The row takes the number that the counter is about to offer.
    addInspection(120, {{"PERMIT", "26-100"}, {"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    addParcel(kKey);
    BInspections &w = enterInspection();
    w.IAdd_Click();
    // The add goes on to the next free number rather than refuse or overwrite: 120 is taken, so
    // 121 is stored and the counter becomes 122.
    EXPECT_EQ(inspection(121, "INSPINIT").toString(), "JD"); // 120 was taken
    EXPECT_EQ(gInspNext, "122");

    gInspNB = QStringLiteral("500");
    // The window is still the one that w names, so the returned reference is not needed.
    enterInspection();
    // The leading digits count and the rest is dropped, so this is stored as 500.
    w.Text8->setText(QStringLiteral("500abc"));
    w.IAdd_Click();
    EXPECT_EQ(inspection(500, "INSPINIT").toString(), "JD");
    // A typed number does not pull the counter along: it goes from 122 to 123 and not to 501. This
    // add, made with gInspNB set, writes the counter to inb.txt, while ihi.txt keeps the 122 of
    // the first add.
    EXPECT_EQ(gInspNext, "123");
    EXPECT_EQ(readDataFile("inb.txt"), "123\r\n");
    EXPECT_EQ(readDataFile("ihi.txt"), "122\r\n");
}

TEST_F(InspectionWindow, RefusedChecksKeepTheNewState) {
    addInspection(101, {{"PERMIT", "26-100"}, {"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    BInspections &w = enterInspection();
    // Zero, a negative number and a text without leading digits are all refused with the same
    // message. "500abc" would pass, as it starts with a number.
    for (const char *icn : {"0", "-5", "abc"}) {
        w.Text8->setText(QString::fromLatin1(icn));
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.IAdd_Click();
        // An assertion and not an expectation, because last() on an empty list is undefined.
        ASSERT_FALSE(ui::TestHooks::asked().isEmpty());
        EXPECT_EQ(ui::TestHooks::asked().last().title, " Inspection not a Number") << icn;
    }
    // Text8 was last given "abc" and is not corrected here, yet the message names the missing
    // inspector: the required boxes are checked before the number.
    w.Text9->setText(QString());
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Missing Information");
    EXPECT_EQ(ui::TestHooks::asked().last().prompt,
              "Missing: --Inspector\n\nPlease ensure required\nfields are filled in correctly.");
    EXPECT_EQ(inspectionCount(), 1);
    EXPECT_TRUE(w.IAdd->isEnabled());
    // A refused add does not use up a number, so the counter file is not written.
    EXPECT_EQ(readDataFile("ihi.txt"), "<none>");
}

TEST_F(InspectionWindow, FailedWriteLeavesCounterLogAndRepositoryAlone) {
    addInspection(101, {{"PERMIT", "26-100"}, {"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    addParcel(kKey, 0);
    // The trigger is stored in the database file, so it also stops inserts made through the
    // window's own connection. The temporary connection used here is gone by the end of the
    // statement. Reading still works, so the window opens as usual and just the insert fails.
    db::Connection(dbPath(QStringLiteral("db2.mdb")))
        .execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON INSPDTL BEGIN "
                                "SELECT RAISE(ABORT, 'disk refused'); END"));
    BInspections &w = enterInspection();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record Not Saved");
    EXPECT_EQ(inspectionCount(), 1);
    // Counter, counter file, log and parcel change after the row is written and not before.
    // Otherwise a failed write would lose a number, log an inspection that does not exist and flag
    // the parcel for it.
    EXPECT_EQ(gInspNext, "120");
    EXPECT_EQ(readDataFile("ihi.txt"), "<none>");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
    // The parcel is known and the result is Failed, so a successful add would have made this 1.
    EXPECT_EQ(parcel(kKey, "FAILED").toInt(), 0);
    EXPECT_TRUE(w.IAdd->isEnabled()); // still new, with what was entered
    EXPECT_EQ(w.Text10->text(), "No railing");
}

TEST_F(InspectionWindow, ComplaintOnANewParcelThenResolved) {
    addInspection(101, {{"PERMIT", "26-100"}});
    BInspections &w = openWindow();
    // The tab is chosen before New, because New acts by tab: here it clears the permit and its
    // owner, where the inspection tab keeps them.
    w.SSTab1->setCurrentIndex(1);
    w.INew_Click();
    EXPECT_EQ(w.Text1[0]->text(), "");
    EXPECT_EQ(w.Text2->text(), "");
    w.Combo1->setCurrentText(QStringLiteral("COMPLAINT"));
    w.Combo2->setCurrentText(QStringLiteral("QU Quality of Life"));
    w.Text3->setText(QStringLiteral("ANN"));
    w.Text13->setText(QStringLiteral("Junk car"));
    w.Text11->setText(QStringLiteral("9 PINE"));
    w.Text12->setText(QStringLiteral("DOE"));
    w.Text1[2]->setText(QStringLiteral("40"));
    w.Text1[3]->setText(QStringLiteral("1"));
    w.Text1[4]->setText(QStringLiteral("2"));
    const QString key = QStringLiteral("40-0-0-1-2-0-0-0");
    // Yes to the question on the unknown parcel adds it to the repository, so the flag and the
    // notes checked below have a row to go to.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " SBL not found");
    // The boxes hold words and the table holds codes: COMPLAINT becomes C, and "QU Quality of
    // Life" is stored as QU.
    EXPECT_EQ(inspection(120, "INSPCATEG").toString(), "C");
    EXPECT_EQ(inspection(120, "INSPTYPE").toString(), "QU");
    EXPECT_EQ(inspection(120, "OWNNAME1").toString(), "DOE");
    EXPECT_EQ(inspection(120, "OWNADDR1").toString(), "9 PINE");
    // 2 marks an open complaint, where a failed inspection gives 1.
    EXPECT_EQ(parcel(key, "FAILED").toInt(), 2);
    EXPECT_EQ(parcel(key, "NOTES").toString(), "Junk car");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1); // the complaint tab does not reload

    // Resolved on the known parcel, saved twice: the flag cleared, one marker.
    w.SSTab1->setCurrentIndex(0);
    // Reset reads the whole table again, which brings the complaint into the list as its second
    // row.
    w.iReset_Click();
    // Stops the test when the row is missing, as topLevelItem(1) would then be null.
    ASSERT_TRUE(w.ListView1->topLevelItemCount() == 2);
    w.ListView1_ItemClick(w.ListView1->topLevelItem(1));
    ASSERT_EQ(w.Text8->text(), "120");
    for (int i = 0; i < 2; ++i) {
        w.IEdit_Click();
        w.Text16->setText(QStringLiteral("04/02/2026"));
        w.ISave_Click();
    }
    // The mark is added behind the text of the complaint. The second save has the same date and a
    // text that already ends in the mark, and must not add another.
    EXPECT_EQ(inspection(120, "NATURE").toString(), "Junk car*** RESOLVED 04/02/2026 **");
    // The type box, shown as "Quality of Life" and left alone, keeps the stored code.
    EXPECT_EQ(w.Combo2->currentText(), "Quality of Life");
    // The box shows the words without their code, so cutting a code from its text would not give
    // QU. A type left alone must keep what is stored.
    EXPECT_EQ(inspection(120, "INSPTYPE").toString(), "QU");
    EXPECT_EQ(inspection(120, "INSPCATEG").toString(), "C");
    // Resolving the complaint takes the flag from 2 back to 0.
    EXPECT_EQ(parcel(key, "FAILED").toInt(), 0);
    // The day of resolution also becomes the inspection date, in the table and in the list.
    EXPECT_EQ(inspection(120, "DATEINSP").toString(), "2026-04-02");
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(3), "04/02/2026");
    EXPECT_EQ(inspectionCount(), 2);
}

TEST_F(InspectionWindow, NoToAnUnknownParcelStoresTheInspectionWithStampsAndLog) {
    addInspection(101, {{"PERMIT", "26-100"}, {"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    BInspections &w = enterInspection();
    // Set after the window has opened but before the add: the stamp takes the name as it is at the
    // time of saving.
    gUserName = QStringLiteral("a-user-name-of-25-letters");
    // No keeps the parcel out of the repository but does not cancel the add.
    ui::TestHooks::answerMsgBox(ui::vbNo);
    w.IAdd_Click();
    EXPECT_EQ(ui::TestHooks::asked().size(), 1);
    // The name is cut to its first 18 characters, which here end at the hyphen after 25.
    EXPECT_EQ(inspection(120, "BYUSER").toString(), "a-user-name-of-25-");
    EXPECT_FALSE(inspection(120, "TSTAMP").isNull());
    EXPECT_TRUE(readDataFile("changed.txt").contains("120"));
    EXPECT_EQ(scalar("sbl.mdb", QStringLiteral("SELECT COUNT(*) FROM SBL")).toInt(), 0);
}

TEST_F(InspectionWindow, VoidRestoreAndAnAdministratorsDelete) {
    addInspection(101, {{"PERMIT", "26-100"}});
    addInspection(102, {{"PERMIT", "26-100"}});
    BInspections &w = openWindow();
    // No leaves the status as it was. After that, each Yes switches it: the first voids the
    // record, the second, on the voided record, restores it.
    ui::TestHooks::answerMsgBox(ui::vbNo);
    w.delr_Click();
    EXPECT_TRUE(inspection(101, "STATUS").isNull());
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Void a Record");
    EXPECT_EQ(inspection(101, "STATUS").toString(), "V");
    EXPECT_FALSE(w.Label14->isHidden());
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Record Void");
    // toString gives an empty string for a null value too, so this holds for a status that is
    // emptied or set to null.
    EXPECT_EQ(inspection(101, "STATUS").toString(), "");
    EXPECT_TRUE(w.Label14->isHidden());

    // Ctrl+U: nothing for a clerk, the delete button for an administrator.
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(w.IDelete->isHidden());
    gIsAdmin = true;
    // The shortcut is Ctrl+U exactly: with Shift held as well, even an administrator gets nothing.
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w.IDelete->isHidden());
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(w.IDelete->isHidden());
    EXPECT_EQ(w.IDelete->pos(), QPoint(twips(2550), twips(1470)));
    // Confirms the delete from inside the modal dialog, so it must be set before the click that
    // opens it.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<Delconfirm &>(d).Command1->click(); });
    w.IDelete_Click();
    EXPECT_EQ(inspectionCount(), 1);
    // The window was on 101; once that is deleted it shows the record that is left.
    EXPECT_EQ(w.Text8->text(), "102");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
}

TEST_F(InspectionWindow, ReloadByNameShowsANewRecordSource) {
    addInspection(101, {{"PERMIT", "26-100"}});
    addInspection(102, {{"PERMIT", "26-200"}});
    BInspections &w = openWindow();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    // The new search is set first, then the reload reads it. The window is already open and has
    // shown both rows.
    gRecSource[Module::Inspections] =
        QStringLiteral("Select * from INSPDTL where PERMIT = '26-200'");
    // The method is found by its name at run time, so renaming it still compiles. The call then
    // returns false, which this assertion catches; the method must stay a slot or be marked
    // invokable.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "reloadData"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.Text8->text(), "102");
}

TEST_F(InspectionWindow, CategoryClickLoadsItsTypeList) {
    BInspections &w = openWindow();
    w.INew_Click();
    // The second round checks that a click replaces the list: were the types added to those
    // already there, the count would be 4.
    for (int twice = 0; twice < 2; ++twice) {
        w.Combo1->setCurrentText(QStringLiteral("OTHER"));
        w.Combo1_Click();
    }
    EXPECT_EQ(w.Combo2->count(), 2);
    EXPECT_EQ(w.Combo2->itemText(0), "QA Quarry");
    EXPECT_EQ(w.Combo2->currentText(), "<select>");
    // Without its code file the complaint category gets an empty list. The two types of OTHER must
    // not stay, or one of them could be stored under the wrong category.
    QFile::remove(dbPath(QStringLiteral("cins.txt")));
    w.Combo1->setCurrentText(QStringLiteral("COMPLAINT"));
    w.Combo1_Click();
    EXPECT_EQ(w.Combo2->count(), 0);
}

} // namespace

namespace {

TEST_F(InspectionWindow, BlankCodeBoxesShowThePlaceholderOnFocus) {
    BInspections &w = openWindow();
    w.INew_Click();
    const auto send = [](QWidget *box, QEvent::Type type) {
        QFocusEvent e(type);
        // The event goes straight to the box, so the test does not depend on which window is
        // active or where the focus really is.
        QCoreApplication::sendEvent(box, &e);
    };
    // Blanks count as empty, just as the empty texts given to the other two boxes do.
    w.Combo1->setCurrentText(QStringLiteral("  "));
    w.Combo3->setCurrentText(QString());
    send(w.Combo3, QEvent::FocusIn);
    EXPECT_EQ(w.Combo3->currentText(), "<select>");
    w.Combo2->setCurrentText(QString());
    send(w.Combo2, QEvent::FocusIn); // the category box gets it, the type box keeps its text
    EXPECT_EQ(w.Combo1->currentText(), "<select>");
    EXPECT_EQ(w.Combo2->currentText(), "");
    // The type box gets its own placeholder when it is left, not when it is entered.
    send(w.Combo2, QEvent::FocusOut);
    EXPECT_EQ(w.Combo2->currentText(), "<select>");
}

} // namespace

namespace {

TEST_F(InspectionWindow, SectionShowsItsSubSectionUnlessZero) {
    // A sub-section of 0 means none, so the box shows "12" and not "12.0". For the second row it
    // is joined with a dot: 12 and 2 give "12.2".
    addInspection(101, {{"SEC", "12"}, {"SUD", "0"}, {"BLK", "3"}});
    addInspection(102, {{"SEC", "12"}, {"SUD", "2"}, {"BLK", "3"}});
    BInspections &w = openWindow();
    EXPECT_EQ(w.Text1[2]->text(), "12");
    w.IMoveNext_Click();
    EXPECT_EQ(w.Text1[2]->text(), "12.2");
    // The block keeps its own box and is not touched by the joined section.
    EXPECT_EQ(w.Text1[3]->text(), "3");
}

} // namespace
