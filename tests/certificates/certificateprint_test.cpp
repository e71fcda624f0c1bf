// Printing a certificate: the certificate's merge over one stored row as a table of codes, the
// print command's guards, each standard type printed onto PDF with the row's, the words' and
// the permit's values, the editor-pad hand-over, and the receipt's boxes.
#include "certificatesfixture.h"

#include "certificates/certificateprint.h"
#include "core/fieldcatalogue.h"
#include "corewindows/taskfrm.h"
#include "documents/notepadfrm.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "fees/feesforms.h"
#include "fees/receipt.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "support/printjobs.h"

#include <QCheckBox>

using namespace certificatestest;

namespace {

// Each test works on its own copy of the shipped templates and on one permit with one certificate
// of type O. Tests below add and delete templates, which must touch only the copy in the temporary
// folder.
class CertificatePrint : public CertificateWindow {
protected:
    void SetUp() override {
        CertificateWindow::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms"));
        // A failed copy is fatal in the set-up, so the test body does not run against an
        // incomplete set of templates.
        for (const QString &f : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), gFormsPath + '/' + f));
        // Globals outlive a test. A flag left true by an earlier one would take the type lines
        // from gCheckList instead of the built-in list.
        gCheckListLoaded = false;
        addPermit(QStringLiteral("24-100"));
        // SEC is 12 with no SUD here, while the printed pages are expected to show parcel
        // 12.3-4-45. That value can therefore only come from the permit row, which tells the two
        // sources apart.
        addCertificate(QStringLiteral("24-137"),
                       {{"PERMIT", "24-100"},
                        {"TYPE", "O"},
                        {"NAME", "ANNA BROWN"},
                        {"PLOCN", "5 OAK RD"},
                        {"FEE", 25},
                        {"COMONTH", 3},
                        {"CODATE", 15},
                        {"COYEAR", 24},
                        {"DATECO", QDateTime(QDate(2024, 3, 15), QTime())},
                        {"SEC", "12"},
                        {"BLK", "4"},
                        {"LOT", "45"}});
    }

    // Prints through the print dialog answered with Print (and its view-and-edit box); the
    // text of each page of the new jobs.
    QStringList printNow(CCertificates &w, bool edit = false) {
        // The printer keeps the job files of earlier prints, so they are counted first and only
        // the pages added after that number are read.
        const int before = int(print::Printer::instance().jobFiles().size());
        // The answer is queued before the command is triggered, because the dialog is modal and
        // the trigger does not return until it is closed.
        ui::TestHooks::answerModal([edit](QWidget &d) {
            auto &f = static_cast<PrintFrm &>(d);
            EXPECT_EQ(f.Combo2->currentText(), "Certificate");
            // With the box checked the certificate goes to the editor pad and no job is made, so
            // the returned list is empty.
            f.Check1->setChecked(edit);
            f.iPrint_Click();
        });
        w.doprint->trigger();
        return kalvotest::pagesPrintedSince(before);
    }
    int jobs() { return int(print::Printer::instance().jobFiles().size()); }
};

