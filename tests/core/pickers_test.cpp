// The period, date-range and calendar pickers: what each hands over to its caller.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/datepicker.h"
#include "corewindows/dtrange.h"
#include "corewindows/monthfrm.h"
#include "corewindows/monthselect.h"
#include "corewindows/monthselect2.h"
#include "corewindows/passboxes.h"
#include "corewindows/windowglobals.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// A record window with the four hand-over boxes.
class Caller : public QWidget, public PassBoxes {
public:
    // QWidget is the first base and so is constructed before PassBoxes, which lets PassBoxes
    // receive this as a finished widget.
    Caller() : PassBoxes(this) {}
    // Pass1 to Pass4 in this order is what the expected lists in the tests are compared with.
    QStringList texts() const {
        return {Pass1->text(), Pass2->text(), Pass3->text(), Pass4->text()};
    }
};

// The callback is registered first because showModal returns only once the dialog has closed, so
// act itself has to close it. The cast is unchecked: T must be the type of the next modal window
// that opens.
template <class T> void runModal(std::function<void(T &)> act) {
    ui::TestHooks::answerModal([act](QWidget &w) { act(static_cast<T &>(w)); });
    ui::Forms::showModal(ui::Forms::get<T>());
}

class Pickers : public ::testing::Test {
protected:
    // The reset comes first, or it would wipe the values set below. Pointing gDataPath at the
    // temporary folder makes the dialogs read the list files a test writes there. March 2024 is
    // the period they preselect, and "03" comes back from them as "3".
    void SetUp() override {
        ResetGlobals();
        gDataPath = dir.path();
        gMonth = "03";
        gYear = "2024";
    }
    void TearDown() override { ResetGlobals(); }

    // domonth with the caller; act runs once the dialog is up.
    template <class T> void pick(Caller &caller, std::function<void(T &)> act) {
        // Works like runModal, but opens the dialog through its own domonth, which is given the
        // window that receives the result.
        ui::TestHooks::answerModal([act](QWidget &w) { act(static_cast<T &>(w)); });
        ui::Forms::get<T>().domonth(&caller);
    }

    // The framework builds a new fixture for each test, so list files written by one test are not
    // found by the next.
    kalvotest::TempFolder dir;
};

TEST_F(Pickers, MonthSelectHandsOverThePeriod) {
    struct Row {
        const char *name;
        std::function<void(MonthSelect &)> act;
        QStringList boxes; // Pass1..Pass4 afterwards
        bool cancelled;
    } rows[] = {
        {"current month preselected, untouched lists",
         [](MonthSelect &d) { d.Command1->Click(); },
         {"3", "2024", "<select>", "<select>"},
         false},
        {"YEAR is 13, year as typed",
         [](MonthSelect &d) {
             // Index 12 is the thirteenth entry, after the twelve months, and is handed over as
             // "13".
             d.Combo1->setCurrentIndex(12);
             d.Text1->setText(" 2019");
             d.Combo3->setEditText("Repair");
             d.Command1->Click();
         },
         {"13", " 2019", "Repair", "<select>"},
         false},
        {"blank year writes nothing but confirms",
         [](MonthSelect &d) {
             d.Text1->setText("   ");
             d.Command1->Click();
         },
         {"old", "old", "old", "old"},
         false},
        {"Enter in the year box confirms",
         [](MonthSelect &d) { QTest::keyClick(d.Text1, Qt::Key_Return); },
         {"3", "2024", "<select>", "<select>"},
         false},
        {"Cancel", [](MonthSelect &d) { d.Command2->Click(); }, {"old", "old", "old", "old"}, true},
        {"close box", [](MonthSelect &d) { d.close(); }, {"old", "old", "old", "old"}, true},
    };
    for (const Row &r : rows) {
        Caller caller;
        // Filling the boxes with "old" tells a box that was left alone from one that was
        // overwritten with an empty text.
        writePassBoxes(&caller, {"old", "old", "old", "old"});
        // The flag starts as the opposite of the expected value, so the check below passes only if
        // the dialog sets it, on confirming as well as on cancelling.
        gCancelled = !r.cancelled;
        pick<MonthSelect>(caller, r.act);
        EXPECT_EQ(caller.texts(), r.boxes) << r.name;
        EXPECT_EQ(gCancelled, r.cancelled) << r.name;
        EXPECT_EQ(gCallerForm, &caller) << r.name;
        // Unloading matters for the next row: it gets a newly loaded dialog with its defaults
        // instead of the entries made in this one.
        EXPECT_FALSE(ui::Forms::loaded<MonthSelect>()) << r.name << ": unloaded when closed";
    }
}

