// A clerk's first building permit on a new installation, driven through the window's own
// buttons and menus: New, Add with the parcel question, Edit and Save, Locate, the permit
// form printed to PDF, void and unvoid, and the window closed back to the main menu.
#include "programfolder.h"

#include "controls/ruvoxpbutton.h"
#include "core/settingsstore.h"
#include "corewindows/menufrm.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "inspections/binspections.h"
#include "inspections/inspectionsforms.h"
#include "permits/apermits.h"
#include "permits/permitlinks.h"
#include "permits/permitsforms.h"
#include "platform/print/printer.h"
#include "platform/sys/registry.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs the waiting events first, then sends the deferred deletions by name, because
// processEvents() alone does not run them when no event loop is active. Without the second call a
// closed window could still be found by a later check.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A file that is missing or cannot be opened gives an empty string, so it shows as a failed
// comparison in the test and not as an error here.
QString readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

// Runs each test on a new installation in place of the folder the base class prepares.
class PermitFlow : public ProgramFolder {
protected:
    // ProgramFolder::SetUp() is left out on purpose: it would write the settings file, databases
    // and users that the first start has to make here. The base members data and instanceName
    // therefore stay empty, and the tests find the databases through gDataPath.
    void SetUp() override {
        freshInstallation("kalvo-flow-");
        pdf = printToPdf("permit.pdf");
    }
    // The printer is one instance for the whole test program, so it is reset for the tests that
    // follow before the base class removes its hooks.
    void TearDown() override {
        print::Printer::instance().reset();
        ProgramFolder::TearDown();
    }
    // The login answer is armed before Main(), which waits in the login dialog until the timer
    // fills it in. A missing menu throws, because ASSERT macros cannot be used in a function that
    // returns a value; the test then fails on the exception.
    MenuFrm &start() {
        answerLogin("CHIEF", "Start#1");
        Main({registerDataForms, registerDocumentsForms, registerPermitsForms});
        MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
        if (!menu) throw ProgramEnded{};
        return *menu;
    }
    // Reads one value straight from a database file, so a check sees what was stored and not what
    // the window shows. The fixture never sets gDataPath itself, so call this only after start-up
    // has run.
    QVariant column(const char *file, const QString &sql) {
        return db::Connection(gDataPath + '/' + QLatin1String(file)).scalar(sql);
    }
    void expectNoUnexpectedBox() {
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty())
            << ui::TestHooks::unexpected().join(" | ").toStdString();
    }
    // Path of the PDF the printer is set to write, filled in by SetUp(). The file itself exists
    // only after a test has printed.
    QString pdf;
};

