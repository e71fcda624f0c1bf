// Entering and saving zoning permits: numbering and its counter file, the check with its parcel
// questions and duplicate numbers, the parcel row stored with the permit, failed stores, the
// choice lists, the expiration picker and the test permits.
#include "zoningfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/dupe.h"
#include "corewindows/qc.h"
#include "documents/postit.h"
#include "platform/db/error.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/textbox.h"
#include "zoning/monthfrm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace zoningtest;

namespace {

// Entry tests take the window from New or Edit to a stored permit: fill the boxes, queue answers
// for the dialogs to come, call Add or Save, then check the result. The result is spread over the
// permit row in db8.mdb, the parcel row in sbl.mdb, the counter in gZoningNext and zphi.txt, and
// the window's state. A refused or failed store leaves the window in entry with nothing stored.
// Answers must be queued first because the dialogs open inside the command itself.
class ZoningEntry : public ZoningTest {
protected:
    // The injected fault is kept outside the fixture object, so it would make stores in later
    // tests fail too. GoogleTest runs TearDown even after a fatal assertion, which makes this the
    // place to clear it.
    void TearDown() override {
        records::setUnitFaultForTests({});
        ZoningTest::TearDown();
    }
    // New, then the required fields of a permit on 12-3-45.
    ZPermits &newPermit() {
        ZPermits &w = openWindow();
        // New comes before the filling: it opens the entry state and proposes the permit number in
        // box 1, which fill leaves untouched.
        w.INew_Click();
        fill(w);
        return w;
    }
    // Boxes 8, 9 and 7 and the parcel parts 2 to 4 satisfy the check for missing items. The owner
    // in box 12 is not on that list; it is filled so that tests can follow it into the parcel's
    // ASSOC.
    static void fill(ZPermits &w) {
        w.Text1[8]->setText(QStringLiteral("APPLICANT"));
        w.Text1[9]->setText(QStringLiteral("1 ELM ST"));
        w.Text1[12]->setText(QStringLiteral("NEW OWNER"));
        w.Text1[7]->setText(QStringLiteral("5 OAK RD"));
        w.Text1[2]->setText(QStringLiteral("12"));
        w.Text1[3]->setText(QStringLiteral("3"));
        w.Text1[4]->setText(QStringLiteral("45"));
    }
    // Queues the reply to the duplicate number dialog: tick sets its box, cont picks Command1 to
    // go on or Command2 to cancel. The lambda runs after this method has returned, so it captures
    // both by value.
    static void answerDupe(bool tick, bool cont) {
        ui::TestHooks::answerModal([tick, cont](QWidget &form) {
            // Casting to a reference throws if some other form comes up, so a wrong dialog cannot
            // pass unnoticed.
            auto &d = dynamic_cast<dupe &>(form);
            d.Check1->setChecked(tick);
            emit(cont ? d.Command1 : d.Command2)->Click();
        });
    }
    static bool inNewState(ZPermits &w) { return w.state() == ZPermits::NewState; }
};

TEST_F(ZoningEntry, MissingItemsAreListedAndNothingIsStored) {
    ZPermits &w = openWindow();
    w.INew_Click();
    // One of the three parcel parts is not enough: S-B-L is still listed as missing.
    w.Text1[3]->setText(QStringLiteral("3"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Missing: --Applicant\r\n--Applicant Address\r\n--Property Location\r\n--S-B-L\r\n"
              "\r\nPlease ensure required\r\nfields are filled in correctly.");
    EXPECT_TRUE(inNewState(w));
    EXPECT_EQ(count("db8.mdb", "ZONEDAT"), 0);
}

// The counter starts at 7, but 12-7 and 12-8 are taken, so New proposes 12-9. Storing it moves the
// counter to 10, both in the global and in the file.
TEST_F(ZoningEntry, NewProposesTheNextFreeNumberAndAddMovesTheCounter) {
    addPermit("12-7");
    addPermit("12-8");
    // An older history entry shows that the permit is appended and nothing replaced: "*12-345"
    // becomes "*12-345*Z12-9".
    addParcel(kKey, {{"HISTORICAL", "*12-345"}});
    ZPermits &w = newPermit();
    EXPECT_EQ(w.Text1[1]->text(), "12-9");
    // New has already written the proposed number to the file, before anything is stored.
    EXPECT_EQ(readDataFile("zphi.txt"), "9");
    w.IAdd_Click();
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gZoningNext, "10");
    EXPECT_EQ(readDataFile("zphi.txt"), "10");
    EXPECT_EQ(permit("12-9", "ZAPPNAME1").toString(), "APPLICANT");
    EXPECT_EQ(w.state(), ZPermits::BrowseRows);
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 3);
    EXPECT_EQ(w.Text1[1]->text(), "12-9");
    EXPECT_EQ(w.Label40->text(), "Record 3 of 3"); // not the placeholder of New
    // The parcel row in step with the permit, in the same save.
    EXPECT_EQ(parcel(kKey, "HISTORICAL").toString(), "*12-345*Z12-9");
    EXPECT_EQ(parcel(kKey, "ASSOC").toString(), "NEW OWNER");
    EXPECT_EQ(parcel(kKey, "LOCN1").toString(), "5 OAK RD");
}

