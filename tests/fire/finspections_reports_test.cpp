// The fire window's reports over a fresh folder of visits: the period reports and listings in
// the preview, and the letters and labels the preview prints for them, read back from PDF.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/batchwarning.h"
#include "corewindows/pickerforms.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "documents/printjobs.h"
#include "fire/fireforms.h"
#include "fire/monthselectf.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/printjobs.h"
#include "support/qtprint.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The eight parts of a key are read by position: the first is the section, the fourth the block,
// the fifth the lot. This one is 12, 1 and 7, which the occupant list heads as "12-1-7", leaving
// out the zero parts.
const QString kOne = QStringLiteral("12-0-0-1-7-0-0-0");
const QString kTwo = QStringLiteral("12-0-0-1-8-0-0-0");
const QString kGone = QStringLiteral("12-0-0-1-9-0-0-0"); // visits, but no parcel

// Fixture that gives each test its own databases, forms and label files in a temporary folder,
// with two parcels and no visits. A test adds its visits first, then opens the window, queues the
// answers for the dialogs to come, triggers a menu action and reads the preview's text or the PDF
// jobs. The globals are shared by the whole program, so they are set anew here before each test.
class FireReports : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        ResetGlobals();
        ui::TestHooks::reset();
        setAppPath(tmp.path());
        gDataPath = tmp.file(QStringLiteral("databases"));
        gFormsPath = tmp.file(QStringLiteral("forms"));
        // The folder has to exist before the template databases are put into it, and those before
        // parcel() inserts rows at the end of this method.
        QDir().mkpath(gDataPath);
        db::ensureTemplateDatabases(gDataPath);
        // The tests work on copies of the shipped forms and label files, so one that overwrites or
        // removes a form leaves the source tree as it was.
        for (const char *folder : {"forms", "labels"}) {
            const QString to = tmp.file(QString::fromLatin1(folder));
            QDir().mkpath(to);
            const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/") +
                               QLatin1String(folder));
            for (const QString &f : shipped.entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(shipped.filePath(f), to + '/' + f));
        }
        registerFireForms();
        registerPickerForms();
        gUserName = QStringLiteral("clerk");
        gModule = Module::FireInsDB;
        gConnStr[Module::FireInsDB] = jetConnStr(gDataPath + "/fdb.mdb");
        gSBLVersion = 13;
        gSortOrder = 4;
        gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
        gCopies = 1;
        // Printing goes to PDF files under the test's folder, and the printer's list of these
        // files is what jobCount() and the page readers work from.
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
        parcel(kOne, "OWNER ONE", "1 ELM ST, TOWN NY 10001", "1 MAIN");
        parcel(kTwo, "OWNER TWO", "2 FIR RD, TOWN NY 10002", "2 MAIN");
    }
    // Forms and printer outlive a single test, so both are cleared here; otherwise the next test
    // would find a loaded window or an earlier job list.
    void TearDown() override {
        ui::Forms::unloadAll();
        print::Printer::instance().reset();
    }
    // Adds a parcel to fdb.mdb. Section 12 and block 1 are fixed in the statement and the lot
    // comes from the key's fifth part, so a key passed here must start with 12-0-0-1 to agree with
    // its columns.
    void parcel(const QString &key, const char *owner, const char *address, const char *place) {
        db::Connection(gDataPath + "/fdb.mdb")
            .execute("INSERT INTO FPARCEL (FSBL, SEC, BLK, LOT, FOWNRNAME1, FOWNRADDR1, "
                     "FOWNTEL, FLOCN1) VALUES (?, '12', '1', ?, ?, ?, '555-0100', ?)",
                     {key, key.section('-', 4, 4), owner, address, place});
    }
    // Adds a visit to fins.mdb, a separate database from the parcels', so a visit can name a key
    // that has no parcel. Further columns come in through the map, which is taken by value and
    // completed here. The named arguments overwrite entries of the same column, while the next
    // date and the occupant's address keep the caller's value and get a default only when absent.
    void visit(const QString &key, const char *unit, const char *date, const char *status,
               const char *occupant, QVariantMap more = {}) {
        more.insert("FISBL", key);
        more.insert("FIUNIT", unit);
        more.insert("FINSDATE", date);
        // The default next date lies centuries ahead so that it falls in none of the periods asked
        // for. The scheduled report also selects by this date, and a nearer default could list a
        // visit a second way.
        more.insert("FNEXTTDATE", more.value("FNEXTTDATE", "2298-12-31"));
        more.insert("FISTATUS", status);
        more.insert("FOCCNAME1", occupant);
        more.insert("FOCCADDR1", more.value("FOCCADDR1", "9 OAK LN, TOWN NY 10009"));
        QStringList names, marks;
        QVariantList values;
        // Names, marks and values are gathered in one pass over the map so that each value meets
        // its own column. The values are bound, not spliced into the text, so a type such as
        // O'Hara needs no quoting.
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            names << it.key();
            marks << "?";
            values << it.value();
        }
        db::Connection(gDataPath + "/fins.mdb")
            .execute("INSERT INTO FINSP (" + names.join(',') + ") VALUES (" + marks.join(',') + ")",
                     values);
    }
    // Loads the window and opens the visits of its current parcel, which is kOne with the
    // fixture's two parcels. Visits are added before this call so that the window opens on them.
    FInspections &open() {
        FInspections &w = ui::Forms::get<FInspections>();
        w.openParcelVisits();
        return w;
    }
    // The picker answered with a month (0-based entry), a year and a type.
    void pick(int entry, const QString &year, const QString &type = {}) {
        // The answer is only queued here and runs when the action opens the picker, after this
        // method has returned. That is why the lambda captures by value, and why pick() has to
        // come before trigger().
        ui::TestHooks::answerModal([=](QWidget &d) {
            auto &picker = static_cast<MonthSelectF &>(d);
            picker.Combo1->setCurrentIndex(entry);
            picker.Text1->setText(year);
            if (!type.isEmpty()) picker.Combo3->setEditText(type);
            emit picker.Command1->Click();
        });
    }
    // Finds the action by its object name and runs it at once, returning when the report and its
    // dialogs are done. A misspelt name gives a null pointer and ends the test program instead of
    // reporting a failed check.
    void trigger(FInspections &w, const char *action) {
        w.findChild<QAction *>(QString::fromLatin1(action))->trigger();
    }
    // The pages printed since, every job's in turn, each page's text simplified.
    static QStringList pageTexts(int before) { return kalvotest::pagesPrintedSince(before); }
    static QString canvas() { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
    // Jobs add up over a test, so a test notes this count before printing and reads what was added
    // after it.
    static int jobCount() { return int(print::Printer::instance().jobFiles().size()); }
    static QStringList jobTexts(int before) { return kalvotest::jobsPrintedSince(before); }
};

