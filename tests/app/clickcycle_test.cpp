// Each module's record cycle as a clerk goes through it on a new installation, with the mouse
// and the keyboard only: the window opened from the main menu, New, the boxes typed into, Add,
// Locate, Edit, Save, Print and Void, each a click at the control's place (a control no click
// reaches fails the step). Each state on the way passes the reach check.
#include "everymodule.h"
#include "programfolder.h"

#include "admin/scan.h"
#include "certificates/caffidavits.h"
#include "certificates/ccertificates.h"
#include "certificates/certificaterecord.h"
#include "controls/ruvoxpbutton.h"
#include "corewindows/dtrange.h"
#include "corewindows/menufrm.h"
#include "documents/editor.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "fees/feesfrm.h"
#include "fire/finspections.h"
#include "inspections/binspections.h"
#include "parcels/sbledit.h"
#include "parcels/sblfrm.h"
#include "permits/apermits.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"
#include "scheduler/scheduler.h"
#include "support/reach.h"
#include "violations/cviolations.h"
#include "windowcheck.h"
#include "zoning/zpermits.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using kalvotest::clickAt;
using kalvotest::retype;
using kalvotest::typeInto;

namespace {

// Lets the program finish what a click set going. Posted deletions are sent separately because a
// plain processEvents call made outside a running event loop leaves them waiting; without that
// second step a window deleted with deleteLater would still exist when the next step looks for it.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click on a row of a list, at the row's place.
bool clickRow(QAbstractItemView *list, int row) {
    // The index is taken in column 1, so the list's model needs at least two columns. A row that
    // does not exist gives an invalid index and the click counts as failed.
    const QModelIndex index = list->model()->index(row, 1);
    if (!index.isValid()) return false;
    // Scrolling comes before the rectangle is asked for: visualRect answers in viewport
    // coordinates, which change with the scroll position.
    list->scrollTo(index);
    const QRect at = list->visualRect(index);
    // A row whose centre still lies outside the viewport is one the clerk could not hit, so the
    // step fails instead of sending a click to a hidden place.
    if (!list->viewport()->rect().contains(at.center())) return false;
    // The click goes to the viewport, not the list itself, since item views take their mouse
    // events there and the rectangle is measured from it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    QCoreApplication::processEvents();
    return true;
}

} // namespace

