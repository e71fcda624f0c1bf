/*
 * Exercises the desktop helpers for files, waits, links, viewers, pickers, copying, help and
 * windows kept on top. Message boxes and file dialogs take answers queued beforehand in
 * ui::TestHooks, and sys::Shell records what would be opened or started. A test therefore queues
 * its answers, calls the helper, then compares the recorded calls, the prompts asked and globals
 * such as gCancelled and gPathFolder. An answer still queued at the end fails the test, which
 * catches a box that did not appear.
 */
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/sys/shell.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/qtprint.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class WinHelpers : public ::testing::Test {
protected:
    // Globals, hooks and recorded calls are shared by the whole process, so what one test leaves
    // there would reach the next. Recorded opens report success unless a test asks for failure.
    void SetUp() override {
        ResetGlobals();
        ui::TestHooks::reset();
        sys::Shell::setRecording(true);
        sys::Shell::clearCalls();
        sys::Shell::setRecordedOpenResult(true);
    }
    // The answers are counted here, after the test body, so each test must queue exactly as many
    // as its boxes use up.
    void TearDown() override {
        EXPECT_EQ(ui::TestHooks::unusedAnswers(), 0);
        sys::Shell::setRecording(false);
    }
    // Flattens the record into texts that compare in one step: an open gives its target, a start
    // gives "start:", the program and its arguments joined by blanks. Calls of other kinds are
    // left out, so an empty list means nothing was opened or started, not that nothing was
    // recorded.
    QStringList opened() const {
        QStringList out;
        for (const auto &c : sys::Shell::calls()) {
            if (c.kind == sys::Shell::Call::Open)
                out << c.target;
            else if (c.kind == sys::Shell::Call::Start)
                out << "start:" + c.target + " " + c.arguments.join(' ');
        }
        return out;
    }
    kalvotest::TempFolder tmp;
};

} // namespace

// Folders count as existing, and a blank name, a missing folder on the way or a path below a plain
// file is simply false. None of these may raise a box or set gCancelled.
TEST_F(WinHelpers, FileExistsWithoutBoxes) {
    const QString file = tmp.write("db1.mdb", "x");
    struct Row {
        const char *name;
        QString path;
        bool expected;
    } rows[] = {
        {"file", file, true},
        {"file written with backslashes", QString(file).replace('/', '\\'), true},
        {"folder", tmp.path(), true},
        {"blank", "   ", false},
        {"missing", tmp.file("nothing.mdb"), false},
        {"below a file", file + "/inner.txt", false},
        {"missing folder", tmp.file("no/such/file"), false},
    };
    for (const Row &r : rows) {
        // Cleared for each row so that a row which sets it is the one reported.
        gCancelled = false;
        EXPECT_EQ(FileExists(r.path), r.expected) << r.name;
        EXPECT_FALSE(gCancelled) << r.name;
    }
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

// Unlike a missing file, a name the system cannot take shows a box and sets gCancelled. The two
// cases are a zero character inside the name and a 300-character name, longer than common file
// systems allow; each uses one queued answer.
TEST_F(WinHelpers, FileExistsBadNameShowsDiskError) {
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK});
    // QString keeps the zero character because it stores its length, whereas a C string would end
    // there and the name would read as plain "a".
    const QString nul = tmp.file("a") + QChar(0) + "b";
    EXPECT_FALSE(FileExists(nul));
    EXPECT_TRUE(gCancelled);
    const QString longName = tmp.file(QString(300, 'x'));
    EXPECT_FALSE(FileExists(longName));
    // Stops here on a wrong count, since the boxes are indexed below.
    ASSERT_EQ(ui::TestHooks::asked().size(), 2);
    const ui::Asked &first = ui::TestHooks::asked()[0];
    EXPECT_EQ(first.title, "Disk Error");
    EXPECT_EQ(first.buttons, ui::vbExclamation + ui::vbOKOnly);
    EXPECT_EQ(first.prompt, "The name " + nul + " is not a valid name.");
    EXPECT_EQ(ui::TestHooks::asked()[1].prompt, "The name " + longName + " is not a valid name.");
}

