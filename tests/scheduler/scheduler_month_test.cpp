// The scheduler's shown month: which entries are listed and marked, recurring entries placed on
// their day, month changes from the boxes and the calendar, and the fallback folder.
#include "schedulerfixture.h"

#include "corewindows/dbfolder.h"
#include "platform/ui/msgbox.h"

#include <QTest>

#include <QLabel>

using namespace schedulertest;

namespace {

// Adds rows straight to the table, so the month tests do not depend on the entry form.
class SchedulerMonth : public SchedulerTest {
protected:
    // The key and the date are fixed to January 2026 on purpose: an entry shown in another month
    // got there by its code and its months list, not by its stored date.
    void recurringEntry(const char *name, const char *rec, const char *extra2, int mjul) {
        addEntry({{"MYEAR", "012026"},
                  {"MJUL", mjul},
                  {"MDATE", "2026-01-01"},
                  {"MFREQ", "R"},
                  {"MREC", rec},
                  {"EXTRA2", extra2},
                  {"MNAME", name},
                  {"MTIME", "09:00 AM"}});
    }
    // The key is made from the date, since a once only entry is listed just in the month and year
    // that it names.
    void onceEntry(const char *name, const QDate &date, int mjul) {
        addEntry({{"MYEAR", date.toString(QStringLiteral("MMyyyy"))},
                  {"MJUL", mjul},
                  {"MDATE", date.toString(Qt::ISODate)},
                  {"MFREQ", "O"},
                  {"MNAME", name}});
    }
};

} // namespace

TEST_F(SchedulerMonth, EntriesBelongToTheMonthsTheirKeyOrMonthsListName) {
    // The last argument is a running number and no real day number. The lists below follow it, so
    // in February the 27th stands before the 1st.
    recurringEntry("last friday", "66", "", 1);
    recurringEntry("quarterly from jan", "11", "01040710", 2);
    recurringEntry("quarterly from feb", "11", "02050811", 3);
    // Shows only in months with five Fridays: here May 2026 (the 29th) and April 2027 (the 30th).
    recurringEntry("fifth friday", "56", "", 4);
    // Occurrence 0 names no day, so this entry must be missing from every list below.
    recurringEntry("no such weekday", "09", "", 5);
    onceEntry("hearing", QDate(2026, 3, 15), 6);
    // Two entries on one day give two list lines but a single mark.
    onceEntry("second hearing", QDate(2026, 3, 15), 7);
    // Has the same day and month as the hearings, so March 2026 and March 2027 differ only if the
    // year is compared as well.
    onceEntry("next year", QDate(2027, 3, 15), 8);
    struct {
        int year, month;
        QStringList listed;
        QList<int> marked;
    } cases[] = {
        {2026, 2, {"02/27/2026 last friday", "02/01/2026 quarterly from feb"}, {1, 27}},
        {2026,
         3,
         {"03/27/2026 last friday", "03/15/2026 hearing", "03/15/2026 second hearing"},
         {15, 27}},
        {2026,
         5,
         {"05/29/2026 last friday", "05/03/2026 quarterly from feb", "05/29/2026 fifth friday"},
         {3, 29}},
        {2027, 2, {"02/26/2027 last friday", "02/07/2027 quarterly from feb"}, {7, 26}},
        {2027, 3, {"03/26/2027 last friday", "03/15/2027 next year"}, {15, 26}},
        {2027,
         4,
         {"04/30/2027 last friday", "04/04/2027 quarterly from jan", "04/30/2027 fifth friday"},
         {4, 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.month).arg(c.year).toStdString());
        scheduler &w = open();
        showMonth(w, c.year, c.month);
        EXPECT_EQ(listed(w), c.listed);
        EXPECT_EQ(marked(w), c.marked);
        EXPECT_EQ(w.MonthKey(),
                  QStringLiteral("%1%2").arg(c.month, 2, 10, QLatin1Char('0')).arg(c.year));
        // Stays false while the month has entries; an empty month sets it.
        EXPECT_FALSE(gCancelled);
        ui::Forms::unload<scheduler>();
    }
}

TEST_F(SchedulerMonth, AnEmptyMonthLeavesAnEmptyListInBrowseMode) {
    onceEntry("hearing", QDate(2026, 3, 15), 1);
    scheduler &w = open();
    showMonth(w, 2026, 3);
    // Makes sure that the list was filled, so that the empty one below is a real change and not a
    // list that never loaded.
    ASSERT_EQ(listed(w).size(), 1);
    showMonth(w, 2026, 4);
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("April 2026"));
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_FALSE(w.IEdit->isEnabled());
}

TEST_F(SchedulerMonth, TheShownDayIsHeldToTheMonthsLength) {
    scheduler &w = open();
    showMonth(w, 2026, 3);
    // The 31st does not exist in April, so the change of month brings it to 30, and the change to
    // February 2024 brings that to 29.
    w.calDemo->setCalDay(31);
    showMonth(w, 2026, 4);
    EXPECT_EQ(w.calDemo->CalDay(), 30);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("April 2026"));
    EXPECT_EQ(w.MonthCaption(), QStringLiteral("April 2026"));
    showMonth(w, 2024, 2);
    EXPECT_EQ(w.calDemo->CalDay(), 29);
    EXPECT_EQ(gWeekdayDays[6][5], 29); // the last Thursday of February 2024
}

