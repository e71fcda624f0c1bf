// The scheduler's entries: what an add writes and how it shows again, the checks, failed writes,
// the change log, edit and save, and the rights and keys around delete.
#include "schedulerfixture.h"

#include "controls/ruvoxpbutton.h"
#include "core/texthelpers.h"
#include "corewindows/delconfirm.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <functional>

using namespace schedulertest;

namespace {

// Adds to the shared fixture a filled-in entry, a reader for the newest row and a prepared answer
// to the delete question.
class SchedulerEntry : public SchedulerTest {
protected:
    // A new entry with the fields every case shares; the case then sets its basis.
    void startEntry(scheduler &w) {
        // INew_Click comes first because it empties the fields. The blanks around some texts are
        // deliberate: the name and the location are stored trimmed, the record number and the
        // notes as typed.
        w.INew_Click();
        w.Text2->setText(QStringLiteral("  Board meeting "));
        w.Text3->setText(QStringLiteral(" Town Hall"));
        w.Text6->setText(QStringLiteral(" C-12 "));
        w.Text5->setText(QStringLiteral("Smith"));
        w.Text7->setPlainText(QStringLiteral(" bring plans"));
        w.Text4->setText(QStringLiteral("1.5"));
        w.DTPicker1->setTime(QTime(14, 30));
    }
    // Reads one column of the row with the highest RECNO, which is the one written last. An empty
    // table gives an invalid value, which turns into an empty text or 0 in the comparisons.
    QVariant value(const char *column) {
        const QVariantList v =
            SchedulerTest::column(QStringLiteral("Select %1 from MEETING order by RECNO desc")
                                      .arg(QLatin1String(column)));
        return v.isEmpty() ? QVariant() : v.first();
    }
    // Must be called before the click on delete, since the question is modal and the test gets no
    // turn while it is open. The handler runs after this function has returned, so it holds its
    // own copy of yes. If another form opens, the cast throws.
    void answerDelete(bool yes) {
        ui::TestHooks::answerModal([yes](QWidget &form) {
            auto &d = dynamic_cast<Delconfirm &>(form);
            (yes ? d.Command1 : d.Command2)->click();
        });
    }
};

// What is picked on the form, and what the row and the form must hold afterwards.
struct EntryCase {
    const char *name;
    int year, month, day; // the month shown and the day picked on the calendar
    std::function<void(scheduler &)> basis;
    // MFREQ is "O" for once only and "R" for recurring. MREC is the occurrence digit followed by
    // the weekday digit, empty for once only; EXTRA2 is the months list and shownInterval the text
    // read back from it.
    const char *freq, *rec, *extra2, *shownInterval;
    // The stored date. For a recurring entry it is worked out from the rule, so it can differ from
    // the day picked.
    QDate mdate;
};

// Takes list positions counted from 0, while the stored digits count from 1: position 1 and
// weekday 1 give "22", the second Monday. Position 4 is the last occurrence and is stored as 6,
// not 5, so 4 and 5 give "66".
void recurring(scheduler &w, int occurrence, int weekday) {
    w.Option2->setChecked(true);
    w.Combo1->setCurrentIndex(occurrence);
    w.Combo2->setCurrentIndex(weekday);
}

} // namespace

