// The fire window's small commands and its record library: the "same as" copies, the visit date
// pickers, the fee hand-over, Tag and Map, and the library of the visit shown.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "fees/feesforms.h"
#include "parcels/parcelsforms.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/maptag.h"
#include "records/textbox.h"
#include "support/feewindowshown.h"
#include "support/programfolder.h"
#include "support/tagdialog.h"
#include "support/tempfolder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The key carries the section 12, block 1 and lot 7 that the parcel row also stores in its own
// columns. The visit row holds the same key, which ties it to the parcel although the two lie in
// different databases.
const QString kKey = QStringLiteral("12-0-0-1-7-0-0-0");

// Each test gets its own program folder with one parcel and one visit of it. The tests mostly call
// the window's handlers directly and then look at its boxes, the database or the files. Dialogs
// are answered in advance through the test hooks, so an answer must be queued before the command
// that opens the dialog.
class FireCommands : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        // This comes first, because the database paths below are built from gDataPath. The reset
        // after it drops answers and prompts left by an earlier test.
        kalvotest::freshProgramFolder(tmp);
        ui::TestHooks::reset();
        gUserName = QStringLiteral("clerk");
        gModule = Module::FireInsDB;
        gConnStr[Module::FireInsDB] = jetConnStr(gDataPath + "/fdb.mdb");
        gSBLVersion = 13;
        // The connection is a temporary and ends with the statement, so the test holds no database
        // open when the window starts.
        db::Connection(gDataPath + "/fdb.mdb")
            .execute("INSERT INTO FPARCEL (FSBL, SEC, BLK, LOT, FOWNRNAME1, FAPPNAME1, FLOCN1, "
                     "FGISCOORD) VALUES (?, '12', '1', '7', 'DOE', 'DOE', '1 MAIN', '40.5')",
                     {kKey});
        db::Connection(gDataPath + "/fins.mdb")
            .execute("INSERT INTO FINSP (FISBL, FCERT, FOCCNAME1, FOCCADDR1) VALUES (?, "
                     "'26-1001', 'ACME CAFE', '5 OAK RD')",
                     {kKey});
    }
    // The forms are kept by ui::Forms and not by the fixture, so without this the next test would
    // get a window still showing this one's data. It runs before the temporary folder, a member,
    // is destroyed.
    void TearDown() override { ui::Forms::unloadAll(); }
    FInspections &open() {
        FInspections &w = ui::Forms::get<FInspections>();
        w.openParcelVisits();
        return w;
    }
    // This reads the table and not the window, to prove that a tag was stored. It needs no WHERE
    // because SetUp adds a single parcel.
    QString coordinates() {
        return db::Connection(gDataPath + "/fdb.mdb")
            .scalar("SELECT FGISCOORD FROM FPARCEL")
            .toString();
    }
};

TEST_F(FireCommands, SameAsBoxesCopyOneBlockIntoAnother) {
    FInspections &w = open();
    // The four box numbers of a block are matched by position, so the first applicant box, 8,
    // pairs with the first owner box, 12.
    const int applicant[] = {8, 9, 10, 11}, owner[] = {12, 13, 14, 15},
              builder[] = {16, 17, 18, 19}, occupant[] = {24, 25, 26, 27};
    struct Case {
        int check;
        const int *from, *to;
    } cases[] = {{5, owner, applicant},
                 {1, applicant, owner},
                 {2, applicant, builder},
                 {4, owner, occupant},
                 {7, applicant, occupant}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.check);
        for (int i = 0; i < 4; ++i) {
            w.Text1[std::size_t(c.from[i])]->setText(QStringLiteral("from %1").arg(i));
            // Every target starts as "old", so the unticked call can be seen to copy nothing and
            // the ticked one to replace all four.
            w.Text1[std::size_t(c.to[i])]->setText(QStringLiteral("old"));
        }
        w.Check[std::size_t(c.check)]->setChecked(false);
        // Qt's setChecked does not emit clicked, so the handler is called by hand after each
        // change of the tick.
        w.sameAs_Click(c.check); // unticked: nothing copied
        EXPECT_EQ(w.Text1[std::size_t(c.to[0])]->text(), "old");
        w.Check[std::size_t(c.check)]->setChecked(true);
        w.sameAs_Click(c.check);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.Text1[std::size_t(c.to[i])]->text(), QStringLiteral("from %1").arg(i));
    }
    // The two occupant boxes untick each other; an empty source empties the target.
    w.Check[7]->setChecked(true);
    // Both boxes are ticked on purpose; the handler called for box 4 must then untick box 7. Box
    // 24 still holds "from 0" from the last case, so finding it empty shows that the cleared owner
    // block was really copied.
    w.Check[4]->setChecked(true);
    for (int box : owner)
        w.Text1[std::size_t(box)]->clear();
    w.sameAs_Click(4);
    EXPECT_FALSE(w.Check[7]->isChecked());
    EXPECT_EQ(w.Text1[24]->text(), "");
}

