// The calendar's properties: new-control values, clamps, held values, the repaint each setter
// runs, resizing, and the saved settings.
#include "controls/propertybag.h"
#include "platform/ui/twips.h"
#include "scheduler/caldemosettings.h"
#include "scheduler/calendar.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A host window with its own back colour and font, and a clock the test moves.
struct CalendarHost : ::testing::Test {
    // Each calendar's clock lambda reads this member through the captured fixture, so assigning a
    // new date moves the clock of calendars already made as well as later ones. The save and load
    // tests depend on that.
    QDate day{2026, 1, 15};
    QWidget host;
    // Declared after host so that it is destroyed first. The other way round, the host widget
    // would delete its child calendar and this pointer would then delete it a second time.
    std::unique_ptr<Calendar> c;

    // The palette and font have to be set before make(), because a new calendar takes its back
    // colour, gradient colour and font from its host. NewControlValues compares against exactly
    // these settings.
    void SetUp() override {
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, QColor(200, 210, 220));
        host.setPalette(pal);
        host.setFont(QFont(QStringLiteral("Liberation Sans"), 11));
        c = make();
    }
    // Hands out further calendars on the same host and clock, so a test can save from one and load
    // into another. The caller owns the result, which must not outlive the fixture because the
    // clock lambda holds its address.
    std::unique_ptr<Calendar> make() {
        return std::make_unique<Calendar>(&host, [this] { return day; });
    }
};

// None means neither a month nor a cell redraw was logged. Smaller steps may still have run:
// GridColor counts as None although it logs DrawGridLines.
enum class Repaint { None, Partial, Full };

// RedrawMonth is looked for first, so a log holding both entries counts as Full. Partial therefore
// means that the cells were redrawn without a redraw of the month.
Repaint repaintOf(const QStringList &log) {
    if (log.contains(QStringLiteral("RedrawMonth"))) return Repaint::Full;
    if (log.contains(QStringLiteral("RedrawCells"))) return Repaint::Partial;
    return Repaint::None;
}