// The dates sit on both edges of the month: January 31 is listed, December 31 and February 1 are
// not. The voided visit counts as a record but adds no money, so there are 2 records with fees of
// 100 and not 1100, and 40 receivable and not 1040.
TEST_F(FireReports, MonthlyReportListsTheMonthAndLeavesVoidedVisitsOutOfTheTotals) {
    visit(kOne, "1", "2011-01-05", "Complete", "ACME CAFE",
          {{"FITOTFEE", "100"}, {"FTOTPAID", "60"}, {"FTOTDUE", "40"}});
    visit(kOne, "2", "2011-01-31", "Complete", "BETA SHOP",
          {{"FITOTFEE", "1000"}, {"FTOTDUE", "1000"}, {"STATUS", "V"}});
    visit(kTwo, "1", "2011-02-01", "Complete", "LATE VISIT", {{"FITOTFEE", "7"}});
    visit(kTwo, "1", "2010-12-31", "Complete", "EARLY VISIT", {{"FITOTFEE", "7"}});
    FInspections &w = open();
    // Key and record source are noted because a report must leave the window on the parcel and the
    // visits it was showing.
    const QString shown = w.parcelKey;
    const QString source = w.datPrimaryRS->RecordSource();
    pick(0, QStringLiteral("2011"));
    trigger(w, "monthly");
    const QString text = canvas();
    EXPECT_TRUE(text.contains("MONTHLY INSPECTIONS JANUARY 2011")) << text.toStdString();
    EXPECT_TRUE(text.contains("ACME CAFE"));
    EXPECT_TRUE(text.contains("BETA SHOP")) << "a voided visit is listed";
    EXPECT_FALSE(text.contains("LATE VISIT"));
    EXPECT_FALSE(text.contains("EARLY VISIT"));
    EXPECT_TRUE(text.endsWith("\n\nTOTAL RECS = 2\nTOTAL FEES =      $100.00\nTOTAL PAID =   "
                              "    $60.00\nRECEIVABLE =       $40.00\n" +
                              QString(25, '-') + "\n"))
        << text.toStdString();
    EXPECT_EQ(gReportKind, 90);
    // The lower bound in the query is the last day before the month, and the visit of that very
    // day is not listed, so the comparison excludes the bound.
    EXPECT_TRUE(w.reportQuery.contains("#12/31/2010#"));
    EXPECT_EQ(w.parcelKey, shown);
    EXPECT_EQ(w.datPrimaryRS->RecordSource(), source);
    EXPECT_FALSE(ui::Forms::get<Editor>().isHidden());

    // The receivable list leaves the voided visit out altogether.
    pick(0, QStringLiteral("11"));
    trigger(w, "monthlycomplaints");
    EXPECT_FALSE(canvas().contains("BETA SHOP"));
    EXPECT_TRUE(canvas().contains("\nTOTAL RECS = 1\nRECEIVABLE =       $40.00\n"));

    // The preview prints the report to PDF.
    const int before = jobCount();
    pick(0, QStringLiteral("2011"));
    trigger(w, "monthly");
    ASSERT_TRUE(PrintDocument(*ui::Forms::get<Editor>().RichTextBox1));
    ASSERT_EQ(jobTexts(before).size(), 1);
    EXPECT_TRUE(jobTexts(before)[0].contains("TOTAL RECS = 2"));
}

