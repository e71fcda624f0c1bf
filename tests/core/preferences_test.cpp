// Kalvo.ini, its recovery and the side files of the program and database folders.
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
#include <limits>

namespace {

// Members are initialised in the order they are declared, and data is built from tmp, so tmp has
// to stay above it. Every test starts with reset globals and with its own temporary folder as the
// program folder, so the files a test reads are the ones it wrote itself.
struct Preferences : ::testing::Test {
    kalvotest::TempFolder tmp;
    QString data = tmp.file("data");
    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.path());
        QDir().mkpath(data);
    }
    // The program folder is held outside the fixture, so it is cleared here and the next test does
    // not inherit a path into this test's temporary folder.
    void TearDown() override { setAppPath({}); }
    // The 15 lines with line 1 = the database folder; extra lines replace lines from 2 on.
    QString writeIni(QStringList lines) {
        QStringList full = DefaultIniLines();
        full[0] = data;
        for (int i = 0; i < lines.size() && i + 1 < 16; ++i)
            if (i + 1 < full.size())
                full[i + 1] = lines[i];
            else
                full << lines[i];
        return tmp.write("Kalvo.ini", (full.join("\r\n") + "\r\n").toUtf8());
    }
    // ReadIniFile changes the variable it is given, so a named local is passed and handed back.
    // After a full run it ends in clist.txt, which shows that the reading went on from Kalvo.ini
    // through the side files.
    QString read() {
        QString path = tmp.file("Kalvo.ini");
        ReadIniFile(path);
        return path;
    }
};

TEST_F(Preferences, ReadsTheLinesWithTheirConversions) {
    writeIni({"Town of Ash", "1 Main St", "Ash", "NY", "12345", "555-1212", "1.6", "0", "1", "255",
              "NONE", "State law", "Local law", "1"});
    const QString last = read();
    EXPECT_EQ(gDataPath, data);
    EXPECT_EQ(gDataPathIni, data);
    EXPECT_EQ(gMuniName, "Town of Ash");
    EXPECT_EQ(gMuniPhone, "555-1212");
    EXPECT_EQ(gBackupOption, 2);
    EXPECT_FALSE(gIsMaster);
    EXPECT_TRUE(gHideDesktop);
    EXPECT_EQ(gDesktopColor, 255);
    EXPECT_EQ(gDesktopPicture, "NONE");
    EXPECT_EQ(gLocalLaw, "Local law");
    EXPECT_TRUE(gCheckScreenSize);
    EXPECT_EQ(gFormsPath, tmp.path() + "/forms") << "derived from the database folder";
    EXPECT_TRUE(last.endsWith("clist.txt"));
}

