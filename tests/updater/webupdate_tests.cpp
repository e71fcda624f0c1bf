// The web update against a local HTTPS server.
#include "platform/sys/registry.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "updater/frmupdate.h"
#include "updater/installation.h"
#include "updater/manifest.h"
#include "updater/testserver.h"
#include "updater/updaterstate.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace updater;
using namespace updatertest;

namespace {

void setBaseUrl(const QString &url) {
    sys::Registry::writeString(sys::Registry::LocalMachine, "SOFTWARE\\vede\\ZAZO2006\\Settings",
                               "UpdateBaseURL", url);
}

// Calls the update directly, without the intro and locate dialogs of the start procedure, so only
// message boxes need answers.
void runWebUpdate() {
    ui::Forms::get<frmUpdate>().doUpdate();
}

// The check for an empty list is needed because last() must not be called on one.
QString lastTitle() {
    return ui::TestHooks::asked().isEmpty() ? QString() : ui::TestHooks::asked().last().title;
}

} // namespace

TEST(WebUpdate, FreshInstallationGetsEveryComponent) {
    Installation app;
    TestServer server;
    setBaseUrl(server.dist().toString());
    const QByteArray a = "component a";
    // KALVO_VERSION is a string literal that the compiler joins to the text after it. With the
    // server at the program's own version, only the components can be newer. a.txt has a digest
    // and KALVO.EXE has none, so both kinds of line are installed here.
    const QByteArray manifest = KALVO_VERSION
                                "\r\nKALVO.EXE,1.0.0,Kalvo.exe\r\na.txt,1.0.0,sub/a.txt," +
                                sha256(a) + "\r\n";
    server.put("v.dat", manifest);
    server.put("KALVO.EXE", "new program");
    server.put("a.txt", a);
    ui::TestHooks::answerMsgBox(ui::vbYes);
    runWebUpdate();
    EXPECT_EQ(lastTitle(), "Update Available");
    // A new installation is at the version the program was built with: the server's
    // components are offered, not a newer version.
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains(
        "Do you want to update the components now?"));
    EXPECT_EQ(app.read("Kalvo"), "new program"); // the located main program, not Kalvo.exe
    EXPECT_FALSE(app.exists("Kalvo.exe"));
    // The folder sub did not exist; one level that is not there is created, unlike the two levels
    // of the failure table below.
    EXPECT_EQ(app.read("sub/a.txt"), a);
    // Compared byte for byte, so the CRLF endings must survive: the manifest is stored as
    // received, not written anew from its parsed form.
    EXPECT_EQ(app.read("v.dat"), manifest);
    EXPECT_EQ(app.read("updated.fl"), "True\r\n");
    EXPECT_TRUE(gFilesTransferred);
    EXPECT_FALSE(app.exists(".update-staging"));
    // The manifest is fetched once: v.dat takes the bytes that were compared.
    EXPECT_EQ(server.requested().count("/dist/v.dat"), 1);
}

TEST(WebUpdate, EqualManifestsOfferNothing) {
    Installation app;
    TestServer server;
    setBaseUrl(server.dist().toString());
    const QByteArray manifest = "1.0.0\na.txt,1.0.0,a.txt\n";
    app.write("v.dat", manifest);
    server.put("v.dat", manifest);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    runWebUpdate();
    EXPECT_EQ(lastTitle(), "No Update Available");
    // The check leaves s.dat behind even when there is nothing to install, while updated.fl
    // appears only after an accepted update.
    EXPECT_TRUE(app.exists("s.dat"));
    EXPECT_FALSE(app.exists("updated.fl"));
    EXPECT_FALSE(server.requested().contains("/dist/a.txt"));
}

// The version line alone is newer, so the queue is empty. Accepting still replaces v.dat and
// writes updated.fl, but gFilesTransferred stays false because no component was fetched.
TEST(WebUpdate, OnlyTheVersionNewerReplacesTheManifest) {
    Installation app;
    TestServer server;
    setBaseUrl(server.dist().toString());
    app.write("v.dat", "1.0.0\na.txt,1.0.0,a.txt\n");
    server.put("v.dat", "1.0.1\na.txt,1.0.0,a.txt\n");
    ui::TestHooks::answerMsgBox(ui::vbYes);
    runWebUpdate();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("update your program now?"));
    EXPECT_EQ(app.read("v.dat"), "1.0.1\na.txt,1.0.0,a.txt\n");
    EXPECT_TRUE(app.exists("updated.fl"));
    EXPECT_FALSE(gFilesTransferred);
}

