/*
 * Swaps in a new folder by filling a staging folder, writing a journal and then making two
 * renames, with flushes to disk between the steps. replaceFolder does the swap and undoes it on a
 * failure it sees itself; recoverFolderReplacement works out after a kill, from which of the
 * journal, staging folder and folder exist, how far it got. Both derive the staging and journal
 * names from the folder's path, so they must be given the same path.
 */
#include "core/folderreplacement.h"

#include "platform/sys/durablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::function<void(const QString &)> &stopForTests() {
    static std::function<void(const QString &)> stop;
    return stop;
}

// When a test's stop throws, the exception bypasses the clean-up in replaceFolder, so the staging
// folder and journal stay behind as after a kill.
void reached(const QString &step) {
    if (stopForTests()) stopForTests()(step);
}

// Also drops a trailing separator, without which fileName() would be empty and the staging and
// journal names would lose the folder's name.
QString clean(const QString &folder) {
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

// /data/wrk gives /data/.wrk.incoming. It lies in the same parent because a rename cannot cross
// file systems.
QString stagingOf(const QString &folder) {
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".incoming");
}

QString journalOf(const QString &folder) {
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".replacing");
}

// Flushes a path to disk. For a folder the result is true even if opening or flushing fails; for a
// file either failure gives false.
bool sync(const QString &path, bool folder) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return folder; // a folder some file systems cannot open for syncing
    const bool ok = ::fsync(fd) == 0 || folder;
    ::close(fd);
    return ok;
}

bool renamed(const QString &from, const QString &to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

// Calls itself for subfolders, so empty ones are made too. It stops at the first failure and
// leaves what it has copied so far; replaceFolder then removes the staging folder.
bool copyFolderContents(const QString &from, const QString &to) {
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to)) return false;
    for (const QFileInfo &entry : source.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString target = to + '/' + entry.fileName();
        if (entry.isDir()) {
            if (!copyFolderContents(entry.absoluteFilePath(), target)) return false;
            continue;
        }
        reached(QStringLiteral("copy ") + entry.fileName());
        // QFile::copy refuses to overwrite, so an existing target has to go first.
        QFile::remove(target);
        if (!QFile::copy(entry.absoluteFilePath(), target) || !sync(target, false)) return false;
    }
    return sync(to, true);
}

bool replaceFolder(const QString &folderPath, const FolderFill &fill, const QString &keepAs,
                   QString *error) {
    const QString folder = clean(folderPath), keep = clean(keepAs);
    const QString staging = stagingOf(folder), journal = journalOf(folder);
    const QString parent = QFileInfo(folder).absolutePath();
    // Removes just the staging folder; a failure after the journal is written must also remove the
    // journal before calling this.
    const auto fail = [&](const QString &why) {
        if (error) *error = why;
        QDir(staging).removeRecursively();
        return false;
    };
    // Leftovers of an earlier attempt would otherwise end up in the new folder.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) return fail(QStringLiteral("cannot make ") + staging);
    if (!fill(staging)) return fail(QStringLiteral("the new files could not all be copied"));
    sync(staging, true);
    reached(QStringLiteral("journal"));
    const bool hadFolder = QFileInfo(folder).isDir();
    QString why;
    // Written before the first rename, so a kill between the renames leaves the old folder's kept
    // name on disk. The second line is empty when there was no old folder.
    if (!sys::writeFileDurably(journal, (staging + '\n' + (hadFolder ? keep : QString())).toUtf8(),
                               &why))
        return fail(why);
    if (hadFolder && !renamed(folder, keep)) {
        QFile::remove(journal);
        return fail(QStringLiteral("cannot keep ") + folder);
    }
    reached(QStringLiteral("kept"));
    if (!renamed(staging, folder)) {
        // The old folder goes back in place.
        if (hadFolder) renamed(keep, folder);
        QFile::remove(journal);
        return fail(QStringLiteral("cannot put the new folder in place of ") + folder);
    }
    reached(QStringLiteral("renamed"));
    sync(parent, true);
    // Removed after the parent is flushed, so the renames are on disk before their record goes.
    QFile::remove(journal);
    return true;
}

// A kill at "kept" leaves no folder, so the kept one is renamed back, the staged one deleted and
// the result is true. A kill at "renamed" leaves the folder without a staging folder, so just the
// journal is cleared and the result is false.
bool recoverFolderReplacement(const QString &folderPath) {
    if (folderPath.trimmed().isEmpty()) return false;
    const QString folder = clean(folderPath);
    const QString staging = stagingOf(folder), journal = journalOf(folder);
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly)) {
        // Interrupted while the new files were copied: the folder is as it was.
        if (!QFileInfo(staging).isDir()) return false;
        QDir(staging).removeRecursively();
        return true;
    }
    const QStringList names = QString::fromUtf8(file.readAll()).split('\n');
    file.close();
    // Empty when no old folder existed; then there is nothing to put back, and the folder stays
    // absent.
    const QString keep = names.value(1);
    bool undone = false;
    if (QFileInfo(folder).isDir()) {
        // Either the new folder is in place (nothing staged is left) or the old one never moved.
        undone = QFileInfo(staging).exists();
    } else {
        // The old folder was kept and the new one not yet in place: it goes back.
        if (!keep.isEmpty() && QFileInfo(keep).isDir()) renamed(keep, folder);
        undone = true;
    }
    QDir(staging).removeRecursively();
    QFile::remove(journal);
    sync(QFileInfo(folder).absolutePath(), true);
    return undone;
}

void setFolderReplaceStopForTests(std::function<void(const QString &)> stop) {
    stopForTests() = std::move(stop);
}
