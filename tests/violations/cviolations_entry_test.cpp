// Entering and saving incidents: the check, the parcel repository, the numbering and its counter
// files, duplicate numbers, failed stores and the change log.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "corewindows/dupe.h"
#include "data/mdb.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace violationstest;

namespace {

// Each test brings the window into New or Edit, fills its boxes, calls IAdd_Click or ISave_Click
// and then reads the stores: incidents in db5.mdb, actions in db6.mdb, parcels in sbl.mdb, and the
// counter and log files. Answers to message boxes and forms are queued in ui::TestHooks before the
// call that asks for them. The counter gViolNext and the gDupeOK answer are globals, so tests that
// run several cases set them again for each one.
class ViolationsEntry : public ViolationsTest {
protected:
    // New on the Violations tab, then the required fields of an incident on 12-3-45.
    CViolations &newIncident() {
        CViolations &w = openWindow();
        w.INew_Click();
        fill(w);
        return w;
    }
    // Section 12, block 3 and lot 45 together make kKey, so a test decides by calling
    // addParcel(kKey) or not whether the parcel is already listed. The window must already be in
    // New, as fill does not press it.
    static void fill(CViolations &w) {
        w.Text7->setText(QStringLiteral("5 OAK RD"));
        w.Combo2->setCurrentIndex(w.Combo2->findText(QStringLiteral("Pending")));
        w.Text18->setText(QStringLiteral("SMITH"));
        w.Text16->setText(QStringLiteral("JONES"));
        w.Text10->setText(QStringLiteral("Junk cars"));
        w.Text20->setText(QStringLiteral("Three cars in the yard"));
        w.Text1[2]->setText(QStringLiteral("12"));
        w.Text1[3]->setText(QStringLiteral("3"));
        w.Text1[4]->setText(QStringLiteral("45"));
    }
    // Queues the answer for the next form, so it must come before IAdd_Click. The lambda runs
    // later, when the form opens, and therefore copies tick and cont. If another form opens
    // instead, the cast to a reference throws.
    void answerDupe(bool tick, bool cont) {
        ui::TestHooks::answerModal([tick, cont](QWidget &form) {
            auto &d = dynamic_cast<dupe &>(form);
            EXPECT_TRUE(FormBoxTextOf(d, "Label1").startsWith("The Incident Number entered"));
            d.Check1->setChecked(tick);
            emit(cont ? d.Command1 : d.Command2)->Click();
        });
    }
    // A missing label gives empty text, so the check on its wording fails instead of crashing the
    // test.
    static QString FormBoxTextOf(QWidget &w, const char *name) {
        auto *l = w.findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    }
    // After a refusal the clerk must be able to correct the entry and add again, so both the Add
    // button and the owner box have to be on.
    bool inNewState(CViolations &w) { return w.IAdd->isEnabled() && w.Text18->isEnabled(); }
};

TEST_F(ViolationsEntry, MissingItemsAreListedInOrderAndNothingIsStored) {
    CViolations &w = openWindow();
    w.INew_Click();
    // The section alone does not make a parcel key, so S-B-L is still reported as missing.
    w.Text1[2]->setText(QStringLiteral("12"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Missing: --Location\n--Status\n--Owner\n--Inspector\n--S-B-L\n\nPlease ensure "
              "required\nfields are filled in correctly.");
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(inNewState(w));
    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 0);
}

// The number is the prefix 26- plus the counter, 118. Adding moves the counter to 119 both in
// memory and in vhi.txt, and copies the listed parcel's permit into the incident.
TEST_F(ViolationsEntry, NewIncidentOnAListedParcelKeepsItsNotesAndIsCountedAndLogged) {
    addParcel(kKey, QStringLiteral("Old note"), {}, QStringLiteral("26-7"));
    CViolations &w = newIncident();
    EXPECT_EQ(w.Text1[0]->text(), "26-118");
    w.IAdd_Click();
    // The parcel is already listed, so there is nothing to ask.
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());

