// The record library: naming, refusals, numbering without overwriting, stepping, adding from
// the file dialog and from the scanner, in a temporary database folder.
#include "core/globals.h"
#include "documents/picview.h"
#include "documents/scansource.h"
#include "platform/sys/scanner.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/recordlibrary.h"
#include "support/tempfolder.h"
#include "support/testscanners.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ui::TestHooks;

// Checks how a record's pictures and documents are named, numbered, stepped through and added,
// using real files in a temporary database folder. A stored name is the library's code, the key, a
// tilde, a number and the extension, as in 0112-3~4.jpg. Calls on the library report through
// globals, mainly gPassText for the current path, gLibIndex for its number and gCancelled, so
// SetUp resets these before a test. Answers to dialogs and message boxes are registered before the
// call that raises them.
class RecordLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        PicView::resetViewerState();
        gDataPath = tmp.file("databases");
        // Only pics is made here; the docs folder is left out so that tests can watch it being
        // created or refused.
        QDir().mkpath(gDataPath + "/pics");
        gModule = Module::Permits;
    }

    QString pic(const QString &name, const QByteArray &content = "x") const {
        return tmp.write("databases/pics/" + name, content);
    }
    QStringList pics() const { return QDir(gDataPath + "/pics").entryList(QDir::Files); }

    kalvotest::TempFolder tmp;
    RecordLibrary library{QStringLiteral("01"), nullptr};
};

