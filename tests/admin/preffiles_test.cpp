// The preferences writers: each file written is read back by its reader as it was saved.
#include "admin/preffiles.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "core/sidefiles.h"
#include "platform/sys/durablefile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The writers are given their folder as an argument, while readers such as ReadNextNumbers take
// none and go by gDataPath, so both must name the same folder. It is created here because the
// tests write straight into it.
struct PrefFiles : ::testing::Test {
    kalvotest::TempFolder tmp;
    QString data = tmp.file("data");
    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.path());
        QDir().mkpath(data);
        gDataPath = data;
    }
    void TearDown() override { setAppPath({}); }
};

// The first place belongs to the sign: a blank for zero and above, the minus below zero. A blank
// always follows, so 1 becomes " 1 " and -5 becomes "-5 ".
TEST(PrintNumber, TakesThePrintForm) {
    const struct {
        qint64 value;
        const char *text;
    } cases[] = {{8421440, " 8421440 "}, {0, " 0 "}, {1, " 1 "}, {-5, "-5 "}};
    for (const auto &c : cases)
        EXPECT_EQ(PrintNumber(c.value), c.text);
}

TEST_F(PrefFiles, KalvoIniReadsBackAsWritten) {
    IniValues v;
    v.dataFolder = data;
    v.muniName = "Town of Ash";
    v.muniAddress = "1 Main St";
    v.muniCity = "Ash";
    v.muniState = "NY";
    v.muniZip = "12345";
    v.muniPhone = "555-1212";
    v.backupOption = 2;
    v.master = false;
    v.hideDesktop = true;
    v.desktopColor = 65280;
    v.desktopPicture = "  none  ";
    v.stateLaw = "State law";
    v.localLaw = "Local law";
    v.checkScreenSize = true;
    v.formsFolder = "  " + tmp.file("myforms") + " ";
    const QString path = tmp.file("Kalvo.ini");
    ASSERT_TRUE(WriteIniFile(path, v));
    // Splitting text that ends in CR LF leaves an empty last piece, hence 17 parts for 16 lines.
    const QStringList lines = QString(tmp.read("Kalvo.ini")).split("\r\n");
    ASSERT_EQ(lines.size(), 17) << "16 lines, each ended by CR LF";
    // Numbers are stored in the print form with blanks around them, and flags too: checkScreenSize
    // is stored as " 1 ". The reader has to accept those blanks, as the check of gDesktopColor
    // further down shows.
    EXPECT_EQ(lines[10], " 65280 ");
    EXPECT_EQ(lines[11], "none") << "trimmed, kept as typed";
    EXPECT_EQ(lines[14], " 1 ");
    EXPECT_EQ(lines[15], tmp.file("myforms"));

    QString read = path;
    ReadIniFile(read);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty()) << "a written file is no damaged one";
    EXPECT_EQ(gDataPath, data);
    EXPECT_EQ(gMuniName, "Town of Ash");
    EXPECT_EQ(gMuniPhone, "555-1212");
    EXPECT_EQ(gBackupOption, 2);
    EXPECT_FALSE(gIsMaster);
    EXPECT_TRUE(gHideDesktop);
    EXPECT_EQ(gDesktopColor, 65280);
    EXPECT_EQ(gDesktopPicture, "none");
    EXPECT_EQ(gLocalLaw, "Local law");
    EXPECT_TRUE(gCheckScreenSize);
    EXPECT_EQ(gFormsPath, tmp.file("myforms"));
}

