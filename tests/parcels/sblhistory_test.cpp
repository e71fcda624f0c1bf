// The parcel history report: the banner, each section's lines and markers, empty sections, a
// missing section header, the note list and the refusals.
#include "parcelsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "documents/editor.h"
#include "platform/rtf/richtextbox.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

// The test records carry this parcel as SEC 12, BLK 3, LOT 45.
const QString kKey = QStringLiteral("12-0-0-3-45-0-0-0");
// One header file for each of the report's five sections: permits, inspections, affidavits,
// certificates, violations.
const char *const kSectionHeaders[] = {"ph1.rtf", "ih1.rtf", "ah1.rtf", "ch1.rtf", "vh1.rtf"};
const char *const kParts = "SEC VARCHAR(10), SUD VARCHAR(10), BLK VARCHAR(10), LOT VARCHAR(10), "
                           "LOD VARCHAR(10), SUB VARCHAR(10), SECA VARCHAR(10), SED VARCHAR(10)";

// Each test puts records into the files, picks the parcel, runs the report and compares the text
// that lands in the editor. Permits, inspections and violations are found by the parcel's key
// parts, affidavits and certificates by permit number, so a test needs a permit before a
// certificate can show. The section headings come from files in gFormsPath, which here is a copy
// that tests may delete from.
class SblHistory : public parceltest::ParcelsTest {
protected:
    void SetUp() override {
        ParcelsTest::SetUp();
        const QString parts = QString::fromLatin1(kParts);
        makeDb("db1.mdb", "CREATE TABLE BLDGPERM (PERMIT VARCHAR(20), OWNER VARCHAR(30), "
                          "STATUS VARCHAR(1), FILEMONTH VARCHAR(2), FILEDATE VARCHAR(2), "
                          "FILEYEAR VARCHAR(4), USEBLDG VARCHAR(10), PRMFOR VARCHAR(20), "
                          "FILEFEE DOUBLE, OWNNAME1 VARCHAR(30), LOCN1 VARCHAR(60), "
                          "NOTES TEXT, " +
                              parts + ");");
        makeDb("db2.mdb", "CREATE TABLE INSPDTL (INSPNO VARCHAR(10), PERMIT VARCHAR(20), "
                          "STATUS VARCHAR(1), INSPCATEG VARCHAR(2), RECNO VARCHAR(10), "
                          "INSPTYPE VARCHAR(2), DATEINSP DATETIME, INSPRESULT VARCHAR(4), "
                          "INSPINIT VARCHAR(4), INSPCOMM1 VARCHAR(80), " +
                              parts + ");");
        makeDb("db3.mdb", "CREATE TABLE AFFIDAVI (AFFIN INTEGER, STATUS VARCHAR(1), FILENO "
                          "VARCHAR(10), APPLNAME VARCHAR(30), AFFIMONTH VARCHAR(2), AFFIDATE "
                          "VARCHAR(2), AFFIYEAR VARCHAR(4), PERMIT VARCHAR(20), NOTES TEXT);");
        makeDb("db4.mdb", "CREATE TABLE CERTOCCU (CERTNO VARCHAR(10), PERMIT VARCHAR(20), TYPE "
                          "VARCHAR(1), STATUS VARCHAR(1), NAME VARCHAR(30), COMONTH VARCHAR(2), "
                          "CODATE VARCHAR(2), COYEAR VARCHAR(4), NOTES TEXT);");
        makeDb("db5.mdb", "CREATE TABLE VIOLDATA (RECNO VARCHAR(10), STATUS VARCHAR(1), NAME1 "
                          "VARCHAR(30), OFFENSE VARCHAR(120), LOCN VARCHAR(80), NOTES TEXT, "
                          "SPARE3 VARCHAR(10), ACTION VARCHAR(1), " +
                              parts + ");");
        makeDb("db6.mdb", "CREATE TABLE ORDINSP (VIOLNO INTEGER, RECNO VARCHAR(10), SEQ INTEGER, "
                          "DTEINSP VARCHAR(10), ANOTES TEXT);");
        makeDb("db8.mdb", "CREATE TABLE ZONEDAT (ZNPERMIT VARCHAR(20), BLDGPRM VARCHAR(20));");
        makeSbl(13, {{kKey, "ADAMS", "45 ELM ST"}, {"0-0-0-0-0-0-0-0", "NOBODY"}});
        // The section headers a new installation ships.
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        QString shipped;
        // The loop does not stop at the first hit, so the last folder that holds the headers is
        // used.
        for (const QString &folder : resourceFolders())
            if (QFileInfo(folder + "/forms/ph1.rtf").isFile()) shipped = folder + "/forms";
        // A failed ASSERT in SetUp() keeps the test body from running, so missing headers fail
        // here and not as puzzling differences in the report.
        ASSERT_FALSE(shipped.isEmpty());
        for (const char *file : kSectionHeaders)
            ASSERT_TRUE(QFile::copy(shipped + '/' + file, gFormsPath + '/' + file)) << file;
    }
    // The window must be able to pick kKey, and a test that expects a message box has to queue its
    // answer before calling this. Line ends are brought to "\n" so that the expected texts can be
    // written plainly.
    QString report() {
        pick(kKey);
        window().iPrint_Click();
        QString text = ui::Forms::get<Editor>().RichTextBox1->Text();
        text.replace("\r\n", "\n");
        return text;
    }
    // Just number, status and notes vary; the rest is fixed. The empty USEBLDG and the Null
    // FILEFEE are there to come out as dashes, and month 3 and day 7 to be padded to 03/07/2011.
    void permit(const QString &number, const QString &status, const QString &notes = {}) {
        exec("db1.mdb",
             "INSERT INTO BLDGPERM (PERMIT, STATUS, FILEMONTH, FILEDATE, FILEYEAR, USEBLDG, "
             "PRMFOR, FILEFEE, OWNNAME1, LOCN1, NOTES, SEC, BLK, LOT) VALUES "
             "(?, ?, '3', '7', '2011', '', 'DECK', NULL, 'ADAMS', '45 ELM ST', ?, '12', '3', '45')",
             {number, status, notes});
    }
};