TEST_F(CalendarHost, NewControlValues) {
    EXPECT_EQ(c->CalYear(), 2026);
    EXPECT_EQ(c->CalMonth(), 1);
    EXPECT_EQ(c->CalDay(), 15);
    EXPECT_EQ(c->BackColor(), RgbColour(200, 210, 220));
    EXPECT_EQ(c->GradientColor(), RgbColour(200, 210, 220));
    EXPECT_EQ(c->Font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(c->baseFontSize(), 11);
    EXPECT_EQ(c->ArrowColor(), SystemColourValue(kSysButtonText));
    EXPECT_EQ(c->ButtonColor(), SystemColourValue(kSysButtonFace));
    EXPECT_EQ(c->CellSelectHeaderForeColor(), RgbColour(0, 0, 0));
    EXPECT_EQ(c->FrameColor(), RgbColour(0, 0, 255));
    EXPECT_EQ(c->CellDayOfYearStyle(), 1);
    EXPECT_EQ(c->CellHeaderStyle(), 2);
    EXPECT_EQ(c->FirstWeekDay(), 1);
    // The property reads one less than the value held and saved: 1 here is held as 2, which is
    // what the saving test finds in the bag.
    EXPECT_EQ(c->WeekDayViewChar(), 1);
    EXPECT_EQ(c->ShowInfoBar(), 2);
    EXPECT_EQ(c->ShowNavigationBar(), 2);
    EXPECT_EQ(c->LabelBackStyle(), 1);
    EXPECT_EQ(c->LabelBorderStyle(), 1);
    EXPECT_EQ(c->Language(), 0);
    EXPECT_TRUE(c->Enabled());
    EXPECT_TRUE(c->SelectedDayMark());
    EXPECT_TRUE(c->ShowDayOfYear());
    EXPECT_TRUE(c->ShowToolTipText());
    EXPECT_FALSE(c->Locked());
    EXPECT_FALSE(c->LockInfoBar());
    EXPECT_FALSE(c->LabelFontBold());
    EXPECT_FALSE(c->CellOtherMonthView());
    EXPECT_TRUE(c->Picture().isNull());
    // Construction alone does not start the timer. It is found running after ReadProperties
    // outside design mode.
    EXPECT_FALSE(c->dayTimerActive());
    // The creation step.
    EXPECT_EQ(c->pickedDay(), 15);
    EXPECT_EQ(c->lastSeenDate(), day);
    EXPECT_EQ(c->InfoSeparators()[0], QStringLiteral(", "));
    EXPECT_EQ(c->InfoSeparators()[1], QStringLiteral(", "));
    EXPECT_EQ(c->InfoSeparators()[2], QString());
    // These colours carry red in the lowest byte, so 0xFF is red, 0xFF00 green, 0xFF00FF magenta,
    // 0xFFFF yellow and 0xFFFF00 cyan.
    const std::array<VbColour, 5> marks = {0xFF, 0xFF00, 0xFF00FF, 0xFFFF, 0xFFFF00};
    EXPECT_EQ(c->markColors(), marks);
}

// One calendar goes through the whole table, so each row starts from the values the earlier rows
// left. The order matters for the two gradient colours: they expect no repaint because their rows
// come before the rows that switch a gradient style on. Moved behind those rows, they would
// repaint in full, as the next test shows.
TEST_F(CalendarHost, EverySetterReportsItsNameAndRunsItsRepaint) {
    struct Row {
        const char *name;
        std::function<void(Calendar &)> set;
        Repaint repaint;
        // Steps that must appear in the log besides the redraw. The default lets most rows leave
        // it out.
        QStringList alsoRuns = {};
    } rows[] = {
        {"Appearance", [](Calendar &k) { k.setAppearance(1); }, Repaint::Full},
        {"ArrowColor", [](Calendar &k) { k.setArrowColor(1); }, Repaint::Full},
        {"BackColor", [](Calendar &k) { k.setBackColor(1); }, Repaint::Full},
        {"BorderStyle", [](Calendar &k) { k.setBorderStyle(1); }, Repaint::None},
        {"ButtonColor", [](Calendar &k) { k.setButtonColor(1); }, Repaint::Full},
        {"ButtonGradientColor", [](Calendar &k) { k.setButtonGradientColor(1); }, Repaint::None},
        {"ButtonGradientStyle", [](Calendar &k) { k.setButtonGradientStyle(1); }, Repaint::Full},
        {"CalDay", [](Calendar &k) { k.setCalDay(3); }, Repaint::Full},
        {"CalMonth", [](Calendar &k) { k.setCalMonth(3); }, Repaint::Full},
        {"CalYear", [](Calendar &k) { k.setCalYear(2020); }, Repaint::Full},
        {"CellDayOfYearBackColor", [](Calendar &k) { k.setCellDayOfYearBackColor(1); },
         Repaint::Partial},
        {"CellDayOfYearForeColor", [](Calendar &k) { k.setCellDayOfYearForeColor(1); },
         Repaint::Partial},
        {"CellDayOfYearStyle", [](Calendar &k) { k.setCellDayOfYearStyle(3); }, Repaint::Partial},
        {"CellDaysBackColor", [](Calendar &k) { k.setCellDaysBackColor(1); }, Repaint::Partial},
        {"CellDaysStyle", [](Calendar &k) { k.setCellDaysStyle(3); }, Repaint::Partial},
        {"CellForeColorFriday", [](Calendar &k) { k.setCellForeColorFriday(1); }, Repaint::Partial},
        {"CellForeColorMonday", [](Calendar &k) { k.setCellForeColorMonday(1); }, Repaint::Partial},
        {"CellForeColorSaturday", [](Calendar &k) { k.setCellForeColorSaturday(1); },
         Repaint::Partial},
        {"CellForeColorSunday", [](Calendar &k) { k.setCellForeColorSunday(1); }, Repaint::Partial},
        {"CellForeColorThursday", [](Calendar &k) { k.setCellForeColorThursday(1); },
         Repaint::Partial},
        {"CellForeColorTuesday", [](Calendar &k) { k.setCellForeColorTuesday(1); },
         Repaint::Partial},
        {"CellForeColorWednesday", [](Calendar &k) { k.setCellForeColorWednesday(1); },
         Repaint::Partial},
        {"CellHeaderBackColor", [](Calendar &k) { k.setCellHeaderBackColor(1); }, Repaint::Partial},
        {"CellHeaderStyle", [](Calendar &k) { k.setCellHeaderStyle(3); }, Repaint::Partial},
        {"CellOtherMonthBackColor", [](Calendar &k) { k.setCellOtherMonthBackColor(1); },
         Repaint::Partial},
        {"CellOtherMonthForeColor", [](Calendar &k) { k.setCellOtherMonthForeColor(1); },
         Repaint::Partial},
        {"CellOtherMonthStyle", [](Calendar &k) { k.setCellOtherMonthStyle(3); }, Repaint::Partial},
        {"CellOtherMonthView", [](Calendar &k) { k.setCellOtherMonthView(true); }, Repaint::Full},
        {"CellSelectBackColor", [](Calendar &k) { k.setCellSelectBackColor(1); }, Repaint::Partial},
        {"CellSelectForeColor", [](Calendar &k) { k.setCellSelectForeColor(1); }, Repaint::Partial},
        {"CellSelectHeaderForeColor", [](Calendar &k) { k.setCellSelectHeaderForeColor(1); },
         Repaint::Partial},
        {"CellSelectStyle", [](Calendar &k) { k.setCellSelectStyle(3); }, Repaint::Partial},
        {"DateFormat",
         [](Calendar &k) { k.setDateFormat(2); },
         Repaint::Partial,
         {"DrawTodayButton"}},
        {"Enabled", [](Calendar &k) { k.setEnabled(false); }, Repaint::None},
        {"FirstWeekDay", [](Calendar &k) { k.setFirstWeekDay(0); }, Repaint::Full},
        {"Font", [](Calendar &k) { k.setFont(QFont(QStringLiteral("Liberation Serif"), 9)); },
         Repaint::Full},
        {"FrameStyle", [](Calendar &k) { k.setFrameStyle(1); }, Repaint::Full},
        {"FrameColor", [](Calendar &k) { k.setFrameColor(1); }, Repaint::Partial},
        {"GradientColor", [](Calendar &k) { k.setGradientColor(1); }, Repaint::None},
        {"GradientStyle", [](Calendar &k) { k.setGradientStyle(1); }, Repaint::Full},
        {"GridColor", [](Calendar &k) { k.setGridColor(1); }, Repaint::None, {"DrawGridLines"}},
        {"GridStyle", [](Calendar &k) { k.setGridStyle(1); }, Repaint::Partial},
        {"Hemisphere", [](Calendar &k) { k.setHemisphere(1); }, Repaint::Full},
        {"LabelBackColor", [](Calendar &k) { k.setLabelBackColor(1); }, Repaint::Full},
        {"LabelBackStyle", [](Calendar &k) { k.setLabelBackStyle(0); }, Repaint::Full},
        {"LabelBorderStyle", [](Calendar &k) { k.setLabelBorderStyle(2); }, Repaint::Full},
        {"LabelFontBold", [](Calendar &k) { k.setLabelFontBold(true); }, Repaint::Full},
        {"LabelForeColor", [](Calendar &k) { k.setLabelForeColor(1); }, Repaint::Full},
        {"Language", [](Calendar &k) { k.setLanguage(3); }, Repaint::Partial, {"FillWeekdayNames"}},
        {"Locked", [](Calendar &k) { k.setLocked(false); }, Repaint::Full, {"ComputeLayout"}},
        {"LockInfoBar", [](Calendar &k) { k.setLockInfoBar(true); }, Repaint::None},
        {"Picture", [](Calendar &k) { k.setPicture(QPixmap(4, 4)); }, Repaint::Full},
        {"SelectionType", [](Calendar &k) { k.setSelectionType(0); }, Repaint::Partial},
        {"SelectedDayMark", [](Calendar &k) { k.setSelectedDayMark(false); }, Repaint::Partial},
        {"ShowDayOfYear", [](Calendar &k) { k.setShowDayOfYear(false); }, Repaint::Partial},
        {"ShowInfoBar", [](Calendar &k) { k.setShowInfoBar(1); }, Repaint::Full, {"ComputeLayout"}},
        {"ShowNavigationBar",
         [](Calendar &k) { k.setShowNavigationBar(1); },
         Repaint::Full,
         {"ComputeLayout"}},
        {"ShowToolTipText", [](Calendar &k) { k.setShowToolTipText(false); }, Repaint::None},
        {"WeekDayViewChar",
         [](Calendar &k) { k.setWeekDayViewChar(2); },
         Repaint::Partial,
         {"FillWeekdayNames"}},
        {"WeekNumberForeColor", [](Calendar &k) { k.setWeekNumberForeColor(1); }, Repaint::Partial},
    };
    // Guards against a row being lost by accident; the number has to change together with the
    // table.
    ASSERT_EQ(std::size(rows), 60u);
    for (const Row &r : rows) {
        // A new spy per row, so the count below covers just this row's two calls.
        QSignalSpy spy(c.get(), &Calendar::PropertyChanged);
        for (int time = 0; time < 2; ++time) { // the same value again reports and repaints again
            // Cleared before each call, so the second pass proves that setting an unchanged value
            // repaints by itself and does not merely find the first pass's entries.
            c->clearRepaintLog();
            r.set(*c);
            EXPECT_EQ(repaintOf(c->repaintLog()), r.repaint) << r.name;
            for (const QString &op : r.alsoRuns)
                EXPECT_TRUE(c->repaintLog().contains(op)) << r.name << " " << op.toStdString();
        }
        // Two calls must give exactly two signals. This is an assertion rather than an expectation
        // because the next line indexes into the spy, which would be out of range if nothing had
        // been emitted.
        ASSERT_EQ(spy.count(), 2) << r.name;
        EXPECT_EQ(spy[0][0].toString(), QLatin1String(r.name));
    }
}

// Counterpart to the None rows of the setter table: once a style is set, changing the matching
// colour redraws the whole month.
TEST_F(CalendarHost, GradientColoursRepaintOnlyWithAGradient) {
    c->setGradientStyle(3);
    // Setting the style logs a full repaint of its own, which would satisfy the check below if it
    // stayed in the log.
    c->clearRepaintLog();
    c->setGradientColor(0x123456);
    EXPECT_EQ(repaintOf(c->repaintLog()), Repaint::Full);
    EXPECT_EQ(c->GradientColor(), 0x123456u);
    c->setButtonGradientStyle(2);
    c->clearRepaintLog();
    c->setButtonGradientColor(0x654321);
    EXPECT_EQ(repaintOf(c->repaintLog()), Repaint::Full);
}

TEST_F(CalendarHost, ClampsAndHeldValues) {
    // Goes through a full redraw, which measures April's 30 days. The day row that expects 31 to
    // become 30 needs this, and so has to stay ahead of the rows that change the month.
    c->setCalMonth(4); // 30 days
    // The rows run in order on one calendar. Some values are clamped when set: a year of 1500
    // becomes 1583 and a WeekDayViewChar of -3 becomes 0. Others are kept as given and replaced
    // only in use: FirstWeekDay 9 still reads 9 but acts as 2, Monday, and Language 7 still reads
    // 7 but acts as 1. BorderStyle keeps the low 16 bits, so 65537, which is 0x10001, reads back
    // as 1.
    struct Row {
        const char *what;
        std::function<void()> set;
        std::function<int()> get;
        int expected;
    } rows[] = {
        {"CalDay 0", [&] { c->setCalDay(0); }, [&] { return c->CalDay(); }, 1},
        {"CalDay 31 of 30", [&] { c->setCalDay(31); }, [&] { return c->CalDay(); }, 30},
        {"CalMonth 13", [&] { c->setCalMonth(13); }, [&] { return c->CalMonth(); }, 12},
        {"CalMonth 0", [&] { c->setCalMonth(0); }, [&] { return c->CalMonth(); }, 1},
        {"CalYear 1500", [&] { c->setCalYear(1500); }, [&] { return c->CalYear(); }, 1583},
        {"CalYear 10000", [&] { c->setCalYear(10000); }, [&] { return c->CalYear(); }, 9999},
        {"WeekDayViewChar 7", [&] { c->setWeekDayViewChar(7); },
         [&] { return c->WeekDayViewChar(); }, 2},
        {"WeekDayViewChar -3", [&] { c->setWeekDayViewChar(-3); },
         [&] { return c->WeekDayViewChar(); }, 0},
        {"held WeekDayViewChar", [&] { c->setWeekDayViewChar(1); },
         [&] { return c->properties().WeekDayViewChar; }, 2},
        {"FirstWeekDay 0", [&] { c->setFirstWeekDay(0); }, [&] { return c->FirstWeekDay(); }, 0},
        {"held FirstWeekDay", [&] { c->setFirstWeekDay(0); },
         [&] { return c->properties().FirstWeekDay; }, 1},
        {"FirstWeekDay 9 kept", [&] { c->setFirstWeekDay(9); }, [&] { return c->FirstWeekDay(); },
         9},
        {"FirstWeekDay 9 acts as Monday", [&] { c->setFirstWeekDay(9); },
         [&] { return c->firstWeekDayInUse(); }, 2},
        {"FirstWeekDay 6 is Saturday", [&] { c->setFirstWeekDay(6); },
         [&] { return c->firstWeekDayInUse(); }, 7},
        {"Language 7 kept", [&] { c->setLanguage(7); }, [&] { return c->Language(); }, 7},
        {"Language 7 acts as English", [&] { c->setLanguage(7); },
         [&] { return c->languageInEffect(); }, 1},
        {"BorderStyle kept in 16 bits", [&] { c->setBorderStyle(65537); },
         [&] { return c->BorderStyle(); }, 1},
    };
    for (const Row &r : rows) {
        r.set();
        EXPECT_EQ(r.get(), r.expected) << r.what;
    }

    PropertyBag bag;
    // The bag receives the held form, one more than the property, so Sunday goes in as 1 and not
    // as 0.
    c->setFirstWeekDay(0);
    c->WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("FirstWeekDay")).toInt(), 1);
}

