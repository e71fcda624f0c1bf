// The printed schedule of a period: its header, the two lines of each entry, an empty period,
// a cancelled picker, a missing header, and the window's row kept around the list.
#include "schedulerfixture.h"

#include "corewindows/dtrange.h"
#include "documents/editor.h"
#include "documents/pdftext.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <memory>

using namespace schedulertest;

namespace {

// The seeded entries surround March 2026: its first and last day, the days just before and after
// it, and two recurring entries filed under January. A test opens the window on March and
// registers the answers to the dialogs before it clicks print, because the dialogs open inside
// that click.
class SchedulerPrint : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        const auto once = [this](const char *name, const char *date, const char *key,
                                 const char *notes) {
            addEntry({{"MYEAR", key},
                      {"MJUL", 1},
                      {"MDATE", date},
                      {"MFREQ", "O"},
                      {"MNAME", name},
                      {"MLOC", "Town Hall"},
                      {"MBY", "Smith"},
                      {"MTIME", "07:05 PM"},
                      {"MNOTES", notes}});
        };
        once("last of march", "2026-03-31", "032026", "");
        // This name is 39 characters long and the printed column holds 30, so the list shows it
        // cut after "purpose o".
        once("first of march and a purpose of forty c", "2026-03-01", "032026", "bring plans");
        once("end of february", "2026-02-28", "022026", "");
        once("first of april", "2026-04-01", "042026", "");
        // Recurring entries fall on their day in every month, whenever they were saved.
        addEntry({{"MYEAR", "012026"},
                  {"MJUL", 2},
                  {"MDATE", "2026-03-20"},
                  {"MFREQ", "R"},
                  {"MREC", "22"},
                  {"MNAME", "second monday"},
                  {"MTIME", "09:00 AM"}});
        // This entry has no MTIME and is added after the 09:00 AM one, but shares its MREC, so in
        // March both fall on the 9th. The tests expect it first, so the order within a day is not
        // the order of insertion.
        addEntry({{"MYEAR", "012026"},
                  {"MJUL", 3},
                  {"MDATE", "2026-01-12"},
                  {"MFREQ", "R"},
                  {"MREC", "22"},
                  {"MNAME", "saved in january"}});
    }
    // Registers the answer to the period picker and returns at once; the dates are set when the
    // dialog opens during iPrint_Click. It has to be registered before the preview's answer,
    // because the picker opens first and the dynamic_cast to a reference throws when a different
    // form arrives.
    void pickPeriod(const QDate &from, const QDate &to) {
        ui::TestHooks::answerModal([from, to](QWidget &form) {
            auto &d = dynamic_cast<dtrange &>(form);
            d.DTPicker1->setDate(from);
            d.DTPicker2->setDate(to);
            d.ok_Click();
        });
    }
    // The preview's text, closed again.
    QString preview() {
        auto text = std::make_shared<QString>();
        ui::TestHooks::answerModal([text](QWidget &form) {
            auto &e = dynamic_cast<Editor &>(form);
            *text = e.RichTextBox1->Text();
            e.reject();
        });
        return *text;
    }
    scheduler &openOnMarch() {
        scheduler &w = open();
        showMonth(w, 2026, 3);
        // The scheduler is the window the picker answers.
        QEvent activate(QEvent::WindowActivate);
        // Another module is set first, so the expectation below passes only if activating the
        // window sets gModule itself.
        gModule = Module::Permits;
        QApplication::sendEvent(&w, &activate);
        EXPECT_EQ(gModule, Module::Schedule);
        return w;
    }
};

// Cuts the preview's text down to the lines under the ENTERED BY heading. Without that heading the
// result is empty, which the tests notice through a size assertion or value(0).
QStringList bodyLines(const QString &text) {
    // The two-character line end comes first in the pattern so that it counts as one break;
    // matched as two, it would add an empty line after each line.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const qsizetype from = lines.indexOf(QRegularExpression(QStringLiteral("^ +ENTERED BY.*")));
    if (from < 0) return {};
    lines = lines.mid(from + 1);
    // The header template's closing paragraph end.
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines;
}

} // namespace