// The first visit was made in May 2010 and gets into March 2011 by its next date alone, although
// it is already complete. The second was made in March but has another type. The apostrophe checks
// that a typed type reaches the query intact.
TEST_F(FireReports, TypedScheduledReportTakesEitherDateAndAnyStatus) {
    visit(kOne, "1", "2010-05-05", "Complete", "NEXT IN MARCH",
          {{"FITYPE", "O'Hara"}, {"FNEXTTDATE", "2011-03-09"}});
    visit(kOne, "1", "2011-03-02", "Pending", "OTHER TYPE", {{"FITYPE", "Annual"}});
    FInspections &w = open();
    // Entries count from 0, so 2 is March.
    pick(2, QStringLiteral("2011"), QStringLiteral("O'Hara"));
    trigger(w, "monthlysummary");
    EXPECT_TRUE(canvas().contains("SCHEDULED INSPECTIONS OF O'Hara MARCH 2011"));
    EXPECT_TRUE(canvas().contains("NEXT IN MARCH"));
    EXPECT_FALSE(canvas().contains("OTHER TYPE"));
}

TEST_F(FireReports, NoPeriodNoReport) {
    visit(kOne, "1", "2011-01-05", "Complete", "ACME CAFE");
    FInspections &w = open();
    pick(0, QStringLiteral("2011"));
    trigger(w, "monthly");
    const QString first = w.reportQuery;
    // With the preview unloaded, the check further down can tell whether the next action brought
    // up a new one. It asks loaded(), which gives null when there is none, because get() would
    // create the form.
    ui::Forms::unload<Editor>();
    // OK with a blank year answers go-ahead but hands over no period: the last one is not run
    // again.
    pick(0, QStringLiteral("  "));
    trigger(w, "reinspection");
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(w.reportQuery, first);
    EXPECT_EQ(ui::Forms::loaded<Editor>(), nullptr);
    // Nothing in the period: told, and no preview.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // Entry 5 is June, and the one visit is of January with its next date far away, so the query
    // finds nothing. The message box answer has to be queued before the action, like that of the
    // picker.
    pick(5, QStringLiteral("2011"));
    trigger(w, "monthly");
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "No records meet the criteria.");
    EXPECT_TRUE(gCancelled);
}