TEST_F(PermitFlow, FirstPermitOnANewInstallation) {
    MenuFrm &menu = start();
    // The first start may ask questions of its own. Later checks count from this number, so they
    // measure only what the permit window asks.
    const qsizetype startup = ui::TestHooks::asked().size();
    menu.permits->trigger();
    settle();
    auto *w = qobject_cast<APermits *>(ui::Forms::find(QStringLiteral("APermits")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    // The number is the last two digits of the year and the first serial: a gYear of "2026" gives
    // "26-100".
    const QString number = gYear.right(2) + "-100";

    // Emitting the signal runs the connected handlers before the next line, but it ignores whether
    // the button is enabled. Where that matters, the test has to check isEnabled() itself.
    emit w->INew->Click();
    ASSERT_EQ(w->Text1[1]->text(), number);
    w->Text1[18]->setText(QStringLiteral("SMITH"));
    w->Text1[17]->setText(QStringLiteral("1 MAIN ST, TOWN"));
    w->Text1[34]->setText(QStringLiteral("5 OAK RD"));
    // These three boxes together make up the parcel, here 12, 3 and 45. A new installation has no
    // such parcel yet, which is what brings up the question on Add.
    w->Text1[2]->setText(QStringLiteral("12"));
    w->Text1[3]->setText(QStringLiteral("3"));
    w->Text1[4]->setText(QStringLiteral("45"));
    w->Combo2->setCurrentText(QStringLiteral("Dwelling"));
    // The answer has to be queued before the click, since the box opens and is answered while the
    // click is still being handled.
    ui::TestHooks::answerMsgBox(ui::vbYes); // add the parcel to the repository
    emit w->IAdd->Click();
    expectNoUnexpectedBox();
    ASSERT_EQ(ui::TestHooks::asked().size(), startup + 1);
    // The comparison is exact, so the blank at the start of the title counts.
    EXPECT_EQ(ui::TestHooks::asked().last().title, " SBL not found");

    EXPECT_EQ(column("db1.mdb", "SELECT OWNNAME1 FROM BLDGPERM WHERE PERMIT = '" + number + "'")
                  .toString(),
              "SMITH");
    // The query has no WHERE clause and relies on the parcel just added being the only row. It
    // also shows that the parcel was stored with the permit's number.
    EXPECT_EQ(column("sbl.mdb", "SELECT PERMIT FROM SBL").toString(), number);
    // Add has used 100, so the counter file now holds the serial for the next permit, 101. The
    // trim drops a line end after the number.
    EXPECT_EQ(readFile(gDataPath + "/phi.txt").trimmed(), "101");
    EXPECT_EQ(w->Label40->text(), "Record 1 of 1");

    emit w->IEdit->Click();
    w->Text1[34]->setText(QStringLiteral("7 OAK RD"));
    emit w->ISave->Click();
    expectNoUnexpectedBox();
    EXPECT_EQ(column("db1.mdb", "SELECT LOCN1 FROM BLDGPERM").toString(), "7 OAK RD");
    // A count of one shows that Save changed the existing row. An insert would leave two, and the
    // query above, which names no permit, could then read either of them.
    EXPECT_EQ(column("db1.mdb", "SELECT COUNT(*) FROM BLDGPERM").toInt(), 1);

    emit w->ILocate->Click();
    // Enter in the box presses Find, the default button of the search.
    w->activateWindow();
    // A widget gets the keyboard focus only while its window is active, so the test stops here if
    // the window system does not activate it in time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Text1[18]->setFocus();
    // The star stands for the rest of the name, so "SMI*" has to find SMITH.
    QTest::keyClicks(w->Text1[18], QStringLiteral("SMI*"));
    QTest::keyClick(w->Text1[18], Qt::Key_Return);
    expectNoUnexpectedBox();
    EXPECT_EQ(ui::TestHooks::asked().size(), startup + 1); // no "not found"
    EXPECT_EQ(w->Text1[1]->text(), number);
    EXPECT_EQ(w->Text1[34]->text(), "7 OAK RD");
    // The caption and the enabled Edit button show that the window has left the search and is back
    // on a record.
    EXPECT_EQ(w->ILocate->Caption(), "&Locate");
    EXPECT_TRUE(w->IEdit->isEnabled());
    EXPECT_EQ(w->Label40->text(), "Record 1 of 1");

    // The print dialog blocks inside the click below, so its handling is handed over beforehand.
    // The cast is unchecked: PrintFrm has to be the next modal dialog that opens.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(QStringLiteral("Building Permit"));
        f.iPrint_Click();
    });
    ui::TestHooks::answerMsgBox(ui::vbOK); // where the PDF went
    emit w->iPrint->Click();
    settle();
    expectNoUnexpectedBox();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "The printout was saved as the PDF file\n" + QDir::toNativeSeparators(pdf));
    // The text of the pages is joined, so the checks do not depend on which page a value is
    // printed on.
    QString text;
    for (const pdftext::Page &p : pdftext::pages(pdf))
        text += p.text;
    EXPECT_TRUE(text.contains(number)) << text.toStdString();
    EXPECT_TRUE(text.contains("SMITH")) << text.toStdString();
    // The location was changed from 5 to 7 OAK RD above, so this shows that the form prints the
    // saved edit.
    EXPECT_TRUE(text.contains("7 OAK RD")) << text.toStdString();

    // The same menu action voids and unvoids, depending on the permit's state. It asks each time,
    // so a new answer is queued before each trigger.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w->delr->trigger();
    EXPECT_TRUE(w->isVoided());
    EXPECT_EQ(column("db1.mdb", "SELECT STATUS FROM BLDGPERM").toString(), "V");
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w->delr->trigger();
    EXPECT_FALSE(w->isVoided());
    expectNoUnexpectedBox();

    w->close();
    settle();
    EXPECT_TRUE(menu.isVisible());
    expectNoUnexpectedBox();
}