// With the hooks on, a wait adds its seconds to a total instead of passing. With instant waits
// off, real time has to pass and the event loop has to run, or the 20 ms timer would not fire
// within the 150 ms.
TEST_F(WinHelpers, WaitsAreInstantUnderHooksAndRealOtherwise) {
    WaitSeconds(2);
    EXPECT_DOUBLE_EQ(ui::TestHooks::waitedSeconds(), 2.0);

    ui::TestHooks::setInstantWaits(false);
    bool timerRan = false;
    QTimer::singleShot(20, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(0.15);
    // Only a lower bound, as a busy machine may take longer.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_TRUE(timerRan); // windows keep running during a wait
}

// The waited total adds up over the test: one second for the file that is deleted and one more for
// the missing file make 2.0.
TEST_F(WinHelpers, KillAndRename) {
    const QString file = tmp.write("session.log", "x");
    KillFile(file);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_DOUBLE_EQ(ui::TestHooks::waitedSeconds(), 1.0);
    KillFile(tmp.file("missing.log")); // returns after its one-second wait
    EXPECT_DOUBLE_EQ(ui::TestHooks::waitedSeconds(), 2.0);

    tmp.write("Nexvane.exe", "new");
    RenameFile(tmp.file("Nexvane.exe"), tmp.file("Updater.exe"));
    EXPECT_EQ(tmp.read("Updater.exe"), "new");
    RenameFile(tmp.file("gone.exe"), tmp.file("other.exe")); // failure ignored
}

// Web and mail addresses and documents go to the opener, percent-encoded. Programs, folders, other
// schemes and missing files are refused with a message and nothing is opened. A local page with a
// query is started in the browser instead, with the query appended to the file's address.
TEST_F(WinHelpers, OpenLinkOpensOnlyAddressesAndDocuments) {
    // The blank and the tilde in the name check that the path survives being turned into a file
    // address.
    const QString pdf = tmp.write("docs/01 24-7~1.pdf", "%PDF");
    const QString page = tmp.write("gps.htm", "<html/>");
    const QString program = tmp.write("tool.sh", "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    const QString browser = tmp.write("browser/firefox", "#!/bin/sh\n");
    QFile::setPermissions(browser, QFile::permissions(browser) | QFile::ExeOwner);
    // Any program looked up resolves to this file, so the result does not depend on which browsers
    // the machine has.
    sys::Shell::setProgramFinder([&](const QString &) { return browser; });
    struct Row {
        const char *name;
        QString target;
        QString opened; // empty: refused with the message
    } rows[] = {
        {"web address", "https://example.org/a b?q=x y", "https://example.org/a%20b?q=x%20y"},
        {"mail", "mailto:clerk@town.example", "mailto:clerk@town.example"},
        {"document", pdf, QUrl::fromLocalFile(pdf).toString(QUrl::FullyEncoded)},
        {"page with query, to the browser", page + "?txtLat=42.5&txtLong=-73 W",
         "start:" + browser + " " + QUrl::fromLocalFile(page).toString() +
             "?txtLat=42.5&txtLong=-73%20W"},
        {"missing file", tmp.file("none.pdf"), {}},
        {"program", program, {}},
        {"windows program", tmp.write("setup.exe", "MZ"), {}},
        {"other scheme", "ftp://example.org/x", {}},
        {"folder", tmp.path(), {}},
    };
    for (const Row &r : rows) {
        sys::Shell::clearCalls();
        ui::TestHooks::reset();
        // The answer has to be queued before the call, because the box is asked inside OpenLink.
        if (r.opened.isEmpty()) ui::TestHooks::answerMsgBox(ui::vbOK);
        OpenLink(r.target);
        if (r.opened.isEmpty()) {
            EXPECT_TRUE(opened().isEmpty()) << r.name;
            EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
                      QStringList{"Error Opening Link to " + r.target + "\n\n"})
                << r.name;
        } else {
            EXPECT_EQ(opened(), QStringList{r.opened}) << r.name;
            EXPECT_TRUE(ui::TestHooks::asked().isEmpty()) << r.name;
        }
    }
}

// The address itself is acceptable here; the opener's failure alone brings the same message as a
// refused target.
TEST_F(WinHelpers, OpenLinkReportsAnOpenerFailure) {
    sys::Shell::setRecordedOpenResult(false);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    OpenLink("https://example.org");
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"Error Opening Link to https://example.org\n\n"});
}