// Covers the picker alone, called directly and not through a report. The type list drops the empty
// line and the line ends but keeps leading blanks, so three lines give two entries.
TEST_F(FireReports, ThePickerReadsTheTypeListAndCutsTheType) {
    QFile f(gDataPath + "/filist.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Annual\r\n\r\n  Re-check\r\n");
    f.close();
    FInspections &w = open();
    QStringList entries;
    ui::TestHooks::answerModal([&entries](QWidget &d) {
        auto &picker = static_cast<MonthSelectF &>(d);
        for (int i = 0; i < picker.Combo3->count(); ++i)
            entries << picker.Combo3->itemText(i);
        EXPECT_EQ(picker.windowTitle(), QString(33, ' ') + "Select Period" + QString(6, ' '));
        EXPECT_EQ(picker.Combo3->currentText(), "<select>");
        picker.Combo1->setCurrentIndex(12);
        picker.Text1->setText(QStringLiteral("2011"));
        // 25 characters go in and 20 come out in Pass3, so a typed type is cut at 20.
        picker.Combo3->setEditText(QString(25, 'T'));
        emit picker.Command1->Click();
    });
    // The flag starts with the opposite of what is expected, here and before the second call, so
    // each check shows that the picker set it.
    gCancelled = true;
    ui::Forms::get<MonthSelectF>().domonth(&w);
    EXPECT_EQ(entries, QStringList({"Annual", "  Re-check"}));
    EXPECT_FALSE(gCancelled);
    // The month is handed over counted from 1: entry 12, which stands for the whole year, becomes
    // 13.
    EXPECT_EQ(w.Pass1->text(), "13");
    EXPECT_EQ(w.Pass3->text(), QString(20, 'T'));
    EXPECT_EQ(w.Pass4->text(), "<select>");

    ui::TestHooks::answerModal([](QWidget &d) { d.close(); });
    gCancelled = false;
    ui::Forms::get<MonthSelectF>().domonth(&w);
    EXPECT_TRUE(gCancelled) << "the close box answers Cancel";
}

