// The updater's start procedure: the settings it reads, its dialogs, runonce.sh and the restart.
#include "platform/sys/registry.h"
#include "platform/sys/shell.h"
#include "platform/sys/singleinstance.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "updater/browse.h"
#include "updater/exitf.h"
#include "updater/frmabout.h"
#include "updater/installation.h"
#include "updater/localupdate.h"
#include "updater/locate.h"
#include "updater/testserver.h"
#include "updater/updaterstart.h"
#include "updater/updaterstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace updater;
using namespace updatertest;

namespace {

const QString kKey = "SOFTWARE\\vede\\ZAZO2006\\Settings";

// The marker text tells a value that was never stored from one stored empty.
QString setting(const QString &name) {
    const auto value = sys::Registry::read(sys::Registry::LocalMachine, kKey, name);
    return value ? value->text : QString("<missing>");
}

void store(const QString &name, const QString &value) {
    sys::Registry::writeString(sys::Registry::LocalMachine, kKey, name, value);
}

// Queues a click on a button of the next modal form of that class.
template <class Form> void click(QPushButton *Form::*button) {
    // The answer is queued, so it must be set up before the call that opens the form; several
    // clicks are used up in the order the forms appear. The cast is to a reference, so a form of
    // another class throws instead of being clicked.
    ui::TestHooks::answerModal(
        [button](QWidget &form) { (dynamic_cast<Form &>(form).*button)->click(); });
}

// Keeps the order of the calls, which the tests use to check what was started first, and drops
// calls of other kinds.
QList<sys::Shell::Call> started() {
    QList<sys::Shell::Call> calls;
    for (const sys::Shell::Call &call : sys::Shell::calls())
        if (call.kind == sys::Shell::Call::Start) calls << call;
    return calls;
}

} // namespace

// A major version of 0 puts a "b" in front, as in b0.9.3; from 1 on the number stands alone.
TEST(UpdaterStart, VersionText) {
    EXPECT_EQ(appVersionText(0, 9, 3), "b0.9.3");
    EXPECT_EQ(appVersionText(2, 34, 2), "2.34.2");
    // The about box shows the project's version, as the program's splash does.
    frmAbout about;
    EXPECT_EQ(about.Label1->text(), KALVO_VERSION);
}

TEST(UpdaterStart, FirstRunStoresItsOwnFolderAndName) {
    Installation app;
    QString shown;
    click(&frmAbout::Command1);
    // The path is read while the dialog is open, before the click ends it. The box shows
    // Updater.exe, whereas the stored AE has no extension.
    ui::TestHooks::answerModal([&](QWidget &form) {
        auto &where = dynamic_cast<locate &>(form);
        shown = where.Text1->text();
        where.Command3->click();
    });
    RunUpdater();
    EXPECT_EQ(setting("EP"), app.folder());
    EXPECT_EQ(setting("AE"), "Updater");
    EXPECT_EQ(shown, app.folder() + "/Updater.exe");
    EXPECT_TRUE(started().isEmpty());
}

// A modal form is recorded under its class name as the prompt, so the offer is recognised by
// "exitf" whatever button was clicked.
bool restartOffered() {
    for (const ui::Asked &a : ui::TestHooks::asked())
        if (a.kind == ui::Asked::Modal && a.prompt == "exitf") return true;
    return false;
}

// An installation brought up to date from a local server, the bare program restarted with its
// folder; with Kalvo still running the restart is not offered.
TEST(UpdaterStart, RestartIsOfferedAfterAnInstalledUpdateOnly) {
    for (bool kalvoRuns : {false, true}) {
        SCOPED_TRACE(kalvoRuns);
        // The checks below look through everything asked and started, so the records of the first
        // pass must go before the second.
        ui::TestHooks::reset();
        sys::Shell::clearCalls();
        Installation app;
        TestServer server;
        store("UpdateBaseURL", server.dist().toString());
        store("EP", app.folder());
        store("AE", "Kalvo");
        // The target is Kalvo.exe, but with AE set to "Kalvo" the component replaces the program
        // file of that name, which is what the test reads back.
        server.put("v.dat", "1.0.0\nKALVO.EXE,1.0.0,Kalvo.exe\n");
        server.put("KALVO.EXE", "program 1");
        // Building the object does not take the lock; only tryLock makes Kalvo count as running.
        // The lock has to be held across RunUpdater, so the object lives until the end of the
        // pass.
        sys::SingleInstance running(gKalvoInstanceName);
        if (kalvoRuns) {
            ASSERT_TRUE(running.tryLock());
        }
        click(&frmAbout::Command1);
        click(&locate::Command2);
        if (kalvoRuns) {
            // Yes accepts the update and OK closes the notice that Kalvo is still running. In the
            // other branch the exitf form takes the place of that notice.
            ui::TestHooks::answerMsgBoxes({ui::vbYes, ui::vbOK});
        } else {
            ui::TestHooks::answerMsgBox(ui::vbYes);
            click(&exitf::Command1);
        }
        RunUpdater();
        EXPECT_EQ(app.read("Kalvo"), "program 1");
        EXPECT_EQ(restartOffered(), !kalvoRuns);
        if (kalvoRuns) {
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("Kalvo is still running"));
            EXPECT_TRUE(started().isEmpty());
        } else {
            ASSERT_EQ(started().size(), 1);
            EXPECT_EQ(started()[0].target, app.file("Kalvo"));
            // The restarted program is told its folder through --home.
            EXPECT_EQ(started()[0].arguments, QStringList({"--home", app.folder()}));
        }
    }
}

