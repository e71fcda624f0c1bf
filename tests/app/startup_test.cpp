/*
 * Runs start-up through Main() in the prepared program folder, up to the main menu or to an early
 * end. The tests compare what it leaves behind: the trace in session.log, the global settings,
 * files renamed or deleted, and the boxes shown. Marker files and answers have to be in place
 * before Main() is called, because it waits in the login dialog until the timer from answerLogin()
 * fills it in. A start that ends early arrives as a thrown ProgramEnded, after which the same
 * traces show how far it got.
 */
#include "programfolder.h"

#include "corewindows/frmabout.h"
#include "corewindows/menufrm.h"
#include "corewindows/winhelpers.h"
#include "data/dataforms.h"
#include "platform/sys/shell.h"
#include "platform/sys/singleinstance.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QMenu>

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Returns the bytes unchanged, so line ends count in comparisons. A missing file gives an empty
// array, the same as an empty file.
QByteArray contents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file or replaces its content. A failed ASSERT leaves only this function, so the
// calling test is marked as failed but goes on.
void touch(const QString &path, const QByteArray &text = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Compared with the prompt as a whole, so each word and line end here has to match what the
// program shows.
const char *const kNotice =
    "Your program was recently updated. If you have mobile computers\r\n"
    "or computers not having having access to the Internet, please\r\n"
    "don't forget to update them manually by selecting 'Check for Updates'\r\n"
    "and using the 'Local Update' option.";

} // namespace

class StartupTest : public ProgramFolder {};

TEST_F(StartupTest, NormalStartTracesEveryStepAndShowsTheMenu) {
    // The old line must not appear in the list below, which shows that a start begins a new trace.
    touch(file("session.log"), "an older start\r\n");
    // The user file holds CHIEF and secret, so this login shows that case is ignored in both. The
    // name is kept as typed, which is why gUserName is "chief" below.
    answerLogin("chief", "SECRET");
    Main({registerDataForms});

    EXPECT_EQ(sessionLog(),
              (QStringList{"* checking fins.mdb", "*** GetBrowser", "*** Back from GetBrowser",
                           "**** Checking if " + file("Nexvane.exe") + " exists",
                           "***** Checking if " + file("runonce.bat") + " exists",
                           "****** Checking if " + file("updated.fl") + " exists",
                           "******* Going to GetUserID",
                           "******** Checking if " + file("browser.txt") + " exists",
                           "****** Going to set menus", "******* Going to Main Menu"}));
    MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(gLoggedIn);
    EXPECT_EQ(gUserName, "chief");
    EXPECT_TRUE(gIsAdmin);
    EXPECT_TRUE(menu->report->menuAction()->isVisible());
    EXPECT_EQ(menu->hittheroad->text(), "Hit the Road..");
    EXPECT_TRUE(gHaveFireDb);
    EXPECT_EQ(gFontSize, 9.0);
    EXPECT_FALSE(gEditorBusy);
    EXPECT_EQ(gSortOrder, 4);
    EXPECT_FALSE(ui::Forms::isLoaded("waitfrm"));
    EXPECT_FALSE(ui::Forms::loaded<frmAbout>());
    EXPECT_EQ(ui::TestHooks::waitedSeconds(), 2 + 1 + 1); // splash, wait window, deleted trace
}

// The desktop's tools take a moment to answer: start-up leaves the browser to the first web
// address, which asks for it once a session.
TEST_F(StartupTest, TheBrowserIsLookedUpWhenAWebAddressFirstNeedsIt) {
    const QString browser = tmp.file(QStringLiteral("bin/browser"));
    QDir().mkpath(tmp.file(QStringLiteral("bin")));
    touch(browser, "#!/bin/sh\n");
    // Only a lookup for "https:" finds the browser, although the address opened below begins with
    // "http:".
    sys::Shell::setProgramFinder([&](const QString &target) {
        return target == QLatin1String("https:") ? browser : QString();
    });
    // Counts only the calls that search for a program, leaving out other kinds of shell call.
    auto lookups = [] {
        return std::count_if(sys::Shell::calls().cbegin(), sys::Shell::calls().cend(),
                             [](const sys::Shell::Call &c) { return c.kind == c.Find; });
    };
    answerLogin("chief", "SECRET");
    Main({registerDataForms});
    EXPECT_EQ(lookups(), 0) << "start-up asks nothing";
    EXPECT_FALSE(gTempFolderPath.isEmpty());

    LaunchWithViewer(QStringLiteral("http://example.org/"));
    EXPECT_EQ(lookups(), 1);
    // The stored browser ends in a blank so that the quoted address can be added directly to form
    // the launch command.
    EXPECT_EQ(gDefaultBrowser, browser + ' ');
    EXPECT_TRUE(gBrowserFound);
    EXPECT_EQ(gLaunchCommand, browser + " \"http://example.org/\"");
    // The capitals check that the scheme is recognised in any case and that the browser already
    // found is used again.
    LaunchWithViewer(QStringLiteral("HTTP://example.org/other"));
    EXPECT_EQ(lookups(), 1) << "asked once a session";
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{});
}

