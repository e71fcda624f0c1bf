// Entering a permit end to end: New, Add with its checks and questions, the duplicate number,
// the parcel repository, the counter and the change log; Edit and Save; a failed store; the
// refusals of a read-only user; the entry aids.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/dupe.h"
#include "corewindows/monthfrm.h"
#include "platform/db/connection.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/textbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace permitstest;

namespace {

// The parcel key joins eight parts with dashes. Section 12 is the first, block 3 the fourth and
// lot 45 the fifth, and unused parts are written as 0. It has to match what the window builds from
// the boxes for 12-3-45, or the lookups in SBL find nothing.
const QString kKey = QStringLiteral("12-0-0-3-45-0-0-0");

// Fixture for entering and changing permits through the window. Results are read back through new
// database connections and from the data files, so a check sees what was really stored and not
// what the window still shows. Permits are in db1.mdb and parcels in sbl.mdb, two separate
// databases that one Add or Save has to keep in step.
class PermitEntry : public PermitsTest {
protected:
    void SetUp() override {
        PermitsTest::SetUp();
        // Fixes the next number so that the tests can name it: a new permit is offered as 26-101.
        gPermitNext = QStringLiteral("101");
    }
    // Reads one column of a stored permit. A column name cannot be a bound parameter, so it is put
    // into the statement text, while the permit number is bound.
    QVariant permitColumn(const QString &permit, const QString &column) {
        return db::Connection(dbPath(QStringLiteral("db1.mdb")))
            .scalar(QStringLiteral("SELECT %1 FROM BLDGPERM WHERE PERMIT = ?").arg(column),
                    {permit});
    }
    // The same for a parcel, found by its full key such as kKey.
    QVariant parcelColumn(const QString &key, const QString &column) {
        return db::Connection(dbPath(QStringLiteral("sbl.mdb")))
            .scalar(QStringLiteral("SELECT %1 FROM SBL WHERE SBLF = ?").arg(column), {key});
    }
    int count(const char *file, const char *table) {
        return db::Connection(dbPath(QLatin1String(file)))
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    // New, then the required fields of a permit on parcel 12-3-45.
    APermits &newPermit() {
        APermits &w = openWindow();
        typeNewPermit(w);
        return w;
    }
    // Queues the answer to the duplicate number form, so it has to be called before the Add that
    // opens it. tick sets the box that asks for a new number, and cont chooses Continue over
    // Cancel. emit expands to nothing, so the parentheses merely group the choice of button.
    void answerDupe(bool tick, bool cont) {
        ui::TestHooks::answerModal([tick, cont](QWidget &form) {
            auto &d = dynamic_cast<dupe &>(form);
            d.Check1->setChecked(tick);
            emit(cont ? d.Command1 : d.Command2)->Click();
        });
    }
    // Tells whether the window is still in the middle of a New: Add can be clicked and the owner
    // box takes text. Tests of a refused Add use it to show that the user can correct the entry
    // and try again.
    bool inNewState(APermits &w) { return w.IAdd->isEnabled() && w.Text1[18]->isEnabled(); }
};

TEST_F(PermitEntry, NewPermitOnANewParcelIsStoredListedCountedAndLogged) {
    addPermit(QStringLiteral("26-100"));
    APermits &w = newPermit();
    EXPECT_EQ(w.Text1[1]->text(), "26-101");
    // The parcel is not in the repository yet, so Add stops to ask about it. Yes lets it go on and
    // store both rows.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.IAdd_Click();

    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " SBL not found");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "The Section, Block and Lot info cannot be found.\nIf this is a new S-B-L, click "
              "'Yes' to add this as a new record.");
    EXPECT_EQ(permitColumn("26-101", "OWNNAME1").toString(), "SMITH");
    EXPECT_EQ(permitColumn("26-101", "BYUSER").toString(), "clerk");
    // An exact comparison, so a second "*26-101" from updating the row just added would fail.
    EXPECT_EQ(parcelColumn(kKey, "HISTORICAL").toString(), "*26-101"); // once
    EXPECT_EQ(parcelColumn(kKey, "PERMIT").toString(), "26-101");
    // The counter file holds the next number to give out: 101 has been used, so it now reads 102.
    EXPECT_EQ(readDataFile("phi.txt").trimmed(), "102");
    const QString log = readDataFile("changed.txt");
    EXPECT_TRUE(log.startsWith("1             PERMIT        26-101")) << log.toStdString();
    // One line for the whole Add, even though a parcel row was written along with the permit.
    EXPECT_EQ(log.count('\n'), 1);

