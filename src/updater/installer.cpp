/*
 * Replaces a set of files together with the manifest that describes them. stagePath hands out a
 * place for each file, the caller fills it, and install() verifies them all, swaps them in one by
 * one and rolls back if a step raises UpdateError. Staged files and backups share one folder that
 * lives as long as the Installer, so rollback is possible only inside install().
 */
#include "updater/installer.h"

#include "platform/sys/durablefile.h"
#include "updater/updatererror.h"
#include "updater/updaterstate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace updater {

namespace {

// ok tells an unreadable file from an empty one, which both give no bytes.
QByteArray readAll(const QString &path, bool *ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// The message is searched as well as the code, since errno may no longer hold the cause when the
// write returns: with error 0, a text containing the system's wording for EACCES still counts.
bool isAccessError(int error, const QString &why) {
    for (int code : {EACCES, EPERM, EROFS, ETXTBSY})
        if (error == code || why.contains(QString::fromLocal8Bit(std::strerror(code)))) return true;
    return false;
}

} // namespace

void raiseWriteError(const QString &path, int error, const QString &why) {
    if (isAccessError(error, why))
        throw UpdateError(UpdateError::FileAccess, QStringLiteral("Path/File access error"));
    throw UpdateError(UpdateError::WriteFailed,
                      QStringLiteral("%1 cannot be written: %2").arg(path, why));
}

// An unreadable file gives an empty string, which equals no recorded digest and so fails verify().
// That comparison is case-sensitive, so digests must come in lower case.
QString fileSha256(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

Installer::Installer() : folder_(updaterFile(QStringLiteral(".update-staging"))) {
    // Removes what an interrupted run left behind. The folder name is fixed, so two Installers
    // must not exist at once.
    QDir(folder_).removeRecursively();
    QDir().mkpath(folder_);
}

Installer::~Installer() {
    QDir(folder_).removeRecursively();
}

QString Installer::stagePath(const QString &name, const QString &target, const QString &sha256) {
    // Files are staged as 1, 2, 3 in order, so an item's name cannot affect the path.
    const QString path = folder_ + QStringLiteral("/%1").arg(staged_.size() + 1);
    staged_.append({name, path, target, sha256});
    return path;
}

void Installer::verify() const {
    for (const Staged &file : staged_) {
        if (!QFileInfo::exists(file.staged))
            throw UpdateError(UpdateError::FileNotFound,
                              QStringLiteral("%1 did not arrive").arg(file.name));
        // Without a digest, a file only has to exist.
        if (!file.sha256.isEmpty() && fileSha256(file.staged) != file.sha256)
            throw UpdateError(
                UpdateError::DigestMismatch,
                QStringLiteral("%1 does not match its SHA-256 digest").arg(file.name));
    }
}

void Installer::put(const QString &target, const QByteArray &bytes, bool executable) {
    std::optional<QFileDevice::Permissions> permissions;
    // Only a program file that is new gets explicit permissions: everyone may read and run it, the
    // owner may write.
    if (executable && !QFileInfo::exists(target))
        permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::ExeOther;
    QString why;
    errno = 0;
    if (!sys::writeFileDurably(target, bytes, &why, permissions)) {
        const int error = errno;
        raiseWriteError(target, error, why);
    }
}

void Installer::install(const QString &manifestPath, const QByteArray &manifestBytes) {
    // Comes before any target is touched.
    verify();
    QList<Replaced> done;
    const QString backups = folder_ + QStringLiteral("/backup");
    QDir().mkpath(backups);
    const auto replace = [&](const QString &target, const QByteArray &bytes, bool executable) {
        Replaced entry{target, {}, {}};
        const QString folder = folderOf(target);
        // Paths of up to three characters, such as "C:/", are roots and are not created. mkdir
        // makes one level only, so a missing parent raises PathNotFound.
        if (folder.size() > 3 && !QFileInfo::exists(folder)) {
            if (!QDir().mkdir(folder))
                throw UpdateError(UpdateError::PathNotFound,
                                  QStringLiteral("Path not found: ") + folder);
            entry.createdFolder = folder;
        }
        if (QFileInfo::exists(target)) {
            entry.backup = backups + QStringLiteral("/%1").arg(done.size() + 1);
            if (!QFile::copy(target, entry.backup))
                throw UpdateError(UpdateError::FileAccess,
                                  QStringLiteral("Path/File access error"));
        }
        // Recorded before the write, so that a write failing halfway is undone too.
        done.append(entry);
        put(target, bytes, executable);
    };
    try {
        for (const Staged &file : staged_) {
            bool ok = false;
            const QByteArray bytes = readAll(file.staged, &ok);
            if (!ok)
                throw UpdateError(UpdateError::FileNotFound,
                                  QStringLiteral("%1 did not arrive").arg(file.name));
            const bool executable =
                file.target.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ||
                file.target == gMainExePath;
            replace(file.target, bytes, executable);
        }
        // Last, so that v.dat keeps describing the old state until every component is in place.
        replace(manifestPath, manifestBytes, false);
    } catch (const UpdateError &) {
        rollback(done);
        throw;
    }
    for (const Staged &file : staged_)
        if (!file.sha256.isEmpty()) verified_.append(file.target);
}

void Installer::rollback(const QList<Replaced> &done) {
    // Backwards, so a target replaced twice ends with its first backup, the original, and a
    // created folder is emptied before rmdir, which removes only empty folders.
    for (auto it = done.crbegin(); it != done.crend(); ++it) {
        if (it->backup.isEmpty()) {
            QFile::remove(it->target);
        } else {
            bool ok = false;
            const QByteArray old = readAll(it->backup, &ok);
            if (ok) sys::writeFileDurably(it->target, old);
        }
        if (!it->createdFolder.isEmpty()) QDir().rmdir(it->createdFolder);
    }
}

} // namespace updater