    EXPECT_EQ(incident("26-118", "NAME1").toString(), "SMITH");
    EXPECT_EQ(incident("26-118", "PERMIT").toString(), "26-7");
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 1);
    // The incident's two texts go below the existing note, each on its own line.
    EXPECT_EQ(parcel(kKey, "NOTES").toString(), "Old note\nJunk cars\nThree cars in the yard");
    EXPECT_EQ(gViolNext, "119");
    EXPECT_EQ(readDataFile("vhi.txt").trimmed(), "119");
    const QString log = readDataFile("changed.txt");
    // The leading 5 marks an incident row; lines for action rows start with 6.
    EXPECT_TRUE(log.startsWith("5             RECNO         26-118")) << log.toStdString();
    EXPECT_EQ(log.count('\n'), 1); // no action row was written
    EXPECT_EQ(count("db6.mdb", "ORDINSP"), 0);
    EXPECT_FALSE(w.IAdd->isEnabled());
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.ListView1->currentItem()->text(0), "26-118");
    EXPECT_EQ(w.ListView1->currentItem()->text(2), "--");

    // Saving again adds the incident's text to the notes no second time.
    w.IEdit_Click();
    w.ISave_Click();
    EXPECT_EQ(parcel(kKey, "NOTES").toString(), "Old note\nJunk cars\nThree cars in the yard");
}

TEST_F(ViolationsEntry, ANewParcelGetsNoOtherParcelsPermit) {
    addParcel(QStringLiteral("9-0-0-9-9-0-0-0"), {}, {}, QStringLiteral("26-55"));
    QString other = QStringLiteral("9-0-0-9-9-0-0-0");
    // This lookup leaves 26-55 behind in a global. The add below looks up a parcel that does not
    // exist, and must not take the leftover for its permit.
    ASSERT_TRUE(mdb::get().SBLExists(other)); // gSBLPermit now names that parcel's permit
    CViolations &w = newIncident();
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " SBL not found");
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 1);
    // With no earlier note the text starts at once, without an empty first line; the owner typed
    // on the incident becomes the parcel's ASSOC.
    EXPECT_EQ(parcel(kKey, "NOTES").toString(), "Junk cars\nThree cars in the yard");
    EXPECT_EQ(parcel(kKey, "ASSOC").toString(), "SMITH");
    EXPECT_TRUE(parcel(kKey, "PERMIT").toString().trimmed().isEmpty());
    EXPECT_TRUE(incident("26-118", "PERMIT").toString().isEmpty());
}

// Refusing the parcel refuses the incident too, as it would otherwise refer to a parcel that is
// not listed.
TEST_F(ViolationsEntry, NoToANewParcelStoresNothing) {
    CViolations &w = newIncident();
    ui::TestHooks::answerMsgBox(ui::vbNo);
    w.IAdd_Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 0);
    EXPECT_EQ(count("sbl.mdb", "SBL"), 0);
    EXPECT_TRUE(inNewState(w));
}

