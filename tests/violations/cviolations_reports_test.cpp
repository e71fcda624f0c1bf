// The listings of the violations window's Reports menu: each statement on incidents around its
// boundary days, the picked periods with the inspector filter, the block of one incident, the
// empty and voided results, and the window's view afterwards.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/monthselect.h"
#include "documents/editor.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/clock.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/reportframe.h"
#include "records/textbox.h"
#include "violations/violationreports.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace violationstest;
using violations::Listing;

namespace {

// The fixed day that due dates, titles and period limits are worked out from; with the real date
// the expected texts would change from day to day.
const QDate kToday(2013, 3, 10);

// Runs the listings the way a user does: a menu action is triggered, a period picker is answered
// where there is one, and the result is read back as text from the editor's canvas. The day and
// the header form are fixed, so whole texts can be compared.
class ViolationReports : public ViolationsTest {
protected:
    void SetUp() override {
        ViolationsTest::SetUp();
        sys::setToday(kToday);
        gFormsPath = tmp.file(QStringLiteral("forms"));
        // A header with a fixed word and the title code %sh, so the first line of each listing
        // reads HEAD and then its title.
        tmp.write(QStringLiteral("forms/tickhead.rtf"),
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 HEAD %sh\\par}");
    }
    void TearDown() override {
        // Takes back the fixed day with a null date, so that it does not carry over into tests
        // that run later in the same process.
        sys::setToday(QDate());
        ViolationsTest::TearDown();
    }