TEST_F(SchedulerPrint, ThePeriodsEntriesAndOccurrencesInDateOrder) {
    scheduler &w = openOnMarch();
    // Column 0 of the list holds the record number, so it can be compared with the window's
    // current RECNO after printing.
    const QString shownBefore = w.ListView1->currentItem()->text(0);
    pickPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QString text;
    {
        auto captured = std::make_shared<QString>();
        ui::TestHooks::answerModal([captured](QWidget &form) {
            auto &e = dynamic_cast<Editor &>(form);
            *captured = e.RichTextBox1->Text();
            e.reject();
        });
        w.iPrint_Click();
        text = *captured;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("SCHEDULED EVENTS")));
    EXPECT_TRUE(text.contains(QStringLiteral("March 2026")));
    EXPECT_FALSE(text.contains(QStringLiteral("%mm")));
    const QString blank12(12, u' ');
    // An entry's first line is the date and gap in 12 characters, the time and gap in 10, the name
    // in 30 and the place in 30, which makes 82. Its second line is 12 blanks, MBY in 20 and the
    // notes in 50, again 82. A missing value is filled with blanks, so an entry without time,
    // place or notes still has two full lines.
    const QStringList expected = {
        QStringLiteral("03/01/2026  07:05 PM  first of march and a purpose oTown Hall") +
            QString(21, u' '),
        blank12 + QStringLiteral("Smith") + QString(15, u' ') + QStringLiteral("bring plans") +
            QString(39, u' '),
        QStringLiteral("03/09/2026            saved in january") + QString(14 + 30, u' '),
        blank12 + QString(70, u' '),
        QStringLiteral("03/09/2026  09:00 AM  second monday") + QString(17 + 30, u' '),
        blank12 + QString(70, u' '),
        QStringLiteral("03/31/2026  07:05 PM  last of march") + QString(17, u' ') +
            QStringLiteral("Town Hall") + QString(21, u' '),
        blank12 + QStringLiteral("Smith") + QString(65, u' '),
    };
    const QStringList lines = bodyLines(text);
    // More lines may follow the entries, so a minimum is required and not an exact number;
    // stopping here keeps the loop from indexing past the end.
    ASSERT_GE(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << i;
        EXPECT_EQ(lines[i].size(), 82);
    }
    // The window shows the month's entries and the row it showed before.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(w.getdata(QStringLiteral("RECNO")), shownBefore);
    EXPECT_TRUE(w.datPrimaryRS->RecordSource().contains(QStringLiteral("[MJUL]")));
}