TEST_F(ViolationsEntry, TheFlagIsClearedOnlyWhenNoOtherOpenIncidentIsLeft) {
    struct Case {
        const char *name;
        const char *otherAction;
        const char *otherStatus;
        int flag;
    };
    // The parcel starts marked and 26-1 is closed in each case, so the other incident decides: one
    // that is neither closed nor voided keeps the mark at 1. A voided one does not count even
    // though its ACTION still says P.
    const Case cases[] = {{"another pending incident keeps it", "P", "", 1},
                          {"a closed one does not", "C", "", 0},
                          {"a voided one does not", "P", "V", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection(dbPath("db5.mdb")).execute(QStringLiteral("DELETE FROM VIOLDATA"));
        db::Connection(dbPath("sbl.mdb")).execute(QStringLiteral("DELETE FROM SBL"));
        addParcel(kKey, QStringLiteral("note"), 1);
        addIncident(QStringLiteral("26-1"), {{"ACTION", "P"}});
        addIncident(QStringLiteral("26-2"), {{"ACTION", c.otherAction}, {"STATUS", c.otherStatus}});
        CViolations &w = openWindow();
        // The list is in text order, so the window opens on 26-1 and that is the incident edited.
        w.IEdit_Click();
        w.Text7->setText(QStringLiteral("5 OAK"));
        w.Text18->setText(QStringLiteral("SMITH"));
        w.Text16->setText(QStringLiteral("JONES"));
        w.Combo2->setCurrentIndex(w.Combo2->findText(QStringLiteral("Closed")));
        w.ISave_Click();
        EXPECT_EQ(incident("26-1", "ACTION").toString(), "C");
        EXPECT_EQ(parcel(kKey, "VIOL").toInt(), c.flag);
        EXPECT_EQ(parcel(kKey, "NOTES").toString(), "note");
        ui::Forms::unloadAll();
    }
}

TEST_F(ViolationsEntry, DuplicateNumbers) {
    struct Case {
        const char *name;
        bool dupeOK, tick, cont;
        const char *stored; // null: nothing stored
        const char *next;
    };
    // 26-118 and 26-119 are taken, so an accepted duplicate goes on to 26-120 and leaves the
    // counter at 121. It takes both the tick and Command1; either one missing leaves two rows and
    // the counter at 118. In the last case no form is answered, so its tick and cont play no part.
    const Case cases[] = {
        {"ticked: the next free number", false, true, true, "26-120", "121"},
        {"not ticked: nothing stored", false, false, true, nullptr, "118"},
        {"cancelled: nothing stored", false, true, false, nullptr, "118"},
        {"ticked earlier in the run: no question", true, false, false, "26-120", "121"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection(dbPath("db5.mdb")).execute(QStringLiteral("DELETE FROM VIOLDATA"));
        db::Connection(dbPath("sbl.mdb")).execute(QStringLiteral("DELETE FROM SBL"));
        // The case before may have moved the counter to 121, and the expected numbers hold only
        // from 118.
        gViolNext = QStringLiteral("118");
        addParcel(kKey);
        addIncident(QStringLiteral("26-118"));
        addIncident(QStringLiteral("26-119"));
        gDupeOK = c.dupeOK;
        CViolations &w = newIncident();
        if (!c.dupeOK) answerDupe(c.tick, c.cont);
        w.IAdd_Click();
        EXPECT_EQ(count("db5.mdb", "VIOLDATA"), c.stored ? 3 : 2);
        if (c.stored) {
            EXPECT_EQ(incident(c.stored, "NAME1").toString(), "SMITH");
        } else {
            EXPECT_TRUE(inNewState(w));
            // A refused duplicate leaves the number as typed, not moved on to a free one.
            EXPECT_EQ(w.Text1[0]->text(), "26-118");
        }
        EXPECT_EQ(gViolNext, c.next);
        // An answer left over would mean the form did not open when it should have.
        EXPECT_EQ(ui::TestHooks::unusedAnswers(), 0);
        ui::Forms::unloadAll();
        // Clears the hooks, so that questions and answers of one case do not count in the next.
        ui::TestHooks::reset();
    }
}

// The question about the new parcel comes first, but a Yes must not add it before the incident
// itself is accepted. Counter, parcels and log all stay as they were, so the clerk can correct the
// lot and try again under the same number.
TEST_F(ViolationsEntry, ARefusalThatIsNoDuplicateIsShownOnceAndMovesNothing) {
    addParcel(kKey);
    CViolations &w = newIncident();
    w.Text1[4]->setText(QStringLiteral("45A")); // the lot column holds numbers
    ui::TestHooks::answerMsgBox(ui::vbYes);     // the parcel key is then unknown
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 2);
    EXPECT_EQ(ui::TestHooks::asked()[1].title, " Record Not Saved");
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(inNewState(w));
    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 0);
    // The one parcel is kKey, added above.
    EXPECT_EQ(count("sbl.mdb", "SBL"), 1); // the new parcel is not added
    EXPECT_EQ(gViolNext, "118");
    EXPECT_EQ(readDataFile("vhi.txt"), "<none>");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
}

// With gViolNB set, the counter is kept in vnb.txt and vhi.txt is left alone.
TEST_F(ViolationsEntry, AStartingNumberTakesTheCountersPlace) {
    addParcel(kKey);
    gViolNB = QStringLiteral("500");
    gViolNext = QStringLiteral("500");
    CViolations &w = newIncident();
    EXPECT_EQ(w.Text1[0]->text(), "26-500");
    w.Text1[0]->setText(QStringLiteral("26-900")); // overtyped: the counter still follows itself
    w.IAdd_Click();
    EXPECT_EQ(incident("26-900", "INCDNUMB").toDouble(), 900);
    // The counter steps from its own 500 to 501 and does not jump to 901, although the incident
    // was stored as 900.
    EXPECT_EQ(gViolNext, "501");
    EXPECT_EQ(readDataFile("vnb.txt").trimmed(), "501");
    EXPECT_EQ(readDataFile("vhi.txt"), "<none>");
}

TEST_F(ViolationsEntry, ARenumberedIncidentTakesItsActionsAlong) {
    addParcel(kKey);
    addIncident(QStringLiteral("26-1"));
    addAction(QStringLiteral("26-1"), 1);
    addAction(QStringLiteral("26-1"), 2);
    CViolations &w = openWindow();
    w.IEdit_Click();
    w.Text7->setText(QStringLiteral("5 OAK"));
    w.Text1[0]->setText(QStringLiteral("26-5"));
    w.ISave_Click();
    EXPECT_EQ(scalar("db6.mdb", QStringLiteral("SELECT COUNT(*) FROM ORDINSP WHERE RECNO = '26-5'"))
                  .toInt(),
              2);
    // The total is still 2, so the actions were moved to the new number and not copied; none is
    // left under 26-1.
    EXPECT_EQ(count("db6.mdb", "ORDINSP"), 2);
    EXPECT_FALSE(w.ISave->isEnabled());
}