// Every case merges one code text over one stored row, without window or printer, so a failure
// points at the merge itself.
TEST_F(CertificatePrint, MergeOfOneRow) {
    // Two awkward rows: one has a small-letter type and a name that looks like a code, the other a
    // type that has no standard words.
    addCertificate(QStringLiteral("24-138"), {{"TYPE", "c"}, {"NAME", "%PLOCN"}});
    addCertificate(QStringLiteral("24-139"), {{"TYPE", "X"}});
    // These globals feed the standard codes: %sh gives gPassText, %nm gives gNameLine and %zp
    // gives gCityLine. The address line is filled so that %ADDR, expected empty, would show it if
    // the two were mixed up.
    gNameLine = QStringLiteral("NAME LINE");
    gAddressLine = QStringLiteral("1 MAIN ST");
    gCityLine = QStringLiteral("TOWN NY");
    gPassText = QStringLiteral("HANDED");
    // Codes match in any case and as whole names. %FEE gives 25, but %FEE2 stays as written
    // instead of becoming 252. A merged value is not scanned again, so the name "%PLOCN" of row
    // 24-138 comes out literally and is not replaced by its location.
    const struct {
        const char *name, *number, *code, *merged;
    } cases[] = {
        {"plain text", "24-137", "%NAME at %PLOCN", "ANNA BROWN at 5 OAK RD"},
        {"a code written twice", "24-137", "%PERMIT/%permit", "24-100/24-100"},
        {"the fee plain and as money", "24-137", "%FEE %$FEE", "25 $25.00"},
        {"a type's words in any case", "24-137", "%TYPE %Type", "OCCUPANCY OCCUPANCY"},
        {"a small letter is no type", "24-138", "%TYPE", "c"},
        {"a custom type as stored", "24-139", "%TYPE", "X"},
        {"a date column", "24-137", "%DATECO", "03/15/2024"},
        {"Null columns", "24-137", "[%NOTES][%EXPDATE][%$EXPDATE][%UNITNO]", "[][][][]"},
        // A longer code wins over the one it begins with.
        {"a column beginning with another's name", "24-137", "%CERTOCCNA", ""},
        {"the address column is not the address line", "24-137", "%ADDR", ""},
        {"no code is the start of a longer name", "24-137", "%FEE2", "%FEE2"},
        {"the standard codes", "24-137", "%sh %nm %zp", "HANDED NAME LINE TOWN NY"},
        {"a value holding a code", "24-138", "%NAME", "%PLOCN"},
    };
    for (const auto &c : cases) {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from CERTOCCU where CERTNO = '%1'").arg(c.number),
                gConnStr[Module::Certificates]);
        rtf::RichTextBox box;
        box.setText(QString::fromLatin1(c.code));
        // The catalogue lives in globals, so it is loaded before each merge and not relied on from
        // an earlier step.
        LoadCertFieldCatalogue();
        certificates::mergeCertificate(box, &rs);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.merged)) << c.name;
    }
}