TEST_F(StartupTest, DeliveredUpdaterReplacesTheOldOne) {
    touch(file("Updater.exe"), "old updater");
    touch(file("Nexvane.exe"), "new updater");
    touch(file("runonce.bat"));
    answerLogin("CHIEF", "secret");
    Main();

    EXPECT_EQ(contents(file("Updater.exe")), "new updater");
    EXPECT_FALSE(QFile::exists(file("Nexvane.exe")));
    EXPECT_FALSE(QFile::exists(file("runonce.bat")));
    const QStringList log = sessionLog();
    const int at = int(log.indexOf("**** Checking if " + file("Nexvane.exe") + " exists"));
    // indexOf() gives -1 when the line is missing. Stopping here keeps the next check from reading
    // the wrong part of the trace.
    ASSERT_GE(at, 0);
    // The two entries directly after the check show the order: the old updater is deleted first,
    // then the delivered file takes its name.
    EXPECT_EQ(log.mid(at + 1, 2), (QStringList{"**** Killing " + file("Updater.exe"),
                                               "**** Killed. Renaming " + file("Nexvane.exe") +
                                                   " to " + file("Updater.exe")}));
}

TEST_F(StartupTest, NoDeliveredUpdaterLeavesTheUpdaterAlone) {
    touch(file("Updater.exe"), "old updater");
    answerLogin("CHIEF", "secret");
    Main();
    EXPECT_EQ(contents(file("Updater.exe")), "old updater");
}

TEST_F(StartupTest, UpdateNoticeOnTheMasterOnly) {
    struct Row {
        const char *name;
        bool master;
        bool notice;
    };
    for (const Row &row : {Row{"master", true, true}, Row{"field computer", false, false}}) {
        SCOPED_TRACE(row.name);
        // Both rows run in one test, so the windows and recorded boxes of the first start are
        // cleared before the second.
        ui::Forms::unloadAll();
        ui::TestHooks::reset();
        writeIni(row.master);
        touch(file("updated.fl"), "True\r\n");
        // Only the master gets an answer queued, since the other computer is expected to show no
        // box. The marker file has to be gone in both cases.
        if (row.notice) ui::TestHooks::answerMsgBox(ui::vbOK);
        answerLogin("CHIEF", "secret");
        Main();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
                  row.notice ? QStringList{kNotice} : QStringList{});
        EXPECT_FALSE(QFile::exists(file("updated.fl")));
    }
}

TEST_F(StartupTest, CancelledLoginEndsWithoutTheMenu) {
    answerLogin({}, {}, true);
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_FALSE(gLoggedIn);
    const MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
    // The menu may be absent or merely loaded; what counts is that the user never sees it.
    EXPECT_TRUE(!menu || !menu->isVisible());
    EXPECT_FALSE(sessionLog().contains("******* Going to Main Menu"));
}

TEST_F(StartupTest, SecondCopyIsRefusedAndLeavesTheTraceAlone) {
    touch(file("session.log"), "the running copy's trace\r\n");
    // Holds the lock under the name SetUp() gave the program, so Main() finds a copy already
    // running.
    sys::SingleInstance running(instanceName);
    ASSERT_TRUE(running.tryLock());
    int asked = 0;
    QObject::connect(&running, &sys::SingleInstance::comeForwardRequested, [&] { ++asked; });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"Kalvo is already running."});
    // The second start asked the running copy to come forward exactly once.
    EXPECT_EQ(asked, 1);
    // The unchanged trace shows that the refusal comes before session.log is started anew, and no
    // login dialog was loaded either.
    EXPECT_EQ(contents(file("session.log")), "the running copy's trace\r\n");
    EXPECT_FALSE(ui::Forms::loaded<PswFrm>());
}