// Fixture for the module walks. A test calls start() first, then open() or addPermit(), and from
// there works on the window's own controls. Answers to message boxes and modal dialogs are queued
// in ui::TestHooks before the click that raises them, because the click does not return until the
// box is dealt with. Results are checked in the database through column() and on paper through
// printout().
class ClickCycle : public ProgramFolder {
protected:
    // Runs before each test, so a test finds an installation without records from the test before
    // it. The path of the PDF that stands in for the printer is kept for printout().
    void SetUp() override {
        freshInstallation("kalvo-cycle-");
        pdf = printToPdf("printout.pdf");
        kalvotest::readProgramButtons();
    }
    // The caption reader and the printer live outside the fixture object and would carry over into
    // the next test, so they are dropped here, ahead of the base class's own cleanup.
    void TearDown() override {
        kalvotest::setCaptionReader({});
        print::Printer::instance().reset();
        ProgramFolder::TearDown();
    }
    // The program started and logged into; the main menu.
    MenuFrm &start() {
        // The login is answered before Main runs, since Main is what asks for it. If no main menu
        // is loaded afterwards there is nothing to return a reference to, so ProgramEnded is
        // thrown and the test stops there.
        answerLogin("chief", "Start#1");
        Main(everyModuleForms());
        MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
        if (!menu) throw ProgramEnded{};
        startup = ui::TestHooks::asked().size();
        return *menu;
    }
    // A module's window opened from the main menu's command.
    template <class T> T *open(MenuFrm &menu, const QString &title, const QString &command) {
        // An EXPECT is used because a function that returns a value cannot use ASSERT. The result
        // is null when the command did not load a T, so the caller has to assert on it before use.
        EXPECT_TRUE(kalvotest::chooseMenu(menu, title, command)) << command.toStdString();
        settle();
        T *w = ui::Forms::loaded<T>();
        if (w) kalvotest::showForUser(*w);
        return w;
    }
    // An empty fault text means the state passed. The window's object name and the state go into
    // the text, so a failure tells which step it belongs to, and the walk carries on to report
    // later states too.
    void expectReach(QWidget &w, const char *state) {
        const QString faults = kalvotest::windowFaults(w, w.objectName() + ' ' + state);
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
    }
    // A click on the control, the program's answer settled, and no box nobody answered.
    bool press(QWidget *control) {
        // False means the click itself failed. A box that nobody answered is recorded as a test
        // failure, but the result is still true and the walk goes on.
        if (!clickAt(control)) return false;
        settle();
        expectNoUnexpectedBox();
        return true;
    }
    // Each box typed into in turn.
    static bool typeAll(std::initializer_list<std::pair<QWidget *, const char *>> boxes) {
        // Stops at the first box that cannot be typed into and leaves the later ones as they were.
        // Boxes are filled in the order listed.
        for (const auto &[box, text] : boxes)
            if (!typeInto(box, QString::fromLatin1(text))) return false;
        return true;
    }
    // The shown record voided with the window's command, after its question when it asks one.
    void voidShown(RecordWindow &w, QAction *command, bool asks) {
        // The Yes has to be queued before the command is chosen, because the question comes up
        // while the command runs. Pass asks as false for a window that voids without asking;
        // otherwise an answer would be queued that no question takes. The ASSERT below leaves this
        // helper alone, not the calling test.
        if (asks) ui::TestHooks::answerMsgBox(ui::vbYes);
        ASSERT_TRUE(kalvotest::chooseAction(w, command));
        settle();
        EXPECT_TRUE(w.isVoided());
        expectNoUnexpectedBox();
        expectReach(w, "voided");
    }
    // Looks at the whole list of unanswered boxes recorded so far and does not clear it, so one
    // stray box also fails the later checks in the same test.
    void expectNoUnexpectedBox() {
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty())
            << ui::TestHooks::unexpected().join(" | ").toStdString();
    }
    QVariant column(const char *file, const QString &sql) {
        // Opens its own connection to the file, so the value comes from what was stored and not
        // from what a window shows. The queries in the tests have no WHERE clause: they count on a
        // fresh installation in which the test's own record is the one in the table.
        return db::Connection(gDataPath + '/' + QLatin1String(file)).scalar(sql);
    }
    // The print dialog, when it opens, answered with the form picked and a click on Print.
    static void answerPrintDialog(const QString &form) {
        // The form name is captured by value because the function has returned by the time the
        // dialog opens. The cast is unchecked, so the next modal window must be a PrintFrm.
        ui::TestHooks::answerModal([form](QWidget &d) {
            auto &f = static_cast<PrintFrm &>(d);
            kalvotest::showForUser(f);
            EXPECT_TRUE(kalvotest::pick(f.Combo2, form)) << form.toStdString();
            // If Print cannot be clicked the dialog is rejected after the failure is noted; left
            // open, it would keep the program waiting in its modal loop.
            if (!clickAt(f.iPrint)) {
                ADD_FAILURE() << "Print out of reach";
                f.reject();
            }
        });
    }
    // The text of the preview a print command opened.
    static QString previewText() {
        // A preview that is missing and one that is loaded but hidden both give an empty text, so
        // a caller needs a single isEmpty check for either case.
        auto *preview = ui::Forms::loaded<Editor>();
        if (!preview || !preview->isVisible()) return {};
        return preview->RichTextBox1->Text();
    }
    // The printout's text; the print dialog answered with a click on Print for that form.
    QString printWith(RuvoXPButton *printButton, const QString &form) {
        // Both answers are queued before the click, in the order the program asks: first the print
        // dialog, then the message about the file. The PDF is read after everything has settled.
        answerPrintDialog(form);
        ui::TestHooks::answerMsgBox(ui::vbOK); // where the PDF went
        EXPECT_TRUE(clickAt(printButton));
        settle();
        return printout();
    }
    // The text printed, the printout removed.
    QString printout() {
        QString text;
        // Pages are joined without a separator, so a search in the result does not depend on which
        // page a text fell on.
        for (const pdftext::Page &p : pdftext::pages(pdf))
            text += p.text;
        // Removed once its text is read, so that a later print that writes nothing cannot pass on
        // the earlier printout.
        QFile::remove(pdf);
        return text;
    }
    // A new permit's owner, address, location and parcel typed into its boxes.
    bool typePermit(APermits &w) {
        // The values matter to the callers: the tests look for SMITH as the owner in the database
        // and in the certificate window, and change 5 OAK RD to 7 OAK RD to see an edit arrive.
        return typeAll({{w.Text1[18], "SMITH"},
                        {w.Text1[17], "1 MAIN ST, TOWN"},
                        {w.Text1[34], "5 OAK RD"},
                        {w.Text1[2], "12"},
                        {w.Text1[3], "3"},
                        {w.Text1[4], "45"}});
    }
    // A building permit added through its window; the window.
    APermits *addPermit(MenuFrm &menu) {
        // Returns null at the first step that fails, as ASSERT is not available in a function with
        // a result. A window returned means the steps were carried out; whether the permit was
        // stored shows when the tests look it up by its number.
        auto *w = open<APermits>(menu, "File", "Building Permits");
        if (!w || !clickAt(w->INew)) return nullptr;
        if (!typePermit(*w)) return nullptr;
        ui::TestHooks::answerMsgBox(ui::vbYes); // the parcel added to the repository
        if (!clickAt(w->IAdd)) return nullptr;
        settle();
        return w;
    }
    // Where printouts go; set in SetUp, read and emptied by printout().
    QString pdf;
    qsizetype startup = 0;
};