TEST_F(SchedulerEntry, EncodingsAreWrittenAndShownAgain) {
    const EntryCase cases[] = {
        {"once only", 2026, 3, 15, [](scheduler &w) { w.Option1->setChecked(true); }, "O", "", "",
         "", QDate(2026, 3, 15)},
        {"last Friday, every month", 2026, 3, 2, [](scheduler &w) { recurring(w, 4, 5); }, "R",
         "66", "", "", QDate(2026, 3, 27)},
        {"second Monday, quarterly from November", 2026, 11, 20,
         [](scheduler &w) {
             // November 2026 starts on a Sunday, so its second Monday is the 9th, although the
             // 20th is picked. The first interval is three months, which gives 11, 02, 05 and 08.
             recurring(w, 1, 1);
             w.Combo3->setCurrentIndex(0);
         },
         "R", "22", "11020508", "03 months", QDate(2026, 11, 9)},
        {"yearly from May", 2026, 5, 1,
         [](scheduler &w) {
             // The first Wednesday of May 2026 is the 6th. The third interval is twelve months, so
             // 05 stands four times in the list.
             recurring(w, 0, 3);
             w.Combo3->setCurrentIndex(2);
         },
         "R", "14", "05050505", "12 months", QDate(2026, 5, 6)},
        {"typed occurrence and weekday: first Monday", 2026, 6, 1,
         [](scheduler &w) {
             // Typing into the boxes selects no list position, so the codes must be found from the
             // text: "1st" and "Mon" give "12".
             w.Option2->setChecked(true);
             w.Combo1->setEditText(QStringLiteral("1st"));
             w.Combo2->setEditText(QStringLiteral("Mon"));
         },
         "R", "12", "", "", QDate(2026, 6, 1)},
        {"once only keeps an interval too", 2026, 9, 30,
         [](scheduler &w) {
             // The interval is stored for a once only entry as well, while MREC stays empty and
             // the date is the day picked.
             w.Option1->setChecked(true);
             w.Combo3->setCurrentIndex(1);
         },
         "O", "", "09030903", "06 months", QDate(2026, 9, 30)},
    };
    // The name has 25 characters and BYUSER keeps the first 18, so the cut is tested along with
    // the rest.
    gUserName = QStringLiteral("a-very-long-user-name-25c");
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.name);
        scheduler &w = open();
        showMonth(w, c.year, c.month);
        // The day follows the month, because a once only entry takes its date from the day picked
        // in the shown month.
        w.calDemo->setCalDay(c.day);
        startEntry(w);
        c.basis(w);
        w.IAdd_Click();
        EXPECT_EQ(value("MFREQ").toString(), QLatin1String(c.freq));
        EXPECT_EQ(value("MREC").toString(), QLatin1String(c.rec));
        EXPECT_EQ(value("EXTRA2").toString(), QLatin1String(c.extra2));
        EXPECT_EQ(value("MDATE").toDateTime().date(), c.mdate);
        // The key is the month in two digits and then the year, as in "032026", so it does not
        // sort by time.
        EXPECT_EQ(value("MYEAR").toString(),
                  QStringLiteral("%1%2").arg(c.month, 2, 10, QLatin1Char('0')).arg(c.year));
        // The day number belongs to the stored date, here the 9th and not the 20th for the second
        // Monday of November.
        EXPECT_EQ(value("MJUL").toInt(),
                  DateToDayNumber(c.mdate.year(), c.mdate.month(), c.mdate.day()));
        EXPECT_EQ(value("MTIME").toString(), QStringLiteral("02:30 PM"));
        EXPECT_DOUBLE_EQ(value("MDUR").toDouble(), 1.5);
        EXPECT_EQ(value("MNAME").toString(), QStringLiteral("Board meeting"));
        EXPECT_EQ(value("MLOC").toString(), QStringLiteral("Town Hall"));
        EXPECT_EQ(value("MRECNO").toString(), QStringLiteral(" C-12 "));
        EXPECT_EQ(value("MNOTES").toString(), QStringLiteral(" bring plans"));
        EXPECT_EQ(value("BYUSER").toString(), QStringLiteral("a-very-long-user-n"));
        // Listed and marked on its day, and shown again from the list in browse mode.
        const QString date = c.mdate.toString(QStringLiteral("MM/dd/yyyy"));
        EXPECT_TRUE(listed(w).contains(date + QStringLiteral(" Board meeting")))
            << listed(w).join('|').toStdString();
        EXPECT_TRUE(marked(w).contains(c.mdate.day()));
        // A stored entry closes for typing; IAdd stays off until INew_Click starts another.
        EXPECT_FALSE(w.IAdd->isEnabled());
        EXPECT_FALSE(w.Text2->isEnabled());
        w.INew_Click(); // empties the fields
        // With the fields emptied just before, the texts below can only come from the stored row.
        w.ListView1_ItemClick(w.ListView1->topLevelItem(w.ListView1->topLevelItemCount() - 1));
        EXPECT_EQ(w.Text2->text(), QStringLiteral("Board meeting"));
        EXPECT_EQ(w.Text6->text(), QStringLiteral(" C-12 "));
        EXPECT_EQ(w.Option2->isChecked(), QLatin1String(c.freq) == QLatin1String("R"));
        EXPECT_EQ(w.Option1->isChecked(), QLatin1String(c.freq) == QLatin1String("O"));
        EXPECT_EQ(w.Combo3->currentText(), QLatin1String(c.shownInterval));
        EXPECT_EQ(w.DTPicker1->time(), QTime(14, 30));
        // The calendar stands on the day of the entry and not on the day picked before the add.
        EXPECT_EQ(w.calDemo->CalDay(), c.mdate.day());
        EXPECT_TRUE(w.IEdit->isEnabled());
        // Window and rows both go before the next case, so that no field, list item or newest row
        // is carried over into its checks.
        ui::Forms::unload<scheduler>();
        db::Connection(meetingDb()).execute("DELETE FROM MEETING");
    }
}

