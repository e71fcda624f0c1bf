// The permit's links: the county print key and the pages opened through the shell, the GIS
// provider list, the hops to inspections, certificates, violations and fees, the auxiliary
// link, and the test-permit values.
#include "core/settingsstore.h"
#include "corewindows/browse.h"
#include "corewindows/placeholders.h"
#include "corewindows/winhelpers.h"
#include "fees/feesforms.h"
#include "permitdb.h"
#include "permits/permitlinks.h"
#include "permits/testpermits.h"
#include "platform/db/datacontrol.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "platform/sys/shell.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/feewindowshown.h"
#include "support/programfolder.h"
#include "violations/cviolations.h"
#include "violations/violationsforms.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QUrl>

namespace {

using ui::TestHooks;

// Follows a permit's links to the point where they take effect. A hop sets globals such as the
// lookup key, the connection string and the record source of the target module, then opens the
// target's window, so the tests check both the globals and the rows the window shows. Pages opened
// outside the program are read back from the shell's call log. Message boxes and modal forms are
// answered by hooks queued before the call. The plain functions, such as the print key and the
// test-permit values, are checked by their results alone.
TEST(CountyPrintKey, PartsArePaddedToTheirLengths) {
    // The key has five parts of 6, 4, 3, 3 and 4 characters. The section is filled to six in its
    // own way: 12 gives 012000, 123 gives 123000, a single 5 gives 050000 and 12.1 gives 12.100.
    // The other parts get zeros on the left, so block 3 is 0003 and lot 45 is 045. A part that is
    // too long is not cut: 1234567 and 12345 make a key of 22 characters, not 20.
    const struct {
        const char *name;
        SBLBoxes parcel;
        QString key;
    } rows[] = {
        {"section block lot", {"12", "3", "45", "", ""}, "01200000030450000000"},
        {"one-digit section", {"5", "", "", "", ""}, "05000000000000000000"},
        {"three-digit section", {"123", "1", "1", "1", "1"}, "12300000010010010001"},
        {"section with a dot", {"12.1", "", "", "", ""}, "12.10000000000000000"},
        {"blanks trimmed", {" 7 ", " 22 ", "3", "", "2"}, "07000000220030000002"},
        {"long part kept whole",
         {"1234567", "12345", "1", "", ""},
         "123456712345001000"
         "0000"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CountyPrintKey(row.parcel), row.key) << row.name;
}

// Replaces the inspection and certificate databases with one empty table apiece, holding just the
// columns these tests fill, so that row counts and next numbers depend only on what a test
// inserts.
class PermitLinksTest : public permittest::PermitDb {
protected:
    void SetUp() override {
        PermitDb::SetUp();
        QFile::remove(dbPath("db2.mdb"));
        QFile::remove(dbPath("db4.mdb"));
        makeDb("db2.mdb", "CREATE TABLE INSPDTL (RECNO INTEGER, PERMIT VARCHAR(20));");
        makeDb("db4.mdb", "CREATE TABLE CERTOCCU (CERTOCCN INTEGER, CERTNO VARCHAR(10), "
                          "PERMIT VARCHAR(20), TYPE VARCHAR(1));");
        makeSbl(13);
        registerCoreForms(); // the stand-ins of the modules not built yet
        // The call log is static and outlives a test, so it is emptied here; otherwise the first
        // entry could come from an earlier test.
        sys::Shell::clearCalls();
    }

    void inspection(int recno, const QString &permit) {
        exec("db2.mdb", "INSERT INTO INSPDTL (RECNO, PERMIT) VALUES (?, ?)", {recno, permit});
    }
    void certificate(int serial, const QString &permit, const QString &type) {
        exec("db4.mdb", "INSERT INTO CERTOCCU (CERTOCCN, CERTNO, PERMIT, TYPE) VALUES (?,?,?,?)",
             {serial, QStringLiteral("C-%1").arg(serial), permit, type});
    }
    // Returns -1 when the window has no datPrimaryRS control, which keeps that case apart from a
    // window showing 0 rows.
    static long shownRows(const QString &window) {
        auto *c = ui::Forms::byName(window).findChild<db::DataControl *>("datPrimaryRS");
        return c ? c->Recordset().RecordCount() : -1;
    }
    // Flattens the log to target, then arguments, call by call. The tests read it with value(0),
    // which yields an empty string when nothing was opened, so a missing call fails the comparison
    // and does not index out of range.
    static QStringList opened() {
        QStringList out;
        for (const sys::Shell::Call &c : sys::Shell::calls())
            out << c.target << c.arguments;
        return out;
    }
};

TEST_F(PermitLinksTest, PagesAreOpenedWithEncodedQueries) {
    WriteSetting("Kalvo", "Settings", "CountySite", "https://county.example/");
    // The blank must become %20 and the ampersand %26; a bare ampersand would end the swis value
    // and start another query parameter.
    WriteSetting("Kalvo", "Settings", "SWIS", "12 34&5");
    EXPECT_EQ(CountyPageUrl("0120&00"),
              "https://county.example/imate/propdetail.aspx?swis=12%2034%265&printkey=0120%2600");
    OpenLink(CountyPageUrl(CountyPrintKey({"12", "3", "45", "", ""})));
    EXPECT_EQ(opened().value(0), "https://county.example/imate/propdetail.aspx?swis=12%2034%265"
                                 "&printkey=01200000030450000000");
}

TEST_F(PermitLinksTest, GISListPairsEachNameWithItsLink) {
    // The first line is the count, the second the caption, and name and link lines alternate after
    // that. The blank name still makes an entry, with an empty name, because its link is there.
    const QString path = tmp.write("GIS.txt", "3\r\nPick a GIS site\r\nCounty\r\nhttps://a\r\n"
                                              "   \r\nhttps://b\r\nState\r\n");
    const GISList list = ReadGISList(path);
    EXPECT_TRUE(list.found);
    EXPECT_EQ(list.caption, "Pick a GIS site");
    ASSERT_EQ(list.providers.size(), 2); // the third has no link line
    EXPECT_EQ(list.providers[0].name, "County");
    EXPECT_EQ(list.providers[0].link, "https://a");
    EXPECT_EQ(list.providers[1].name, "");
    EXPECT_EQ(list.providers[1].link, "https://b");
    EXPECT_FALSE(ReadGISList(tmp.file("none.txt")).found);
}

TEST_F(PermitLinksTest, InspectionHopProposesFromTheWholeTable) {
    inspection(100, "26-7");
    inspection(151, "26-9");
    PermitHops::Inspections("26-7");
    EXPECT_EQ(gModule, Module::Inspections);
    EXPECT_EQ(gLookupKey, "26-7");
    // Index 2 of these arrays belongs to inspections; the certificate hop uses 4 and the violation
    // hop 5.
    EXPECT_EQ(gConnStr[2], jetConnStr(dbPath("db2.mdb")));
    EXPECT_EQ(gRecSource[2], "Select * from INSPDTL where PERMIT = '26-7'");
    EXPECT_EQ(shownRows("BInspections"), 1);
    // The permit's own highest number (100) would collide with 151's successor.
    EXPECT_EQ(gInspNext, "152");
    EXPECT_TRUE(ui::Forms::isLoaded("BInspections"));
    EXPECT_FALSE(ui::Forms::isLoaded("TaskFrm"));
}

TEST_F(PermitLinksTest, InspectionHopWithoutInspectionsShowsThemAll) {
    inspection(120, "26-9");
    TestHooks::answerMsgBox(ui::vbOK);
    // The apostrophe would end the SQL literal if it were put in unescaped. The hop must get as
    // far as reporting that nothing was found.
    PermitHops::Inspections("26-7'");
    EXPECT_EQ(TestHooks::msgBoxPrompts(),
              QStringList{"Inspection for permit 26-7' to hop, is not found.\n"
                          "Entire recordset will be displayed."});
    EXPECT_EQ(gRecSource[2], "Select * from INSPDTL order by [RECNO]");
    // The row shown is 120 of the other permit, as the fallback drops the permit condition.
    EXPECT_EQ(shownRows("BInspections"), 1);
    EXPECT_EQ(gInspNext, "121");
}

TEST_F(PermitLinksTest, EmptyInspectionTableStartsAtOneHundred) {
    TestHooks::answerMsgBox(ui::vbOK);
    PermitHops::Inspections("26-7");
    // With no RECNO to add one to, numbering starts at 100, and the number is also written to
    // ihi.txt.
    EXPECT_EQ(gInspNext, "100");
    EXPECT_EQ(tmp.read("databases/ihi.txt").trimmed(), "100");
}

TEST_F(PermitLinksTest, CertificateSummaryListsFiveAndHopsOnYes) {
    // Picks the type letter by position, so 201 to 207 get O, C, D, A, F, O, C; adding an empty
    // QString turns the char into a string. The message names the first five, while 206 and 207
    // appear only in the window's seven rows.
    for (int i = 1; i <= 7; ++i)
        certificate(200 + i, "26-7", "OCDAFOC"[i - 1] + QString());
    // A certificate of another permit: it must stay out of the list, yet it sets the next number,
    // 301, because that is taken from the whole table.
    certificate(300, "26-8", "O");
    TestHooks::answerMsgBox(ui::vbNo);
    EXPECT_FALSE(PermitHops::CertificateSummary(" 26-7 "));
    const QString asked = TestHooks::msgBoxPrompts().value(0);
    EXPECT_EQ(asked, "This permit has associated certificate(s):\n\n"
                     "Certificate of Occupancy #C-201\nCertificate of Compliance #C-202\n"
                     "Certificate of Disapproval #C-203\nArch./Engineer Certificate #C-204\n"
                     "Fire Code Certificate #C-205\n\nWould you like to see all certificates\n"
                     "associated with this permit?");
    EXPECT_FALSE(ui::Forms::isLoaded("CCertificates"));

    TestHooks::answerMsgBox(ui::vbYes);
    EXPECT_TRUE(PermitHops::CertificateSummary("26-7"));
    EXPECT_EQ(gLookupKey, "26-7");
    EXPECT_EQ(gRecSource[4], "Select * from CERTOCCU where PERMIT = '26-7' order by CERTOCCN");
    EXPECT_EQ(shownRows("CCertificates"), 7);
    EXPECT_EQ(gCertNext, "301");
    // Unlike the inspection hop, the summary does not switch gModule to the module it opens.
    EXPECT_NE(gModule, Module::Certificates);
}

TEST_F(PermitLinksTest, CertificatesOfUnknownTypesAreNotFound) {
    // The row does belong to the permit, but type X has no title to list, so the answer is the
    // same as for no certificate.
    certificate(201, "26-7", "X");
    TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_FALSE(PermitHops::CertificateSummary("26-7"));
    EXPECT_EQ(TestHooks::msgBoxPrompts(), QStringList{"Associated Certificate not found."});
}

// The violations and fee windows as the hops open them.
TEST_F(PermitLinksTest, ViolationHopSearchesByTheParcelBoxes) {
    registerViolationsForms();
    db::ensureTemplateDatabases(gDataPath); // the violations database as installed
    // The two incidents differ only in their number and lot, so a search that ignored the lot
    // would show two rows. The table keeps 12 and 1 in SEC and SUD, where the parcel box holds
    // 12.1.
    for (const auto &[incident, lot] : {std::pair{"26-8", 45}, std::pair{"26-9", 46}})
        kalvotest::insertRow(dbPath("db5.mdb"), "VIOLDATA",
                             {{"RECNO", incident},
                              {"SEC", 12},
                              {"SUD", 1},
                              {"BLK", 3},
                              {"LOT", lot},
                              {"SUB", 2},
                              {"NAME1", "SMITH"}});
    PermitHops::Violations(" 26-7 ", {"12.1", "3", "45", "", "2"});
    // The permit number is passed on trimmed, but no stored incident has it; 26-8 can be found
    // only by its parcel.
    EXPECT_EQ(gViolLookup, "26-7");
    EXPECT_EQ(gConnStr[5], jetConnStr(dbPath("db5.mdb")));
    auto *violations = dynamic_cast<CViolations *>(ui::Forms::find("CViolations"));
    ASSERT_NE(violations, nullptr);
    EXPECT_TRUE(violations->isVisible());
    // The window shows the parcel's one incident, found by the parcel boxes.
    EXPECT_EQ(violations->Text1[0]->text(), "26-8");
    const QStringList parcel{violations->Text1[2]->text(), violations->Text1[3]->text(),
                             violations->Text1[4]->text(), violations->Text1[6]->text()};
    EXPECT_EQ(parcel, (QStringList{"12.1", "3", "45", "2"}));
    EXPECT_EQ(violations->datPrimaryRS->Recordset().RecordCount(), 1);
}

TEST_F(PermitLinksTest, FeeWindowGetsTheTrimmedNumberAndTheStoredKey) {
    registerFeesForms();
    PermitHops::Fees(" 26-7 ", "OWNER", "1 MAIN ST", "12-1-0-3-45-0-0-0");
    // The fee window knows the permit as P26-7: the trimmed number with a P in front.
    EXPECT_EQ(kalvotest::feeWindowShown(),
              (kalvotest::FeeWindowShown{true, "P26-7", "Permits", "12-1-0-3-45-0-0-0", "OWNER", "1 MAIN ST"}));
}

TEST_F(PermitLinksTest, AuxInterfaceOpensTheLinkOfBrowserTxt) {
    AuxInterface(); // no browser.txt: nothing
    EXPECT_TRUE(sys::Shell::calls().isEmpty());

    tmp.write("browser.txt", "https://aux.example/page\r\nT\r\n");
    // Set to something else on purpose, so the address opened can only have come from browser.txt.
    gBrowserPath = "contact.htm";
    gUseOwnBrowser = "T";
    AuxInterface();
    EXPECT_EQ(opened().value(0), "https://aux.example/page");

    // With F the page goes to a modal form in the program and not to the shell, even though the
    // second line of browser.txt says T.
    gUseOwnBrowser = "F";
    QString shown;
    TestHooks::answerModal([&](QWidget &w) {
        // Read while the form is open, which is when the path has to be in place.
        shown = gBrowserPath;
        w.close();
    });
    AuxInterface();
    EXPECT_EQ(shown, "https://aux.example/page");
}

TEST(TestPermits, OnlyAWholeCountOfAtLeastOneRuns) {
    const struct {
        const char *name;
        QVariant typed;
        std::optional<int> count;
    } rows[] = {
        {"three", "3", 3},
        {"blanks", " 2 ", 2},
        {"zero", "0", std::nullopt},
        {"negative", "-1", std::nullopt},
        {"empty", QVariant(), std::nullopt},
        {"decimal", "2.5", std::nullopt},
        {"text", "abc", std::nullopt},
    };
    // No value means that nothing is to be run. Blanks around a number are accepted, but 2.5 is
    // refused and not rounded.
    for (const auto &row : rows)
        EXPECT_EQ(TestPermitCount(row.typed), row.count) << row.name;
}

TEST(TestPermits, ValuesCarryTheNumberAndStayInTheirRanges) {
    // The fixed seed makes the 200 draws the same on every run, so a value out of range can be
    // reproduced.
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        const TestPermitValues v = MakeTestPermit("26-123", random);
        EXPECT_LE(v.section.toInt(), 999);
        EXPECT_LE(v.lot.toInt(), 99);
        EXPECT_LE(v.sublot1.toInt(), 49);
        EXPECT_LE(v.sublot2.toInt(), 19);
        EXPECT_GE(v.sublot2.toInt(), 0);
    }
    const TestPermitValues v = MakeTestPermit("26-123", random);
    EXPECT_EQ(v.owner, "Test Owner 26-123");
    EXPECT_EQ(v.ownerAddress, "Test addrs 26-123");
    EXPECT_EQ(v.location, "Test Location 26-123");
    // The expiry date does not come from the clock, so it can be compared as a constant.
    EXPECT_EQ(v.expires, "06/20/2012");
}

} // namespace