// The inspections window from the main menu, then the permit's hop while it is open: the same
// window shows that permit's inspections, and its inspection report prints to PDF.
TEST_F(PermitFlow, InspectionsOfAPermitFromTheMenuAndTheHop) {
    ui::TestHooks::answerMsgBox(ui::vbOK);
    answerLogin("CHIEF", "Start#1");
    // start() is not used here because it does not register the inspection windows, which this
    // test opens.
    Main({registerDataForms, registerDocumentsForms, registerPermitsForms,
          registerInspectionsForms});
    MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
    ASSERT_TRUE(menu);
    // Writes rows straight into a database. This works only after Main() has made the files, and
    // it has to happen before the window under test reads them.
    const auto insert = [](const char *file, const QString &sql) {
        db::Connection(gDataPath + '/' + QLatin1String(file)).execute(sql);
    };
    insert("db1.mdb", "INSERT INTO BLDGPERM (PERMIT, OWNNAME1, LOCN1) VALUES "
                      "('26-100', 'SMITH', '5 OAK RD')");
    // Two inspections of different permits let the test tell the full list, two rows, from the
    // list of 26-100, one row.
    insert("db2.mdb", "INSERT INTO INSPDTL (PERMIT, RECNO, INSPCATEG, INSPTYPE, INSPCOMM1) VALUES "
                      "('26-100', 120, 'B', 'SA', 'Railing loose'), "
                      "('26-200', 121, 'B', 'SA', 'Other permit')");
    menu->inspections->trigger();
    settle();
    auto *w = qobject_cast<BInspections *>(ui::Forms::find(QStringLiteral("BInspections")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 2);

    PermitHops::Inspections(QStringLiteral("26-100"));
    settle();
    // The same pointer as before shows that the hop reused the open window and did not load a
    // second one.
    EXPECT_EQ(ui::Forms::find(QStringLiteral("BInspections")), w);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w->Text2->text(), "SMITH");
    // The next record number is one above the highest in the table, 121, although that row belongs
    // to the other permit. Counting only the rows of 26-100 would give 121.
    EXPECT_EQ(gInspNext, "122");

    emit w->iPrint->Click();
    // Unlike the permit form's dialog above, this one is still open when the click returns, so the
    // test finds it by name and works on it directly.
    auto *dialog = qobject_cast<PrintFrm *>(ui::Forms::find(QStringLiteral("PrintFrm")));
    ASSERT_TRUE(dialog);
    dialog->Combo2->setCurrentText(QStringLiteral("Inspection Report"));
    dialog->iPrint_Click();
    settle();
    expectNoUnexpectedBox();
    ASSERT_TRUE(QFile::exists(pdf));
    QString text;
    for (const pdftext::Page &p : pdftext::pages(pdf))
        text += p.text;
    EXPECT_TRUE(text.contains("26-100")) << text.toStdString();
    EXPECT_TRUE(text.contains("Railing loose")) << text.toStdString();
    EXPECT_FALSE(text.contains("Other permit")) << text.toStdString();
}