    EXPECT_FALSE(w.IAdd->isEnabled());
    // The list was read again after the store: the new permit is the second of two and is the
    // current one.
    EXPECT_EQ(w.Label40->text(), "Record 2 of 2");
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->currentItem()->text(0), "26-101");
    EXPECT_EQ(w.ListView1->currentItem()->text(2), "Dwelling");
    EXPECT_EQ(w.ListView1->currentItem()->text(1), "--");
}

TEST_F(PermitEntry, MissingFieldsAreListedOnceInOrderAndNothingIsStored) {
    APermits &w = openWindow();
    w.INew_Click();
    // One of the three parcel parts is filled in. S-B-L is still reported as missing, and once,
    // although both block and lot are empty.
    w.Text1[2]->setText(QStringLiteral("12"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Missing: --Owner\r\n--Owner Address\r\n--Property Location\r\n--S-B-L\r\n\r\n"
              "Please ensure required\r\nfields are filled in correctly.");
    EXPECT_EQ(count("db1.mdb", "BLDGPERM"), 0);
    // The entry is not thrown away: the window stays in New, and the section typed is still in its
    // box.
    EXPECT_TRUE(inNewState(w));
    EXPECT_EQ(w.Text1[2]->text(), "12");
}

TEST_F(PermitEntry, TakenNumberAsksThenRenumbersAutomatically) {
    addPermit(QStringLiteral("26-100"));
    // With the parcel already listed, the parcel question does not come up and the duplicate form
    // is the one dialog to answer.
    addParcel(kKey, QString());
    APermits &w = newPermit();
    w.Text1[1]->setText(QStringLiteral("26-100"));
    // The first round cancels. Nothing may be stored, and the same window must still be ready for
    // the second Add below.
    answerDupe(false, false);
    w.IAdd_Click();
    EXPECT_EQ(count("db1.mdb", "BLDGPERM"), 1);
    EXPECT_TRUE(inNewState(w));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty()); // Cancel ends the Add silently

    answerDupe(true, true);
    w.IAdd_Click();
    EXPECT_TRUE(gDupeOK);
    // The counter stood at 101: the taken number becomes 26-102.
    EXPECT_EQ(permitColumn("26-102", "OWNNAME1").toString(), "SMITH");
    // The history gets the number that was finally stored, not the 26-100 that was typed. Had it
    // been written before the renumbering, it would point at the other permit.
    EXPECT_EQ(parcelColumn(kKey, "HISTORICAL").toString(), "*26-102");
    EXPECT_EQ(parcelColumn(kKey, "ASSOC").toString(), "SMITH");
}

TEST_F(PermitEntry, NoToTheParcelQuestionStoresNothing) {
    APermits &w = newPermit();
    // Answering No gives up the whole Add, not just the parcel: neither table gets a row.
    ui::TestHooks::answerMsgBox(ui::vbNo);
    w.IAdd_Click();
    EXPECT_EQ(count("db1.mdb", "BLDGPERM"), 0);
    EXPECT_EQ(count("sbl.mdb", "SBL"), 0);
    EXPECT_TRUE(inNewState(w));
}

TEST_F(PermitEntry, FailedStoreIsToldAndLeavesCounterLogAndStateAlone) {
    addParcel(kKey, QString());
    // The trigger makes SQLite itself refuse the insert, so the test goes through the real error
    // path of a failed write. The parcel is listed beforehand, so the failure message is the one
    // dialog expected.
    db::Connection(dbPath(QStringLiteral("db1.mdb")))
        .execute(QStringLiteral("CREATE TRIGGER no_add BEFORE INSERT ON BLDGPERM BEGIN SELECT "
                                "RAISE(ABORT, 'disk full'); END"));
    APermits &w = newPermit();
    // Read after New and before Add, so the comparison below covers just what the failed Add might
    // change.
    const QString counter = readDataFile("phi.txt");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record Not Saved");
    EXPECT_TRUE(inNewState(w));
    EXPECT_EQ(w.Text1[18]->text(), "SMITH");
    EXPECT_EQ(readDataFile("phi.txt"), counter);
    // The number in memory must stay as well as the one in the file. Otherwise the next try would
    // skip 26-101, a number that no permit has.
    EXPECT_EQ(gPermitNext, "101");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
    EXPECT_EQ(count("db1.mdb", "BLDGPERM"), 0);
}