TEST_F(SblHistory, EmptyParcelGivesEverySectionsHeadingAndMessage) {
    window();
    const QString text = report();
    const QString stars(77, '*');
    const QString display = mysbl2SBL(QString(kKey));
    // The banner is as wide as the rows of stars: 30 characters of text, the key padded to 46 and
    // the closing star make 77.
    EXPECT_TRUE(text.startsWith(stars + "\n* HISTORICAL DETAIL FOR S-B-L " +
                                display.leftJustified(46) + "*\n" + stars + "\n"))
        << text.toStdString();
    // Each section opens with its heading and its column names.
    const QString rule(77, '=');
    EXPECT_TRUE(text.contains(
        "BUILDING PERMITS\nPERMIT       S-B-L               FILED         USE--PERMIT FOR"
        "            FEE\nOWNER                      LOCATION\n" +
        rule + "\nNO PERMITS FOUND FOR S-B-L " + display + "\n\nINSPECTIONS\n"))
        << text.toStdString();
    // Each search starts where the last one matched, so the sections are checked for their order
    // and not just their presence. qMax() keeps the position when a text is missing (-1), so the
    // later ones are still looked for.
    qsizetype at = 0;
    for (const char *section : {"INSPECTIONS\nNUMBER", "NO INSPECTIONS FOUND\nAFFIDAVITS\n",
                                "NO AFFIDAVITS FOUND\n\nCERTIFICATES\n",
                                "NO CERTIFICATES FOUND\n\nVIOLATIONS\n", "NO VIOLATIONS FOUND\n"}) {
        const qsizetype found = text.indexOf(QLatin1String(section), at);
        EXPECT_GE(found, 0) << section << "\n---\n" << text.toStdString();
        at = qMax(at, found);
    }
    EXPECT_EQ(ui::Forms::get<Editor>().Text1->text(), "HIS");
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_F(SblHistory, MissingSectionHeadersAreToldOnceAndTheSectionsFollow) {
    window();
    // One header from the middle and the last one, to show that the sections between and after
    // keep going.
    for (const char *file : {"ih1.rtf", "vh1.rtf"})
        QFile::remove(gFormsPath + '/' + file);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    const QString text = report();
    // Both missing files are named in a single message.
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    const QString told = ui::TestHooks::msgBoxPrompts()[0];
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(gFormsPath + "/ih1.rtf")) &&
                told.contains(QDir::toNativeSeparators(gFormsPath + "/vh1.rtf")) &&
                !told.contains("ph1.rtf"))
        << told.toStdString();
    // The section's result line still appears, directly after the blank line, with no heading
    // above it.
    EXPECT_TRUE(text.contains("\n\nNO INSPECTIONS FOUND\nAFFIDAVITS\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("NO CERTIFICATES FOUND\n\nNO VIOLATIONS FOUND\n"))
        << text.toStdString();
}

TEST_F(SblHistory, LinesMarkersAndNotes) {
    window();
    permit("11-1", "V", "deck note");
    // Tied to the parcel through permit 11-1 alone; the table has no key columns.
    exec("db4.mdb", "INSERT INTO CERTOCCU (CERTNO, PERMIT, TYPE, STATUS, NAME) VALUES "
                    "('C-9', '11-1', 'O', 'V', 'ADAMS')");
    // The 'C ' category is what puts the extra star before 77 and the "* = Complaint" line below
    // the section.
    exec("db2.mdb", "INSERT INTO INSPDTL (RECNO, STATUS, INSPCATEG, INSPRESULT, SEC, BLK, LOT, "
                    "DATEINSP) VALUES ('77', 'V', 'C ', 'ok', '12', '3', '45', '2011-03-07')");
    // 37 characters of offense are two more than the report's column takes, which forces a second
    // line.
    exec("db5.mdb",
         "INSERT INTO VIOLDATA (RECNO, NAME1, OFFENSE, LOCN, SPARE3, ACTION, NOTES, "
         "SEC, BLK, LOT) VALUES ('V1', '', ?, 'REAR', 'T5', 'C', 'viol note', '12', '3', "
         "'45')",
         {QString(37, 'X')});
    exec("db6.mdb",
         "INSERT INTO ORDINSP (RECNO, SEQ, DTEINSP, ANOTES) VALUES ('V1', 1, "
         "'3/8/2011', ?)",
         {QString(50, 'n')});
    const QString text = report();
    auto has = [&text](const QString &line) {
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n---\n" << text.toStdString();
    };
    // The empty use prints as "--", followed by the "--" of the heading USE--PERMIT FOR and then
    // DECK. The final "--" is the Null fee.
    has(QString("*V*11-1").leftJustified(13) + mysbl2SBL(QString(kKey)).leftJustified(20) +
        QString("03/07/2011").leftJustified(14) + QString("----DECK").leftJustified(20) + "--\n");
    has(QString("*V**77").leftJustified(8));
    has("03/07/2011   OK    --   --");
    has("\n* = Complaint\n");
    has("NO AFFIDAVITS FOUND FOR PERMIT 11-1\n");
    has("*V*" + QString("*V*C-9").leftJustified(13) + QString("ADAMS").leftJustified(28) +
        QString().leftJustified(13) + QString("CO").leftJustified(5) + "11-1");
    // The first 35 characters of the offense stand beside the name and the other two beside the
    // location on the next line. The empty name prints as "--".
    has(QString("V1").leftJustified(14) + QString("--").leftJustified(28) + QString(35, 'X') +
        "\n" + QString(14, ' ') + QString("REAR").leftJustified(28) +
        "XX\n*******\n"
        "Ticket T5 issued. Status: Closed/Resolved\n*** Actions ***\n");
    // "Notes: " and 50 letters make 57 characters; the line is cut at 56, so 49 letters are left
    // before the dots.
    has(QString("1").leftJustified(5) + QString("3/8/2011").leftJustified(12) +
        ("Notes: " + QString(50, 'n')).left(56) + "...\n");
    // Notes are collected while the sections are written and listed together at the end, in
    // section order.
    has("*** Notes ***\nPermit 11-1 notes: deck note\nViolation V1 notes: viol note\n");
}

TEST_F(SblHistory, AtMostFiftyNotes) {
    window();
    // Numbers are padded to two digits, P00 to P59, so that they sort the same as text and as
    // numbers. The fiftieth note is then P49.
    for (int i = 0; i < 60; ++i)
        permit(QString("P%1").arg(i, 2, 10, QChar('0')), "", "n");
    const QString text = report();
    EXPECT_TRUE(text.contains("Permit P49 notes: n\n"));
    EXPECT_FALSE(text.contains("Permit P50 notes: n"));
}

TEST_F(SblHistory, ParcelNotFoundIsSaid) {
    window();
    pick(kKey);
    // Deleted after the pick, so the window still holds a key that the repository no longer has.
    exec("sbl.mdb", "DELETE FROM SBL WHERE SBLF = ?", {kKey});
    ui::Forms::unload<mdb>();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    window().iPrint_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"That S-B-L cannot be located."});
}

TEST_F(SblHistory, PrintWithoutAPickedParcelSaysSo) {
    sblfrm &w = window();
    // Without a selected row the button must answer with a message instead of a report.
    w.ListView1->clearSelection();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // A real mouse click, where report() calls the slot directly, so the button's connection is
    // covered too.
    QTest::mouseClick(w.iPrint, Qt::LeftButton, {}, w.iPrint->rect().center());
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(
        ui::TestHooks::msgBoxPrompts()[0].startsWith("You must click and highlight a parcel"));
}

} // namespace