// Unit 1 has two occupants, and ABLE is listed although ZED was added first and has the earlier
// date: the name decides. The two visits without a unit share one line in the same way. The owner
// list covers both parcels, the occupant list the shown one.
TEST_F(FireReports, OwnerAndOccupantListings) {
    visit(kOne, "1", "2011-01-05", "Complete", "ZED", {{"FOCCTEL", "555-9"}});
    visit(kOne, "1", "2011-02-05", "Complete", "ABLE");
    visit(kOne, "2", "2011-02-05", "Complete", "MID");
    visit(kOne, "", "2011-02-05", "Complete", "NO UNIT A");
    visit(kOne, "", "2011-02-05", "Complete", "NO UNIT B");
    visit(kTwo, "1", "2011-02-05", "Complete", "OTHER PARCEL");
    FInspections &w = open();
    const QString shown = w.parcelKey;
    ASSERT_EQ(shown, kOne);
    trigger(w, "listown");
    EXPECT_TRUE(canvas().contains("OWNER LIST"));
    // The address is padded to a column of 50: its 23 characters and 27 blanks, then the next
    // owner's line.
    EXPECT_TRUE(canvas().contains("OWNER ONE                555-0100        1 ELM ST, TOWN NY "
                                  "10001" +
                                  QString(27, ' ') + "\nOWNER TWO"));
    EXPECT_EQ(gReportKind, 96);
    EXPECT_EQ(w.parcelKey, shown);

    trigger(w, "listocc");
    const QString text = canvas();
    EXPECT_TRUE(text.contains("OCCUPANT LIST 12-1-7")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nABLE "));
    EXPECT_FALSE(text.contains("ZED")) << "one line a unit, the first name";
    EXPECT_TRUE(text.contains("\nMID "));
    EXPECT_TRUE(text.contains("\nNO UNIT A"));
    EXPECT_FALSE(text.contains("NO UNIT B"));
    EXPECT_FALSE(text.contains("OTHER PARCEL"));
    EXPECT_EQ(gReportKind, 97);
    EXPECT_FALSE(gLabelsOK);
}

TEST_F(FireReports, OccupantLabelsAfterTheLabelDialog) {
    visit(kOne, "1", "2011-01-05", "Complete", "ABLE");
    visit(kOne, "1", "2011-02-05", "Complete", "BAKER");
    visit(kOne, "2", "2011-02-05", "Complete", "CHARLIE");
    setBuiltInStock();
    FInspections &w = open();
    // The flag and the template file are set as a finished label dialog leaves them. With the flag
    // up, the same action that filled the preview in the test before prints labels instead.
    gLabelsOK = true;
    gTemplateFile = QStringLiteral("lab.rtf");
    const int before = jobCount();
    trigger(w, "listocc");
    const QStringList jobs = jobTexts(before);
    ASSERT_EQ(jobs.size(), 1) << "one label job";
    EXPECT_TRUE(jobs[0].contains("ABLE"));
    EXPECT_FALSE(jobs[0].contains("BAKER"));
    EXPECT_TRUE(jobs[0].contains("CHARLIE"));
    EXPECT_EQ(ui::Forms::loaded<Editor>() ? ui::Forms::loaded<Editor>()->isHidden() : true, true);
    // The run takes the flag down again, so the next listing goes to the preview and not onto
    // labels.
    EXPECT_FALSE(gLabelsOK);
    EXPECT_EQ(w.parcelKey, kOne);
}

// Adds bulk printing to the fixture: a report fills the preview, then RunPrintJob prints one of
// the numbered letters or labels for the rows of that report. In these tests 2 is the letter to
// owners, 3 the letter to occupants and 8 the labels.
class FireBulk : public FireReports {
protected:
    void SetUp() override {
        // The base has to run first, as it sets the forms path and creates the folder. It also
        // copies the shipped forms with QFile::copy, which refuses to replace an existing file, so
        // a form written earlier could make that copy fail.
        FireReports::SetUp();
        QFile f(gFormsPath + "/fsched.rtf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A short letter makes the page text easy to compare. An address is split at its comma,
        // the street for %ad and the rest for %zp, so "1 ELM ST, TOWN NY 10001" prints as two
        // lines and reads back without the comma.
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 %nm\\par %ad\\par %zp\\par Parcel "
                "owner %FOWNRNAME1\\par}");
    }
    int before = 0;
    bool warnOk = false;
    int copies = 0; // the copies asked in the print dialog; 0: as they stand
    // The scheduled-inspections report of a month of 2011 (entry 12: the year), then a printout
    // of the preview's list.
    void runFor(FInspections &w, int number, int month = 0) {
        pick(month, QStringLiteral("2011"));
        trigger(w, "monthlysummary");
        // The answer is queued only when a warning is expected. The cast to a reference throws if
        // a different form comes up, so a wrong dialog cannot pass for the warning.
        if (warnOk)
            ui::TestHooks::answerModal(
                [](QWidget &form) { emit dynamic_cast<batchwarning &>(form).Command1->Click(); });
        before = jobCount();
        if (copies > 0) gCopies = copies;
        // Set for every run, since a label run takes the flag down when it ends and a letter run
        // must not find it up.
        gLabelsOK = number == 8;
        gTemplateFile = QStringLiteral("lab.rtf");
        // A failed assertion here leaves this helper but not the test that called it, so the
        // checks after the call still run.
        ASSERT_TRUE(RunPrintJob(QStringLiteral("FInspections.fBulkPrinting"), number));
    }
};

// Four visits give two letters: OCC A and OCC B share a parcel and a blank unit and so one letter,
// OCC C has the second parcel, and OCC D has no parcel to take an owner from and is counted in the
// closing message. The run is started directly, not through runFor(), to read the warning's text
// before accepting it.
TEST_F(FireBulk, OneOwnerLetterAPropertyEachFromItsOwnParcel) {
    visit(kOne, "", "2011-01-05", "Scheduled", "OCC A");
    visit(kOne, "", "2011-01-06", "Scheduled", "OCC B");
    visit(kTwo, "", "2011-01-07", "Scheduled", "OCC C"); // the same unit text, another parcel
    visit(kGone, "", "2011-01-08", "Scheduled", "OCC D");
    FInspections &w = open();
    const QString shown = w.parcelKey;
    // The run may use the module's record source while it works; the value noted here must be back
    // afterwards, or the window would go on with the wrong rows.
    const QString slot = gRecSource[Module::FireInsDB];
    pick(0, QStringLiteral("2011"));
    trigger(w, "monthlysummary");
    QString asked;
    ui::TestHooks::answerModal([&asked](QWidget &form) {
        auto &warning = dynamic_cast<batchwarning &>(form);
        asked = warning.Label3->text();
        emit warning.Command1->Click();
    });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    before = jobCount();
    ASSERT_TRUE(RunPrintJob(QStringLiteral("FInspections.fBulkPrinting"), 2));
    EXPECT_EQ(asked, "multiple form letters.");
    EXPECT_EQ(jobCount(), before + 1) << "one job for the run";
    const QStringList letters = pageTexts(before);
    ASSERT_EQ(letters.size(), 2) << letters.join('\n').toStdString();
    EXPECT_TRUE(letters[0].contains("OWNER ONE 1 ELM ST TOWN NY 10001"));
    EXPECT_TRUE(letters[0].contains("Parcel owner OWNER ONE"));
    EXPECT_TRUE(letters[1].contains("OWNER TWO 2 FIR RD TOWN NY 10002"));
    EXPECT_TRUE(letters[1].contains("Parcel owner OWNER TWO"))
        << "the parcel fields of the visit's own parcel";
    ASSERT_FALSE(ui::TestHooks::msgBoxPrompts().isEmpty());
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("1 letter")) << "the missing parcel";
    EXPECT_EQ(gRecSource[Module::FireInsDB], slot);
    EXPECT_EQ(w.parcelKey, shown);
}