TEST_F(SchedulerMonth, TheCalendarsOwnMonthChangeReloadsAndADayChangeDoesNot) {
    onceEntry("hearing", QDate(2026, 3, 15), 1);
    scheduler &w = open();
    showMonth(w, 2026, 2);
    ASSERT_TRUE(listed(w).isEmpty());
    // The calendar moved to March by itself (a click on a day of the next month).
    w.calDemo->setCalMonth(3);
    w.calDemo->setCalDay(2);
    // Called by hand to stand for the calendar's own signal. The handler compares the calendar's
    // month with the one loaded, so month and day must be set before it runs.
    w.calDemo_DateChanged();
    EXPECT_EQ(listed(w), QStringList{"03/15/2026 hearing"});
    // The list counts from 0, so 2 is March.
    EXPECT_EQ(w.cmbMonth->currentIndex(), 2);
    EXPECT_EQ(w.cmbYear->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("March 2026"));
    // Another day of the same month reads nothing again.
    db::Connection(meetingDb()).execute("DELETE FROM MEETING");
    // The rows are gone from the table, so the entry can stay listed only if nothing is read
    // again.
    w.calDemo->setCalDay(20);
    w.calDemo_DateChanged();
    EXPECT_EQ(listed(w), QStringList{"03/15/2026 hearing"});
}

TEST_F(SchedulerMonth, AMissingDatabaseIsLookedForOnceInTheProgramFolder) {
    // The program folder's own databases (the fixture's database folder) hold the entry.
    const QString own = appPath() + QStringLiteral("/databases");
    // Stored while gDataPath still points to the fixture's folder, before it is turned to one that
    // does not exist.
    onceEntry("unused", QDate(2026, 3, 1), 1);
    gDataPath = tmp.file(QStringLiteral("gone"));
    ASSERT_TRUE(QFile::exists(own + "/meeting.mdb"));
    {
        scheduler &w = open();
        showMonth(w, 2026, 3);
        EXPECT_EQ(listed(w), QStringList{"03/01/2026 unused"});
        // The folder found replaces the configured one for the rest of the run, and the forms
        // folder is derived from it.
        EXPECT_EQ(gDataPath, own);
        EXPECT_EQ(gFormsPath, FormsFolderFor(own));
        ui::Forms::unload<scheduler>();
    }
    // Nowhere: told once, and the window opens on an empty month.
    QFile::remove(own + "/meeting.mdb");
    // Has to be set again, because the first opening changed it to the program's own folder.
    gDataPath = tmp.file(QStringLiteral("gone"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    scheduler &w = open();
    // Both places fail, but the user is told once and not for each try.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().value(0).startsWith("The schedule cannot be read"));
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_TRUE(gCancelled);
}

namespace {

TEST_F(SchedulerTest, ClickingTheNextMonthsFirstSelectsIt) {
    // A meeting on the second Wednesday, the day that lies under the pointer once March shows.
    addEntry({{"MYEAR", "032028"},
              {"MJUL", 1},
              {"MDATE", "2028-03-08"},
              {"MFREQ", "O"},
              {"MNAME", "board"}});
    scheduler &w = open();
    // The window is shown so that the calendar has its real size and the mouse positions fit its
    // cells.
    ui::Forms::show(w);
    showMonth(w, 2028, 2);
    int cell = -1;
    // The search starts at cell 20 and keeps the last match, which leads to the 1st that follows
    // February and not to a cell near the top. The kind tells it apart from February's own 1st.
    for (int i = 20; i < int(w.calDemo->cells().size()); ++i)
        if (w.calDemo->cells()[i].kind == 1 && w.calDemo->cells()[i].text.trimmed() == "1")
            cell = i;
    ASSERT_GE(cell, 0);
    const CalendarCell &c = w.calDemo->cells()[cell];
    // Cell positions are relative to the contents area, so its corner is added. Half a cell each
    // way puts the pointer in the middle, clear of the borders.
    const QPoint at =
        QPoint(int(c.x) + w.calDemo->cellWidth() / 2, int(c.y) + w.calDemo->cellHeight() / 2) +
        w.calDemo->contentsRect().topLeft();
    QTest::mousePress(w.calDemo, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.calDemo, Qt::LeftButton, {}, at);
    // Moves one pixel with the button up. The calendar now shows March under the pointer, and this
    // move must not select the day that lies there.
    QTest::mouseMove(w.calDemo, at + QPoint(1, 0));
    EXPECT_EQ(w.calDemo->CalMonth(), 3);
    EXPECT_EQ(w.calDemo->CalDay(), 1);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("March 2028"));
}

} // namespace