TEST_F(SchedulerEntry, AFailedCheckShowsItsMessageAndWritesNothing) {
    scheduler &w = open();
    startEntry(w);
    // Blanks alone count as no location. The name is filled, so this is the first check to fail.
    w.Text3->setText(QStringLiteral("   "));
    w.Option1->setChecked(true);
    // The answer is set before the click, as the message box is shown while IAdd_Click is still
    // running.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"Please enter a location first."});
    EXPECT_EQ(rows(), 0);
    // The entry stays open so that the user can correct it without typing it again.
    EXPECT_TRUE(w.IAdd->isEnabled());
    EXPECT_TRUE(w.Text2->isEnabled());
}

TEST_F(SchedulerEntry, ActivationShowsTheCurrentEntryAgainButKeepsOneBeingTyped) {
    addEntry({{"MYEAR", "032026"},
              {"MJUL", 1},
              {"MDATE", "2026-03-10"},
              {"MFREQ", "O"},
              {"MNAME", "Hearing"}});
    scheduler &w = open();
    showMonth(w, 2026, 3);
    // The activation delivered, then the event loop come round for the steps that yield.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent returns once the window has handled the event; processEvents then runs the steps
    // that were put off, without which the check could come too early.
    const auto activated = [&] {
        QApplication::sendEvent(&w, &activate);
        QCoreApplication::processEvents();
    };
    // Put into the field behind the form's back, so that only a reload from the current entry can
    // bring back "Hearing".
    w.Text2->setText(QStringLiteral("stale"));
    activated();
    EXPECT_EQ(w.Text2->text(), QStringLiteral("Hearing"));
    EXPECT_EQ(gModule, Module::Schedule);
    EXPECT_TRUE(gFormOpen[FormSlot::scheduler]);
    // A message box over a new entry closes and the window is active again.
    w.INew_Click();
    // This text has not been stored, so a reload at this point would lose it.
    w.Text2->setText(QStringLiteral("typed"));
    activated();
    EXPECT_EQ(w.Text2->text(), QStringLiteral("typed"));
}

TEST_F(SchedulerEntry, ARefusedWriteIsToldAndKeepsTheEntryOpenUnlogged) {
    // A master computer writes no change log, so the missing log at the end proves something only
    // for a field computer.
    gIsMaster = false;
    // The trigger makes the database refuse the insert itself, so the failure comes after the
    // form's own checks have passed.
    db::Connection(meetingDb())
        .execute("CREATE TRIGGER refuse BEFORE INSERT ON MEETING BEGIN "
                 "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END");
    scheduler &w = open();
    startEntry(w);
    w.Option1->setChecked(true);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith("The record could not be saved."));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(w.IAdd->isEnabled());
    // The text still has its blanks: the trimming applies to what is stored, not to the field.
    EXPECT_EQ(w.Text2->text(), QStringLiteral("  Board meeting "));
    EXPECT_FALSE(QFile::exists(gDataPath + QStringLiteral("/changed.txt")));
}

TEST_F(SchedulerEntry, AFieldComputerLogsEachStoredAddAndSave) {
    for (bool master : {true, false}) {
        SCOPED_TRACE(master ? "master" : "field computer");
        // The log is removed first, so that the lines found belong to this round.
        QFile::remove(gDataPath + QStringLiteral("/changed.txt"));
        gIsMaster = master;
        scheduler &w = open();
        startEntry(w);
        w.Option1->setChecked(true);
        w.IAdd_Click();
        w.ListView1_ItemClick(w.ListView1->topLevelItem(0));
        w.IEdit_Click();
        // Nothing was changed, yet the save is logged like any other.
        w.ISave_Click();
        QFile log(gDataPath + QStringLiteral("/changed.txt"));
        if (master) {
            EXPECT_FALSE(log.exists());
        } else {
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            const QStringList lines =
                QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            // One line for the add and one for the save. Both name the record number with its
            // leading blank, as it is stored.
            ASSERT_EQ(lines.size(), 2);
            for (const QString &line : lines)
                EXPECT_TRUE(line.startsWith(QStringLiteral("11            MRECNO        C-12 ")))
                    << line.toStdString();
        }
        ui::Forms::unload<scheduler>();
        db::Connection(meetingDb()).execute("DELETE FROM MEETING");
    }
}