// An occupant letter takes name and address from the visit, so the visit without a parcel gets one
// too, with its parcel fields unfilled. Three rows print without a warning, while the four rows of
// the test before brought one.
TEST_F(FireBulk, ThreeOccupantLettersNeedNoWarning) {
    visit(kOne, "1", "2011-01-05", "Scheduled", "OCC A", {{"FOCCADDR1", "5 BAY ST, CITY NY 1"}});
    visit(kOne, "2", "2011-01-06", "Scheduled", "OCC B");
    visit(kGone, "1", "2011-01-07", "Scheduled", "OCC C");
    FInspections &w = open();
    runFor(w, 3);
    EXPECT_EQ(ui::TestHooks::asked().size(), 1) << "only the period was asked";
    const QStringList letters = pageTexts(before);
    ASSERT_EQ(letters.size(), 3);
    EXPECT_TRUE(letters[0].contains("OCC A 5 BAY ST CITY NY 1"));
    EXPECT_TRUE(letters[1].contains("Parcel owner OWNER ONE"));
    EXPECT_FALSE(letters[2].contains("OWNER ONE")) << "no parcel fields from another parcel";
}

// The run's one job holds, page by page, what the same letters printed one job each hold: each
// letter on pages of its own, its copies after it, its footer counting its own pages.
TEST_F(FireBulk, TheRunsOneJobPrintsWhatALetterAJobPrints) {
    QFile f(gFormsPath + "/fsched.rtf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Notice of %dl\\par %nm\\par %ad\\par "
            "%zp\\par Parcel %sbl of %FOWNRNAME1, %FOWNRADDR1\\par Visit %@FINSDATE, unit "
            "%FIUNIT, occupant %FOCCNAME1\\page Page two for %NM\\par}");
    f.close();
    visit(kOne, "1", "2011-01-05", "Scheduled", "OCC A");
    visit(kTwo, "1", "2011-02-06", "Scheduled", "OCC B");
    visit(kOne, "2", "2011-03-07", "Scheduled", "OCC C");
    gFooterOn = true;
    // Read by runFor(), which puts it into gCopies before each printout.
    copies = 2;
    FInspections &w = open();
    // One job a letter: the report of each month lists one visit.
    const int first = jobCount();
    // Each printout here is 2 pages in 2 copies, 4 pages in all. A month gives 8: pages 0 to 3 go
    // to the occupant, 4 to 7 to the owner.
    for (int month = 0; month < 3; ++month)
        for (const int number : {3, 2})
            runFor(w, number, month);
    ASSERT_EQ(jobCount(), first + 6);
    // Counted from `first`, because each of the six runs has moved `before` on.
    const QStringList separately = pageTexts(first);
    ASSERT_EQ(separately.size(), 24) << "2 pages, 2 copies, 2 addressees, 3 visits";
    QStringList expected;
    // Puts the pages in the order of the year's two runs, all occupants and then all owners: pages
    // 0-3, 8-11 and 16-19, then 4-7, 12-15 and 20-23.
    for (const int addressee : {0, 4})
        for (int month = 0; month < 3; ++month)
            expected += separately.mid(month * 8 + addressee, 4);

    // The year's report lists all three: one job a printout.
    QStringList together;
    for (const int number : {3, 2}) {
        runFor(w, number, 12);
        EXPECT_EQ(jobCount(), before + 1);
        together += pageTexts(before);
    }
    // Sizes must agree before the loop indexes both lists. The 24 pages also mean three owner
    // letters, so kOne gets one for its visit to unit 1 and another for unit 2.
    ASSERT_EQ(together.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(together[i], expected[i]) << "page " << i + 1;
    // Pages 0 and 1 are the first copy of OCC A's letter and 2 and 3 the second. Page 6 opens the
    // second copy of the next letter, and page 12 is the first to an owner.
    EXPECT_TRUE(together[0].contains("OCC A 9 OAK LN TOWN NY 10009")) << together[0].toStdString();
    EXPECT_EQ(together[1], "Page two for OCC A 2") << "the letter's own page number";
    EXPECT_TRUE(together[2].endsWith(" 1")) << "the second copy starts again";
    EXPECT_TRUE(together[6].contains("OCC B"));
    EXPECT_TRUE(together[12].contains("OWNER ONE 1 ELM ST TOWN NY 10001"));
}

// The sheet holds 3 by 1 labels, so four labels need two sheets, with 3 and 1. The column is set
// to 2 beforehand: had the run started there, the first sheet could not hold three.
TEST_F(FireBulk, LabelsStartAtTheFirstCellAndBreakSheets) {
    for (const char *unit : {"1", "2", "3", "4"})
        visit(kOne, unit, "2011-01-05", "Scheduled", (QByteArray("OCC ") + unit).constData());
    setBuiltInStock();
    gLabelsAcross = 3;
    gLabelsDown = 1;
    gLabelCol = 2;
    gLabelRow = 1;
    FInspections &w = open();
    // Four labels are enough to bring up the warning, so it has to be answered.
    warnOk = true;
    runFor(w, 8);
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 2u);
    // The default occupant address appears once on each label, so counting its end counts the
    // labels on a page.
    EXPECT_EQ(pages[0].text.count("NY 10009"), 3);
    EXPECT_EQ(pages[1].text.count("NY 10009"), 1);
    EXPECT_FALSE(gLabelsOK) << "the sheet is used up";
}

