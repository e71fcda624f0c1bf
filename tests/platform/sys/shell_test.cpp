/*
 * Checks sys::Shell in two modes. The ShellHook tests work while recording is on, so opening a
 * document or starting a program adds an entry to Shell::calls(), and the tests compare that list
 * and the return values. The ShellReal tests first call setRecording(false) and then start a real
 * script or read real desktop files. The recording flag, call list, forced result and program
 * finder are static state of Shell, and the size checks count on an empty list at the start of a
 * test.
 */
#include "platform/sys/shell.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using sys::Shell;

namespace {

// setPermissions replaces the whole set of bits, so the file ends up readable, writable and
// executable for its owner only.
QString makeExecutable(const kalvotest::TempFolder &temp, const QString &name,
                       const QByteArray &content) {
    const QString path = temp.write(name, content);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(ShellHook, RecordsOpensInsteadOfOpening) {
    kalvotest::TempFolder temp;
    // The blank in the file name gives the escaping check on the recorded address something to
    // change.
    const QString doc = temp.write("letter one.rtf", "{\\rtf1}");
    ASSERT_TRUE(Shell::recording()); // the test main turns it on for every test
    EXPECT_TRUE(Shell::openDocument("https://example.org/map?x=1 2"));
    EXPECT_TRUE(Shell::openDocument(doc));
    ASSERT_EQ(Shell::calls().size(), 2);
    EXPECT_EQ(Shell::calls()[0].kind, Shell::Call::Open);
    // Only the blank is escaped, so "x=1 2" becomes "x=1%202" while the question mark and equals
    // sign stay.
    EXPECT_EQ(Shell::calls()[0].target, "https://example.org/map?x=1%202");
    EXPECT_EQ(Shell::calls()[1].target, "file://" + QString(doc).replace(" ", "%20"));
    Shell::setRecordedOpenResult(false);
    EXPECT_FALSE(Shell::openDocument("mailto:clerk@example.org"));
}

TEST(ShellHook, OpensOnlyAddressesAndExistingDocuments) {
    kalvotest::TempFolder temp;
    const QString script = makeExecutable(temp, "run.sh", "#!/bin/sh\necho hi\n");
    // The literal is split after \x7f because a hex escape swallows every hex digit that follows,
    // and E is one.
    const QString binaryLike = makeExecutable(temp, "tool",
                                              "\x7f"
                                              "ELF....");
    const QString markedDoc = makeExecutable(temp, "notes.pdf", "%PDF-1.4"); // as on a USB stick
    struct Row {
        const char *name;
        QString target;
        bool opens;
    };
    // The executable bit alone does not decide: notes.pdf has the same mode as run.sh and still
    // opens, while setup.exe and x.desktop are refused without makeExecutable having touched them.
    const Row rows[] = {
        {"missing file", temp.file("nope.pdf"), false},
        {"folder", temp.path(), false},
        {"shell script", script, false},
        {"binary without suffix", binaryLike, false},
        {"windows program", temp.write("setup.exe", "MZ"), false},
        {"desktop entry", temp.write("x.desktop", "[Desktop Entry]"), false},
        {"document marked executable", markedDoc, true},
        {"ftp address", "ftp://example.org/a", false},
        {"javascript address", "javascript:alert(1)", false},
        {"web address", "http://example.org", true},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Shell::openDocument(r.target), r.opens) << r.name;
}

TEST(ShellHook, StartsProgramsByAbsolutePathWithArgumentList) {
    kalvotest::TempFolder temp;
    const QString program = makeExecutable(temp, "Updater", "#!/bin/sh\n");
    // The second argument is full of shell syntax and must arrive as one unchanged list entry.
    EXPECT_EQ(Shell::startProgram(program, {"a b", "; rm -rf /"}), Shell::Started);
    ASSERT_EQ(Shell::calls().size(), 1);
    EXPECT_EQ(Shell::calls()[0].arguments, QStringList({"a b", "; rm -rf /"}));
    // No working folder is passed in, so the program's own folder is expected.
    EXPECT_EQ(Shell::calls()[0].workDir, temp.path());

    EXPECT_EQ(Shell::startProgram("Updater"), Shell::FileNotFound); // not absolute
    EXPECT_EQ(Shell::startProgram(temp.file("missing")), Shell::FileNotFound);
    // A missing file in an existing folder gives FileNotFound; here the folder "nodir" is missing
    // too, which gives PathNotFound.
    EXPECT_EQ(Shell::startProgram(temp.file("nodir/x")), Shell::PathNotFound);
    EXPECT_EQ(Shell::startProgram(temp.write("plain.txt", "x")), Shell::AccessDenied);
    // The four refused starts left no entry, so the count is still the 1 from the successful
    // start.
    EXPECT_EQ(Shell::calls().size(), 1);
}

TEST(ShellReal, StartsAProgramDetached) {
    kalvotest::TempFolder temp;
    const QString out = temp.file("ran.txt");
    // printf '%s' adds no newline, so the file holds exactly the first argument.
    const QString program =
        makeExecutable(temp, "writer", "#!/bin/sh\nprintf '%s' \"$1\" > \"$2\"\n");
    Shell::setRecording(false);
    ASSERT_EQ(Shell::startProgram(program, {"x y", out}), Shell::Started);
    // A detached start returns without waiting for the script, so the file is polled for up to 200
    // times 10 ms, about two seconds.
    for (int i = 0; i < 200 && !QFile::exists(out); ++i)
        QThread::msleep(10);
    // The shell creates the file for the redirection before printf fills it, so existing does not
    // yet mean written.
    QThread::msleep(20);
    EXPECT_EQ(temp.read("ran.txt"), "x y");
}

TEST(ShellReal, FindsTheProgramOfADesktopAssociation) {
    kalvotest::TempFolder temp;
    const QString viewer = makeExecutable(temp, "bin/viewer", "#!/bin/sh\n");
    temp.write(
        "data/applications/viewer.desktop",
        ("[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + viewer + " %f\n").toUtf8());
    temp.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop;\n");
    // The environment belongs to the whole process, so the old values are kept for putting back at
    // the end.
    const QByteArray oldPath = qgetenv("PATH"), oldDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_CONFIG_HOME", temp.file("config").toUtf8());
    qputenv("XDG_DATA_HOME", temp.file("data").toUtf8());
    qputenv("XDG_DATA_DIRS", (temp.file("data") + ":/usr/local/share:/usr/share").toUtf8());
    qputenv("PATH", "/nonexistent"); // use the lists, not the xdg tools of this machine
    Shell::setRecording(false);
    EXPECT_EQ(Shell::findProgramFor(temp.write("a.pdf", "%PDF-1.4")), viewer);
    // A type without an association gives an empty string.
    EXPECT_EQ(Shell::findProgramFor(temp.write("a.zzqq", "?")), "");
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_DIRS", oldDataDirs);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}

TEST(ShellHook, ProgramLookupsAnswerFromTheTest) {
    Shell::setProgramFinder([](const QString &t) {
        return t.startsWith("https") ? QString("/usr/bin/browser") : QString();
    });
    EXPECT_EQ(Shell::defaultBrowser(), "/usr/bin/browser");
    EXPECT_EQ(Shell::findProgramFor("/x/a.pdf"), "");
    // A lookup is recorded even when the finder has no answer, so both count.
    EXPECT_EQ(Shell::calls().size(), 2);
}