TEST_F(CalendarHost, SettingTheDayMakesItThePickedDay) {
    c->setCalMonth(2); // 28 days in 2026
    c->setCalDay(27);
    // The 27th is one day short of the end of February 2026, so the month-end flag must stay off.
    EXPECT_EQ(c->pickedDay(), 27);
    EXPECT_FALSE(c->monthEndFlag());
    c->setCalDay(40);
    EXPECT_EQ(c->CalDay(), 28);
    // The picked day takes the clamped 28, not the 40 that was asked for.
    EXPECT_EQ(c->pickedDay(), 28);
    // CalMonth and CalYear leave the day alone.
    c->setCalDay(28);
    // The 28th was February's last day, yet moving to March through the property keeps 28 and does
    // not jump to the 31st.
    c->setCalMonth(3);
    EXPECT_EQ(c->CalDay(), 28);
}

TEST_F(CalendarHost, LockedHoldsEveryRepaint) {
    c->setLocked(true);
    // Cleared after locking, so that whatever earlier calls logged does not count against the
    // empty log expected below.
    c->clearRepaintLog();
    c->setCalMonth(5);
    c->setGridStyle(2);
    c->setDateFormat(1);
    c->setLanguage(2);
    c->setWeekDayViewChar(0);
    c->setGridColor(5);
    c->setShowInfoBar(0);
    // Locking holds back the drawing but not the values: the getters and the language in effect
    // already show the new settings.
    EXPECT_EQ(c->CalMonth(), 5);
    EXPECT_EQ(c->DateFormat(), 1);
    EXPECT_EQ(c->languageInEffect(), 2);
    EXPECT_EQ(c->WeekDayViewChar(), 0);
    // Stricter than asking for no redraw: layout, weekday names, grid lines and the today button
    // must not have run either.
    EXPECT_TRUE(c->repaintLog().isEmpty()) << c->repaintLog().join(",").toStdString();
    // Days are held to the month the last full redraw measured (January: 31).
    c->setCalDay(31);
    EXPECT_EQ(c->CalDay(), 31);
    c->setLocked(false);
    // The layout has to come before the drawing, since the info bar was hidden while locked and
    // the cells have a new size. Just the first two entries are compared, so further steps may
    // follow.
    EXPECT_EQ(c->repaintLog().mid(0, 2), QStringList({"ComputeLayout", "RedrawMonth"}));
    EXPECT_EQ(c->daysOfShownMonth(), 31); // May
    // Unlocked again, so this redraws at once and measures June's 30 days. That is why the 31 set
    // next is cut to 30, while under the lock it was accepted.
    c->setCalMonth(6);
    c->setCalDay(31);
    EXPECT_EQ(c->CalDay(), 30);
}