// Printout 6 needs the form removed here. The run still answers true, as runFor() asserts, but it
// prints no job and puts the record source back.
TEST_F(FireBulk, AMissingTemplateIsToldAndEndsTheRun) {
    visit(kOne, "1", "2011-01-05", "Scheduled", "OCC A");
    QFile::remove(gFormsPath + "/fletter1.rtf");
    FInspections &w = open();
    const QString slot = gRecSource[Module::FireInsDB];
    ui::TestHooks::answerMsgBox(ui::vbOK);
    runFor(w, 6);
    EXPECT_TRUE(jobTexts(before).isEmpty());
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("fletter1.rtf"));
    EXPECT_EQ(gRecSource[Module::FireInsDB], slot);
}

// No visits exist in this test, so the letters can come from the parcel rows of the owner list
// alone. Two rows stay below the warning, and no dialog is answered.
TEST_F(FireBulk, AfterTheOwnerListingEachParcelRowsOwnerIsUsed) {
    FInspections &w = open();
    trigger(w, "listown");
    before = jobCount();
    ASSERT_TRUE(RunPrintJob(QStringLiteral("FInspections.fBulkPrinting"), 2));
    const QStringList letters = pageTexts(before);
    ASSERT_EQ(letters.size(), 2);
    EXPECT_TRUE(letters[0].contains("OWNER ONE 1 ELM ST"));
    EXPECT_TRUE(letters[1].contains("OWNER TWO 2 FIR RD"));
    EXPECT_EQ(w.parcelKey, kOne);
}

// Goes the clerk's way, from the preview's print button through the print dialog to the letters,
// where the other tests call the print job by name.
TEST_F(FireBulk, ThePreviewPrintsTheOwnerNoticesOfItsReport) {
    visit(kOne, "1", "2011-01-05", "Scheduled", "OCC A");
    visit(kTwo, "1", "2011-01-06", "Scheduled", "OCC B");
    FInspections &w = open();
    pick(0, QStringLiteral("2011"));
    trigger(w, "monthlysummary");
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        const int owner = f.Combo2->findText("Scheduled Inspection Notice to Owner");
        f.Combo2->setCurrentIndex(owner);
        // Setting the index from code does not send activated(), which Qt keeps for a choice made
        // by the user, so it is sent by hand for the dialog to take the entry as chosen.
        emit f.Combo2->activated(owner); // as a click on the entry
        f.iPrint_Click();
    });
    before = jobCount();
    ui::Forms::get<Editor>().iPrint_Click();
    const QStringList letters = pageTexts(before);
    ASSERT_EQ(letters.size(), 2);
    EXPECT_TRUE(letters[0].startsWith("OWNER ONE"));
    EXPECT_TRUE(letters[1].startsWith("OWNER TWO"));
    EXPECT_EQ(ui::Forms::loaded<Editor>(), nullptr) << "the preview is unloaded";
    EXPECT_EQ(w.parcelKey, kOne);
}

} // namespace