    static QString canvasText() { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
    // The incident numbers the listing shows, in its order.
    static QStringList listed() {
        // An incident's first line is the only one expected to start with its number; the other
        // lines start with blanks, a date or text. Incidents in these tests therefore need numbers
        // beginning with 12- or 13-, or they would be missed here.
        QStringList numbers;
        for (const QString &line : canvasText().split(u'\n'))
            if (line.startsWith(QLatin1String("13-")) || line.startsWith(QLatin1String("12-")))
                numbers << line.section(u' ', 0, 0);
        return numbers;
    }
    // The command is the object name of the menu action. The lookup result is used unchecked, so
    // the name must match exactly.
    void run(CViolations &w, const char *command) {
        w.findChild<QAction *>(QString::fromLatin1(command))->trigger();
    }
    // Answers the period picker: the month's entry (0 January .. 12 YEAR), the year, the
    // inspector.
    static void answerPicker(int monthEntry, const QString &year, const QString &inspector = {}) {
        // Captures by value, because the handler runs when the picker opens, after answerPicker
        // has returned and its parameters are gone.
        ui::TestHooks::answerModal([=](QWidget &form) {
            auto &picker = static_cast<MonthSelect &>(form);
            EXPECT_EQ(picker.height(), twips(3190));
            picker.Combo1->setCurrentIndex(monthEntry);
            picker.Text1->setText(year);
            picker.Text2->setText(inspector);
            picker.Command1->Click();
        });
    }
    // Turns an offset from the fixed day into a stored date: due(-1) is 2013-03-09 and due(7) is
    // 2013-03-17.
    static QString due(int days) { return kToday.addDays(days).toString(Qt::ISODate); }
};

// The incidents lie on both sides of each limit. Within 7 days takes those due in 1 and 6 days but
// not in 0 or 7. Overdue takes the pending one due yesterday, not the open or closed ones with
// older dates. 13-8 is pending and due tomorrow but voided, so it is missing from each list.
TEST_F(ViolationReports, CurrentMonthListingsAndTheirBoundaryDays) {
    const struct {
        const char *number, *action;
        int dueIn;
        const char *status;
    } incidents[] = {
        {"13-1", "P", 0, ""},  {"13-2", "P", 1, ""},  {"13-3", "P", 6, ""},  {"13-4", "P", 7, ""},
        {"13-5", "P", -1, ""}, {"13-6", "O", -3, ""}, {"13-7", "C", -2, ""}, {"13-8", "P", 1, "V"},
    };
    for (const auto &i : incidents)
        addIncident(QString::fromLatin1(i.number),
                    {{"ACTION", i.action}, {"DTEFU", due(i.dueIn)}, {"STATUS", i.status}});
    const struct {
        const char *command;
        const char *title;
        QStringList numbers;
    } cases[] = {
        {"respending",
         "HEAD Pending Resolution Within 7 Days from 03-10-2013 MARCH 2013",
         {"13-2", "13-3"}},
        {"respendingall",
         "HEAD Pending Resolution (ALL) as of MARCH 2013",
         {"13-1", "13-2", "13-3", "13-4", "13-5"}},
        {"resopenall",
         "HEAD Pending and Open Resolution (ALL) as of MARCH 2013",
         {"13-1", "13-2", "13-3", "13-4", "13-5", "13-6"}},
        {"resoverdue", "HEAD Overdue Resolution as of MARCH 2013", {"13-5"}},
    };
    CViolations &w = openWindow();
    for (const auto &c : cases) {
        run(w, c.command);
        EXPECT_TRUE(canvasText().startsWith(QLatin1String(c.title) + u'\n'))
            << c.command << canvasText().toStdString();
        EXPECT_EQ(listed(), c.numbers) << c.command;
        // The total has to agree with the incidents shown, so the voided one is not counted
        // either.
        EXPECT_TRUE(canvasText().endsWith(QStringLiteral("\nTOTAL = %1\n").arg(c.numbers.size())))
            << c.command;
        EXPECT_TRUE(ui::Forms::get<Editor>().isVisible());
    }
}

TEST_F(ViolationReports, PickedPeriodListings) {
    // Each listing reads its own pair of month and year columns: MONT and YEAR for orders, SPARE2
    // and SPARE1 for tickets, FUMONT and FUYEAR for resolutions. 13-11 was ordered in March but
    // has its ticket in month 04, so the March tickets leave it out and those of the whole year
    // include it.
    addIncident(QStringLiteral("13-10"), {{"MONT", 3},
                                          {"YEAR", 13},
                                          {"ASUD", "1"},
                                          {"ACTION", "O"},
                                          {"SPARE2", "03"},
                                          {"SPARE1", "13"},
                                          {"INSP", "JONES"}});
    addIncident(QStringLiteral("13-11"), {{"MONT", 3},
                                          {"YEAR", 13},
                                          {"ACTION", "C"},
                                          {"FUMONT", 3},
                                          {"FUYEAR", 13},
                                          {"SPARE2", "04"},
                                          {"SPARE1", "13"},
                                          {"INSP", "SMITH"}});
    // The percent sign in this inspector's name shows that the filter looks for the character
    // itself: "%" finds this incident alone.
    addIncident(QStringLiteral("13-12"), {{"MONT", 4}, {"YEAR", 13}, {"INSP", "A%B"}});
    addIncident(QStringLiteral("12-13"),
                {{"MONT", 3}, {"YEAR", 12}, {"SPARE2", "03"}, {"SPARE1", "12"}});
    // The month is the picker's entry, counted from 0, so 2 is March, and 12 takes the whole year
    // and leaves the month name empty, which gives the two blanks in the title. The years 2013 and
    // 13 must give the same list. The filter finds part of a name in either case of letters: "on"
    // matches JONES.
    const struct {
        const char *command;
        int month;
        const char *year, *inspector, *title;
        QStringList numbers;
    } cases[] = {
        {"monthlyOR", 2, "2013", "", "ORDER OF REMEDY ISSUED FOR MARCH 2013", {"13-10", "13-11"}},
        {"monthlyOR", 2, "13", "", "ORDER OF REMEDY ISSUED FOR MARCH 2013", {"13-10", "13-11"}},
        {"monthlyOR",
         12,
         "2013",
         "",
         "ORDER OF REMEDY ISSUED FOR  2013",
         {"13-10", "13-11", "13-12"}},
        {"monthlyOR", 12, "2013", "on", "(on) ORDER OF REMEDY ISSUED FOR  2013", {"13-10"}},
        {"monthlyOR", 12, "2013", "%", "(%) ORDER OF REMEDY ISSUED FOR  2013", {"13-12"}},
        {"monthlySW", 2, "2013", "", "STOP WORK ORDERS ISSUED FOR MARCH 2013", {"13-10"}},
        {"monthlytickets", 2, "2013", "", "APPEARANCE TICKETS ISSUED FOR MARCH 2013", {"13-10"}},
        {"monthlytickets", 12, "13", "", "APPEARANCE TICKETS ISSUED FOR  2013", {"13-10", "13-11"}},
        {"monthlyresolves", 2, "2013", "", "VIOLATION RESOLUTION FOR MARCH 2013", {"13-11"}},
        {"monthlypend", 2, "2013", "", "PENDING OR OPEN FOR MARCH 2013", {"13-10"}},
        {"monthlypend", 3, "2013", "", "PENDING OR OPEN FOR APRIL 2013", {"13-12"}},
    };
    CViolations &w = openWindow();
    for (const auto &c : cases) {
        answerPicker(c.month, QString::fromLatin1(c.year), QString::fromLatin1(c.inspector));
        run(w, c.command);
        EXPECT_TRUE(canvasText().startsWith("HEAD " + QLatin1String(c.title) + u'\n'))
            << c.command << " " << c.year << canvasText().toStdString();
        EXPECT_EQ(listed(), c.numbers) << c.command << " " << c.year << " " << c.inspector;
    }
    // Cancelling the picker lists nothing.
    ui::Forms::get<Editor>().RichTextBox1->setText(QString());
    // Closes the picker without a choice. The canvas was emptied just before, so text left by the
    // last listing cannot be taken for a new one.
    ui::TestHooks::answerModal([](QWidget &form) { static_cast<MonthSelect &>(form).reject(); });
    run(w, "monthlyOR");
    EXPECT_TRUE(canvasText().isEmpty());
}

TEST_F(ViolationReports, TheBlockOfAnIncident) {
    // 120 characters that change letter at the places where the listing cuts the text, after 50
    // and after 100, so a cut in the wrong place shows up at once.
    const QString offense = QString(50, u'a') + QString(50, u'b') + QString(20, u'c');
    addIncident(QStringLiteral("13-20"), {{"NAME1", QVariant()},
                                          {"OFFENSE", offense},
                                          {"OFFTIMEHR", "10:30"},
                                          {"OFFTIMEAM", "AM"},
                                          {"NOTES", "seen from the street"},
                                          {"DTEFU", "2013-03-05"},
                                          {"LOCN", "5 OAK"}});
    // The width of the number and name columns together, 14 and 28, which puts the second and
    // third offense lines under the first.
    const QString blanks(42, u' ');
    const QString last = QStringLiteral("3/5/2013      ") +
                         QStringLiteral("5 OAK").leftJustified(60) + QString(77, u'-');
    // The name was stored as Null, and the listing shows two dashes in its place.
    const QString number =
        QStringLiteral("13-20").leftJustified(14) + QString("--").leftJustified(28);
    // Without options the offense is cut into pieces beside the number and the notes are left out.
    // With both options it stands uncut on its own line, followed by the time and the notes.
    const struct {
        bool fullOffense, observation;
        QString block;
    } cases[] = {
        {false, false,
         number + QString(50, u'a') + '\n' + blanks + QString(50, u'b') + '\n' + blanks +
             QString(20, u'c') + '\n' + last + '\n'},
        {true, true,
         number + '\n' + offense + '\n' + "10:30AM: seen from the street\n" + last + '\n'},
    };
    CViolations &w = openWindow();
    for (const auto &c : cases) {
        gPeriodOpt1 = c.fullOffense;
        gPeriodOpt2 = c.observation;
        run(w, "resopenall");
        EXPECT_EQ(canvasText(), "HEAD Pending and Open Resolution (ALL) as of MARCH 2013\n" +
                                    c.block + "\nTOTAL = 1\n")
            << canvasText().toStdString();
    }
    // The second and third offense lines: the second always written, the third only with text.
    addIncident(QStringLiteral("13-21"), {{"OFFENSE", "short"}, {"NAME1", "SMITH"}});
    gPeriodOpt1 = gPeriodOpt2 = false;
    // The block is written straight into a ReportText here, without the editor, so its lines end
    // in \r\n and not in the single \n read from the canvas.
    ReportText out;
    // Reset comes first so that the incident added after the window opened is among the rows; the
    // move to the last one then lands on it, as it has the highest number.
    w.iReset_Click();
    w.IMoveLast_Click();
    violations::writeListingBlock(violations::ListingColumns(w.datPrimaryRS->Recordset()), out,
                                  false, false);
    // One line with the number and "short", one blank second offense line, and the last line with
    // date and place; a third offense line would make it four.
    EXPECT_EQ(out.str().count("\r\n"), 3);
    EXPECT_TRUE(out.str().contains("\r\n" + blanks + "\r\n"));
    // A piece of blanks between text is an empty line; the text after it keeps its line.
    addIncident(QStringLiteral("13-22"),
                {{"OFFENSE", QString(50, u'a') + QString(50, u' ') + "ccc"}, {"NAME1", "SMITH"}});
    // The pieces here are 50 letters, 50 blanks and "ccc". The middle one must keep its line, or
    // "ccc" would move up into the second.
    ReportText gap;
    w.iReset_Click();
    w.IMoveLast_Click();
    violations::writeListingBlock(violations::ListingColumns(w.datPrimaryRS->Recordset()), gap,
                                  false, false);
    EXPECT_TRUE(
        gap.str().contains(QString(50, u'a') + "\r\n" + blanks + "\r\n" + blanks + "ccc\r\n"))
        << gap.str().toStdString();
}

TEST_F(ViolationReports, TheWindowComesBackAfterEveryListing) {
    addIncident(QStringLiteral("13-30"), {{"ACTION", "C"}});
    addIncident(QStringLiteral("13-31"), {{"ACTION", "C"}});
    addIncident(QStringLiteral("13-32"), {{"ACTION", "P"}, {"STATUS", "V"}});
    CViolations &w = openWindow();
    // Moves off the first row, so a window that merely went back to the start after a listing
    // would fail the checks.
    w.IMoveNext_Click();
    const QString source = gRecSource[Module::Violations];
    // Checks the box on the screen, the current record, the number of rows and both copies of the
    // record source, since a listing that restored only some of them would leave the window
    // showing one thing and working on another.
    const auto unchanged = [&](const char *what) {
        EXPECT_EQ(w.Text1[0]->text(), "13-31") << what;
        EXPECT_EQ(w.getdata(QStringLiteral("RECNO")), "13-31") << what;
        EXPECT_EQ(w.recordCount, 3) << what;
        EXPECT_EQ(w.datPrimaryRS->RecordSource(), source) << what;
        EXPECT_EQ(gRecSource[Module::Violations], source) << what;
    };

    // Nothing found.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    run(w, "resoverdue");
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Record(s) not Found");
    EXPECT_EQ(ui::TestHooks::asked().last().prompt, "No records meet the criteria.");
    EXPECT_TRUE(gCancelled);
    unchanged("nothing found");

    // Only a voided incident found: an empty listing, not an empty result.
    run(w, "respendingall");
    // The query found the pending 13-32, so no message appears, but voided incidents are left out
    // when the lines are written. This gives a header and a total of 0.
    EXPECT_EQ(listed(), QStringList());
    EXPECT_TRUE(canvasText().endsWith("\nTOTAL = 0\n"));
    unchanged("voided only");

    // A header that cannot be read is told; the window is back all the same.
    QFile::remove(gFormsPath + "/tickhead.rtf");
    // The missing header is reported in a message box, whose answer must be waiting before the
    // command runs.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    run(w, "resopenall");
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("tickhead.rtf"));
    unchanged("missing header");
}

TEST(ViolationListingSources, NumbersBareTextsQuoted) {
    // Here the month is the number 3 for March, not the picker's entry 2. It is padded to "03" and
    // the year cut to "13", the form in which the ticket columns hold them.
    const auto period = violations::pickedPeriod(Listing::MonthlyTickets, "3", "2013");
    EXPECT_EQ(period.monthText, "03");
    EXPECT_EQ(period.yearText, "13");
    EXPECT_EQ(violations::periodListingSource(Listing::MonthlyTickets, period, "O'Neil"),
              "Select * from VIOLDATA where [SPARE2] = '03' and [SPARE1] = '13' and "
              "InStr([INSP], 'O''Neil') > 0 order by [RECNO]");
    // MONT and YEAR are compared as bare numbers, while ASUD and the ticket columns are texts in
    // quotes. An empty inspector adds no InStr condition.
    EXPECT_EQ(violations::periodListingSource(
                  Listing::MonthlyStopWork,
                  violations::pickedPeriod(Listing::MonthlyStopWork, "3", "2013"), ""),
              "Select * from VIOLDATA where [MONT] = 3 and [YEAR] = 13  and [ASUD] = '1' order "
              "by [RECNO]");
    // The limit is strictly before today, so an incident due on 03/10/2013 itself is not overdue
    // yet. The date stands between number signs with the month first.
    EXPECT_EQ(violations::currentListingSource(Listing::Overdue, kToday),
              "Select * from VIOLDATA where [DTEFU] < #03/10/2013#  and [ACTION] = 'P' order by "
              "[RECNO]");
}

} // namespace