// An edit that runs into a taken number gets a plain message, not the dupe form with its offer of
// the next free number. The window stays in Edit so the number can be changed.
TEST_F(ViolationsEntry, ADuplicateNumberAtSaveKeepsTheEditState) {
    addParcel(kKey);
    addIncident(QStringLiteral("26-1"));
    addIncident(QStringLiteral("26-2"));
    CViolations &w = openWindow();
    w.IEdit_Click();
    w.Text1[0]->setText(QStringLiteral("26-2"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ISave_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate Incident Number");
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(w.ISave->isEnabled());
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
}

TEST_F(ViolationsEntry, PickingOpenWhileEditingClearsTheResolvedBox) {
    addIncident(QStringLiteral("26-1"), {{"ACTION", "C"}});
    // The incident has an action, so the form for closing without one has no part here.
    addAction(QStringLiteral("26-1"), 1);
    CViolations &w = openWindow();
    EXPECT_TRUE(w.Check1->isChecked());
    w.IEdit_Click();
    w.Combo2->setCurrentIndex(w.Combo2->findText(QStringLiteral("Open")));
    // Setting the index from code stands in for the pick itself; the handler that follows a pick
    // is called by hand.
    w.Combo2_Click();
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_EQ(w.Combo2->currentText(), "Open");
    // A date box cannot be empty, so kNoDate stands for no date.
    EXPECT_EQ(w.DTPicker5->date(), violations::kNoDate);
}

// A read-only user's buttons are off, but the handlers are called past them here, so each handler
// has to refuse by itself. New does not even leave the browsing state, and no message is shown.
TEST_F(ViolationsEntry, AReadOnlyUserStoresNothing) {
    addIncident(QStringLiteral("26-1"));
    gIsUserOnly = true;
    CViolations &w = openWindow();
    w.INew_Click();
    EXPECT_EQ(w.state(), CViolations::BrowseRows);
    w.IAdd_Click();
    w.ISave_Click();
    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 1);
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

// The parcel's mark and notes must follow its incidents through add, void, restore and delete.
// Each incident takes back just the lines it brought, so the other's text and the parcel's own
// note stay.
TEST_F(ViolationsEntry, VoidingOrDeletingTheLastOpenIncidentClearsTheParcelsMark) {
    addParcel(kKey, QStringLiteral("Old note"));
    CViolations &w = newIncident();
    w.IAdd_Click();
    // The second incident takes 26-119 and stays the one shown, so the voiding below falls on it.
    w.INew_Click();
    fill(w);
    w.Text10->setText(QStringLiteral("Fence too high"));
    w.Text20->setText(QStringLiteral("Eight feet"));
    w.IAdd_Click();
    ASSERT_EQ(count("db5.mdb", "VIOLDATA"), 2);
    EXPECT_EQ(parcel(kKey, "NOTES").toString(),
              "Old note\nJunk cars\nThree cars in the yard\nFence too high\nEight feet");

    // Voiding the one shown (the second): the first is still open.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(incident("26-119", "STATUS").toString(), "V");
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 1);
    EXPECT_EQ(parcel(kKey, "NOTES").toString(), "Old note\nJunk cars\nThree cars in the yard");
    // Restored, it marks the parcel again.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 1);
    EXPECT_EQ(parcel(kKey, "NOTES").toString(),
              "Old note\nJunk cars\nThree cars in the yard\nFence too high\nEight feet");

    // Deleted, then the other voided: the parcel is left with its own note and no mark.
    gIsAdmin = true;
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit dynamic_cast<Delconfirm &>(form).Command1->clicked(); });
    w.iDelete_Click();
    ASSERT_EQ(count("db5.mdb", "VIOLDATA"), 1);
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 1);
    EXPECT_EQ(parcel(kKey, "NOTES").toString(), "Old note\nJunk cars\nThree cars in the yard");
    // After the delete the window has moved to the incident that is left. This is asserted because
    // the next voiding acts on whichever one is shown.
    ASSERT_EQ(w.getdata(QStringLiteral("RECNO")), "26-118");
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 0);
    EXPECT_EQ(parcel(kKey, "NOTES").toString(), "Old note");
    QString key = kKey;
    // The lookup used elsewhere must agree with the column read above.
    EXPECT_FALSE(mdb::get().SBLHasViol(key));
}

} // namespace