TEST_F(CalendarHost, MinimumSizesPerBarCombination) {
    struct Row {
        int navigation, info;
        // In pixels, unlike the expected size. At 15 twips a pixel, a start of 400 by 133 is 6000
        // by 1995 twips: the width is kept and the height grows to 2052. The minimum height is
        // 2052 without bars plus 600 for each bar shown, so 2652 or 3252; the minimum width is
        // 3012 without bars and 3804 with one or two.
        QSize start;
        QSize expected; // twips
    } rows[] = {
        {0, 0, {10, 10}, {3012, 2052}},       {2, 0, {10, 10}, {3804, 2652}},
        {0, 1, {10, 10}, {3804, 2652}},       {1, 2, {10, 10}, {3804, 3252}},
        {0, 0, {400, 133}, {400 * 15, 2052}}, {2, 2, {400, 300}, {400 * 15, 300 * 15}},
    };
    host.resize(800, 800);
    // Qt holds back the resize events of a hidden widget until it is shown. With the host visible,
    // its child calendar is visible too and handles each resize before the size is checked.
    host.show();
    for (const Row &r : rows) {
        c->setShowNavigationBar(r.navigation);
        c->setShowInfoBar(r.info);
        // Resized after the bars are set, so the minimum that applies is the one for this row's
        // combination.
        c->resize(r.start);
        EXPECT_EQ(c->size(), QSize(twips(r.expected.width()), twips(r.expected.height())))
            << r.navigation << "/" << r.info;
        // The drawing surface has to follow the size the control ended up with, not the one
        // requested.
        EXPECT_EQ(c->picCalCell().size(), c->contentsRect().size());
    }
    // A control 2000 twips high without bars grows to 2052; one bar more takes it to 2652.
    c->setShowNavigationBar(0);
    c->setShowInfoBar(0);
    c->resize(twips(4000), twips(2000));
    EXPECT_EQ(c->height(), twips(2052));
    c->setShowInfoBar(1);
    // No resize call comes before this check: showing the bar must by itself grow a control that
    // has become too low.
    EXPECT_EQ(c->height(), twips(2652));
    c->setBorderStyle(1);
    c->resize(twips(4000), twips(4000));
    // The border takes one pixel on each side, so the surface is two pixels smaller in both
    // directions.
    EXPECT_EQ(c->picCalCell().size(), c->size() - QSize(2, 2));
}

