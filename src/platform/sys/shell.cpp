/*
 * Hands documents and addresses to the desktop's opener, starts programs detached, and works out
 * which program the desktop would use for a target. A target is first sorted into web or mail
 * address or local path; a lookup then goes from MIME type to desktop entry to the executable that
 * entry names. Opening, starting and looking up share one process-wide state: while recording is
 * on they append a call to it and return a preset answer, after the same checks on the target as
 * in normal use. Switching recording on or off resets that state, so presets must be set after
 * switching it on.
 */
#include "platform/sys/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace sys {
namespace {

struct State {
    bool recording = false;
    QList<Shell::Call> calls;
    bool openResult = true;
    Shell::StartResult startResult = Shell::Started;
    std::function<QString(const QString &)> finder;
};

// Built on first use and kept until the process ends. Nothing locks it, so callers must not use it
// from several threads at once.
State &state() {
    static State s;
    return s;
}

// An address with one of the schemes we hand on; everything else is taken as a file path.
bool isAddress(const QString &target, QUrl *url) {
    // A file: address returns false here and is turned into a path by localPath. The url is
    // written only when the result is true.
    const QUrl u(target);
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        *url = u;
        return true;
    }
    return false;
}

QString localPath(const QString &target) {
    const QUrl u(target);
    if (u.isLocalFile()) return u.toLocalFile();
    QString path = target;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The first desktop entry a mimeapps list gives for the MIME type (defaults first).
QString entryInList(const QString &list, const QString &mime) {
    QFile f(list);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString group, added;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            group = line;
            continue;
        }
        if (line.section(QLatin1Char('='), 0, 0).trimmed() != mime) continue;
        // The value is a list in order of preference: "text/plain=a.desktop;b.desktop;" gives
        // "a.desktop".
        const QString first =
            line.section(QLatin1Char('='), 1).section(QLatin1Char(';'), 0, 0).trimmed();
        if (group == QLatin1String("[Default Applications]") && !first.isEmpty()) return first;
        // An added association is only remembered, because a default may still follow further down
        // the list.
        if (group == QLatin1String("[Added Associations]") && added.isEmpty()) added = first;
    }
    return added;
}

// The desktop-entry file chosen for a MIME type, from the xdg tools or the mimeapps lists.
QString desktopEntryFor(const QString &mime) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess p;
        p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mime});
        // Waits at most five seconds. A timeout, a failed start or a non-zero exit code falls
        // through to reading the lists directly.
        if (p.waitForFinished(5000) && p.exitCode() == 0) {
            const QString entry = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
            if (!entry.isEmpty()) return entry.section(QLatin1Char(';'), 0, 0);
        }
    }
    // Order decides, as the first list with an entry wins: configuration folders come before
    // application folders, and within each the user's own folder comes first.
    QStringList lists;
    for (const QString &dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString &dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/defaults.list");
    for (const QString &list : lists) {
        const QString entry = entryInList(list, mime);
        if (!entry.isEmpty()) return entry;
    }
    return {};
}

// The program a desktop entry runs, as a full path.
QString programOfEntry(const QString &entry) {
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    if (file.isEmpty()) return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inEntry = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // Tracks the group because a desktop entry can hold further groups, such as actions, with
        // Exec lines of their own.
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            // Splitting honours quotes, and only the first word is kept: "Exec=viewer %f" gives
            // "viewer", which is then searched for on the path.
            const QStringList words = QProcess::splitCommand(line.mid(5));
            if (words.isEmpty()) return {};
            const QString program = words.first();
            return QFileInfo(program).isAbsolute() ? program
                                                   : QStandardPaths::findExecutable(program);
        }
    }
    return {};
}

QString lookUpProgram(const QString &target) {
    QUrl url;
    QStringList mimes;
    if (isAddress(target, &url)) {
        // Types are tried from specific to general. An https address asks for
        // "x-scheme-handler/https" and then "text/html"; mailto has no such fallback. A file asks
        // for its own type and then that type's direct parents.
        mimes << QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
        if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
            mimes << QStringLiteral("text/html");
    } else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(localPath(target));
        mimes << type.name() << type.parentMimeTypes();
    }
    for (const QString &mime : std::as_const(mimes)) {
        const QString entry = mime.isEmpty() ? QString() : desktopEntryFor(mime);
        if (entry.isEmpty()) continue;
        const QString program = programOfEntry(entry);
        // An entry whose program is not installed does not end the search; the next type gets its
        // turn.
        if (!program.isEmpty()) return program;
    }
    return {};
}

} // namespace