// Each problem ends in a message and a normal return, so the loop can go on to the next row. For
// web addresses an empty gDefaultBrowser and one that was set but not found have different texts.
// Missing documents name the viewer as well as the file, and tell a missing file from a missing
// folder.
TEST_F(WinHelpers, LaunchWithViewerMessagesNeverEndTheProgram) {
    const QString browser = tmp.write("firefox", "#!/bin/sh\n");
    const QString pdf = tmp.write("report.pdf", "%PDF");
    const QString txt = tmp.write("notes.txt", "plain text");
    sys::Shell::setProgramFinder([](const QString &) { return QStringLiteral("/usr/bin/evince"); });
    struct Row {
        const char *name;
        QString browser;
        bool found;
        QString target;
        QString message; // empty: opened
    } rows[] = {
        {"no browser, web address", "", false, "http://example.org",
         "The browser selected cannot be found on your computer. Please contact your "
         "administrator."},
        {"browser not registered, web address", browser + " ", false, "https://example.org",
         "Your default browser does not exists. Please contact your administrator."},
        // A document needs no browser: the desktop's opener takes it.
        {"no browser, text document", "", false, txt, ""},
        {"web address", browser + " ", true, "http://example.org", ""},
        {"mail", browser + " ", true, "mailto:clerk@town.example", ""},
        {"document", browser + " ", true, pdf, ""},
        {"missing document", browser + " ", true, tmp.file("none.pdf"),
         "The file /usr/bin/evince \"" + tmp.file("none.pdf") +
             "\" cannot be found. Check parameter passed."},
        {"missing folder", browser + " ", true, tmp.file("no/none.pdf"),
         "The path for /usr/bin/evince \"" + tmp.file("no/none.pdf") +
             "\" cannot be found. Check parameter passed."},
        {"program", browser + " ", true, browser,
         "You do not have permission to access " + browser +
             ". It may be used or you have no executable rights."},
    };
    // The last row aims at this file and expects the refusal given for programs, so the execute
    // bit is set before the loop.
    QFile::setPermissions(browser, QFile::permissions(browser) | QFile::ExeOwner);
    for (const Row &r : rows) {
        sys::Shell::clearCalls();
        ui::TestHooks::reset();
        gDefaultBrowser = r.browser;
        gBrowserFound = r.found;
        if (!r.message.isEmpty()) ui::TestHooks::answerMsgBox(ui::vbOK);
        LaunchWithViewer(r.target);
        if (r.message.isEmpty()) {
            // A plain path has no scheme and is expected as a file address; web and mail targets
            // are expected unchanged.
            const QUrl url(r.target);
            EXPECT_EQ(opened(),
                      QStringList{!url.scheme().isEmpty()
                                      ? r.target
                                      : QUrl::fromLocalFile(r.target).toString(QUrl::FullyEncoded)})
                << r.name;
        } else {
            EXPECT_TRUE(opened().isEmpty()) << r.name;
            EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{r.message}) << r.name;
        }
    }
    // The last row's target is the browser file, so the path stands here without the trailing
    // blank that gDefaultBrowser carries.
    EXPECT_EQ(gLaunchCommand, browser);
    sys::Shell::setProgramFinder({});
}