TEST_F(ClickCycle, Zoning) {
    MenuFrm &menu = start();
    auto *w = open<ZPermits>(menu, "File", "Zoning Permits");
    ASSERT_TRUE(w);
    expectReach(*w, "empty");

    ASSERT_TRUE(clickAt(w->INew));
    // The number is already there after New, before anything is typed. It is kept to recognise the
    // record after the search and on the printout.
    const QString number = w->Text1[1]->text();
    ASSERT_FALSE(number.isEmpty());
    expectReach(*w, "new");
    ASSERT_TRUE(typeAll({{w->Text1[8], "APPLICANT"},
                         {w->Text1[9], "1 ELM ST"},
                         {w->Text1[12], "OWNER"},
                         {w->Text1[7], "5 OAK RD"},
                         {w->Text1[2], "12"},
                         {w->Text1[3], "3"},
                         {w->Text1[4], "45"}}));
    ui::TestHooks::answerMsgBox(ui::vbYes); // the parcel added to the repository
    ASSERT_TRUE(press(w->IAdd));
    EXPECT_EQ(column("db8.mdb", "SELECT ZAPPNAME1 FROM ZONEDAT").toString(), "APPLICANT");
    expectReach(*w, "browse");

    // The same button serves twice: the first click turns the window to searching, the second,
    // below, runs the search. OWN is enough to find OWNER.
    ASSERT_TRUE(clickAt(w->ILocate));
    expectReach(*w, "locate");
    ASSERT_TRUE(typeInto(w->Text1[12], "OWN"));
    ASSERT_TRUE(press(w->ILocate)); // Find
    EXPECT_EQ(w->Text1[1]->text(), number);

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    // The old text has to be replaced, not added to: the check below wants the column to hold
    // exactly 7 OAK RD.
    ASSERT_TRUE(retype(w->Text1[7], "7 OAK RD"));
    ASSERT_TRUE(press(w->ISave));
    EXPECT_EQ(column("db8.mdb", "SELECT ZLOCN1 FROM ZONEDAT").toString(), "7 OAK RD");

    const QString printed = printWith(w->iPrint, "Zoning Permit");
    EXPECT_TRUE(printed.contains(number)) << printed.toStdString();

    voidShown(*w, w->delr, true);
}