TEST_F(SchedulerEntry, EditAndSaveRewriteTheShownEntry) {
    scheduler &w = open();
    showMonth(w, 2026, 3);
    startEntry(w);
    w.Option1->setChecked(true);
    w.IAdd_Click();
    // Without a shown entry there is nothing to edit.
    EXPECT_FALSE(w.IEdit->isEnabled());
    w.ListView1_ItemClick(w.ListView1->topLevelItem(0));
    w.IEdit_Click();
    EXPECT_TRUE(w.ISave->isEnabled());
    w.Text2->setText(QStringLiteral("Zoning board"));
    w.Option2->setChecked(true);
    // Positions 2 and 4 are the third Thursday, stored as "35". March 2026 has Thursdays on the
    // 5th, 12th and 19th, so the date becomes the 19th.
    w.Combo1->setCurrentIndex(2);
    w.Combo2->setCurrentIndex(4);
    // Save takes an interval that Add refuses.
    w.Combo3->setEditText(QStringLiteral("02 months"));
    w.ISave_Click();
    // The save changes the row in place; a second row would mean that it had been added again.
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(value("MNAME").toString(), QStringLiteral("Zoning board"));
    EXPECT_EQ(value("MREC").toString(), QStringLiteral("35"));
    // Two months on from March each time: 03, 05, 07 and 09.
    EXPECT_EQ(value("EXTRA2").toString(), QStringLiteral("03050709"));
    EXPECT_EQ(value("MDATE").toDateTime().date(), QDate(2026, 3, 19));
    EXPECT_FALSE(w.ISave->isEnabled());
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_EQ(listed(w), QStringList{"03/19/2026 Zoning board"});
}

TEST_F(SchedulerEntry, OnlyCtrlUShowsDeleteAndOnlyToAnAdministrator) {
    // The modifiers must match exactly: Ctrl with Shift does not show the button, even for an
    // administrator.
    struct {
        bool admin;
        Qt::KeyboardModifiers modifiers;
        bool shown;
    } cases[] = {{false, Qt::ControlModifier, false},
                 {true, Qt::ControlModifier | Qt::ShiftModifier, false},
                 {true, Qt::AltModifier, false},
                 {true, Qt::ControlModifier, true}};
    for (const auto &c : cases) {
        // The rights are set before the window opens, so they hold from its first step.
        gIsAdmin = c.admin;
        scheduler &w = open();
        w.show();
        w.iManage_Click();
        // Opens the entry so that Text2 is enabled and can take the key.
        w.INew_Click();
        QTest::keyClick(w.Text2, Qt::Key_U, c.modifiers);
        // Asks whether the button would show within the window, which does not depend on the
        // window being on screen.
        EXPECT_EQ(w.iDelete->isVisibleTo(&w), c.shown) << c.admin << ' ' << int(c.modifiers);
        ui::Forms::unload<scheduler>();
    }
}

TEST_F(SchedulerEntry, DeleteNeedsAnAdministratorAndTheConfirmation) {
    addEntry({{"MYEAR", "032026"},
              {"MJUL", 1},
              {"MDATE", "2026-03-10"},
              {"MFREQ", "O"},
              {"MNAME", "Hearing"}});
    scheduler &w = open();
    showMonth(w, 2026, 3);
    w.ListView1_ItemClick(w.ListView1->topLevelItem(0));
    // The handler itself asks for the rights.
    w.iDelete_Click();
    EXPECT_EQ(rows(), 1);
    gIsAdmin = true;
    answerDelete(false);
    // The first confirmed question is answered with no, which must leave both the row and its list
    // item.
    w.iDelete_Click();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(listed(w).size(), 1);
    answerDelete(true);
    w.iDelete_Click();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(listed(w).isEmpty());
    // Nothing is left to edit or save into.
    w.IEdit_Click();
    // Both handlers are called directly, past any disabled buttons, and must neither bring the
    // deleted row back nor write a new one.
    w.ISave_Click();
    EXPECT_EQ(rows(), 0);
}

TEST_F(SchedulerEntry, AReadOnlyUserWritesNothing) {
    // Set before the window opens, so that the buttons are already off when it shows.
    gIsUserOnly = true;
    scheduler &w = open();
    EXPECT_FALSE(w.INew->isEnabled());
    w.INew_Click();
    EXPECT_FALSE(w.IAdd->isEnabled());
    // Name, location and option make an entry that passes the checks, so it is the missing right
    // that stops the write. The handlers are called directly because disabled buttons alone would
    // not prove that.
    w.Text2->setText(QStringLiteral("x"));
    w.Text3->setText(QStringLiteral("y"));
    w.Option1->setChecked(true);
    w.IAdd_Click();
    EXPECT_EQ(rows(), 0);
}
