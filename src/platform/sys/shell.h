#pragma once
// The desktop shell: open a document or address with the program the desktop chose for it,
// start a program, find the program that opens a file. Programs are started by path with an
// argument list and never through a command interpreter.
// A test turns recording on: calls are then kept in calls() and nothing is opened or started.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace sys {

class Shell {
public:
    // Result of starting a program; the numbers are the classic file-error numbers.
    enum StartResult {
        Started = 0,
        FileNotFound = 53, // no such file
        AccessDenied = 75, // there, but not a program we may run
        PathNotFound = 76, // its folder does not exist
        StartFailed = 1,   // the system refused to start it
    };

    // Opens a local file (by path) or an address (http:, https:, mailto:, file:) through the
    // desktop's opener, as one argument; false when nothing could open it.
    static bool openDocument(const QString &pathOrUrl);
    // Starts a program given by absolute path with its arguments, detached, in workDir (empty:
    // the program's folder).
    static StartResult startProgram(const QString &program, const QStringList &arguments = {},
                                    const QString &workDir = {});
    // Full path of the program the desktop opens this file (or address) with; empty when none.
    static QString findProgramFor(const QString &pathOrUrl);
    // Full path of the first of the programs, by name, that the search path holds; empty when
    // none is there.
    static QString findOnPath(const QStringList &names);
    // Full path of the desktop's default web browser; empty when none.
    static QString defaultBrowser();
    // True for a file the system would run as a program (executable bit, or a Windows program
    // or batch extension), which the opener must never be handed.
    static bool isProgramFile(const QString &path);

    // Test seam.
    struct Call {
        enum Kind { Open, Start, Find };
        Kind kind = Open;
        QString target;
        QStringList arguments;
        QString workDir;
    };
    static void setRecording(bool on);
    static bool recording();
    static const QList<Call> &calls();
    static void clearCalls();
    // While recording: what open and start report, and what the program lookups answer.
    static void setRecordedOpenResult(bool ok);
    static void setRecordedStartResult(StartResult result);
    static void setProgramFinder(std::function<QString(const QString &)> finder);
};

} // namespace sys