TEST_F(ClickCycle, BuildingPermits) {
    MenuFrm &menu = start();
    auto *w = open<APermits>(menu, "File", "Building Permits");
    ASSERT_TRUE(w);
    expectReach(*w, "empty");

    ASSERT_TRUE(clickAt(w->INew));
    const QString number = w->Text1[1]->text();
    ASSERT_FALSE(number.isEmpty());
    expectReach(*w, "new");
    ASSERT_TRUE(typePermit(*w));
    ui::TestHooks::answerMsgBox(ui::vbYes); // the parcel added to the repository
    ASSERT_TRUE(press(w->IAdd));
    EXPECT_EQ(column("db1.mdb", "SELECT OWNNAME1 FROM BLDGPERM").toString(), "SMITH");
    expectReach(*w, "browse");

    ASSERT_TRUE(clickAt(w->ILocate));
    expectReach(*w, "locate");
    // Enter in the box presses Find, the default button of the search.
    ASSERT_TRUE(typeInto(w->Text1[18], "SMI*"));
    // The key goes to whatever holds the focus, as a real key press would, so the box just typed
    // into must still have it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    expectNoUnexpectedBox();
    EXPECT_EQ(w->Text1[1]->text(), number);

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(retype(w->Text1[34], "7 OAK RD"));
    ASSERT_TRUE(press(w->ISave));
    EXPECT_EQ(column("db1.mdb", "SELECT LOCN1 FROM BLDGPERM").toString(), "7 OAK RD");

    const QString printed = printWith(w->iPrint, "Building Permit");
    EXPECT_TRUE(printed.contains(number)) << printed.toStdString();
    EXPECT_TRUE(printed.contains("7 OAK RD")) << printed.toStdString();

    voidShown(*w, w->delr, true);
    // Voiding keeps the row and marks it V; a deleted row would give no status here.
    EXPECT_EQ(column("db1.mdb", "SELECT STATUS FROM BLDGPERM").toString(), "V");
}

TEST_F(ClickCycle, Violations) {
    MenuFrm &menu = start();
    auto *w = open<CViolations>(menu, "File", "Violations");
    ASSERT_TRUE(w);
    expectReach(*w, "empty");

    ASSERT_TRUE(clickAt(w->INew));
    // In this window the number stands in Text1[0], not in Text1[1] as for the two kinds of
    // permit.
    const QString number = w->Text1[0]->text();
    ASSERT_FALSE(number.isEmpty());
    expectReach(*w, "new");
    ASSERT_TRUE(typeInto(w->Text7, "5 OAK RD"));
    ASSERT_TRUE(kalvotest::pick(w->Combo2, "Pending"));
    ASSERT_TRUE(typeAll({{w->Text18, "SMITH"},
                         {w->Text16, "JONES"},
                         {w->Text10, "Junk cars"},
                         {w->Text1[2], "12"},
                         {w->Text1[3], "3"},
                         {w->Text1[4], "45"}}));
    ui::TestHooks::answerMsgBox(ui::vbYes); // the parcel added to the repository
    ASSERT_TRUE(press(w->IAdd));
    EXPECT_EQ(column("db5.mdb", "SELECT RECNO FROM VIOLDATA").toString(), number);
    expectReach(*w, "browse");

    ASSERT_TRUE(clickAt(w->ILocate));
    expectReach(*w, "locate");
    ASSERT_TRUE(typeInto(w->Text1[0], number));
    ASSERT_TRUE(press(w->ILocate)); // Find
    // The search was by number, and the test typed that number itself, so seeing it again would
    // prove nothing. The location shows that the record was really loaded.
    EXPECT_EQ(w->Text7->text(), "5 OAK RD");

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(retype(w->Text7, "7 OAK RD"));
    ASSERT_TRUE(press(w->ISave));
    EXPECT_EQ(column("db5.mdb", "SELECT LOCN FROM VIOLDATA").toString(), "7 OAK RD");

    const QString printed = printWith(w->iPrint, {});
    EXPECT_TRUE(printed.contains("7 OAK RD")) << printed.toStdString();

    voidShown(*w, w->delr, true);
}