TEST(RecordLibraryNaming, KeysThatCouldLeaveTheFolderAreRefused) {
    // Blanks around a key are accepted, but a key of blanks alone is not. The nul key is put
    // together from pieces because a plain C string would end at the nul.
    const struct {
        const char *name;
        QString key;
        bool allowed;
    } rows[] = {
        {"plain", "12-345", true},        {"blanks kept", " 12-3 ", true},
        {"dots inside", "12.5-3", true},  {"slash", "12/345", false},
        {"backslash", "12\\345", false},  {"parent", "..", false},
        {"parent inside", "a..b", false}, {"star", "12*", false},
        {"question", "12?", false},       {"tab", "12\t3", false},
        {"newline", "12\n3", false},      {"nul", QString("12") + QChar(0) + "3", false},
        {"blank", "  ", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RecordLibrary::keyAllowed(row.key), row.allowed) << row.name;
}

TEST(RecordLibraryNaming, ExtensionComesFromTheFileNameOnly) {
    EXPECT_EQ(RecordLibrary::extensionOf("/home/a/site.jpg"), "jpg");
    EXPECT_EQ(RecordLibrary::extensionOf("/home/a/plan.final.pdf"), "pdf");
    // A dot counts only after the last separator, slash or backslash, so the dotted folder a.b
    // gives plan no extension.
    EXPECT_EQ(RecordLibrary::extensionOf("/home/a.b/plan"), "");
    EXPECT_EQ(RecordLibrary::extensionOf("C:\\scans.old\\page"), "");
    // Both modules share one code, so their files carry the same prefix.
    EXPECT_EQ(RecordLibrary::moduleCode(Module::Fees),
              RecordLibrary::moduleCode(Module::Affidavits));
    EXPECT_EQ(RecordLibrary::moduleCode(Module::Zoning), "08");
}

TEST_F(RecordLibraryTest, NextNumberIsTheHighestPlusOneAndNothingIsReplaced) {
    pic("0112-3~1.jpg");
    pic("0112-3~3.png", "kept");
    pic("0112-34~7.jpg"); // a longer key that starts with this one
    pic("0812-3~9.jpg");  // another module
    // The answer is 3: the key must be followed directly by the tilde, which rules out 0112-34~7,
    // and the code must match, which rules out 0812-3~9.
    EXPECT_EQ(RecordLibrary::highestNumber(gDataPath + "/pics/", "01", "12-3"), 3);

    const QString source = tmp.write("site.jpg", "new");
    gLibPics = true;
    TestHooks::answerMsgBox(ui::vbOK);
    ASSERT_TRUE(library.addToLibrary("12-3", source));
    // Highest number 3 plus one gives 4, with the extension taken from the source. The gap at 2 is
    // not filled.
    EXPECT_EQ(gPassText, gDataPath + "/pics/0112-3~4.jpg");
    EXPECT_EQ(gLibIndex, 4);
    EXPECT_EQ(TestHooks::msgBoxPrompts(), QStringList{source + " added to collection."});
    EXPECT_EQ(tmp.read("databases/pics/0112-3~3.png"), "kept");
    EXPECT_EQ(tmp.read("databases/pics/0112-3~4.jpg"), "new");
}

TEST_F(RecordLibraryTest, ANumberTakenInAnotherCaseIsPassedOver) {
    pic("01AB~1.jpg");
    // Where file names ignore letter case, 01Ab~2.jpg would be this very file. Both spellings
    // therefore count towards the highest number, giving 2 + 1 = 3, while the new name keeps the
    // key's own case.
    pic("01ab~2.jpg", "other case");
    const QString source = tmp.write("x.jpg", "new");
    TestHooks::answerMsgBox(ui::vbOK);
    ASSERT_TRUE(library.addToLibrary("Ab", source));
    EXPECT_EQ(gPassText, gDataPath + "/pics/01Ab~3.jpg");
    EXPECT_EQ(tmp.read("databases/pics/01ab~2.jpg"), "other case");
}

TEST_F(RecordLibraryTest, StepsOneToTwoThenEmptyThenOneAgain) {
    pic("0112-345~1.jpg");
    pic("0112-345~2.pdf");
    // Opening selects the pictures, remembers the key in gPicFile and starts at number 1.
    library.IPic_Click("12-345");
    EXPECT_TRUE(gLibPics);
    EXPECT_FALSE(gLibDocs);
    EXPECT_EQ(gPassText, gDataPath + "/pics/0112-345~1.jpg");
    EXPECT_EQ(gPicFile, "12-345");
    library.NextDoc("12-345");
    EXPECT_EQ(gPassText, gDataPath + "/pics/0112-345~2.pdf");
    // Stepping past the last file gives an empty path and index 0, from which the next step
    // reaches 1 again.
    library.NextDoc("12-345");
    EXPECT_EQ(gPassText, "");
    EXPECT_EQ(gLibIndex, 0);
    library.NextDoc("12-345");
    EXPECT_EQ(gPassText, gDataPath + "/pics/0112-345~1.jpg");
    // Stepping back from number 1 stays at 1 and does not go to the empty place.
    library.PrevDoc("12-345");
    EXPECT_EQ(gLibIndex, 1);
    EXPECT_EQ(gLibFile, gDataPath + "/pics/");
}

TEST_F(RecordLibraryTest, DocumentsButtonMakesAMissingFolder) {
    library.IDoc_Click("12-345");
    EXPECT_TRUE(QFileInfo(gDataPath + "/docs").isDir());
    EXPECT_EQ(gPassText, "");
    EXPECT_EQ(gLibIndex, 0);
}

TEST_F(RecordLibraryTest, AFolderThatCannotBeMadeGivesOneMessage) {
    // A plain file called docs already holds the name, so the folder cannot be created.
    tmp.write("databases/docs", "a file where the folder belongs");
    TestHooks::answerMsgBox(ui::vbOK);
    library.IDoc_Click("12-345");
    EXPECT_EQ(TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(TestHooks::msgBoxPrompts().value(0).contains("cannot be made"));
    // Passes whether the viewer was never loaded or is loaded but not visible.
    EXPECT_FALSE(ui::Forms::loaded<PicView>() && ui::Forms::loaded<PicView>()->isVisible());
}

TEST_F(RecordLibraryTest, FileDialogAddsOrCancels) {
    gLibPics = true;
    TestHooks::cancelOpenFile();
    library.loadp_Click("12-345");
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(pics().isEmpty());

    TestHooks::answerOpenFile(tmp.write("plan.final.pdf", "pdf"));
    TestHooks::answerMsgBox(ui::vbOK);
    library.loadp_Click("12-345");
    // The earlier cancel left gCancelled true, so a successful add has to clear it.
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(pics(), QStringList{"0112-345~1.pdf"});
    EXPECT_EQ(TestHooks::asked().at(0).title, "Load a picture");
}

TEST_F(RecordLibraryTest, RefusedKeyAndReadOnlyUserAddNothing) {
    TestHooks::answerMsgBox(ui::vbOK);
    // This key holds both a parent step and a slash, so it is refused before anything is stored.
    library.loadp_Click("../12");
    EXPECT_TRUE(gCancelled);
    gIsUserOnly = true;
    library.loadp_Click("12-345"); // no dialog is asked for
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(pics().isEmpty());
    // Looks at the top of the temporary folder, above databases, to show that no file landed
    // outside the library.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(RecordLibraryTest, ScanWithoutScannerFailsAndAScanIsStoredAsBitmap) {
    gLibPics = true;
    // With gLibAdded set, loadp_Click takes its page from the scanner instead of the file dialog.
    gLibAdded = true;
    TestHooks::answerMsgBox(ui::vbOK);
    library.loadp_Click("12-345");
    EXPECT_EQ(TestHooks::msgBoxPrompts(), QStringList{"Scanning failed.\nNo scanner was found."});
    EXPECT_TRUE(pics().isEmpty());

    // Created after the first click, so that click finds no scanner and this one does.
    kalvotest::TestScanners scanners({"mode Color", "br_x 25", "br_y 51"});
    // The mode is changed before the scan button is pressed, since the press starts the scan. The
    // reference cast throws if some other form turns up.
    TestHooks::answerModal([](QWidget &form) {
        auto &source = dynamic_cast<ScanSource &>(form);
        QTest::keyClick(source.cboMode, Qt::Key_Down); // Colour to Grey
        QTest::mouseClick(source.cmdScan, Qt::LeftButton);
    });
    TestHooks::answerMsgBox(ui::vbOK);
    library.loadp_Click("12-345");
    EXPECT_FALSE(gCancelled);
    // The number is 1 because the failed attempt stored nothing.
    EXPECT_EQ(pics(), QStringList{"0112-345~1.bmp"});
    EXPECT_EQ(TestHooks::asked().last().prompt, "Scanned image added to collection.");
    const QImage page(gDataPath + "/pics/0112-345~1.bmp");
    EXPECT_EQ(page.size(), QSize(147, 301));
    // Grey pixels show that the mode picked in the form reached the scan.
    EXPECT_TRUE(page.allGray());
    // The scan's temporary bitmap is gone.
    EXPECT_EQ(QDir(sys::tempFolder()).entryList(QDir::Files), QStringList{});
}

TEST_F(RecordLibraryTest, FailedCopyIsReported) {
    gLibPics = true;
    TestHooks::answerMsgBox(ui::vbOK);
    // The source was never written, so the copy itself fails and the call returns false.
    EXPECT_FALSE(library.addToLibrary("12-345", tmp.file("gone.jpg")));
    const QString prompt = TestHooks::msgBoxPrompts().value(0);
    // The message names source and target, including the number the file would have had, and then
    // the error.
    EXPECT_TRUE(prompt.startsWith(tmp.file("gone.jpg") + "->" + gDataPath +
                                  "/pics/0112-345~1.jpg\nError 53"))
        << prompt.toStdString();
}

} // namespace