TEST_F(Pickers, MonthSelectOptionsAndListFiles) {
    // The file has to exist before the dialog opens, since its entries are expected as soon as the
    // callback runs. Without it, as in the test above, the box shows "<select>".
    dir.write("pt.txt", "New Home\nGarage Addition\n");
    Caller caller;
    pick<MonthSelect>(caller, [](MonthSelect &d) {
        // A failing ASSERT inside the lambda leaves only the lambda, not the test around it.
        ASSERT_EQ(d.Combo3->count(), 2) << "a file with line feeds only gives its entries";
        EXPECT_EQ(d.Combo3->itemText(1), "Garage Addition");
        EXPECT_EQ(d.Combo3->currentText(), "") << "a list read from its file starts empty";
        EXPECT_EQ(d.Combo2->count(), 15) << "no pu.txt: the built-in uses";
        d.Check2->setChecked(true);
        d.Text2->setText("  SMITH ");
        d.Command1->Click();
    });
    EXPECT_FALSE(gPeriodOpt1);
    EXPECT_TRUE(gPeriodOpt2);
    // The surrounding blanks are trimmed from this text, unlike the year, which is handed over as
    // typed.
    EXPECT_EQ(gPeriodText, "SMITH");
    EXPECT_EQ(caller.Pass3->text(), "");
}

TEST_F(Pickers, MonthSelect2NeedsACategoryAndLoadsItsTypes) {
    dir.write("bins.txt", "01 Footing\n02   \n03 Framing\n");
    dir.write("oins.txt", "P1 Plumbing\n");
    Caller caller;
    // The answer is queued before the dialog opens because the refused OK click below raises the
    // message box from inside the callback.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    pick<MonthSelect2>(caller, [](MonthSelect2 &d) {
        d.Command1->Click();
        EXPECT_TRUE(d.isVisible()) << "a category left at <select> is refused";
        d.Combo1->setEditText("bldg");
        // Setting the edit text does not pick a list entry, so the handler that loads the types
        // for the category is called directly.
        d.Combo1_Click();
        ASSERT_EQ(d.Combo2->count(), 2) << "lines without a description are left out";
        EXPECT_EQ(d.Combo2->itemText(1), "03 Framing");
        EXPECT_EQ(d.Combo2->currentText(), "<select>");
        d.Combo1->setEditText("Fire");
        d.Combo1_Click();
        // One entry, not three: the types of the new category replace those of the previous one.
        // "bldg" got its list from bins.txt and "Fire" gets its list from oins.txt.
        ASSERT_EQ(d.Combo2->count(), 1);
        d.Combo2->setCurrentIndex(0);
        d.Command1->Click();
    });
    // Two OK clicks but one prompt, so the second click passed the check.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"You must select Inspection Category and Type."});
    EXPECT_EQ(caller.texts(), (QStringList{"3", "2024", "Fire", "P1 Plumbing"}));
    EXPECT_FALSE(gCancelled);

    pick<MonthSelect2>(caller, [](MonthSelect2 &d) { QTest::keyClick(d.Text1, Qt::Key_Enter); });
    EXPECT_EQ(caller.texts(), (QStringList{"3", "2024", "<select>", "<select>"}))
        << "Enter skips the category check";
}

TEST_F(Pickers, DateRangeWritesTheDayBeforeAndAfterIntoTheActiveModule) {
    struct Row {
        const char *name;
        int module;
        const char *form;
        QStringList boxes;
    } rows[] = {
        {"permits: two-digit month and day",
         Module::Permits,
         "APermits",
         {"03/04/2024", "03/06/2024", "", ""}},
        {"inspections: short form",
         Module::Inspections,
         "BInspections",
         {"3/4/2024", "3/6/2024", "", ""}},
        {"scheduler", Module::Schedule, "scheduler", {"3/4/2024", "3/6/2024", "", ""}},
        {"fees: the category twice",
         Module::Fees,
         "feesfrm",
         {"3/4/2024", "3/6/2024", "<select>", "<select>"}},
        {"affidavits: nothing", Module::Affidavits, "APermits", {"", "", "", ""}},
    };
    // Both pickers are set to 5 March, and the boxes receive 4 and 6 March: the bounds lie just
    // outside the range, so a single day is a valid choice. The module decides the date format,
    // the window that is written to and whether the category boxes are filled too.
    for (const Row &r : rows) {
        Caller caller;
        // The dialog finds its target by form name, so the caller is registered under the name
        // belonging to the row's module. The affidavits row has a window open as well, yet nothing
        // is written to it.
        ui::Forms::adopt(r.form, &caller);
        gModule = r.module;
        gCancelled = true;
        runModal<dtrange>([](dtrange &d) {
            d.DTPicker1->setDate(QDate(2024, 3, 5));
            d.DTPicker2->setDate(QDate(2024, 3, 5));
            d.ok->Click();
        });
        EXPECT_FALSE(gCancelled) << r.name;
        EXPECT_EQ(caller.texts(), r.boxes) << r.name;
        // The caller lives on the stack for one pass, so it has to be unregistered before it is
        // destroyed; events still queued are then handled while it exists.
        ui::Forms::unload(&caller);
        QCoreApplication::processEvents();
    }
}