TEST_F(ClickCycle, Scheduler) {
    MenuFrm &menu = start();
    // The scheduler is reached by a picture on the main menu, not a menu command, so open() does
    // not apply and its steps are done by hand: click, settle, fetch the window, show it.
    ASSERT_TRUE(clickAt(menu.Image12));
    settle();
    auto *w = ui::Forms::loaded<scheduler>();
    ASSERT_TRUE(w);
    kalvotest::showForUser(*w);
    ASSERT_TRUE(clickAt(w->iManage));
    expectReach(*w, "panel");

    ASSERT_TRUE(clickAt(w->INew));
    expectReach(*w, "new");
    ASSERT_TRUE(typeAll({{w->Text2, "Board meeting"},
                         {w->Text6, "C-12"},
                         {w->Text3, "Town Hall"},
                         {w->Text5, "Smith"}}));
    // Retyped so that the box holds 1.5 alone, whatever New put there.
    ASSERT_TRUE(retype(w->Text4, "1.5"));
    ASSERT_TRUE(clickAt(w->Option1)); // once only
    ASSERT_TRUE(press(w->IAdd));
    // The entry was marked as happening once, so exactly one row must be stored.
    EXPECT_EQ(column("meeting.mdb", "SELECT COUNT(*) FROM MEETING").toInt(), 1);
    expectReach(*w, "browse");

    // The entry found again in the month's list.
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    ASSERT_TRUE(clickRow(w->ListView1, 0));
    EXPECT_EQ(w->Text2->text().trimmed(), "Board meeting");
    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(retype(w->Text2, "Zoning board"));
    ASSERT_TRUE(press(w->ISave));
    // Still one row: Save changed the existing entry and did not add a second.
    EXPECT_EQ(column("meeting.mdb", "SELECT COUNT(*) FROM MEETING").toInt(), 1);
    QStringList row;
    // The columns are joined so that the check does not depend on which of them shows the subject.
    for (int c = 0; c < w->ListView1->columnCount(); ++c)
        row << w->ListView1->topLevelItem(0)->text(c);
    EXPECT_TRUE(row.join(' ').contains("Zoning board")) << row.join(' ').toStdString();

    // The month's schedule, for the dates the range dialog offers, in the preview.
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &range = static_cast<dtrange &>(form);
        kalvotest::showForUser(range);
        if (!clickAt(range.ok)) range.hide();
    });
    QString previewed;
    // Capturing by reference is sound here because the answer runs inside the press below, while
    // the variable is alive. If no preview opens the name stays empty and the comparison with
    // Editor fails.
    ui::TestHooks::answerModal([&previewed](QWidget &form) {
        previewed = form.objectName();
        form.close();
    });
    ASSERT_TRUE(press(w->iPrint));
    EXPECT_EQ(previewed, "Editor");
}