// The date 12/31/2298 stands for no date. Mirroring such a picker puts today into the box and also
// moves the picker to today, so the two agree afterwards.
TEST_F(FireCommands, VisitPickersAreMirroredIntoTheirBoxes) {
    FInspections &w = open();
    struct Case {
        QDateEdit *picker;
        int box;
        QDate date;
        QString shown;
    } cases[] = {
        {w.DTPicker1, 34, QDate(2026, 5, 7), "05/07/2026"},
        {w.DTPicker2, 37, QDate(2030, 12, 1), "12/01/2030"},
        {w.DTPicker4, 43, QDate(2298, 12, 31),
         QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        c.picker->setDate(c.date);
        // Setting the date from code must not reach the box; only the mirroring call below, which
        // stands for the clerk's choice, does that.
        EXPECT_EQ(w.Text1[std::size_t(c.box)]->text(), "") << "a date the window put in";
        w.mirrorPickerDate(c.picker);
        EXPECT_EQ(w.Text1[std::size_t(c.box)]->text(), c.shown);
        EXPECT_EQ(c.picker->date().toString(QStringLiteral("MM/dd/yyyy")), c.shown);
    }
}

TEST_F(FireCommands, APressOnAnEnabledPickerFillsItsBox) {
    FInspections &w = open();
    w.DTPicker2->setDate(QDate(2298, 12, 31));
    QTest::mouseClick(w.DTPicker2, Qt::LeftButton);
    EXPECT_EQ(w.Text1[37]->text(), "") << "a locked picker fills nothing";
    // A new visit opens the fields for editing and so unlocks the picker.
    w.iNewIns_Click();
    // The empty date is set again, so that today's date in the box must come from the press and
    // not from what the new visit filled in.
    w.DTPicker2->setDate(QDate(2298, 12, 31));
    // The press goes to the line edit inside the picker, which covers most of it and receives the
    // mouse events there.
    QTest::mouseClick(w.DTPicker2->findChild<QLineEdit *>(), Qt::LeftButton);
    EXPECT_EQ(w.Text1[37]->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

TEST_F(FireCommands, TheFeeWindowGetsTheVisitsCase) {
    // The fee window has to be registered before the button can open it.
    registerFeesForms();
    FInspections &w = open();
    struct Case {
        const char *cert, *case_;
    } cases[] = {{"26-1001", "F26-1001"}, {"  26-7 ", "F26-7"}, {"", "F"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cert);
        // Only the box is changed, not the stored visit, so the case number is seen to come from
        // the screen: "  26-7 " is trimmed and becomes F26-7, and an empty box leaves the bare F.
        w.Text1[1]->setText(c.cert);
        // The fee button lies on the visits page, which the clerk picks by its tab.
        ASSERT_TRUE(kalvotest::showForUser(w));
        QTabBar *tabs = w.SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(w.SSTab1->currentIndex(), 1);
        ASSERT_TRUE(kalvotest::pressFeeButton(w, w.iFee));
        EXPECT_EQ(kalvotest::feeWindowShown(),
                  (kalvotest::FeeWindowShown{true, c.case_, "Fire Inspections", kKey, "ACME CAFE", "5 OAK RD"}));
    }
}

// The last two arguments limit the stored text to 20 characters and 5 decimals. The tightest row
// uses it up exactly: -12.34568 has 9 characters, the comma 1 and -123.45679 has 10. Rounding may
// also carry into whole degrees, as -89.999999 becomes -90, and text that is no number passes
// through unchanged.
TEST_F(FireCommands, CoordinatesJoinedSplitAndRounded) {
    struct Case {
        const char *lat, *lon, *stored;
    } cases[] = {
        {"40.5", "-74.25", "40.5,-74.25"},
        {"40.123456789", "-74.987654321", "40.12346,-74.98765"},
        {"-89.999999", "-179.999999", "-90,-180"},
        {"-12.345678", "-123.456789", "-12.34568,-123.45679"},
        {"north", "", "north,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = records::tagText(c.lat, c.lon, 20, 5);
        EXPECT_EQ(stored, c.stored);
        EXPECT_LE(stored.size(), 20);
    }
    // Without a comma the whole value is the latitude and the longitude stays empty, which is how
    // the parcel's stored 40.5 is read.
    EXPECT_EQ(records::splitTag("40.5").latitude, "40.5");
    EXPECT_EQ(records::splitTag("40.5").longitude, "");
    EXPECT_EQ(records::splitTag("40.5,-74.25").longitude, "-74.25");
}

TEST_F(FireCommands, TagStoresTheCoordinatesOnTheParcelShown) {
    gIsMaster = false;
    registerParcelsForms();
    FInspections &w = open();
    // As many characters as the dialog's boxes take.
    const auto seen =
        kalvotest::answerTagDialog(QStringLiteral("-12.345678"), QStringLiteral("-123.45679"));
    // The dialog opens and closes within this call, so everything in seen is filled in when it
    // returns.
    w.Image8_Click();
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->position, "40.5,"); // a stored value without a comma is the latitude alone
    EXPECT_TRUE(seen->tagged);
    // The latitude typed has six decimals and is rounded to five before it is stored.
    EXPECT_EQ(coordinates(), "-12.34568,-123.45679");
    QFile log(gDataPath + "/changed.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Tagging also notes the parcel's key in changed.txt.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(kKey));
    // While the parcel fields are open the button does nothing.
    w.IEdit_Click();
    w.Image8_Click();
    // The count is still the one dialog of the first press, so the second press opened none.
    EXPECT_EQ(ui::TestHooks::asked().size(), 1u);
}

// Such a user may still open the dialog and see the position, but the answer is not stored.
TEST_F(FireCommands, AUserTagsNothing) {
    gIsUserOnly = true;
    registerParcelsForms();
    FInspections &w = open();
    const auto seen = kalvotest::answerTagDialog(QStringLiteral("1"), QStringLiteral("2"));
    w.Image8_Click();
    EXPECT_TRUE(seen->shown);
    EXPECT_FALSE(seen->tagged);
    EXPECT_EQ(coordinates(), "40.5");
}

TEST_F(FireCommands, TheLibraryKeepsFilesUnderTheCertificateNumber) {
    FInspections &w = open();
    ASSERT_EQ(w.Text1[1]->text(), "26-1001");
    const QString source = tmp.write("scan of exit.jpg", "picture");
    // QFile::copy does not create folders, so the library folder has to exist before the old
    // picture is put into it.
    QDir().mkpath(gDataPath + "/pics");
    // The library already holds number 2 but no number 1. The new picture must become ~3, so
    // numbering goes on from the highest one and does not fill gaps.
    QFile(tmp.write("old.jpg", "x")).copy(gDataPath + "/pics/0926-1001~2.jpg");
    gLibPics = true;
    gLibDocs = false;
    ui::TestHooks::answerOpenFile(source);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.loadp_Click();
    EXPECT_FALSE(gCancelled);
    // The source's own name is dropped; the file is found again by the certificate number in its
    // new name.
    EXPECT_TRUE(QFile::exists(gDataPath + "/pics/0926-1001~3.jpg"));
    ASSERT_GE(ui::TestHooks::asked().size(), 2u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, "Load a picture");
    // Documents: the fire window offers PDF files.
    gLibPics = false;
    gLibDocs = true;
    // The reset empties the record of dialogs, so the count below covers the second load alone.
    ui::TestHooks::reset();
    ui::TestHooks::cancelOpenFile();
    w.loadp_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1u);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, "Load a File");
    EXPECT_EQ(ui::TestHooks::asked()[0].filter, "Files (*.pdf)|*.pdf|All Files|*.*");
    EXPECT_TRUE(gCancelled);
}

} // namespace