TEST_F(ZoningEntry, OpenedWithoutTheLauncherItProposesTheNumberItself) {
    addPermit("12-7");
    // With no counter handed over, New has to work the number out from the table, where 12-7 is
    // the last one used.
    gZoningNext.clear();
    ZPermits &w = openWindow();
    EXPECT_EQ(w.Text1[1]->text(), "12-7");
    w.INew_Click();
    EXPECT_EQ(w.Text1[1]->text(), "12-8");
}

// A free number typed by the user does not pull the counter along. It goes from 7 to 8, not to 51.
TEST_F(ZoningEntry, TypedFreeNumberIsStoredAndTheCounterMovesFromItself) {
    addParcel(kKey);
    ZPermits &w = newPermit();
    w.Text1[1]->setText(QStringLiteral("12-50"));
    w.IAdd_Click();
    EXPECT_TRUE(permit("12-50", "ZNPERMIT").isValid());
    // BLDGPRM holds the part after the dash as a number, here 50 of "12-50".
    EXPECT_EQ(permit("12-50", "BLDGPRM").toInt(), 50);
    EXPECT_EQ(gZoningNext, "8");
}

// Add on a taken number either goes on to the next free one or is refused. The bump happens
// without asking when gDupeOK is set, or after the dialog is ticked and continued; cancelling
// stores nothing and keeps the entry open.
TEST_F(ZoningEntry, TakenNumberIsBumpedOrRefused) {
    struct Case {
        const char *name;
        bool dupeOK, tick, cont;
        bool stored;
    } cases[] = {
        {"automatic", true, false, false, true},
        {"ticked in the dialog", false, true, true, true},
        {"cancelled", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection(dbPath("db8.mdb")).execute("DELETE FROM ZONEDAT");
        db::Connection(dbPath("sbl.mdb")).execute("DELETE FROM SBL");
        addPermit("12-5");
        // With 12-6 taken as well, trying just one number higher would not do; the first free one
        // is 12-7.
        addPermit("12-6");
        addParcel(kKey);
        gDupeOK = c.dupeOK;
        // Set well away from the outcome. The 8 expected after a bump can then only come from the
        // stored 12-7, as counting on from 20 would give 21.
        gZoningNext = QStringLiteral("20");
        ZPermits &w = newPermit();
        w.Text1[1]->setText(QStringLiteral("12-5"));
        // The dialog comes up only when bumping is not automatic, so an answer is queued only
        // then.
        if (!c.dupeOK) answerDupe(c.tick, c.cont);
        w.IAdd_Click();
        EXPECT_EQ(permit("12-7", "ZNPERMIT").isValid(), c.stored);
        EXPECT_EQ(inNewState(w), !c.stored);
        if (c.stored) {
            EXPECT_EQ(gZoningNext, "8"); // follows the number stored
        }
        ui::Forms::unloadAll();
    }
}

TEST_F(ZoningEntry, NewParcelIsAddedOnYesAndRefusedOnNo) {
    // No goes first on purpose. It stores neither permit nor parcel, so the Yes pass meets the
    // same unlisted parcel, and the checks after the loop read what Yes stored.
    for (int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        ZPermits &w = newPermit();
        ui::TestHooks::answerMsgBox(answer);
        w.IAdd_Click();
        EXPECT_EQ(ui::TestHooks::asked().back().title, " SBL not found");
        const bool yes = answer == ui::vbYes;
        EXPECT_EQ(count("db8.mdb", "ZONEDAT"), yes ? 1 : 0);
        EXPECT_EQ(inNewState(w), !yes);
        ui::Forms::unloadAll();
    }
    // Still 12-7: the refused first pass did not use up the number.
    EXPECT_EQ(parcel(kKey, "PERMIT").toString(), "Z12-7");
    EXPECT_EQ(parcel(kKey, "HISTORICAL").toString(), "*Z12-7"); // once
    EXPECT_EQ(parcel(kKey, "ASSOC").toString(), "NEW OWNER");
}

TEST_F(ZoningEntry, ViolationParcelShowsItsNoteAndCancellingRefuses) {
    addParcel(kKey, {{"VIOL", 1}, {"NOTES", "Dog on site"}});
    // Cancelling comes first because it stores nothing, which makes the expected count 0 on the
    // first pass and 1 on the second.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        ZPermits &w = newPermit();
        // The checks run while the note is open. On this path the note gets the parcel key and the
        // applicant, not the owner.
        ui::TestHooks::answerModal([cancel](QWidget &form) {
            auto &note = dynamic_cast<Postit &>(form);
            EXPECT_EQ(note.Label1->text(), "Dog on site");
            EXPECT_EQ(note.Pass1->text(), kKey);
            EXPECT_EQ(note.Pass2->text(), "APPLICANT");
            if (cancel)
                emit note.NoteCancel->Click();
            else
                emit note.NoteOveride->Click();
        });
        w.IAdd_Click();
        EXPECT_EQ(count("db8.mdb", "ZONEDAT"), cancel ? 0 : 1);
        ui::Forms::unloadAll();
    }
}

