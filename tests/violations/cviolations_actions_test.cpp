// The Actions tab: the history, the numbering of further actions, the forced close, the pickers
// that hold no date; the court date, name and title completion and the owner's name flip.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/monthfrm.h"
#include "corewindows/noaction.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

using namespace violationstest;
using violations::kNoDate;

namespace {

// Each test starts with the one parcel kKey and adds its own incidents. The base SetUp has to run
// before the parcel is added.
class ViolationActions : public ViolationsTest {
protected:
    void SetUp() override {
        ViolationsTest::SetUp();
        addParcel(kKey);
    }
    // Must be called before the pick that opens the noaction form, since the answer is queued.
    // Command1 closes the incident in spite of its having no action; Command2 backs out.
    static void answerNoAction(bool changeAnyway) {
        ui::TestHooks::answerModal([changeAnyway](QWidget &form) {
            auto &d = dynamic_cast<noaction &>(form);
            emit(changeAnyway ? d.Command1 : d.Command2)->Click();
        });
    }
    // The entry is selected first so that the handler finds "Closed" as the current status.
    static void pickClosed(CViolations &w) {
        w.Combo2->setCurrentIndex(w.Combo2->findText(QStringLiteral("Closed")));
        w.Combo2_Click();
    }
};

TEST_F(ViolationActions, HistoryOfAnIncident) {
    addIncident(QStringLiteral("26-1"));
    // The actions are stored in the order 2, 1, so the rows checked below show that the history is
    // sorted by number and not by entry. The date 1899-12-31 stands for no resolution date.
    addAction(QStringLiteral("26-1"), 2,
              {{"DTEINSP", "2026-02-01"}, {"RESDATE", "1899-12-31"}, {"RESTIMEHR", "0:15"}});
    addAction(QStringLiteral("26-1"), 1,
              {{"DTEINSP", "2026-01-10"}, {"INIT", "AB"}, {"RESTIMEAM", "PM"}});
    CViolations &w = openWindow();
    EXPECT_EQ(w.Label26->text(), "26-1");
    EXPECT_EQ(w.actionCount, 2);
    EXPECT_EQ(gLastActionSeq, "2");
    ASSERT_EQ(w.ListView2->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView2->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(w.ListView2->topLevelItem(0)->text(3), "AB");
    EXPECT_EQ(w.ListView2->topLevelItem(1)->text(3), "JONES"); // blank initials: the inspector
    // The first action is shown.
    EXPECT_EQ(w.Text24->text(), "1");
    EXPECT_EQ(w.Combo3->currentText(), "PM");
    EXPECT_EQ(w.DTPicker4->date(), QDate(2026, 1, 10));
    // Picking the second: no resolution date shows blank, a time from 0 shows none.
    w.ListView2_ItemClick(w.ListView2->topLevelItem(1));
    EXPECT_EQ(w.Text24->text(), "2");
    EXPECT_EQ(w.DTPicker5->date(), kNoDate);
    EXPECT_EQ(w.DTPicker5->text().trimmed(), "");
    EXPECT_EQ(w.Text23->text(), "--:--");
    // The second action was stored without RESTIMEAM, so the box must return to AM and not keep
    // the PM of the first.
    EXPECT_EQ(w.Combo3->currentText(), "AM");
}

TEST_F(ViolationActions, ActionNumbering) {
    struct Case {
        const char *name;
        QList<QVariant> seqs;
        const char *last;
        const char *proposed;
    };
    // An action whose number is null counts as 1 when it is the only one, so 2 is proposed next.
    // Without any action the last number is 0 and the proposal 1.
    const Case cases[] = {{"no action", {}, "0", "1"},
                          {"two actions", {1, 2}, "2", "3"},
                          {"the last with an empty number", {QVariant()}, "1", "2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The tables keep their rows between passes, so both are emptied; otherwise the next case
        // would count the actions of the one before.
        db::Connection(dbPath("db5.mdb")).execute(QStringLiteral("DELETE FROM VIOLDATA"));
        db::Connection(dbPath("db6.mdb")).execute(QStringLiteral("DELETE FROM ORDINSP"));
        addIncident(QStringLiteral("26-1"));
        for (const QVariant &s : c.seqs)
            addAction(QStringLiteral("26-1"), s);
        CViolations &w = openWindow();
        EXPECT_EQ(gLastActionSeq, c.last);
        if (c.seqs.isEmpty()) {
            EXPECT_EQ(w.Label26->text(), "No Action on Incident 26-1");
            EXPECT_EQ(w.DTPicker4->date(), kNoDate);
        }
        // INew_Click goes by the current tab: here it starts a further action and proposes last +
        // 1, and does not start a new incident.
        w.SSTab1->setCurrentIndex(2);
        w.INew_Click();
        EXPECT_EQ(w.Text24->text(), c.proposed);
        // The number is assigned by the program, so its box is locked against typing.
        EXPECT_FALSE(w.Text24->isEnabled());
        EXPECT_EQ(w.DTPicker4->date(), QDate::currentDate()); // today, shown
        EXPECT_EQ(w.DTPicker5->date(), kNoDate);
        w.Text22->setText(QStringLiteral("Follow-up"));
        w.IAdd_Click();
        EXPECT_EQ(scalar("db6.mdb", QStringLiteral("SELECT ANOTES FROM ORDINSP WHERE SEQ = ?"),
                         {QString::fromLatin1(c.proposed).toDouble()})
                      .toString(),
                  "Follow-up");
        // The stored action becomes the last one at once, so the next proposal would go on from it
        // without reopening the window.
        EXPECT_EQ(gLastActionSeq, c.proposed);
        EXPECT_EQ(w.ListView2->topLevelItemCount(), c.seqs.size() + 1);
        // Disabled after the add, so a second click cannot store the same action again.
        EXPECT_FALSE(w.IAdd->isEnabled());
        ui::Forms::unloadAll();
    }
}

TEST_F(ViolationActions, ADuplicateActionIsRefused) {
    addIncident(QStringLiteral("26-1"));
    addAction(QStringLiteral("26-1"), 1);
    CViolations &w = openWindow();
    w.SSTab1->setCurrentIndex(2);
    w.INew_Click();
    // The form proposed 2; the box is locked for the user, so the test sets the number already
    // taken from code.
    w.Text24->setText(QStringLiteral("1"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate Action Number");
    // The refusal is signalled through gCancelled, the table keeps its single row, and the Add
    // button stays enabled because the new action is still pending.
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(count("db6.mdb", "ORDINSP"), 1);
    EXPECT_TRUE(w.IAdd->isEnabled());
}

// Closing an incident that has no action asks first. Changing anyway fills in action 1, dated and
// resolved today, with the user's name in its notes, but only in the window. ISave_Click then
// writes the incident and the action together.
TEST_F(ViolationActions, ForcedCloseIsStoredByTheNextSave) {
    addIncident(QStringLiteral("26-1"));
    gUserName = QStringLiteral("ann");
    CViolations &w = openWindow();
    w.IEdit_Click();
    answerNoAction(true);
    pickClosed(w);
    EXPECT_EQ(w.Text24->text(), "1");
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(w.DTPicker4->date(), QDate::currentDate());
    EXPECT_EQ(w.DTPicker5->date(), QDate::currentDate());
    EXPECT_TRUE(w.Text22->text().startsWith("Forced closed by user ann @ "));
    EXPECT_EQ(w.Text27->text(), "Override");
    EXPECT_EQ(count("db6.mdb", "ORDINSP"), 0); // nothing stored yet

    w.ISave_Click();
    // The status is stored as the letter C, not as the word shown in the list.
    EXPECT_EQ(incident("26-1", "ACTION").toString(), "C");
    EXPECT_EQ(incident("26-1", "CORRACTN").toString(), "Override");
    ASSERT_EQ(count("db6.mdb", "ORDINSP"), 1);
    EXPECT_EQ(scalar("db6.mdb", QStringLiteral("SELECT SEQ FROM ORDINSP")).toInt(), 1);
    EXPECT_EQ(scalar("db6.mdb", QStringLiteral("SELECT RESDATE FROM ORDINSP")).toDate(),
              QDate::currentDate());
    const QString log = readDataFile("changed.txt");
    // The change log gets two entries from the one save, the line beginning with 5 before the line
    // beginning with 6.
    EXPECT_TRUE(log.startsWith("5 ")) << log.toStdString();
    EXPECT_TRUE(log.contains("\n6 "));
    // With its only incident closed, the parcel no longer counts a violation.
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 0);
}

// Backing out of the question undoes the pick itself, so the status shows Pending again and no
// action is filled in or stored.
TEST_F(ViolationActions, CancellingTheForcedClosePutsPendingBack) {
    addIncident(QStringLiteral("26-1"));
    CViolations &w = openWindow();
    w.IEdit_Click();
    answerNoAction(false);
    pickClosed(w);
    EXPECT_EQ(w.Combo2->currentText(), "Pending");
    EXPECT_FALSE(w.Check1->isChecked());
    w.ICancel_Click();
    EXPECT_EQ(count("db6.mdb", "ORDINSP"), 0);
}

TEST_F(ViolationActions, AStatusPickOutsideEditDoesNothing) {
    addIncident(QStringLiteral("26-1"));
    CViolations &w = openWindow();
    w.INew_Click(); // new: the editing flag is off
    pickClosed(w);
    // The incident has no action, so within an edit this pick would have opened the noaction form.
    // An empty list shows that the question was not asked.
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_F(ViolationActions, CourtDate) {
    addIncident(QStringLiteral("26-1"));
    CViolations &w = openWindow();
    w.IEdit_Click();
    // A blank box starts from today and keeps it when the calendar is left.
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &m = dynamic_cast<monthfrm &>(form);
        EXPECT_EQ(m.Label1->text(), "Select Court Date from the calendar");
        EXPECT_TRUE(m.plus12->isHidden());
        // Setting the flag and closing the form imitates a user who leaves the calendar without
        // picking a day.
        gCancelled = true;
        m.close();
    });
    w.Image1_Click();
    EXPECT_EQ(w.Text1[13]->text(), QDate::currentDate().toString("M/d/yyyy"));
    ui::TestHooks::answerModal([](QWidget &form) {
        // A click on a day both picks it and ends the calendar, so no further close is needed.
        dynamic_cast<monthfrm &>(form).MonthView1_DateClick(QDate(2026, 9, 14));
    });
    w.pickCourtDate();
    EXPECT_EQ(w.Text1[13]->text(), "9/14/2026");
    // There is no month 31, so the text is no date, and the box is emptied when it loses the
    // focus.
    w.Text1[13]->setText(QStringLiteral("31/31/2024"));
    w.courtDateLostFocus();
    EXPECT_TRUE(w.Text1[13]->text().isEmpty());
}

TEST_F(ViolationActions, CompletionAndNameFlip) {
    QFile list(dbPath(QStringLiteral("Inspectors.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Robert Jones\n");
    // Closing flushes the line to disk, so that the name is in the file when the window uses it.
    list.close();
    addIncident(QStringLiteral("26-1"), {{"INSP", "Rob"}});
    CViolations &w = openWindow();
    // A name the window shows is shown as stored, not completed.
    EXPECT_EQ(w.Text16->text(), "Rob");
    // The search ignores case and gives the first entry that fits: "b" finds "Building Inspector"
    // at index 1. Empty text gives -1 instead of matching the first entry, and so does text that
    // fits nothing.
    EXPECT_EQ(CViolations::ListBoxIndex(w.List2, QStringLiteral("b")), 1);
    EXPECT_EQ(CViolations::ListBoxIndex(w.List2, QString()), -1);
    EXPECT_EQ(CViolations::ListBoxIndex(w.List2, QStringLiteral("Zz")), -1);
    w.Text21->setText(QStringLiteral("b"));
    w.Text21_Change();
    EXPECT_EQ(w.Text21->text(), "Building Inspector");
    // A title that fits no entry is left as typed, so the list suggests values but does not
    // restrict them.
    w.Text21->setText(QStringLiteral("Plumber"));
    w.Text21_Change();
    EXPECT_EQ(w.Text21->text(), "Plumber");
    w.Text16->setText(QStringLiteral("rob"));
    w.Text16_Change();
    EXPECT_EQ(w.Text16->text(), "Robert Jones");
    // The parts around the comma change places and the comma goes: "BROWN, ANNA" becomes "ANNA
    // BROWN".
    w.Text18->setText(QStringLiteral("BROWN, ANNA"));
    w.Text18_DblClick();
    EXPECT_EQ(w.Text18->text(), "ANNA BROWN");
}

} // namespace