// The installed list cannot be parsed, so it is replaced by one holding just the program's
// built-in version. The server's 0.0.0 is not newer than that and lists no components, hence no
// offer.
TEST(WebUpdate, AnUnreadableInstalledManifestStartsOver) {
    Installation app;
    TestServer server;
    setBaseUrl(server.dist().toString());
    app.write("v.dat", "x.y.z\n");
    server.put("v.dat", "0.0.0\n");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    runWebUpdate();
    EXPECT_EQ(lastTitle(), "No Update Available");
    EXPECT_EQ(app.read("v.dat"), KALVO_VERSION);
}

// Every failure leaves the installation as it was: the installed files, v.dat, no updated.fl.
TEST(WebUpdate, FailuresInstallNothing) {
    const QByteArray good = "good";
    struct Case {
        const char *what;
        QString component; // the component line of the server's manifest
        Answer answer;     // what the server sends for b.txt
        // False where the fault shows before any download: a refused target is found while the
        // lists are compared, and an http address before the list is fetched.
        bool asks;         // the update is offered before the failure
        const char *title;
        const char *says;
        // Only the last case sets this. The server still speaks HTTPS; just the scheme in the
        // stored address changes.
        bool http = false;
    } cases[] = {
        {"404", "b.txt,2.0.0,b.txt", Answer{404, "gone"}, true, "Error Connecting", "difficulties"},
        {"short body", "b.txt,2.0.0,b.txt", Answer{200, "abc", true, 10}, true, "Error Connecting",
         "difficulties"},
        {"no length", "b.txt,2.0.0,b.txt", Answer{200, "abc", false}, true, "Error Connecting",
         "difficulties"},
        {"wrong digest", "b.txt,2.0.0,b.txt," + QString(sha256("other")), Answer{200, "abc"}, true,
         "Error Updating", "SHA-256"},
        {"refused path", "b.txt,2.0.0,../b.txt", Answer{200, "abc"}, false, "Error Updating",
         "Refused target"},
        {"outside folders", "b.txt,2.0.0,b.txt,/tmp\\", Answer{200, "abc"}, false, "Error Updating",
         "Refused target"},
        {"two levels missing", "b.txt,2.0.0,x/y/b.txt", Answer{200, "abc"}, true, "Error Updating",
         "Path not found"},
        {"redirect to http", "b.txt,2.0.0,b.txt",
         Answer{302, "", true, -1, "Location: http://127.0.0.1:9/dist/b.txt\r\n"}, true,
         "Error Connecting", "difficulties"},
        {"http address", "b.txt,2.0.0,b.txt", Answer{200, "abc"}, false, "Error Connecting",
         "https://", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui::TestHooks::reset();
        Installation app;
        TestServer server;
        QUrl url = server.dist();
        if (c.http) url.setScheme("http");
        setBaseUrl(url.toString());
        // Both files are at 1.0.0 here and at 2.0.0 on the server, so both are queued.
        const QByteArray installed = "1.0.0\na.txt,1.0.0,a.txt\nb.txt,1.0.0,b.txt\n";
        app.write("v.dat", installed);
        app.write("a.txt", "old a");
        app.write("b.txt", "old b");
        server.put("v.dat", "2.0.0\na.txt,2.0.0,a.txt\n" + c.component.toLatin1() + "\n");
        server.put("a.txt", good);
        server.put("b.txt", c.answer);
        // The offer comes before the error box, so its Yes must be queued ahead of the OK.
        if (c.asks) ui::TestHooks::answerMsgBox(ui::vbYes);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        runWebUpdate();
        EXPECT_EQ(lastTitle(), c.title);
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains(c.says))
            << ui::TestHooks::msgBoxPrompts().last().toStdString();
        EXPECT_EQ(app.read("a.txt"), "old a");
        EXPECT_EQ(app.read("b.txt"), "old b");
        EXPECT_EQ(app.read("v.dat"), installed);
        EXPECT_FALSE(app.exists("updated.fl"));
        // The case with two missing levels must not leave the first of them, x, behind.
        EXPECT_FALSE(app.exists("x"));
        EXPECT_FALSE(gFilesTransferred);
        // Together these two checks prove the value of asks: an extra box would be listed as
        // unexpected, and one that did not come would leave an answer unused.
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty());
        EXPECT_EQ(ui::TestHooks::unusedAnswers(), 0);
        // Drops the form, so the next pass starts with a new one instead of state left by this
        // failure.
        ui::Forms::unloadAll();
    }
}