TEST(UpdaterStart, NoRestartIsOfferedAfterCancelOrAFailure) {
    Installation app;
    click(&frmAbout::Command2); // Cancel: no update
    RunUpdater();
    EXPECT_FALSE(restartOffered());
    EXPECT_TRUE(started().isEmpty());
    // The web update fails: no https address is set up.
    ui::TestHooks::reset();
    // The second run gets past both dialogs, so the restart is withheld because of the failure and
    // not because the user cancelled. The one message box answered is the error.
    click(&frmAbout::Command1);
    click(&locate::Command2);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    RunUpdater();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("https://"));
    EXPECT_FALSE(restartOffered());
    EXPECT_TRUE(started().isEmpty());
}

// The path is intro, Local Updates, locate with a picked file, localupdate cancelled, then the
// intro a second time and the web update. The answers are queued in that order, and the final
// https message proves that the intro came back and led on.
TEST(UpdaterStart, PickingAProgramAcceptsItAndLocalCancelBringsTheIntroBack) {
    Installation app;
    app.write("elsewhere/Kalvo.exe", "x");
    click(&frmAbout::Command3); // Local Updates
    ui::TestHooks::answerOpenFile(app.file("elsewhere/Kalvo.exe"));
    click(&locate::Command1);
    QString picked;
    ui::TestHooks::answerModal([&](QWidget &form) {
        // Read while localupdate is open, to show that the pick was already taken over when that
        // dialog appeared.
        picked = gMainExePath;
        dynamic_cast<localupdate &>(form).Command3->click();
    });
    click(&frmAbout::Command1);
    click(&locate::Command2);
    // The web update then runs: no https address is set up.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    RunUpdater();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("https://"));
    EXPECT_EQ(picked, app.file("elsewhere/Kalvo.exe"));
    EXPECT_TRUE(started().isEmpty());
}

// The script lies in the folder but no update delivered it, as the intro is cancelled. The updater
// then reports it instead of starting it.
TEST(UpdaterStart, AnUndeliveredRunonceIsNotRun) {
    Installation app;
    app.write("runonce.sh", "echo hi");
    click(&frmAbout::Command2);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    RunUpdater();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("runonce.sh was not run"));
    EXPECT_TRUE(started().isEmpty());
}

// "Check for updates.." hands over to the updater: a test installation is brought up to date
// from the local server, its notes shown, its delivered script run and the program restarted.
TEST(UpdaterStart, WebUpdateRunsTheDeliveredScriptShowsNotesAndRestarts) {
    Installation app;
    TestServer server;
    store("UpdateBaseURL", server.dist().toString());
    store("EP", app.folder());
    store("AE", "Kalvo");
    const QByteArray script = "echo updated\n", notes = "<p>What changed</p>";
    // Only the script's line carries a digest; the notes and the program are listed without one.
    // The target crev.htm is what the notes window shows after the update.
    server.put("v.dat", "1.0.0\nrunonce.sh,1.0.0,runonce.sh," + sha256(script) +
                            "\ncrev.htm,1.0.0,crev.htm\nKALVO.EXE,1.0.0,Kalvo.exe\n");
    server.put("runonce.sh", script);
    server.put("crev.htm", notes);
    server.put("KALVO.EXE", "program 1");
    click(&frmAbout::Command1);
    click(&locate::Command2);
    ui::TestHooks::answerMsgBox(ui::vbYes);
    QString shownNotes;
    ui::TestHooks::answerModal([&](QWidget &form) {
        auto &notesWindow = dynamic_cast<browse &>(form);
        // The plain text drops the markup, so "<p>What changed</p>" is compared as "What changed".
        shownNotes = notesWindow.web->toPlainText();
        notesWindow.Command1->click();
    });
    click(&exitf::Command1);
    RunUpdater();
    EXPECT_EQ(app.read("Kalvo"), "program 1");
    EXPECT_EQ(shownNotes, "What changed");
    // The order matters: the script is started through /bin/sh first, and the program after it.
    ASSERT_EQ(started().size(), 2);
    EXPECT_EQ(started()[0].target, "/bin/sh");
    EXPECT_EQ(started()[0].arguments, QStringList({app.file("runonce.sh")}));
    EXPECT_EQ(started()[1].target, app.file("Kalvo"));
}