TEST_F(ZoningEntry, SaveRewritesOwnerAndLocationAndKeepsTheHistory) {
    addPermit("12-7");
    // The permit is already in the parcel's history, so the save must not append it a second time.
    addParcel(kKey, {{"HISTORICAL", "*Z12-7"}});
    ZPermits &w = openWindow();
    w.IEdit_Click();
    // Tab 3 is locked during editing and must be free again after the save.
    EXPECT_FALSE(w.SSTab1->isTabEnabled(3));
    w.Text1[12]->setText(QStringLiteral("SECOND OWNER"));
    w.Text1[7]->setText(QStringLiteral("7 OAK RD"));
    w.ISave_Click();
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(permit("12-7", "ZOWNRNAME1").toString(), "SECOND OWNER");
    EXPECT_EQ(parcel(kKey, "ASSOC").toString(), "SECOND OWNER");
    EXPECT_EQ(parcel(kKey, "LOCN1").toString(), "7 OAK RD");
    EXPECT_EQ(parcel(kKey, "HISTORICAL").toString(), "*Z12-7");
    EXPECT_EQ(w.state(), ZPermits::BrowseRows);
    EXPECT_TRUE(w.SSTab1->isTabEnabled(3));
}

// No parcel row exists for this permit. Save stores the permit and adds no parcel, whereas Add
// would ask whether to create one.
TEST_F(ZoningEntry, SaveOnAnUnlistedParcelLeavesTheRepositoryAlone) {
    addPermit("12-7");
    ZPermits &w = openWindow();
    w.IEdit_Click();
    w.Text1[8]->setText(QStringLiteral("OTHER APPLICANT"));
    w.ISave_Click();
    EXPECT_EQ(permit("12-7", "ZAPPNAME1").toString(), "OTHER APPLICANT");
    EXPECT_EQ(count("sbl.mdb", "SBL"), 0);
}