TEST_F(SchedulerPrint, ALongPeriodListsEveryOccurrenceOnPageOne) {
    // Every first Monday of the quarters its months list names.
    addEntry({{"MYEAR", "122026"},
              {"MJUL", 4},
              {"MDATE", "2026-12-07"},
              {"MFREQ", "R"},
              {"MREC", "12"},
              {"EXTRA2", "01040710"},
              {"MNAME", "quarterly board"},
              {"MTIME", "07:00 PM"}});
    scheduler &w = openOnMarch();
    gPageNo = 3; // an earlier printout's pages
    pickPeriod(QDate(2026, 2, 1), QDate(2027, 1, 31));
    const QString text = [&] {
        auto captured = std::make_shared<QString>();
        ui::TestHooks::answerModal([captured](QWidget &form) {
            *captured = dynamic_cast<Editor &>(form).RichTextBox1->Text();
            static_cast<QDialog &>(form).reject();
        });
        w.iPrint_Click();
        return *captured;
    }();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1"))) << text.toStdString();
    QStringList firstLines;
    const QStringList lines = bodyLines(text);
    // Keeps the first line of each entry: it has slashes at positions 2 and 5, as in 03/01/2026,
    // where a second line starts with twelve blanks. The name is the 30 characters from column 22.
    for (const QString &line : lines)
        if (line.size() > 10 && line[2] == u'/' && line[5] == u'/')
            firstLines << line.left(10) + ' ' + line.mid(22, 30).trimmed();
    const QStringList expected = {
        "02/09/2026 saved in january", "02/09/2026 second monday",
        "02/28/2026 end of february",  "03/01/2026 first of march and a purpose o",
        "03/09/2026 saved in january", "03/09/2026 second monday",
        "03/31/2026 last of march",    "04/01/2026 first of april",
        "04/06/2026 quarterly board",  "04/13/2026 saved in january",
        "04/13/2026 second monday",
    };
    // Twelve second mondays, four one-time entries, four board meetings and twelve of the entry
    // saved in january make 32.
    ASSERT_EQ(firstLines.size(), 12 + 4 + 4 + 12) << text.toStdString();
    EXPECT_EQ(firstLines.mid(0, expected.size()), expected);
    // Twelve months of each second Monday, four quarters of the board.
    EXPECT_EQ(firstLines.filter(QStringLiteral("second monday")).size(), 12);
    // EXTRA2 works as two-digit months, 01, 04, 07 and 10, and MREC 12 as the first Monday. The
    // entry carries a December date, yet its meetings start in April, so MDATE does not limit a
    // recurring entry.
    EXPECT_EQ(firstLines.filter(QStringLiteral("quarterly board")),
              QStringList({"04/06/2026 quarterly board", "07/06/2026 quarterly board",
                           "10/05/2026 quarterly board", "01/04/2027 quarterly board"}));
    // Both recurring entries fall on 11 January 2027, and the one with a time comes after the one
    // without.
    EXPECT_EQ(firstLines.last(), QStringLiteral("01/11/2027 second monday"));
}

TEST_F(SchedulerPrint, APeriodWithoutEntriesPrintsTheHeaderAndSaysSo) {
    scheduler &w = openOnMarch();
    // The second Monday of May 2026 is the 11th, so a period from the 12th just misses both
    // recurring entries, and no one-time entry lies in May.
    pickPeriod(QDate(2026, 5, 12), QDate(2026, 5, 30));
    auto captured = std::make_shared<QString>();
    ui::TestHooks::answerModal([captured](QWidget &form) {
        auto &e = dynamic_cast<Editor &>(form);
        *captured = e.RichTextBox1->Text();
        e.reject();
    });
    w.iPrint_Click();
    EXPECT_TRUE(captured->contains(QStringLiteral("SCHEDULED EVENTS")));
    // value(0) gives an empty string for an empty list, so a missing heading fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(bodyLines(*captured).value(0).toStdString(), "NO MEETINGS SCHEDULED ")
        << captured->toStdString();
}

TEST_F(SchedulerPrint, ACancelledPickerOrAMissingHeaderPrintsNothing) {
    scheduler &w = openOnMarch();
    ui::TestHooks::answerModal([](QWidget &form) { static_cast<QDialog &>(form).reject(); });
    w.iPrint_Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());

    // This deletes the copy that SetUp placed in the temporary folder; the template in the source
    // tree stays.
    QFile::remove(gFormsPath + QStringLiteral("/mtghead.rtf"));
    pickPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iPrint_Click(); // no preview is expected: one would fail the test
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith("The schedule header"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 4);
}

TEST_F(SchedulerPrint, ThePreviewPrintsTheListOntoPaper) {
    print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
    const qsizetype before = print::Printer::instance().jobFiles().size(); // the run's so far
    scheduler &w = openOnMarch();
    pickPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The preview is answered by printing from inside it; the reject then closes the editor, so
    // the scheduler's own iPrint_Click can return.
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &e = dynamic_cast<Editor &>(form);
        e.iPrint_Click(); // no report kind: the current report goes to paper at once
        e.reject();
    });
    w.iPrint_Click();
    const QStringList files = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(files.size(), 1);
    const QString page = pdftext::pages(files[0]).at(0).text;
    EXPECT_TRUE(page.contains(QStringLiteral("SCHEDULED EVENTS")));
    EXPECT_TRUE(page.contains(QStringLiteral("03/09/2026")));
    EXPECT_TRUE(page.contains(QStringLiteral("last of march")));
    print::Printer::instance().reset();
}