TEST(WebUpdate, AGarbageUpdateListIsSaidSo) {
    ui::TestHooks::reset();
    Installation app;
    TestServer server;
    setBaseUrl(server.dist().toString());
    const QByteArray installed = "1.0.0\na.txt,1.0.0,a.txt\n";
    // The first list is binary and holds a zero byte, at which a plain C string would end, so its
    // length is given. The second is ordinary text whose version has a letter in it. An unreadable
    // list from the server is an error, whereas an unreadable installed one is started afresh.
    for (const QByteArray &list : {QByteArray("PK\x03\x04\x14\x00garbage,,\n\xff\xfe,x,y\n", 22),
                                   QByteArray("2.x.0\na.txt,2.0.0,a.txt\n")}) {
        SCOPED_TRACE(list.toStdString());
        ui::TestHooks::reset();
        app.write("v.dat", installed);
        server.put("v.dat", list);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        runWebUpdate();
        EXPECT_EQ(lastTitle(), "Error Updating");
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("update list could not be read"))
            << ui::TestHooks::msgBoxPrompts().last().toStdString();
        EXPECT_EQ(app.read("v.dat"), installed);
        ui::Forms::unloadAll();
    }
}

// A link inside the program folder that leads out of it leads no write out.
TEST(WebUpdate, ATargetThroughALinkOutOfTheFolderIsRefused) {
    ui::TestHooks::reset();
    Installation app;
    TestServer server;
    setBaseUrl(server.dist().toString());
    const QString outside = app.other("outside");
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::link(outside, app.file("link")));
    // This link points at a file that does not exist yet. Writing through it would create the file
    // outside, so a check that looked only at existing files would let it pass.
    ASSERT_TRUE(QFile::link(outside + "/file.txt", app.file("direct.txt")));
    // The three targets go through a linked folder, through a linked folder to a level that does
    // not exist, and to a name that is itself a link.
    for (const char *target : {"link/x.txt", "link/deeper/x.txt", "direct.txt"}) {
        SCOPED_TRACE(target);
        ui::TestHooks::reset();
        app.write("v.dat", "1.0.0\n");
        server.put("v.dat", QByteArray("2.0.0\nb.txt,2.0.0,") + target + "\n");
        server.put("b.txt", "abc");
        // A single OK is enough, because the target is refused before the update is offered.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        runWebUpdate();
        EXPECT_EQ(lastTitle(), "Error Updating");
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("Refused target"));
        // Hidden entries are counted too, so a leftover temporary file with a leading dot would
        // also fail the test.
        EXPECT_TRUE(QDir(outside).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        ui::Forms::unloadAll();
    }
    // A link that stays inside is followed.
    QDir().mkpath(app.file("real"));
    ASSERT_TRUE(QFile::link(app.file("real"), app.file("inside")));
    // The returned path keeps the link's name; resolving it serves the check and does not change
    // the result.
    EXPECT_EQ(checkedTargetPath(app.folder() + "/", "inside/x.txt", {app.folder()}),
              app.file("inside/x.txt"));
}

TEST(WebUpdate, ClosingTheWindowIsRefusedWhileFilesArrive) {
    Installation app;
    frmUpdate &form = ui::Forms::get<frmUpdate>();
    form.show();
    // The flag alone stands for a running transfer, so no server is needed. close() returns false
    // when the form rejects the close event; setting the flag back lets the form go at the end.
    form.updDone = false;
    EXPECT_FALSE(form.close());
    form.updDone = true;
    EXPECT_TRUE(form.close());
}