TEST_F(Pickers, DateRangeRefusesAnInvertedRangeAndOpensNoWindow) {
    gModule = Module::Zoning;
    ui::TestHooks::answerMsgBox(ui::vbOK);
    runModal<dtrange>([](dtrange &d) {
        d.DTPicker1->setDate(QDate(2024, 3, 6));
        d.DTPicker2->setDate(QDate(2024, 3, 5));
        // 6 March to 5 March is inverted, so this click brings up the message and leaves the
        // dialog open for the correction below.
        d.ok->Click();
        EXPECT_TRUE(d.isVisible());
        d.DTPicker2->setDate(QDate(2024, 4, 1));
        d.ok->Click();
    });
    // This must stop the test on failure, because the next lines read entry 1.
    ASSERT_EQ(ui::TestHooks::asked().size(), 2); // the dialog, then its one message
    EXPECT_EQ(ui::TestHooks::asked()[1].title, "Invalid Dates");
    EXPECT_EQ(ui::TestHooks::asked()[1].buttons, ui::vbCritical);
    EXPECT_EQ(gAnswer, ui::vbOK);
    EXPECT_FALSE(gCancelled);
    EXPECT_FALSE(ui::Forms::isLoaded("ZPermits")) << "a window that is not open stays closed";

    // The flag was false just before, so closing the window is what sets it.
    runModal<dtrange>([](dtrange &d) { d.close(); });
    EXPECT_TRUE(gCancelled);
}

TEST_F(Pickers, DatePickerWidensAShortYearTypedIntoIt) {
    sys::setToday(QDate(2026, 12, 19));
    QWidget window;
    auto *picker = new DatePicker(&window);
    auto *other = new QLineEdit(&window);
    picker->setDate(QDate(2026, 12, 19));
    window.show();
    // Focus moves only take effect in the active window, and the rows that end by leaving the
    // picker depend on them.
    QApplication::setActiveWindow(&window);
    const struct {
        const char *typed;
        bool enter; // else the focus moves on
        QDate date;
    } rows[] = {
        {"28", false, QDate(2028, 12, 19)},
        {"47", true, QDate(1947, 12, 19)},
        {"5", false, QDate(2005, 12, 19)},
        {"2031", true, QDate(2031, 12, 19)},
    };
    for (const auto &r : rows) {
        picker->setFocus();
        // With only the year section selected, the typed digits replace the year while 19 December
        // stays. With today fixed in 2026, 28 becomes 2028 but 47 becomes 1947; four digits are
        // kept as they are.
        picker->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(picker, r.typed);
        if (r.enter)
            QTest::keyClick(picker, Qt::Key_Return);
        else
            other->setFocus();
        // Date and text are both checked, since the box must also show the widened year with all
        // four digits.
        EXPECT_EQ(picker->date(), r.date) << r.typed;
        EXPECT_EQ(picker->text(), r.date.toString("MM/dd/yyyy")) << r.typed;
    }
}