bool Shell::isProgramFile(const QString &path) {
    const QFileInfo fi(localPath(path));
    static const QStringList programSuffixes{
        QStringLiteral("exe"),      QStringLiteral("bat"),     QStringLiteral("com"),
        QStringLiteral("cmd"),      QStringLiteral("msi"),     QStringLiteral("scr"),
        QStringLiteral("pif"),      QStringLiteral("desktop"), QStringLiteral("sh"),
        QStringLiteral("appimage"), QStringLiteral("jar")};
    // The suffix alone is enough, whatever the case and even when the file does not exist:
    // "setup.EXE" counts as a program.
    if (programSuffixes.contains(fi.suffix(), Qt::CaseInsensitive)) return true;
    if (!fi.isFile() || !fi.isExecutable()) return false;
    // Removable drives often mark every file executable: only binaries and scripts count.
    QFile f(fi.filePath());
    // An executable file whose content cannot be read is taken as a program, the cautious answer.
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray head = f.read(4);
    // The literal is in two pieces because E is a hex digit and would otherwise be read as part of
    // the \x7f escape.
    return head.startsWith("\x7f"
                           "ELF") ||
           head.startsWith("#!");
}

bool Shell::openDocument(const QString &pathOrUrl) {
    QUrl url;
    if (!isAddress(pathOrUrl, &url)) {
        const QString path = localPath(pathOrUrl);
        // These refusals come before the recording branch, so a test gets them too and a refused
        // path leaves no call behind. A folder is refused as well, since it is not a file.
        if (path.isEmpty() || !QFileInfo(path).isFile() || isProgramFile(path)) return false;
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }
    State &s = state();
    if (s.recording) {
        s.calls.append({Call::Open, url.toString(QUrl::FullyEncoded), {}, {}});
        return s.openResult;
    }
    return QDesktopServices::openUrl(url);
}

Shell::StartResult Shell::startProgram(const QString &program, const QStringList &arguments,
                                       const QString &workDir) {
    const QFileInfo fi(program);
    if (!fi.isAbsolute()) return FileNotFound;
    // The folder is tested before the file, since a missing folder also makes the file missing and
    // PathNotFound would never be returned. For "/opt/x/run", no "/opt/x" gives 76, no "run" in it
    // gives 53, and a "run" that is a folder or lacks the executable bit gives 75.
    if (!fi.dir().exists()) return PathNotFound;
    if (!fi.exists()) return FileNotFound;
    if (!fi.isFile() || !fi.isExecutable()) return AccessDenied;
    const QString dir = workDir.isEmpty() ? fi.absolutePath() : workDir;
    State &s = state();
    if (s.recording) {
        s.calls.append({Call::Start, fi.absoluteFilePath(), arguments, dir});
        // Reached only after the checks above, so a test needs a real executable file to get its
        // preset result.
        return s.startResult;
    }
    return QProcess::startDetached(fi.absoluteFilePath(), arguments, dir) ? Started : StartFailed;
}

QString Shell::findProgramFor(const QString &pathOrUrl) {
    State &s = state();
    if (s.recording) {
        s.calls.append({Call::Find, pathOrUrl, {}, {}});
        return s.finder ? s.finder(pathOrUrl) : QString();
    }
    return lookUpProgram(pathOrUrl);
}

// The order of names is the preference: an earlier name wins wherever on the path it is found.
// Recording has no effect here; the real search path is always read.
QString Shell::findOnPath(const QStringList &names) {
    for (const QString &name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

QString Shell::defaultBrowser() {
    // The bare scheme is enough, as the lookup uses only that part of an address. While recording,
    // this appears as a Find call with the target "https:".
    return findProgramFor(QStringLiteral("https:"));
}

void Shell::setRecording(bool on) {
    State &s = state();
    s.recording = on;
    // Cleared when switching off too, so a test must read its calls before that.
    s.calls.clear();
    s.openResult = true;
    s.startResult = Started;
    s.finder = nullptr;
}

bool Shell::recording() {
    return state().recording;
}
// Refers to the live list, not a copy: later calls add to it, and clearCalls or setRecording
// empties it.
const QList<Shell::Call> &Shell::calls() {
    return state().calls;
}
void Shell::clearCalls() {
    state().calls.clear();
}
void Shell::setRecordedOpenResult(bool ok) {
    state().openResult = ok;
}
void Shell::setRecordedStartResult(StartResult result) {
    state().startResult = result;
}
// Consulted only while recording; with no finder set, lookups then answer with an empty string.
void Shell::setProgramFinder(std::function<QString(const QString &)> finder) {
    state().finder = std::move(finder);
}

} // namespace sys