// Only the first character of the type goes into the file name, with its case kept: "O -
// Occupancy" gives certO.rtf and "c" gives certc.rtf. Any other first character gives an empty
// name, so "/etc" cannot bring a path separator into it. The last case is an accented letter in
// UTF-8, which does not count as a letter here.
TEST(CertificateTemplate, OnlyALetterOrDigitNamesATemplate) {
    const struct {
        const char *type, *file;
    } cases[] = {{"O - Occupancy", "certO.rtf"},
                 {"c", "certc.rtf"},
                 {"7 - Other", "cert7.rtf"},
                 {"/etc", ""},
                 {".", ""},
                 {"", ""},
                 {"\xc3\xa9t\xc3\xa9", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(certificates::templateFileFor(QString::fromUtf8(c.type)), QLatin1String(c.file))
            << c.type;
}

// One window prints the same row five times. Only the stored type changes between passes, so the
// title and type words must follow it while all other values stay the same.
TEST_F(CertificatePrint, EveryStandardTypePrintsItsCertificate) {
    const struct {
        const char *type, *title, *words;
    } cases[] = {
        {"O - Occupancy", "CERTIFICATE OF OCCUPANCY", "OCCUPANCY"},
        {"C - Compliance", "CERTIFICATE OF COMPLIANCE", "COMPLIANCE"},
        {"D - Disapproval", "NOTICE OF DISAPPROVAL", "DISAPPROVAL"},
        {"A - Arch./Engnr", "ARCHITECT'S OR ENGINEER'S CERTIFICATION", "ARCH./ENGNR"},
        {"F - Fire Code", "FIRE CODE CERTIFICATE", "FIRE CODE"},
    };
    CCertificates &w = openWindow();
    for (const auto &c : cases) {
        // The statement has no WHERE because the table holds a single certificate. Only the code
        // letter is stored, so "F - Fire Code" becomes "F".
        db::Connection(dbPath("db4.mdb"))
            .execute(QStringLiteral("UPDATE CERTOCCU SET TYPE = ?"),
                     {QString::fromLatin1(c.type).left(1)});
        // The row was changed behind the window's back. Without the reset the window would still
        // show the type of the previous pass.
        w.iReset_Click();
        // The box chooses the template, so a wrong text here would make every check below fail for
        // a misleading reason.
        ASSERT_EQ(w.Combo1->currentText(), QLatin1String(c.type));
        const QStringList pages = printNow(w);
        ASSERT_EQ(pages.size(), 1) << c.type;
        const QString &page = pages[0];
        EXPECT_TRUE(page.contains(QLatin1String(c.title))) << c.type << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Certificate type: ") + c.words)) << c.type;
        EXPECT_TRUE(page.contains("Certificate No. 24-137")) << c.type;
        EXPECT_TRUE(page.contains("Premises: 5 OAK RD")) << c.type;
        EXPECT_TRUE(page.contains("Parcel: 12.3-4-45")) << c.type; // the permit's parcel
        EXPECT_TRUE(page.contains("Owner: ANNA BROWN")) << c.type;
        EXPECT_TRUE(page.contains("Date issued: 03/15/2024")) << c.type;
        EXPECT_TRUE(page.contains("Fee paid: $25.00")) << c.type;
        // A percent sign left on the page would mean that the template holds a code which none of
        // the merges filled.
        EXPECT_FALSE(page.contains('%')) << c.type << page.toStdString();
    }
    // The certificate's catalogue is loaded again after the print.
    EXPECT_EQ(gFieldCount, 36);
    // The lookup key still names the permit, and the window still stands on the certificate it
    // printed.
    EXPECT_EQ(gLookupKey, "24-100");
    EXPECT_EQ(w.Text8->text(), "24-137");
}

// The typed "x" leads to certx.rtf while the file is called CERTX.RTF, so on a case-sensitive file
// system the search itself has to ignore case.
TEST_F(CertificatePrint, ACustomTypeFindsItsTemplateWithoutRegardToCase) {
    tmp.write(
        QStringLiteral("forms/CERTX.RTF"),
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 OUR OWN %TYPE FOR %PERMIT OF %OWNNAME1\\par}");
    CCertificates &w = openWindow();
    // The text is typed but not saved. The template follows the box, while %TYPE follows the row,
    // which still holds O, and so prints OCCUPANCY.
    w.Combo1->setEditText(QStringLiteral("x"));
    const QStringList pages = printNow(w);
    ASSERT_EQ(pages.size(), 1);
    // The stored type prints as stored; the permit's own columns come from the permit.
    EXPECT_TRUE(pages[0].startsWith("OUR OWN OCCUPANCY FOR 24-100 OF SMITH"))
        << pages[0].toStdString();
}

// Each step stops the command at a later point: no type, dialog cancelled, no template, no permit.
// The job count is compared once at the end, so it covers all of them.
TEST_F(CertificatePrint, GuardsPrintNothing) {
    CCertificates &w = openWindow();
    const int before = jobs();

    // No type: the message, and no print dialog.
    for (const char *shown : {"<select>", "  "}) {
        // A box of blanks must count as empty, just like the "<select>" text.
        w.Combo1->setEditText(QLatin1String(shown));
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.doprint->trigger();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
                  "Certificate Type must be set in the record first.")
            << shown;
    }

    // The print dialog cancelled.
    w.iReset_Click();
    // This step enters through the button's Click signal, where the others trigger doprint, so
    // both ways in are covered.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<PrintFrm &>(d).ICancel_Click(); });
    emit w.iPrint->Click();

    // A missing template, and a type that names no file.
    QFile::remove(gFormsPath + "/certO.rtf");
    // For "/ - Odd" templateFileFor gives an empty name, yet the message still has to name the
    // file from the first character, as "cert/.rtf".
    for (const char *type : {"O - Occupancy", "/ - Odd"}) {
        w.Combo1->setEditText(QLatin1String(type));
        // Two answers are queued because the template is looked for only after the print dialog
        // has been accepted.
        ui::TestHooks::answerModal([](QWidget &d) { static_cast<PrintFrm &>(d).iPrint_Click(); });
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.doprint->trigger();
        const QString said = ui::TestHooks::msgBoxPrompts().last();
        EXPECT_TRUE(said.startsWith("Cert file ")) << type;
        EXPECT_TRUE(said.endsWith(" cannot be found.\nIf you have made a custom cert, you must "
                                  "create this\nfile, otherwise, you have to set the cert type in "
                                  "the record."))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("cert") + QLatin1Char(type[0]) + ".rtf")) << type;
    }

    // A certificate whose permit is not in the permit table.
    w.iReset_Click();
    // Type C is used because certO.rtf has just been deleted. With O the message about the
    // template could appear in place of the one about the permit.
    w.Combo1->setCurrentText(QStringLiteral("C - Compliance"));
    // The row still holds permit 24-100, so the message shows that the permit is looked up by the
    // number on the screen.
    w.Text1[0]->setText(QStringLiteral("24-999"));
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<PrintFrm &>(d).iPrint_Click(); });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.doprint->trigger();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "Even though a Cert exists,\nthe related Permit cannot found.");

    // After all the refusals no job was added, no TaskFrm is left loaded and the window is still
    // on its certificate.
    EXPECT_EQ(jobs(), before);
    EXPECT_EQ(ui::Forms::loaded<TaskFrm>(), nullptr);
    EXPECT_EQ(w.Text8->text(), "24-137");
}