// PickFile reports through gPathFolder and gCancelled, while BrowseForFolder returns the path,
// empty when cancelled.
TEST_F(WinHelpers, PickersTellCancelApart) {
    const QString file = tmp.write("pic.bmp", "BM");
    ui::TestHooks::answerOpenFile(file);
    PickFile(nullptr, "Select Background Picture", "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(gPathFolder, file);
    EXPECT_FALSE(gCancelled);
    // gPathFolder still holds the first pick at this point, so the empty text afterwards shows
    // that cancelling clears it.
    ui::TestHooks::cancelOpenFile();
    PickFile(nullptr, "Select Background Picture", "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(gPathFolder, "");
    EXPECT_TRUE(gCancelled);

    ui::TestHooks::answerFolder(tmp.path());
    EXPECT_EQ(BrowseForFolder("Locate the backup folder."), tmp.path());
    ui::TestHooks::cancelFolder();
    EXPECT_EQ(BrowseForFolder("Locate the backup folder."), "");
}

TEST_F(WinHelpers, ShellCopyFilesPatternsAndFolders) {
    tmp.write("src/db1.mdb", "one");
    tmp.write("src/db2.mdb", "two");
    tmp.write("src/notes.txt", "n");
    tmp.write("src/docs/01 1~1.pdf", "pdf");
    tmp.write("dst/db1.mdb", "old");
    const int flags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;

    QString source = tmp.file("src/*.mdb"), target = tmp.file("dst");
    EXPECT_EQ(ShellCopy(nullptr, 2, flags, source, target), 0);
    EXPECT_EQ(tmp.read("dst/db1.mdb"), "one");
    EXPECT_EQ(tmp.read("dst/db2.mdb"), "two");
    EXPECT_FALSE(QFileInfo::exists(tmp.file("dst/notes.txt")));

    // Without a trailing slash the folder itself is copied, so docs appears below the target. Both
    // levels of dst2\new are made on the way, and the backslash works as a separator.
    source = tmp.file("src/docs");
    target = tmp.file("dst2\\new");
    EXPECT_EQ(ShellCopy(nullptr, 2, flags, source, target), 0);
    EXPECT_EQ(tmp.read("dst2/new/docs/01 1~1.pdf"), "pdf");

    // With a trailing slash only the contents are copied: notes.txt lands directly in "all", not
    // in "all/src".
    source = tmp.file("src") + "/";
    target = tmp.file("all");
    EXPECT_EQ(ShellCopy(nullptr, 2, flags, source, target), 0);
    EXPECT_EQ(tmp.read("all/notes.txt"), "n");
    EXPECT_EQ(tmp.read("all/docs/01 1~1.pdf"), "pdf");

    source = tmp.file("src/none.mdb");
    EXPECT_NE(ShellCopy(nullptr, 2, flags, source, target), 0);
}

// Pages lie beside the help file: topic 7 of lunt.chm is lunt/7.htm and its default page is
// lunt.htm. The list at the end checks order and count too, one open for each call.
TEST_F(WinHelpers, HelpOpensItsPagesOrTheFile) {
    const QString chm = tmp.write("tov.chm", "ITSF");
    tmp.write("lunt/7.htm", "<html/>");
    const QString lunt = tmp.write("lunt.chm", "ITSF");
    const QString luntPage = tmp.write("lunt.htm", "<html/>");
    auto url = [](const QString &p) { return QUrl::fromLocalFile(p).toString(QUrl::FullyEncoded); };

    ShowHelp(nullptr, chm, 0); // no pages: the help file itself goes to the desktop
    ShowHelp(nullptr, lunt, 0);
    ShowHelp(nullptr, lunt, 7);
    ShowHelp(nullptr, lunt, 8); // unknown topic: the default page
    EXPECT_EQ(opened(),
              (QStringList{url(chm), url(luntPage), url(tmp.file("lunt/7.htm")), url(luntPage)}));
}

// Keeping a window above the others: a shown one stays shown where it is, in the same window
// (made afresh it would vanish and be painted again); a hidden one is shown above the others.
TEST_F(WinHelpers, TopMostKeepsAShownWindowInPlace) {
    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    // Showing is asynchronous, so the window has to be really on screen before its state is
    // compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    // QWidget::setWindowFlags hides a shown widget and may give it a new native window; the same
    // id afterwards shows that this did not happen.
    const WId window = shown.winId();
    SetTopMost(&shown);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
    // The flag is kept in both the widget and its QWindow. Changing just one would leave them
    // disagreeing, so both are checked, here and after clearing.
    EXPECT_TRUE(shown.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(shown.winId(), window);
    ClearTopMost(&shown);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(shown.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(shown.winId(), window);

    QWidget hidden;
    SetTopMost(&hidden);
    EXPECT_TRUE(hidden.isVisible());
    EXPECT_TRUE(hidden.windowFlags() & Qt::WindowStaysOnTopHint);
}