TEST_F(ClickCycle, ParcelRepository) {
    MenuFrm &menu = start();
    auto *w = open<sblfrm>(menu, "Admin", "SBL Repository");
    ASSERT_TRUE(w);
    expectReach(*w, "empty");

    // Add opens a modal form, so its filling in is queued before the button is pressed. Inside the
    // answer EXPECT is used, not ASSERT: an ASSERT would return early and leave the form open,
    // while this way the click on its button, or hide(), is reached.
    ui::TestHooks::answerModal([this](QWidget &form) {
        auto &add = static_cast<Scan &>(form);
        kalvotest::showForUser(add);
        expectReach(add, "add");
        EXPECT_TRUE(typeInto(add.Text1[2], "12"));
        EXPECT_TRUE(typeInto(add.Text1[3], "3"));
        EXPECT_TRUE(typeInto(add.Text1[4], "45"));
        EXPECT_TRUE(typeInto(add.Text2, "CLARK"));
        EXPECT_TRUE(typeInto(add.Text4, "5 OAK RD"));
        if (!clickAt(add.Command1)) add.hide();
    });
    ASSERT_TRUE(press(w->IAdd));
    EXPECT_EQ(column("sbl.mdb", "SELECT ASSOC FROM SBL").toString(), "CLARK");
    expectReach(*w, "browse");

    // Here searching is split over two buttons: iLook turns the window to searching and ILocate
    // runs it.
    ASSERT_TRUE(clickAt(w->iLook));
    expectReach(*w, "locate");
    ASSERT_TRUE(typeInto(w->Text2, "CLA"));
    ASSERT_TRUE(press(w->ILocate)); // Find
    ASSERT_EQ(w->ListView1->model()->rowCount(), 1);

    // Edit works on the row chosen in the list, so the row is clicked first.
    ASSERT_TRUE(clickRow(w->ListView1, 0));
    ui::TestHooks::answerModal([this](QWidget &form) {
        auto &edit = static_cast<SBLEdit &>(form);
        kalvotest::showForUser(edit);
        expectReach(edit, "edit");
        EXPECT_TRUE(retype(edit.Text5, "7 OAK RD"));
        if (!clickAt(edit.ILocate)) edit.hide(); // Save Changes
    });
    ASSERT_TRUE(press(w->IEdit));
    EXPECT_EQ(column("sbl.mdb", "SELECT LOCN1 FROM SBL").toString(), "7 OAK RD");

    // The parcel's history, in the preview.
    ASSERT_TRUE(clickRow(w->ListView1, 0));
    ASSERT_TRUE(press(w->iPrint));
    auto *preview = ui::Forms::loaded<Editor>();
    ASSERT_TRUE(preview);
    // This preview does not hold up the click that opened it: press returns and the window can be
    // examined directly, unlike the scheduler's, which has to be met by a queued answer.
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(ClickCycle, FeesOfAPermit) {
    MenuFrm &menu = start();
    APermits *permit = addPermit(menu);
    ASSERT_TRUE(permit);
    const QString number = permit->Text1[1]->text();
    ASSERT_TRUE(clickAt(permit->iFee));
    settle();
    auto *w = ui::Forms::loaded<feesfrm>();
    ASSERT_TRUE(w);
    kalvotest::showForUser(*w);
    expectReach(*w, "empty");

    ASSERT_TRUE(clickAt(w->INew));
    expectReach(*w, "new");
    ASSERT_TRUE(typeAll({{w->Text3[1], "Filing fee"},
                         {w->Text3[2], "125"},
                         {w->Text3[3], "25"},
                         {w->Text3[5], "512"}}));
    ASSERT_TRUE(clickAt(w->Option9)); // the owner pays
    ASSERT_TRUE(press(w->IAdd));
    // A fee is tied to its permit by the letter P followed by the permit number, which also shows
    // that the window was opened for this permit.
    EXPECT_EQ(column("pbfees.mdb", "SELECT PBFCASE FROM PBFEES").toString(), 'P' + number);
    // 125 charged less 25 paid leaves 100 due; the balance is worked out by the program, as the
    // test does not type it.
    EXPECT_DOUBLE_EQ(column("pbfees.mdb", "SELECT PBFBALDUE FROM PBFEES").toDouble(), 100);
    expectReach(*w, "browse");

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(retype(w->Text3[1], "Building fee"));
    ASSERT_TRUE(press(w->ISave));
    EXPECT_EQ(column("pbfees.mdb", "SELECT PBFPAYDESC FROM PBFEES").toString(), "Building fee");

    // The listing of the case's fees, in the preview.
    answerPrintDialog("Listing of Fees");
    // The listing goes to the preview and not to the PDF, so just the print dialog is answered and
    // no message about a file is expected, which is why printWith() is not used.
    ASSERT_TRUE(press(w->iPrint));
    EXPECT_FALSE(previewText().isEmpty());
    // Closed and settled so that the void below is chosen with the preview out of the way.
    ui::Forms::loaded<Editor>()->close();
    settle();

    // Voided at once: the line stays, marked.
    voidShown(*w, w->delr, false);
}

TEST_F(ClickCycle, Certificates) {
    MenuFrm &menu = start();
    APermits *permit = addPermit(menu);
    ASSERT_TRUE(permit);
    // Copied out before the window is closed: settling may carry out the window's deletion, after
    // which permit must not be used.
    const QString number = permit->Text1[1]->text();
    permit->close();
    settle();
    auto *w = open<CCertificates>(menu, "File", "Certificates");
    ASSERT_TRUE(w);
    expectReach(*w, "empty");

    // The permit searched for: New is offered for it (the key boxes left empty are no parcel
    // to add).
    ASSERT_TRUE(clickAt(w->ILocate));
    expectReach(*w, "locate");
    ASSERT_TRUE(typeInto(w->Text1[0], number));
    ui::TestHooks::answerMsgBox(ui::vbNo);
    ASSERT_TRUE(clickAt(w->ILocate)); // Find
    settle();
    ASSERT_TRUE(clickAt(w->INew));
    expectReach(*w, "new");
    const QString certificate = w->Text8->text();
    // Nobody typed the owner in this window; SMITH comes from the permit that the search found.
    EXPECT_EQ(w->Text2->text(), "SMITH");
    // The first type is taken from the program's own list, so the test holds no wording of its
    // own. An empty list gives an empty text here, not a crash.
    ASSERT_TRUE(kalvotest::pick(w->Combo1, certificates::typeLines().value(0)));
    ASSERT_TRUE(press(w->IAdd));
    EXPECT_EQ(column("db4.mdb", "SELECT PERMIT FROM CERTOCCU").toString(), number);
    expectReach(*w, "browse");

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(typeInto(w->Text3, "Final inspection passed"));
    ASSERT_TRUE(press(w->ISave));
    EXPECT_EQ(column("db4.mdb", "SELECT NOTES FROM CERTOCCU").toString(),
              "Final inspection passed");

    const QString printed = printWith(w->iPrint, "Certificate");
    EXPECT_TRUE(printed.contains(number)) << printed.toStdString();

    // Certificates are voided without a question, so no answer is queued.
    voidShown(*w, w->delr, false);
}

TEST_F(ClickCycle, Affidavits) {
    MenuFrm &menu = start();
    APermits *permit = addPermit(menu);
    ASSERT_TRUE(permit);
    const QString number = permit->Text1[1]->text();
    permit->close();
    settle();
    auto *w = open<CAffidavits>(menu, "File", "Affidavits");
    ASSERT_TRUE(w);
    expectReach(*w, "empty");

    // The permit searched for: New is offered for it.
    ASSERT_TRUE(clickAt(w->ILocate));
    expectReach(*w, "locate");
    ASSERT_TRUE(typeInto(w->Text1[0], number));
    ui::TestHooks::answerMsgBox(ui::vbNo);
    ASSERT_TRUE(clickAt(w->ILocate)); // Find
    settle();
    // The hooks start afresh before New, so that nothing left over from the search counts in the
    // steps that follow.
    ui::TestHooks::reset();
    ASSERT_TRUE(clickAt(w->INew));
    expectReach(*w, "new");
    ASSERT_TRUE(typeInto(w->Text13, "9000"));
    // The last entry is picked by position, so the test does not depend on the wording of the
    // list.
    ASSERT_TRUE(kalvotest::pick(w->Combo1, w->Combo1->itemText(w->Combo1->count() - 1)));
    ASSERT_TRUE(press(w->IAdd));
    EXPECT_EQ(column("db3.mdb", "SELECT PERMIT FROM AFFIDAVI").toString(), number);
    expectReach(*w, "browse");

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(typeInto(w->Text3, "Owner builds"));
    ASSERT_TRUE(press(w->ISave));
    // DESC is an SQL keyword and needs the brackets to be read as a column name.
    EXPECT_EQ(column("db3.mdb", "SELECT [DESC] FROM AFFIDAVI").toString(), "Owner builds");

    const QString printed = printWith(w->iPrint, "Affidavit");
    EXPECT_TRUE(printed.contains(number)) << printed.toStdString();

    voidShown(*w, w->delr, true);
}

TEST_F(ClickCycle, BuildingInspections) {
    MenuFrm &menu = start();
    APermits *permit = addPermit(menu);
    ASSERT_TRUE(permit);
    const QString number = permit->Text1[1]->text();
    // The permit's inspections, none yet: the whole table shown, and New is for the permit.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ASSERT_TRUE(press(permit->iLook));
    auto *w = ui::Forms::loaded<BInspections>();
    ASSERT_TRUE(w);
    kalvotest::showForUser(*w);
    expectReach(*w, "empty");

    ASSERT_TRUE(press(w->INew));
    expectReach(*w, "new");
    // The number was not typed here: New takes it over from the permit whose inspections were
    // opened.
    EXPECT_EQ(w->Text1[0]->text(), number);
    // The category and the type picked with the mouse, the result typed.
    ASSERT_TRUE(kalvotest::pick(w->Combo1, "BLDG"));
    // The choice of category is let through before a type is picked, since the types on offer may
    // depend on it.
    settle();
    ASSERT_TRUE(kalvotest::pick(w->Combo2, "02 Footing"));
    ASSERT_TRUE(retype(w->Combo3, "Passed"));
    ASSERT_TRUE(typeAll({{w->Text9, "JD"}, {w->Text10, "Footing poured"}}));
    ASSERT_TRUE(press(w->IAdd));
    // Both columns are checked in one value: 02 Footing is stored as 02 and Passed as P, which
    // joined give 02P.
    EXPECT_EQ(column("db2.mdb", "SELECT INSPTYPE || INSPRESULT FROM INSPDTL").toString(), "02P");
    expectReach(*w, "browse");

    ASSERT_TRUE(clickAt(w->ILocate));
    ASSERT_TRUE(typeInto(w->Text1[0], number));
    ASSERT_TRUE(press(w->ILocate)); // Find
    // The initials are compared because the number was the search term and would match in the box
    // even if nothing had been found.
    EXPECT_EQ(w->Text9->text(), "JD");

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(retype(w->Combo3, "Fail"));
    ASSERT_TRUE(press(w->ISave));
    // The result is stored by its letter again: Fail becomes F.
    EXPECT_EQ(column("db2.mdb", "SELECT INSPRESULT FROM INSPDTL").toString(), "F");

    // The print dialog opens beside the window.
    ASSERT_TRUE(press(w->iPrint));
    // Since the dialog is not modal, the press on Print returns with it open. It is fetched and
    // worked directly, and answerPrintDialog(), which waits for a modal window, would not serve.
    auto *dialog = ui::Forms::loaded<PrintFrm>();
    ASSERT_TRUE(dialog);
    kalvotest::showForUser(*dialog);
    ASSERT_TRUE(kalvotest::pick(dialog->Combo2, "Detail of Inspection"));
    // Just the message about the file is queued; it comes up during the click on the dialog's
    // Print button.
    ui::TestHooks::answerMsgBox(ui::vbOK); // where the PDF went
    ASSERT_TRUE(press(dialog->iPrint));
    const QString printed = printout();
    EXPECT_TRUE(printed.contains(number)) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Footing poured")) << printed.toStdString();

    voidShown(*w, w->delr, true);
}

TEST_F(ClickCycle, FireParcel) {
    MenuFrm &menu = start();
    // The fire module is set up from the Admin menu before its window is opened from the picture
    // on the main menu. The command is not a press, so stray boxes are checked for separately.
    ASSERT_TRUE(kalvotest::chooseMenu(menu, "Admin", "Set Up Fire Inspections.."));
    settle();
    expectNoUnexpectedBox();
    ASSERT_TRUE(press(menu.Image9));
    auto *w = ui::Forms::loaded<FInspections>();
    ASSERT_TRUE(w);
    kalvotest::showForUser(*w);
    expectReach(*w, "empty");

    ASSERT_TRUE(press(w->INew));
    expectReach(*w, "new");
    ASSERT_TRUE(typeAll({{w->Text1[0], "5 OAK RD"},
                         {w->Text1[8], "SMITH"},
                         {w->Text1[2], "12"},
                         {w->Text1[3], "3"},
                         {w->Text1[4], "45"}}));
    // The second entry, index 1, is picked below, so the list must hold at least two; otherwise
    // the test stops here and does not go on with an empty text.
    ASSERT_GT(w->Combo6->count(), 1);
    ASSERT_TRUE(kalvotest::pick(w->Combo6, w->Combo6->itemText(1)));
    ASSERT_TRUE(press(w->IAdd));
    EXPECT_EQ(column("fdb.mdb", "SELECT FAPPNAME1 FROM FPARCEL").toString(), "SMITH");
    expectReach(*w, "browse");

    ASSERT_TRUE(clickAt(w->ILocate));
    expectReach(*w, "locate");
    ASSERT_TRUE(typeInto(w->Text1[8], "SMI"));
    ASSERT_TRUE(press(w->ILocate)); // Find
    // The search was by name, so the location is what shows that the stored parcel came back.
    EXPECT_EQ(w->Text1[0]->text(), "5 OAK RD");

    ASSERT_TRUE(clickAt(w->IEdit));
    expectReach(*w, "edit");
    ASSERT_TRUE(retype(w->Text1[0], "7 OAK RD"));
    ASSERT_TRUE(press(w->ISave));
    EXPECT_EQ(column("fdb.mdb", "SELECT FLOCN1 FROM FPARCEL").toString(), "7 OAK RD");

    // Printed after the save, so the new location on the sheet shows that the printout follows the
    // edited record.
    const QString printed = printWith(w->iPrint, "Parcel General Info");
    EXPECT_TRUE(printed.contains("7 OAK RD")) << printed.toStdString();
}