TEST_F(Preferences, NumericLinesTable) {
    struct Case {
        const char *name;
        const char *line8;
        int backup;
    } cases[] = {{"half to even", "2.5", 2},
                 {"rounds up", "1.6", 2},
                 {"letters", "abc", 0},
                 {"leading number", "1 ask", 1},
                 {"empty", "", 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        writeIni({"", "", "", "", "", "", k.line8});
        read();
        EXPECT_EQ(gBackupOption, k.backup);
    }
}

TEST_F(Preferences, SixteenthLineNamesTheFormsFolder) {
    writeIni({"", "", "", "", "", "", "0", "1", "0", "0", "", "", "", "0", "/srv/forms"});
    read();
    EXPECT_EQ(gFormsPath, "/srv/forms");
    writeIni({"", "", "", "", "", "", "0", "1", "0", "0", "", "", "", "0", "   "});
    read();
    EXPECT_EQ(gFormsPath, tmp.path() + "/forms");
}

TEST_F(Preferences, MissingFileGetsTheDefaultsWithoutAWord) {
    read();
    EXPECT_EQ(gDataPath, tmp.path() + "/databases");
    EXPECT_TRUE(gIsMaster);
    EXPECT_EQ(gDesktopColor, 8421440);
    EXPECT_EQ(gStateLaw, "NYS Fire Prevention & Bldg Code");
    // The written file ends with a line break, so split gives one more, empty, element after the
    // 15 lines; the appended "" stands for it.
    EXPECT_EQ(QString(tmp.read("Kalvo.ini")).split("\r\n"), DefaultIniLines() << "");
    // There was no earlier file to keep, so no backup copy is made.
    EXPECT_FALSE(QFile::exists(tmp.file("Kalvo.ini.bak")));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
}

TEST_F(Preferences, DamagedLinesTakeTheirDefaultsAndTheGoodOnesStay) {
    QStringList good = DefaultIniLines();
    good[0] = data;
    good[1] = "Town of Ash";
    good[10] = "255";
    QStringList greyColour = good;
    greyColour[10] = "grey";
    struct Case {
        const char *name;
        QByteArray content;
        QStringList resetLines; // as the message names them
        QString dataPath, muniName;
        qint32 colour;
    } cases[] = {
        {"empty file",
         "",
         {"line 1 (database folder)", "line 15 (check the screen size)"},
         tmp.path() + "/databases",
         "",
         8421440},
        {"blank first line",
         "   \r\nTown\r\n",
         {"line 1 (database folder)", "line 3 (address)"},
         tmp.path() + "/databases",
         "Town",
         8421440},
        {"cut after line 3",
         (data + "\r\nTown\r\n1 Main St\r\n").toUtf8(),
         {"line 4 (city)", "line 11 (desktop colour)"},
         data,
         "Town",
         8421440},
        {"text in the colour line",
         greyColour.join("\r\n").toUtf8(),
         {"line 11 (desktop colour)"},
         data,
         "Town of Ash",
         8421440},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The hooks and the backup file outlive a case. Without clearing both, the count of one
        // message and the comparison with the .bak file could be met by the case before.
        ui::TestHooks::reset();
        QFile::remove(tmp.file("Kalvo.ini.bak"));
        tmp.write("Kalvo.ini", k.content);
        // The answer has to be waiting before read() runs, because the message comes up inside it.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        read();
        EXPECT_EQ(gDataPath, k.dataPath);
        EXPECT_EQ(gMuniName, k.muniName);
        EXPECT_EQ(gDesktopColor, k.colour);
        ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
        const QString told = ui::TestHooks::msgBoxPrompts()[0];
        for (const QString &line : k.resetLines)
            EXPECT_TRUE(told.contains(line)) << line.toStdString();
        if (k.resetLines.size() == 1) {
            EXPECT_FALSE(told.contains("line 1 (")) << "a good line is not reset";
        }
        EXPECT_TRUE(told.contains(tmp.file("Kalvo.ini.bak")));
        // The backup holds the damaged content byte for byte, even when that content is empty.
        EXPECT_EQ(tmp.read("Kalvo.ini.bak"), k.content);
        // The repaired file reads back without a word.
        const QStringList repaired = QString(tmp.read("Kalvo.ini")).split("\r\n");
        // value() gives an empty string for an index past the end, so a repaired file that is too
        // short fails the comparison instead of stopping the run.
        EXPECT_EQ(repaired.value(1), k.muniName);
        EXPECT_EQ(repaired.value(10), QString::number(k.colour));
        ui::TestHooks::reset();
        read();
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
    }
    // Good lines only: nothing reset, nothing said, nothing kept.
    QFile::remove(tmp.file("Kalvo.ini.bak"));
    tmp.write("Kalvo.ini", good.join("\r\n").toUtf8());
    read();
    EXPECT_EQ(gDesktopColor, 255);
    EXPECT_FALSE(QFile::exists(tmp.file("Kalvo.ini.bak")));
}

TEST_F(Preferences, ResetMasterLineIsToldToTheFieldComputer) {
    struct Case {
        const char *name;
        QByteArray content;
        bool told;
    } cases[] = {{"cut before line 9", (data + "\r\nTown\r\n").toUtf8(), true},
                 {"cut after line 9",
                  (data + "\r\nT\r\n\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n").toUtf8(), false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ui::TestHooks::reset();
        tmp.write("Kalvo.ini", k.content);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        read();
        ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts()[0].contains("now counts as the master computer"),
                  k.told);
        EXPECT_EQ(gIsMaster, k.told);
    }
}

TEST_F(Preferences, RepairOnAFullDiskLeavesTheFileAsItWas) {
    QStringList lines = DefaultIniLines();
    lines[0] = data;
    lines[10] = "grey";
    const QByteArray before = lines.join("\r\n").toUtf8();
    tmp.write("Kalvo.ini", before);
    sys::setFreeDiskBytesForTests(10);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    read();
    // The limit is lifted before the checks, since a failing ASSERT leaves the test at once and
    // would hand the full disk on to later tests.
    sys::setFreeDiskBytesForTests(std::nullopt);
    EXPECT_EQ(tmp.read("Kalvo.ini"), before);
    EXPECT_EQ(gDesktopColor, 8421440) << "the default holds for this run";
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("could not be repaired"));
    // entryList leaves hidden files out unless asked, so the filter names them too; a leftover
    // temporary file would otherwise go unseen.
    EXPECT_TRUE(QDir(tmp.path()).entryList({"*kalvo-tmp*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Preferences, SideFilesOfTheDatabaseFolder) {
    writeIni({});
    tmp.write("def.txt", "/old/data\r\n  /backup  \r\nhttp://codes\r\nhttp://gis\r\n");
    tmp.write("data/sblversion.txt", "18\r\n");
    tmp.write("data/imported.txt", "x");
    QByteArray fees;
    // Thirty-five fees are written, with a line of blanks after every fifth. FEE 30 still has to
    // land in entry 30, so blank lines take no place, and reading stops at 30 entries, counted
    // from 1.
    for (int i = 1; i <= 35; ++i)
        fees += "FEE " + QByteArray::number(i) + "\r\n" + (i % 5 ? "" : "   \r\n");
    tmp.write("data/fees.txt", fees);
    tmp.write("data/CLIST.TXT", "one\r\n\r\ntwo\r\n"); // found without regard to case
    read();
    EXPECT_EQ(gDataPathDef, data) << "read and then replaced by the database folder";
    EXPECT_EQ(gBackupPath, "/backup");
    EXPECT_EQ(gGISServer, "http://gis");
    EXPECT_EQ(gSBLVersion, 18);
    EXPECT_FALSE(gRPSImported) << "no rps.mdb beside the marker";
    EXPECT_EQ(gFeeCount, 30);
    EXPECT_EQ(gFeeLines[30], "FEE 30");
    EXPECT_TRUE(gFeesLoaded);
    EXPECT_EQ(gCheckListCount, 2);
    EXPECT_EQ(gCheckList[2], "two");
    // The marker imported.txt was there from the start; only together with rps.mdb does it set the
    // flag, so the second read differs by this one file.
    tmp.write("data/rps.mdb", "x");
    read();
    EXPECT_TRUE(gRPSImported);
}

TEST_F(Preferences, OverlongOrOutOfRangeFilesAreDamaged) {
    // A Kalvo.ini longer than any side file is unusable: the defaults replace it.
    tmp.write("Kalvo.ini", QByteArray(kMaxSideFileBytes + 1, '1'));
    ui::TestHooks::answerMsgBox(ui::vbOK); // the lines set to their defaults are told
    read();
    EXPECT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(gDataPath, tmp.path() + "/databases");
    EXPECT_TRUE(QFile::exists(tmp.file("Kalvo.ini.bak")));
    // A number far beyond an int is held to the largest one.
    writeIni({});
    tmp.write("data/sblversion.txt", QByteArray(80, '8') + "\r\n");
    read();
    EXPECT_EQ(gSBLVersion, std::numeric_limits<int>::max());
}

// Four of the five number files exist with 500. The missing one is created with -1 and the others
// must keep their content, so a single gap does not reset the rest.
TEST_F(Preferences, MissingNumberFileAloneGetsMinusOne) {
    writeIni({});
    for (const char *f : {"pnb.txt", "anb.txt", "cnb.txt", "vnb.txt"})
        tmp.write(QString("data/") + f, "500\r\n");
    read();
    EXPECT_EQ(tmp.read("data/inb.txt"), "-1\r\n");
    for (const char *f : {"pnb.txt", "anb.txt", "cnb.txt", "vnb.txt"})
        EXPECT_EQ(tmp.read(QString("data/") + f), "500\r\n") << f;
    EXPECT_EQ(gInspNB, "-1");
    EXPECT_EQ(gPermitNB, "500");
    EXPECT_EQ(gViolNB, "500");
}

TEST_F(Preferences, InspectorsAndCodeLists) {
    // The list readers are called directly here, without ReadIniFile, so the database folder has
    // to be set by hand.
    gDataPath = data;
    ReadInspectorsList();
    EXPECT_EQ(tmp.read("data/Inspectors.txt"), "\r\n") << "created with one empty line";
    EXPECT_TRUE(gInspectors[1].isEmpty());
    // Empty lines and lines of blanks are skipped, so BOB becomes entry 2, but the blank after the
    // name is kept.
    tmp.write("data/Inspectors.txt", "ANNE\r\n\r\n  \r\nBOB \r\n");
    ReadInspectorsList();
    EXPECT_EQ(gInspectors[1], "ANNE");
    EXPECT_EQ(gInspectors[2], "BOB ");

    ReadInspectionCodes();
    EXPECT_EQ(gBldgInspCodes[1], "01 Missing File");
    EXPECT_EQ(gOtherInspCodes[1], "01 Missing File");
    // Unlike the inspectors, the codes keep the place of an empty line: it takes entry 3 and "12
    // Final" lands in entry 4.
    tmp.write("data/bins.txt", "01 Footing\r\n05  Framing \r\n\r\n12 Final\r\n");
    tmp.write("data/oins.txt", "FI Fire\r\n");
    ReadInspectionCodes();
    EXPECT_EQ(gBldgInspCodes[4], "12 Final");
    EXPECT_EQ(gBldgInspCodes[5], "");
    EXPECT_EQ(gOtherInspCodes[2], "");

    // InspCodeText returns the text and also writes to its argument. A hit leaves the text there;
    // a miss returns "UNK " plus the code as given and leaves the trimmed code, so " ZZ" gives
    // "UNK  ZZ" and ZZ. An empty code is replaced by 99 for the search, and since no entry has 99
    // the variable keeps it.
    struct Case {
        const char *name;
        const char *code;
        const char *text;
        const char *after; // the caller's variable afterwards
    } cases[] = {
        {"digit code", "5", "Framing", "Framing"},
        {"two digits", "12", "Final", "Final"},
        {"other list, any case", "fi", "Fire", "Fire"},
        {"complaint category", "qu", "Quality of life", "Quality of life"},
        {"complaint", "*", "Complaint", "Complaint"},
        {"unknown", " ZZ", "UNK  ZZ", "ZZ"},
        {"empty looks up 99", "", "UNK ", "99"},
        {"zero matches the empty entry", "0", "", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QString code = k.code;
        EXPECT_EQ(InspCodeText(code), k.text);
        EXPECT_EQ(code, k.after);
    }

    // Shorter lists read again leave nothing of the longer ones behind.
    tmp.write("data/bins.txt", "01 Footing\r\n");
    // An empty file is not a missing one: entry 1 becomes empty and does not get the "01 Missing
    // File" text.
    tmp.write("data/oins.txt", "");
    ReadInspectionCodes();
    for (int i = 2; i <= 99; ++i)
        EXPECT_EQ(gBldgInspCodes[i], "") << i;
    EXPECT_EQ(gOtherInspCodes[1], "");
    for (const char *code : {"12", "fi"}) {
        QString c = code;
        EXPECT_TRUE(InspCodeText(c).startsWith("UNK ")) << code;
    }
}

TEST_F(Preferences, BrowserFile) {
    // Only a capital F, with blanks around it ignored, gives F. Everything else, an empty line and
    // a small f included, falls back to T.
    struct Case {
        const char *name;
        const char *line2;
        const char *own;
    } cases[] = {{"F with blanks", "  F ", "F"},
                 {"lower case", "f", "T"},
                 {"T", "T", "T"},
                 {"empty", "", "T"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        tmp.write("browser.txt", QByteArray("http://aux\r\n") + k.line2 + "\r\n");
        ReadBrowserFile();
        EXPECT_EQ(gBrowserPath, "http://aux");
        EXPECT_EQ(gUseOwnBrowser, k.own);
    }
}

} // namespace