TEST_F(CalendarHost, CalDemoSettingsLoad) {
    // Set to something other than the default first, so that reading 0 after the load shows that a
    // load resets the language instead of leaving the old value.
    c->setLanguage(1);
    c->ReadProperties(calDemoSettings());
    EXPECT_EQ(c->ArrowColor(), RgbColour(0, 0, 192));
    EXPECT_EQ(c->BackColor(), RgbColour(224, 224, 224));
    EXPECT_EQ(c->ButtonGradientStyle(), 4);
    EXPECT_EQ(c->CellForeColorSunday(), RgbColour(255, 0, 0));
    EXPECT_EQ(c->CellForeColorWednesday(), RgbColour(128, 0, 128));
    EXPECT_EQ(c->CellForeColorSaturday(), RgbColour(0, 0, 192));
    EXPECT_EQ(c->CellSelectHeaderForeColor(), RgbColour(192, 192, 192));
    EXPECT_EQ(c->CellSelectStyle(), 4);
    EXPECT_TRUE(c->CellOtherMonthView());
    EXPECT_EQ(c->DateFormat(), 1);
    EXPECT_EQ(c->FirstWeekDay(), 0);
    EXPECT_EQ(c->WeekDayViewChar(), 2);
    EXPECT_EQ(c->Font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(c->baseFontSize(), 8.25);
    EXPECT_EQ(c->GridStyle(), 1);
    EXPECT_FALSE(c->SelectedDayMark());
    EXPECT_EQ(c->ShowInfoBar(), 0);
    EXPECT_EQ(c->ShowNavigationBar(), 0);
    EXPECT_FALSE(c->ShowToolTipText());
    EXPECT_EQ(c->WeekNumberForeColor(), RgbColour(0, 192, 0));
    // Everything else as a new control, the date today's, the language the system's.
    EXPECT_EQ(c->ButtonColor(), RgbColour(192, 192, 192));
    EXPECT_EQ(c->CellDaysBackColor(), SystemColourValue(kSysButtonFace));
    // Comes from the host's palette, as for a new control, because the settings bring no gradient
    // colour of their own.
    EXPECT_EQ(c->GradientColor(), RgbColour(200, 210, 220));
    EXPECT_EQ(c->Language(), 0);
    EXPECT_EQ(c->selectedDate(), day);
    EXPECT_EQ(c->DayOfYear(), 15);
    EXPECT_TRUE(c->dayTimerActive());
    // Day information for any date, in the control's languages.
    EXPECT_EQ(c->GetMonthName(3), QStringLiteral("March"));
    QPixmap icon;
    // The date asked about is independent of the date shown: the new moon of 26 March is counted
    // from the 23rd passed in, not from the calendar's January day.
    EXPECT_EQ(c->GetMoonPhaseInfo(QDate(2009, 3, 23), icon),
              QStringLiteral("3 days before new moon, 03-26-2009"));
}

TEST_F(CalendarHost, NewControlSavesOnlyWhatDiffersFromTheDefaults) {
    PropertyBag bag;
    c->WriteProperties(bag);
    // These two appear because a new control's values differ from the ones a load falls back on: a
    // held 2 against 1, and black against blue. Without them in the bag, a saved new control would
    // come back changed. The date is absent since it equals the clock's. The lists are compared in
    // order, so the order of writing counts too.
    EXPECT_EQ(bag.keys(), QStringList({"WeekDayViewChar", "CellSelectHeaderForeColor"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("WeekDayViewChar")).toInt(), 2);

    // An empty bag loads as the defaults: one character and the blue header colour.
    auto loaded = make();
    loaded->ReadProperties(PropertyBag());
    EXPECT_EQ(loaded->WeekDayViewChar(), 0);
    EXPECT_EQ(loaded->CellSelectHeaderForeColor(), RgbColour(0, 0, 255));
    EXPECT_EQ(loaded->GridColor(), RgbColour(0, 0, 255));
    EXPECT_EQ(loaded->selectedDate(), day);
}

TEST_F(CalendarHost, SavedAndLoadedKeepsEveryValue) {
    // The demo settings change many properties, and the setters below move more of them off their
    // defaults. A property left at its default would not be written and so would not test the
    // round trip.
    c->ReadProperties(calDemoSettings());
    c->setAppearance(1);
    c->setBorderStyle(1);
    c->setEnabled(false);
    c->setGradientColor(SystemColourValue(kSysButtonText));
    c->setGradientStyle(3);
    c->setHemisphere(1);
    c->setLabelFontBold(true);
    c->setLanguage(5);
    c->setLockInfoBar(true);
    c->setSelectionType(1);
    c->setCalYear(2030);
    c->setCalMonth(7);
    c->setCalDay(4);
    // GridColor falls back on blue, not on the host's colour, so a value that happens to match the
    // host still has to be written.
    c->setGridColor(RgbColour(200, 210, 220)); // the host's back colour
    QImage img(6, 5, QImage::Format_RGB32);
    img.fill(QColor(1, 2, 3));
    c->setPicture(QPixmap::fromImage(img));
    PropertyBag first;
    c->WriteProperties(first);

    // The new date shares neither year, month nor day with 4 July 2030, and neither does the first
    // one. Date parts equal to the clock's are not saved, so a shared part would leave the second
    // bag a key short.
    day = QDate(2027, 5, 5);
    auto loaded = make();
    loaded->ReadProperties(first);
    PropertyBag second;
    loaded->WriteProperties(second);
    // The loop below goes through the first bag's keys, so a surplus key in the second would be
    // noticed just here.
    EXPECT_EQ(second.keys().size(), first.keys().size());
    for (const QString &key : first.keys()) {
        // Compared by its pixels after the loop instead.
        if (key == QLatin1String("Picture")) continue;
        EXPECT_EQ(second.ReadProperty(key), first.ReadProperty(key)) << key.toStdString();
    }
    EXPECT_EQ(loaded->Picture().toImage(), img);
    EXPECT_EQ(loaded->selectedDate(), QDate(2030, 7, 4));
    EXPECT_EQ(loaded->GridColor(), RgbColour(200, 210, 220));
    EXPECT_EQ(loaded->GradientColor(), SystemColourValue(kSysButtonText));
    EXPECT_EQ(loaded->BorderStyle(), 1);
    EXPECT_FALSE(loaded->Enabled());
    EXPECT_EQ(loaded->languageInEffect(), 5);
    EXPECT_EQ(loaded->SelectionType(), 1);
    EXPECT_EQ(loaded->Font(), c->Font());
}

// Each part of the date is saved only where it differs from the day of saving, and a part that was
// not saved comes from the day of loading. For example, 15 February shown on 15 January 2026 saves
// just the month; loaded on 20 March, it gives 20 February 2026.
TEST_F(CalendarHost, DateKeysFollowTheDaysOfSavingAndLoading) {
    struct Row {
        const char *what;
        QDate saved, shown, loadedOn, expected;
        QStringList dateKeys;
    } rows[] = {
        {"the current date", {2026, 1, 15}, {2026, 1, 15}, {2026, 3, 20}, {2026, 3, 20}, {}},
        {"another month", {2026, 1, 15}, {2026, 2, 15}, {2026, 3, 20}, {2026, 2, 20}, {"CalMonth"}},
        {"another year", {2026, 1, 15}, {2024, 1, 15}, {2027, 6, 2}, {2024, 6, 2}, {"CalYear"}},
        {"another day", {2026, 1, 15}, {2026, 1, 3}, {2026, 3, 20}, {2026, 3, 3}, {"CalDay"}},
    };
    for (const Row &r : rows) {
        // Has to precede make(), because a new calendar starts on the clock's date and the setters
        // then move it away from there.
        day = r.saved;
        auto saving = make();
        // Year and month go first because the day is held to the length of the month last drawn.
        saving->setCalYear(r.shown.year());
        saving->setCalMonth(r.shown.month());
        saving->setCalDay(r.shown.day());
        PropertyBag bag;
        saving->WriteProperties(bag);
        QStringList dateKeys;
        // Picks out CalDay, CalMonth and CalYear, the longest of which has 8 characters, and
        // passes over the two other keys that a new control saves.
        for (const QString &key : bag.keys())
            if (key.startsWith(QLatin1String("Cal")) && key.size() <= 8) dateKeys << key;
        EXPECT_EQ(dateKeys, r.dateKeys) << r.what;
        day = r.loadedOn;
        auto loading = make();
        loading->ReadProperties(bag);
        EXPECT_EQ(loading->selectedDate(), r.expected) << r.what;
    }
}

TEST_F(CalendarHost, AmbientDefaultsFollowTheHost) {
    PropertyBag bag;
    c->WriteProperties(bag);
    // Values that match the host are left out of the bag, which is what lets a calendar loaded
    // elsewhere take on its new host's look.
    EXPECT_FALSE(bag.contains(QStringLiteral("BackColor")));
    EXPECT_FALSE(bag.contains(QStringLiteral("GradientColor")));
    EXPECT_FALSE(bag.contains(QStringLiteral("Font")));

    QWidget other;
    QPalette pal = other.palette();
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    other.setPalette(pal);
    other.setFont(QFont(QStringLiteral("Liberation Mono"), 7));
    // Declared after its host so that it is destroyed before it; otherwise the host would try to
    // delete a child that lives on the stack.
    Calendar loaded(&other, [this] { return day; });
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.BackColor(), RgbColour(1, 2, 3));
    EXPECT_EQ(loaded.GradientColor(), RgbColour(1, 2, 3));
    EXPECT_EQ(loaded.Font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(loaded.baseFontSize(), 7);
}

TEST_F(CalendarHost, DayTimerRunsOnlyInAProgramAndStopsOnRelease) {
    // The mode has to be set before loading, since the load is what decides whether the timer
    // starts. The second load, after leaving design mode, does start it.
    c->setDesignMode(true);
    c->ReadProperties(calDemoSettings());
    EXPECT_FALSE(c->dayTimerActive());
    c->setDesignMode(false);
    c->ReadProperties(calDemoSettings());
    EXPECT_TRUE(c->dayTimerActive());
    // Gives Terminate a picture to release, so that the null picture below is its doing. The month
    // names go as well, leaving GetMonthName with an empty string.
    c->setPicture(QPixmap(3, 3));
    c->Terminate();
    EXPECT_FALSE(c->dayTimerActive());
    EXPECT_TRUE(c->Picture().isNull());
    EXPECT_EQ(c->GetMonthName(1), QString());
}

} // namespace