TEST_F(Pickers, CalendarPicksADayOrExtendsTheBaseDate) {
    struct Row {
        const char *name;
        QDate base;
        std::function<void(monthfrm &)> act;
        QDate picked;
        bool cancelled;
    } rows[] = {
        {"the day it opened at",
         {},
         [](monthfrm &d) { emit d.MonthView1->clicked(d.MonthView1->selectedDate()); },
         QDate(2024, 5, 17),
         false},
        {"+12 months from 31 January", QDate(2023, 1, 31), [](monthfrm &d) { d.plus12->Click(); },
         QDate(2024, 1, 31), false},
        {"+6 months from 31 August: end of February", QDate(2023, 8, 31),
         [](monthfrm &d) { d.plussix->Click(); }, QDate(2024, 2, 29), false},
        {"no base date: the calendar's date",
         {},
         [](monthfrm &d) { d.plussix->Click(); },
         QDate(2024, 5, 17),
         false},
        {"Cancel", {}, [](monthfrm &d) { d.Command4->Click(); }, QDate(2024, 5, 17), true},
        {"close box", {}, [](monthfrm &d) { d.close(); }, QDate(2024, 5, 17), true},
    };
    for (const Row &r : rows) {
        gCancelled = false;
        // The start date has to be set before get, because loading the form copies it into
        // gPickedDate. That is also why the cancelled rows still expect 17 May.
        gPickDateStart = QDate(2024, 5, 17);
        gPickedDate = {};
        monthfrm &calendar = ui::Forms::get<monthfrm>();
        EXPECT_EQ(gPickedDate, gPickDateStart) << r.name << ": set on load";
        // This goes between loading and showing, and runModal then gets the same loaded form. An
        // invalid date here means no base: the +6 button then hands over 17 May itself, with no
        // months added. With a base of 31 August 2023, February has no 31st, so the result is 29
        // February 2024.
        calendar.BaseDate = r.base;
        runModal<monthfrm>(r.act);
        EXPECT_EQ(gPickedDate, r.picked) << r.name;
        EXPECT_EQ(gCancelled, r.cancelled) << r.name;
    }
}

} // namespace

TEST_F(Pickers, ADateTypedIntoTheDateRangeIsTakenOrRefused) {
    sys::setToday(QDate(2026, 12, 19));
    gModule = Module::Schedule;
    Caller caller;
    ui::Forms::adopt(QStringLiteral("scheduler"), &caller);
    const struct {
        const char *typed;
        QDate from; // the first day handed over; invalid: refused
    } rows[] = {
        {"12/27/2026", QDate(2026, 12, 27)},
        {"1/5/2027", QDate(2027, 1, 5)},
        {"3/4/27", QDate(2027, 3, 4)},
        {"07-04-1999", QDate(1999, 7, 4)},
        {"13/45/2026", QDate()},
        {"hello", QDate()},
    };
    for (const auto &r : rows) {
        // Clears the prompts recorded for the previous row, so the counts below concern this row
        // alone.
        ui::TestHooks::reset();
        writePassBoxes(&caller, {"old", "old", "old"});
        if (!r.from.isValid()) ui::TestHooks::answerMsgBox(ui::vbOK);
        // Capturing r by reference is fine because runModal returns only after the callback has
        // run.
        runModal<dtrange>([&r](dtrange &d) {
            QApplication::setActiveWindow(&d);
            d.DTPicker1->setDate(QDate(2024, 3, 6));
            // Later than every accepted date in the table, so the check for an inverted range
            // cannot interfere.
            d.DTPicker2->setDate(QDate(2028, 1, 1));
            // A click into the box lands on the widget under the pointer there.
            const QPoint inBox(12, d.DTPicker1->height() / 2);
            QWidget *under = d.DTPicker1->childAt(inBox);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(d.DTPicker1, inBox));
            // Selecting the whole text makes the typed date replace all of it instead of a single
            // section.
            QTest::keyClick(d.DTPicker1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.DTPicker1, r.typed);
            if (r.from.isValid()) {
                // Straight to OK, as a clerk does.
                QTest::mouseClick(d.ok, Qt::LeftButton);
                return;
            }
            QTest::keyClick(d.DTPicker1, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible()) << r.typed;
            // Refused text is dropped and the box returns to the last good date, so the dialog is
            // not left showing something it did not accept.
            EXPECT_EQ(d.DTPicker1->date(), QDate(2024, 3, 6)) << r.typed;
            EXPECT_EQ(d.DTPicker1->text(), "03/06/2024") << r.typed;
            d.close();
        });
        if (r.from.isValid()) {
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty()) << r.typed;
            // The scheduler gets the day before in the short form: "1/5/2027" typed gives
            // "1/4/2027" in the first box.
            EXPECT_EQ(caller.texts().value(0), r.from.addDays(-1).toString("M/d/yyyy")) << r.typed;
        } else {
            ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1) << r.typed;
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("is not a date")) << r.typed;
            EXPECT_EQ(caller.texts().value(0), "old") << r.typed;
        }
    }
    ui::Forms::unload(&caller);
}