TEST_F(PermitEntry, SaveRewritesTheRowAndFindsItAgainByItsNumber) {
    // Three permits share one parcel, so the parcel key alone cannot tell which of them a save has
    // to update.
    for (const char *p : {"26-1", "26-2", "26-3"})
        addPermit(QString::fromLatin1(p), {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    // Just the first question mark is a parameter. The one inside quotes is plain text, so PERMIT
    // holds a literal "?" and a single value is bound.
    db::Connection(dbPath(QStringLiteral("sbl.mdb")))
        .execute(QStringLiteral("INSERT INTO SBL (SBLF, ASSOC, PERMIT, HISTORICAL) VALUES "
                                "(?, 'OLD', '?', '*26-2')"),
                 {kKey});
    APermits &w = openWindow();
    // Works on the middle permit. A window that went back to the first or the last row after the
    // save would not show "Record 2 of 3".
    w.IMoveNext_Click();
    w.IEdit_Click();
    w.Text1[18]->setText(QStringLiteral("NEW OWNER"));
    w.Text1[17]->setText(QStringLiteral("2 ELM ST"));
    w.Text1[34]->setText(QStringLiteral("5 OAK RD"));
    w.ISave_Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(permitColumn("26-2", "OWNNAME1").toString(), "NEW OWNER");
    EXPECT_EQ(parcelColumn(kKey, "ASSOC").toString(), "NEW OWNER");
    EXPECT_EQ(parcelColumn(kKey, "HISTORICAL").toString(), "*26-2"); // a save adds no history
    EXPECT_EQ(w.Label40->text(), "Record 2 of 3");
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(4), "NEW OWNER");
    EXPECT_FALSE(w.ISave->isEnabled());
    EXPECT_TRUE(readDataFile("changed.txt").contains("26-2"));

    // Another permit's number is refused and the window stays in the edit state.
    w.IEdit_Click();
    // The save must be refused before the row is touched, or two permits would carry the number
    // 26-3. The last check confirms that the row still has its old number.
    w.Text1[1]->setText(QStringLiteral("26-3"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ISave_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate Permit");
    EXPECT_TRUE(w.ISave->isEnabled());
    EXPECT_EQ(permitColumn("26-2", "PERMIT").toString(), "26-2");
}

TEST_F(PermitEntry, ReadOnlyUserWritesNothing) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = newPermit();
    // Set after the window is open and filled in, so what is tested is that the handlers
    // themselves refuse, not that the buttons are greyed out. The count of 1 is the permit stored
    // at the start.
    gIsUserOnly = true;
    w.IAdd_Click();
    w.ISave_Click();
    w.delr_Click();
    EXPECT_EQ(count("db1.mdb", "BLDGPERM"), 1);
    EXPECT_EQ(count("sbl.mdb", "SBL"), 0);
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_F(PermitEntry, MoneyBoxesTakeDigitsAndPointsOnly) {
    APermits &w = newPermit();
    // Real key presses are needed, because setText would bypass the check made on each key. The
    // letter, the dash and the comma are dropped, which leaves 1, 2, 3, the point, 5 and 0.
    QTest::keyClicks(w.Text1[11], QStringLiteral("1a2-3.5,0"));
    EXPECT_EQ(w.Text1[11]->text(), "123.50");
}

TEST_F(PermitEntry, ExpirationBeforeFilingIsRefused) {
    APermits &w = newPermit();
    // The first box is the filing date, here 1 May. The first pick, 1 April, lies before it and is
    // refused; the second, 1 November, lies after it and is accepted.
    w.DTPicker1->setDate(QDate(2026, 5, 1));
    ui::TestHooks::answerModal([](QWidget &form) {
        dynamic_cast<monthfrm &>(form).MonthView1_DateClick(QDate(2026, 4, 1));
    });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.pickExpirationDate();
    EXPECT_EQ(ui::TestHooks::asked().back().title, " Date Error");
    // After the refusal the box shows today's date and not the rejected one.
    EXPECT_EQ(w.Text1[13]->text(), QDate::currentDate().toString("MM/dd/yyyy"));

    ui::TestHooks::answerModal([](QWidget &form) {
        dynamic_cast<monthfrm &>(form).MonthView1_DateClick(QDate(2026, 11, 1));
    });
    w.pickExpirationDate();
    EXPECT_EQ(w.Text1[13]->text(), "11/01/2026");
    // The flag is set once a date has been accepted.
    EXPECT_TRUE(gDate2Changed);
}

} // namespace

namespace {

TEST_F(PermitEntry, SaveOnAnUnlistedParcelAddsItWithoutAsking) {
    // This writes the permit row and leaves the repository empty, so the save is the first to meet
    // the parcel.
    addPermit(QStringLiteral("26-1"), {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    APermits &w = openWindow();
    w.IEdit_Click();
    // Owner, owner address and location are required fields, and the stored row lacks them, so
    // they are filled in for the save to pass the checks.
    w.Text1[18]->setText(QStringLiteral("SMITH"));
    w.Text1[17]->setText(QStringLiteral("1 MAIN ST"));
    w.Text1[34]->setText(QStringLiteral("5 OAK RD"));
    w.ISave_Click();
    // Add asks before it creates a parcel, but Save does not.
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    // A new parcel row starts its history with this permit, whereas a save on a listed parcel
    // leaves the history as it is.
    EXPECT_EQ(parcelColumn(kKey, "HISTORICAL").toString(), "*26-1");
    EXPECT_EQ(parcelColumn(kKey, "ASSOC").toString(), "SMITH");
    EXPECT_EQ(permitColumn("26-1", "OWNNAME1").toString(), "SMITH");
}

} // namespace

namespace {

TEST_F(PermitEntry, TakenNumberOnAnUnlistedParcelIsRefusedWhenNotRenumbered) {
    addPermit(QStringLiteral("26-100"));
    APermits &w = newPermit();
    w.Text1[1]->setText(QStringLiteral("26-100"));
    answerDupe(false, true); // Continue without the tick
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    // One message in all: the refusal comes without the question about the unlisted parcel. Asking
    // first could leave a parcel row behind with no permit to go with it.
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts()[0],
              "The permit number entered already exists.\nYou cannot add another permit with the "
              "same number.");
    EXPECT_EQ(count("sbl.mdb", "SBL"), 0);
    EXPECT_TRUE(inNewState(w));
}

} // namespace

namespace {

TEST_F(PermitEntry, InsuranceDatePickedGoesIntoItsBox) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    w.DTPicker2->setDate(QDate(2026, 3, 4)); // put in by the window: the box keeps "N/A"
    EXPECT_EQ(w.Text13->text(), "N/A");
    // The box follows the picker when the picker has the focus, which is how a choice by the user
    // differs from a date set by the window. Focus needs a shown, active window and an enabled
    // widget, so these steps come before setFocus, and the wait makes sure that the activation has
    // taken effect.
    w.show();
    QApplication::setActiveWindow(&w);
    w.DTPicker2->setEnabled(true);
    w.DTPicker2->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DTPicker2->setDate(QDate(2026, 7, 8));
    EXPECT_EQ(w.Text13->text(), "07/08/2026");
}

} // namespace

namespace {

TEST_F(PermitEntry, EnteredPermitIsFoundAgainVoidedAndRestored) {
    addPermit(QStringLiteral("26-100"), {{"OWNNAME1", "JONES"}});
    APermits &w = newPermit();
    ui::TestHooks::answerMsgBox(ui::vbYes); // add the parcel
    w.IAdd_Click();
    // The first click opens the search and the second one runs it with what was typed in between.
    w.ILocate_Click();
    // Lower case on purpose: the stored owner is SMITH, so the search must ignore case. JONES does
    // not match, which is why the window then shows one record of one.
    w.Text1[18]->setText(QStringLiteral("smith"));
    w.ILocate_Click();
    EXPECT_EQ(w.Text1[1]->text(), "26-101");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    // The same button voids a permit and restores a voided one. Each of the two clicks is
    // confirmed, so two answers are queued.
    ui::TestHooks::answerMsgBoxes({ui::vbYes, ui::vbYes});
    w.delr_Click();
    EXPECT_EQ(permitColumn("26-101", "STATUS").toString(), "V");
    // isHidden looks at the label's own state, while isVisible would also depend on the window
    // being on screen.
    EXPECT_FALSE(w.Label14->isHidden());
    w.delr_Click();
    EXPECT_NE(permitColumn("26-101", "STATUS").toString(), "V");
    EXPECT_TRUE(w.Label14->isHidden());
    EXPECT_EQ(readDataFile("changed.txt").count("26-101"), 3); // the add, the void, the restore
}

} // namespace

// The permit and its parcel's repository row are one unit: a permit row that is refused, or a
// fault between the two writes, leaves the repository as it was.
TEST_F(PermitEntry, ParcelRowIsStoredOnlyWithItsPermit) {
    // Two ways to fail. RefusedRow has the database reject the permit row itself, and
    // BetweenWrites throws from a hook that runs between the permit write and the parcel write.
    // The second shows that the write already made is taken back.
    enum class Fault { RefusedRow, BetweenWrites };
    struct {
        const char *name;
        bool listed; // the parcel is in the repository already
        bool save;   // Edit and Save of a stored permit (else New and Add)
        Fault fault;
    } cases[] = {
        {"new parcel, refused add", false, false, Fault::RefusedRow},
        {"new parcel, fault in add", false, false, Fault::BetweenWrites},
        {"listed parcel, refused add", true, false, Fault::RefusedRow},
        {"listed parcel, fault in add", true, false, Fault::BetweenWrites},
        {"listed parcel, refused save", true, true, Fault::RefusedRow},
        {"listed parcel, fault in save", true, true, Fault::BetweenWrites},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without windows, queued answers or rows from the one before. The window
        // is closed before its tables are emptied.
        ui::Forms::unloadAll();
        ui::TestHooks::reset();
        db::Connection permits(dbPath(QStringLiteral("db1.mdb")));
        db::Connection parcels(dbPath(QStringLiteral("sbl.mdb")));
        permits.execute(QStringLiteral("DELETE FROM BLDGPERM"));
        parcels.execute(QStringLiteral("DELETE FROM SBL"));
        QFile::remove(dbPath(QStringLiteral("changed.txt")));
        if (c.listed) addParcel(kKey, QStringLiteral("KEEP"));
        if (c.save) addPermit(QStringLiteral("26-1"), {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
        // The trigger has to match the statement in use: a save updates the permit row and an add
        // inserts it.
        const char *op = c.save ? "UPDATE" : "INSERT";
        if (c.fault == Fault::RefusedRow)
            permits.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON BLDGPERM BEGIN "
                                           "SELECT RAISE(ABORT, 'disk full'); END")
                                .arg(QLatin1String(op)));
        else
            records::setUnitFaultForTests(
                [] { throw db::Error(db::errRowRefused, QStringLiteral("disk full")); });
        // The counter is not set back between cases, and the successful retries move it on. Each
        // case therefore compares with its own reading, and a retried add is checked by the row
        // count and not by a number.
        const QString counter = readDataFile("phi.txt");

        APermits *w = nullptr;
        if (c.save) {
            w = &openWindow();
            w->IEdit_Click();
            w->Text1[18]->setText(QStringLiteral("NEW OWNER"));
            w->Text1[17]->setText(QStringLiteral("2 ELM ST"));
            w->Text1[34]->setText(QStringLiteral("9 ELM ST"));
            ui::TestHooks::answerMsgBox(ui::vbOK); // "Record Not Saved"
            w->ISave_Click();
        } else {
            w = &newPermit();
            // The answers are taken in order, so the one to the parcel question goes in ahead of
            // the one to the failure message.
            if (!c.listed) ui::TestHooks::answerMsgBox(ui::vbYes); // add the new parcel
            ui::TestHooks::answerMsgBox(ui::vbOK);                 // "Record Not Saved"
            w->IAdd_Click();
            EXPECT_TRUE(inNewState(*w));
            EXPECT_EQ(count("db1.mdb", "BLDGPERM"), 0);
        }
        // Cleared before the retry below, which would otherwise run into the same fault.
        records::setUnitFaultForTests({});
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty());
        EXPECT_EQ(ui::TestHooks::asked().last().title, " Record Not Saved");
        // A new parcel must not appear and a listed one must not vanish.
        EXPECT_EQ(count("sbl.mdb", "SBL"), c.listed ? 1 : 0);
        if (c.listed) {
            // A parcel write that survived the failure would show here: ASSOC would read SMITH
            // after an add or NEW OWNER after a save, and an add would also have put its permit
            // into HISTORICAL.
            EXPECT_EQ(parcelColumn(kKey, "ASSOC").toString(), "OWNER");
            EXPECT_EQ(parcelColumn(kKey, "LOCN1"), QVariant());
            EXPECT_EQ(parcelColumn(kKey, "HISTORICAL"), QVariant());
        }
        EXPECT_EQ(readDataFile("phi.txt"), counter);
        EXPECT_EQ(readDataFile("changed.txt"), "<none>");
        // Half of the cases never create the trigger, hence IF EXISTS. The others have to drop it
        // before the retry, and before the next case creates it again.
        permits.execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));

        // Once the write goes through, the permit and its parcel are stored together.
        ui::TestHooks::reset();
        // The retry uses the same window with the values still in its boxes, which proves that the
        // failure kept both the entry and the state.
        if (c.save) {
            w->ISave_Click();
            EXPECT_EQ(permitColumn("26-1", "OWNNAME1").toString(), "NEW OWNER");
        } else {
            // The parcel question comes again: the first Yes did not leave a parcel row, so the
            // parcel is still unknown.
            if (!c.listed) ui::TestHooks::answerMsgBox(ui::vbYes);
            w->IAdd_Click();
            EXPECT_EQ(count("db1.mdb", "BLDGPERM"), 1);
        }
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty());
        EXPECT_EQ(parcelColumn(kKey, "ASSOC").toString(), c.save ? "NEW OWNER" : "SMITH");
    }
}