// Unlike Add, Save does not bump a taken number. It refuses, stays in the edit state and keeps the
// typed number in the box so that it can be corrected.
TEST_F(ZoningEntry, SaveToANumberTakenIsADuplicate) {
    addPermit("12-7");
    addPermit("12-8");
    addParcel(kKey);
    ZPermits &w = openWindow();
    w.IEdit_Click();
    w.Text1[1]->setText(QStringLiteral("12-8"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ISave_Click();
    EXPECT_EQ(ui::TestHooks::asked().back().title, " Duplicate Permit");
    EXPECT_EQ(w.state(), ZPermits::EditState);
    EXPECT_EQ(w.Text1[1]->text(), "12-8");
    EXPECT_EQ(parcel(kKey, "ASSOC").toString(), "OLD OWNER"); // nothing of the unit stored
}

TEST_F(ZoningEntry, FailedStoreIsShownAndLeavesTheEntryAndTheCounter) {
    addParcel(kKey);
    ZPermits &w = newPermit();
    // Set only now, so that the fault strikes the store made by Add. Throwing there shows whether
    // permit and parcel fail together.
    records::setUnitFaultForTests([] { throw db::Error(3026, QStringLiteral("disk full")); });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    EXPECT_TRUE(gCancelled);
    // The same command also reports duplicates, so a failure of another kind must not be shown as
    // one.
    EXPECT_NE(ui::TestHooks::asked().back().title, " Duplicate Permit");
    EXPECT_TRUE(ui::TestHooks::asked().back().prompt.contains("disk full"));
    EXPECT_TRUE(inNewState(w));
    EXPECT_EQ(w.Text1[8]->text(), "APPLICANT");
    // The counter moves only after a successful store, so the next attempt can use the same
    // number.
    EXPECT_EQ(gZoningNext, "7");
    EXPECT_EQ(count("db8.mdb", "ZONEDAT"), 0);
    EXPECT_EQ(parcel(kKey, "HISTORICAL").toString(), "");
}

TEST_F(ZoningEntry, CancelReturnsToThePermitShown) {
    addPermit("12-7");
    ZPermits &w = openWindow();
    w.INew_Click();
    w.Text1[8]->setText(QStringLiteral("TYPED"));
    w.ICancel_Click();
    EXPECT_EQ(w.state(), ZPermits::BrowseRows);
    EXPECT_EQ(w.Text1[1]->text(), "12-7");
    // This is the value stored in the row by addPermit, not one typed here, so the record was read
    // back over "TYPED".
    EXPECT_EQ(w.Text1[8]->text(), "APPLICANT");
}

TEST_F(ZoningEntry, SameAsBoxesCopyTheFourBoxes) {
    ZPermits &w = openWindow();
    w.INew_Click();
    // Each box gets its own number as text, so a value copied to the wrong place shows up. Boxes
    // 8, 9, 10 and 11 go to 16, 17, 18 and 19.
    for (int box : {8, 9, 10, 11, 20})
        w.Text1[size_t(box)]->setText(QStringLiteral("A%1").arg(box));
    w.Check2->setChecked(true);
    // Setting the tick from code emits no clicked signal, so the test calls the handler itself.
    w.sameAs(w.Check2);
    EXPECT_EQ(w.Text1[16]->text(), "A8");
    EXPECT_EQ(w.Text1[17]->text(), "A9");
    EXPECT_EQ(w.Text1[19]->text(), "A11");
    EXPECT_EQ(w.Text1[18]->text(), "A10");
    w.Check1->setChecked(false);
    w.sameAs(w.Check1); // cleared: nothing copied
    EXPECT_EQ(w.Text1[12]->text(), "");
}

// The file ends with a line end in all three forms, and that must not add an empty fourth item.
TEST_F(ZoningEntry, ChoiceListsGiveOneItemALineWhateverTheLineEnds) {
    for (const char *end : {"\n", "\r\n", "\r"}) {
        // Shown as hex, because raw line ends would be invisible in the trace.
        SCOPED_TRACE(QByteArray(end).toHex().constData());
        QFile f(dbPath("zpt.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("Addition") + end + "Garage" + end + "Pool" + end);
        // Closing flushes the text to disk before the window reads its lists on opening.
        f.close();
        ZPermits &w = openWindow();
        QStringList items;
        for (int i = 0; i < w.Combo[1]->count(); ++i)
            items << w.Combo[1]->itemText(i);
        EXPECT_EQ(items, QStringList({"Addition", "Garage", "Pool"}));
        ui::Forms::unloadAll();
    }
}

TEST_F(ZoningEntry, FollowUpOffersTheBoardsAndStoresThePickedOne) {
    addParcel(kKey);
    ZPermits &w = newPermit();
    QStringList items;
    for (int i = 0; i < w.Combo[5]->count(); ++i)
        items << w.Combo[5]->itemText(i);
    EXPECT_EQ(items, QStringList({"Planning Commision", "Zoning Hearing Board",
                                  "Board of Supervisors", "Board of Adjustments", "Town Council",
                                  "Code Enforcement Office", "Building Department", "Town Hall"}));
    // The entry is looked up by its text, so the choice does not depend on its position in the
    // list.
    w.Combo[5]->setCurrentIndex(int(items.indexOf("Zoning Hearing Board")));
    // Read before Add, because afterwards the box belongs to whichever record the window shows.
    const QString number = w.Text1[1]->text();
    w.IAdd_Click();
    EXPECT_EQ(permit(number, "ZFOLLOWUPBY").toString(), "Zoning Hearing Board");
}

TEST_F(ZoningEntry, ExpiryPickerAddsToThePermitDateAndRefusesAnEarlierDate) {
    ZPermits &w = openWindow();
    w.INew_Click();
    // A month end is chosen on purpose: six months after August 31, 2012 would be February 31, so
    // the result falls back to the last day, 02/28/2013.
    w.DTPicker1->setDate(QDate(2012, 8, 31));
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &calendar = dynamic_cast<monthfrm2 &>(form);
        EXPECT_EQ(calendar.BaseDate, QDate(2012, 8, 31));
        emit calendar.plussix->Click();
    });
    w.pickExpiryDate();
    EXPECT_EQ(w.Text1[21]->text(), "02/28/2013");

    ui::TestHooks::answerModal([](QWidget &form) {
        // January 1, 2012 lies before the permit date of August 31, so the pick is refused and the
        // box keeps the earlier expiry.
        dynamic_cast<monthfrm2 &>(form).MonthView1_DateClick(QDate(2012, 1, 1));
    });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.pickExpiryDate();
    EXPECT_EQ(ui::TestHooks::asked().back().title, " Date Error");
    EXPECT_EQ(w.Text1[21]->text(), "02/28/2013");
}

TEST_F(ZoningEntry, TestPermitsPassTheChecks) {
    gIsAdmin = true;
    ZPermits &w = openWindow();
    // The count dialog opens inside qcload, so the reply asking for three permits is queued first.
    ui::TestHooks::answerModal([](QWidget &f) {
        auto &dialog = static_cast<qc &>(f);
        dialog.Text1->setText(QStringLiteral("3"));
        dialog.Command1->click();
    });
    w.qcload();
    EXPECT_FALSE(gQCRunning);
    EXPECT_EQ(count("db8.mdb", "ZONEDAT"), 3);
    // Owner and location are built from each permit's own number. Comparing them within the row,
    // and finding as many matches as there are rows, shows that all three were filled correctly.
    EXPECT_EQ(scalar("db8.mdb", "SELECT COUNT(*) FROM ZONEDAT WHERE ZAPPNAME1 = 'Test Owner ' || "
                                "ZNPERMIT AND ZLOCN1 = 'Test Location ' || ZNPERMIT AND "
                                "ZTYPE = 'New' AND FILEYEAR = '12'")
                  .toInt(),
              3);
    EXPECT_EQ(count("sbl.mdb", "SBL"), 0); // a test run leaves the repository alone
}

} // namespace