TEST_F(PrefFiles, DatabaseFolderFilesReadBack) {
    // The position decides the meaning: the first four are the permit, inspection, affidavit and
    // certificate numbers. They are kept as text, so "-1" and an empty entry come back unchanged.
    ASSERT_TRUE(WriteStartingNumbers(data, {"-1", "250", "", "17", "-1"}));
    ReadNextNumbers();
    EXPECT_EQ(gPermitNB, "-1");
    EXPECT_EQ(gInspNB, "250");
    EXPECT_EQ(gAffidNB, "") << "an empty field stores an empty line";
    EXPECT_EQ(tmp.read("data/anb.txt"), "\r\n");
    EXPECT_EQ(gCertNB, "17");

    // Code lists keep their blank entries.
    ASSERT_TRUE(WriteCodeList(data, "bins.txt", {"01 Footing", "  ", "", "03 Final"}));
    ASSERT_TRUE(WriteCodeList(data, "oins.txt", {"A Electrical", ""}));
    // Blank entries hold their place because a code is found by its position, counted from 1.
    // Without the two blanks "03 Final" would move from entry 4 to entry 2.
    EXPECT_EQ(tmp.read("data/bins.txt"), "01 Footing\r\n  \r\n\r\n03 Final\r\n");
    ReadInspectionCodes();
    EXPECT_EQ(gBldgInspCodes[4], "03 Final");
    EXPECT_EQ(gOtherInspCodes[1], "A Electrical");

    // The inspector list keeps the name it has; a new one is Inspectors.txt.
    ASSERT_TRUE(WriteInspectorsList(data, {"ADAMS", "BAKER"}));
    EXPECT_TRUE(QFile::exists(tmp.file("data/Inspectors.txt")));
    QFile::rename(tmp.file("data/Inspectors.txt"), tmp.file("data/inspectors.TXT"));
    ASSERT_TRUE(WriteInspectorsList(data, {"CARTER"}));
    // The filter ignores letter case, so a second file under the standard spelling would show up
    // here as well.
    EXPECT_EQ(QDir(data).entryList({"*nspectors*"}), QStringList{"inspectors.TXT"});
    ReadInspectorsList();
    // CARTER in the first place and nothing in the second show that the new list replaced the two
    // older names and was not added to them.
    EXPECT_EQ(gInspectors[1], "CARTER");
    EXPECT_TRUE(gInspectors[2].isEmpty());
}

// These files go to the program folder, not the data folder, so they are read back from the top of
// the temporary folder.
TEST_F(PrefFiles, ProgramFolderSideFiles) {
    WriteDefFile(data, "/backup", "http://codes", "http://local");
    EXPECT_EQ(tmp.read("def.txt"),
              (data + "\r\n/backup\r\nhttp://codes\r\nhttp://local\r\n").toUtf8());

    // browser.txt only with a link.
    WriteBrowserFile("   ", true);
    EXPECT_FALSE(QFile::exists(tmp.file("browser.txt")));
    WriteBrowserFile(" http://gis ", false);
    // The link is trimmed before it is stored, and the flag becomes a letter on the second line, F
    // for false. The reader keeps that letter as text.
    EXPECT_EQ(tmp.read("browser.txt"), "http://gis\r\nF\r\n");
    WriteBrowserFile("", true);
    EXPECT_EQ(tmp.read("browser.txt"), "http://gis\r\nF\r\n") << "an empty link keeps the file";
    ReadBrowserFile();
    EXPECT_EQ(gBrowserPath, "http://gis");
    EXPECT_EQ(gUseOwnBrowser, "F");
}

TEST_F(PrefFiles, AFileThatCannotBeWrittenIsToldAndKept) {
    tmp.write("data/pnb.txt", "100\r\n");
    // With no free space reported, the write has to fail before the old file is touched.
    sys::setFreeDiskBytesForTests(0);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_FALSE(WriteStartingNumbers(data, {"5", "5", "5", "5", "5"}));
    // Put back before the checks, so that a failed assertion cannot leave later tests without disk
    // space.
    sys::setFreeDiskBytesForTests(std::nullopt);
    EXPECT_EQ(tmp.read("data/pnb.txt"), "100\r\n");
    // Five numbers were to be written but there is a single box, so the writer stops at the first
    // file that fails.
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("pnb.txt"));
}

} // namespace