// The editor pad takes the merged certificate from the file named by gDocFile, so the test reads
// that file instead of a printed page.
TEST_F(CertificatePrint, ViewAndEditHandsTheCertificateToTheEditorPad) {
    CCertificates &w = openWindow();
    EXPECT_TRUE(printNow(w, true).isEmpty());
    ASSERT_NE(ui::Forms::loaded<NotepadFrm>(), nullptr);
    QFile handed(gDocFile);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    // The raw RTF is searched as bytes, so each phrase must stand in it unbroken by control words.
    const QByteArray rtf = handed.readAll();
    EXPECT_TRUE(rtf.contains("CERTIFICATE OF OCCUPANCY"));
    EXPECT_TRUE(rtf.contains("ANNA BROWN"));
}

// The amount always gets two decimals, with no leading zero and no thousands separator: ".5"
// becomes ".50" and "1234.5" becomes "1234.50". An empty fee stays empty and does not become zero.
TEST_F(CertificatePrint, ReceiptIsFilledForTheFeePaid) {
    registerFeesForms();
    CCertificates &w = openWindow();
    const struct {
        const char *fee, *amount;
    } cases[] = {{"25", "25.00"}, {"", ""}, {".5", ".50"}, {"1234.5", "1234.50"}};
    for (const auto &c : cases) {
        w.Text7->setText(QStringLiteral("5 OAK RD, SPRINGFIELD NY"));
        w.Text14->setText(QLatin1String(c.fee));
        w.printreceipt->trigger();
        // The cast gives null both when no receipt is loaded and when the form is of another type.
        // The assertion stops the test before the pointer is used.
        auto *r = dynamic_cast<receipt *>(ui::Forms::find(QStringLiteral("receipt")));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(r->Text1->text(), "ANNA BROWN");
        EXPECT_EQ(r->Text2->text(), "5 OAK RD, SPRINGFIELD NY");
        EXPECT_EQ(r->Text3->text(), QLatin1String(c.amount)) << c.fee;
        EXPECT_EQ(r->Text7->text(), "24-137");
        EXPECT_EQ(r->Text4->text(), "CERTIFICATE 24-137");
        // Unloading makes the next pass find a form opened by its own trigger, not the one already
        // filled here.
        ui::Forms::unload(QStringLiteral("receipt"));
    }
    // The receipt also leaves the payer in the globals. The location is split at its comma, so "5
    // OAK RD, SPRINGFIELD NY" gives an address line and a city line without the blank between
    // them.
    EXPECT_EQ(gNameLine, "ANNA BROWN");
    EXPECT_EQ(gAddressLine, "5 OAK RD");
    EXPECT_EQ(gCityLine, "SPRINGFIELD NY");
}

} // namespace