// A permit without inspections hops to the window, which shows all of them; New on the
// inspection tab starts the permit's first one, its number and parcel carried over, and Add
// stores it without asking for a parcel the tab cannot show.
TEST_F(PermitFlow, AHopFromAPermitWithoutInspectionsStartsItsFirst) {
    answerLogin("CHIEF", "Start#1");
    Main({registerDataForms, registerDocumentsForms, registerPermitsForms,
          registerInspectionsForms});
    const auto insert = [](const char *file, const QString &sql) {
        db::Connection(gDataPath + '/' + QLatin1String(file)).execute(sql);
    };
    insert("db1.mdb", "INSERT INTO BLDGPERM (PERMIT, OWNNAME1, LOCN1, SEC, BLK, LOT) VALUES "
                      "('26-300', 'SMITH', '5 OAK RD', '12', '3', '45')");
    // The other permit's parcel, 77, 1 and 1, differs in each part from the one above, so the
    // values checked after New can only come from permit 26-300.
    insert("db2.mdb", "INSERT INTO INSPDTL (PERMIT, RECNO, INSPCATEG, SEC, BLK, LOT) VALUES "
                      "('26-200', 121, 'B', '77', '1', '1')");
    ui::TestHooks::answerMsgBox(ui::vbOK); // "Inspection for permit 26-300 to hop, is not found."
    PermitHops::Inspections(QStringLiteral("26-300"));
    settle();
    auto *w = qobject_cast<BInspections *>(ui::Forms::find(QStringLiteral("BInspections")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 1);
    ASSERT_EQ(w->SSTab1->currentIndex(), 0);
    ASSERT_TRUE(w->INew->isEnabled()); // offered for the carried permit, Reset beside it
    EXPECT_TRUE(w->iReset->isVisible());
    emit w->INew->Click();
    EXPECT_EQ(w->Text1[0]->text(), "26-300");
    EXPECT_EQ(w->Text2->text(), "SMITH");
    EXPECT_EQ(w->Text1[2]->text(), "12");
    EXPECT_EQ(w->Text1[3]->text(), "3");
    EXPECT_EQ(w->Text1[4]->text(), "45");
    w->Combo1->setCurrentText(QStringLiteral("BLDG"));
    w->Combo2->setCurrentText(QStringLiteral("SA Safety"));
    w->Combo3->setCurrentText(QStringLiteral("Passed"));
    w->Text9->setText(QStringLiteral("JD"));
    ui::TestHooks::answerMsgBox(ui::vbNo); // the parcel is not in the repository: not added
    emit w->IAdd->Click();
    // Goes through the prompts recorded so far, so a parcel complaint fails the test even if a
    // later box followed it.
    for (const QString &prompt : ui::TestHooks::msgBoxPrompts())
        EXPECT_FALSE(prompt.contains("--S-B-L")) << prompt.toStdString();
    // In SQLite, joining with a NULL gives NULL, so this one comparison also fails if any of the
    // three parts was not stored.
    EXPECT_EQ(db::Connection(gDataPath + "/db2.mdb")
                  .scalar("SELECT SEC || '-' || BLK || '-' || LOT FROM INSPDTL WHERE PERMIT = "
                          "'26-300'")
                  .toString(),
              "12-3-45");
}

// A permit the database refuses on a new installation (a full disk) leaves the parcel
// repository as it was; once the write goes through, the permit and its parcel are stored
// together.
TEST_F(PermitFlow, RefusedPermitWritesNoParcel) {
    MenuFrm &menu = start();
    menu.permits->trigger();
    settle();
    auto *w = qobject_cast<APermits *>(ui::Forms::find(QStringLiteral("APermits")));
    ASSERT_TRUE(w);
    // The trigger rejects inserts into BLDGPERM only, while reads and the parcel database work as
    // usual. It is created after start(), because the table does not exist before, and it stays in
    // the file until it is dropped.
    db::Connection(gDataPath + "/db1.mdb")
        .execute("CREATE TRIGGER full_disk BEFORE INSERT ON BLDGPERM BEGIN SELECT "
                 "RAISE(ABORT, 'database or disk is full'); END");
    emit w->INew->Click();
    // Kept to check that the second attempt stores the permit under the number given before the
    // refusal.
    const QString number = w->Text1[1]->text();
    w->Text1[18]->setText(QStringLiteral("SMITH"));
    w->Text1[17]->setText(QStringLiteral("1 MAIN ST, TOWN"));
    w->Text1[34]->setText(QStringLiteral("5 OAK RD"));
    w->Text1[2]->setText(QStringLiteral("12"));
    w->Text1[3]->setText(QStringLiteral("3"));
    w->Text1[4]->setText(QStringLiteral("45"));
    // The answers are used in this order: the parcel question comes before the write, the refusal
    // after it.
    ui::TestHooks::answerMsgBoxes({ui::vbYes, ui::vbOK}); // a new parcel; "Record Not Saved"
    emit w->IAdd->Click();
    expectNoUnexpectedBox();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Record Not Saved");
    EXPECT_EQ(column("db1.mdb", "SELECT COUNT(*) FROM BLDGPERM").toInt(), 0);
    EXPECT_EQ(column("sbl.mdb", "SELECT COUNT(*) FROM SBL").toInt(), 0);

    db::Connection(gDataPath + "/db1.mdb").execute("DROP TRIGGER full_disk");
    // The entries are not typed again, since the window keeps them after a refusal. The parcel
    // question returns because the first attempt stored no parcel.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    emit w->IAdd->Click();
    expectNoUnexpectedBox();
    EXPECT_EQ(column("db1.mdb", "SELECT PERMIT FROM BLDGPERM").toString(), number);
    EXPECT_EQ(column("sbl.mdb", "SELECT PERMIT FROM SBL").toString(), number);
    EXPECT_EQ(column("sbl.mdb", "SELECT COUNT(*) FROM SBL").toInt(), 1);
}
