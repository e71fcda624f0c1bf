#pragma once
// Puts an update in place as one unit: every file arrives first in a staging folder; only when
// all are there and match their SHA-256 (where the manifest gives one) is each written beside
// its target and renamed over it, so a running program keeps its old file. Every file replaced
// is kept as a backup until the whole update, manifest included, is in place; when a step fails
// all of them are put back and the files that were new are removed.
#include <QList>
#include <QString>
#include <QStringList>

namespace updater {

class Installer {
public:
    // A fresh staging folder in the updater's folder.
    Installer();
    ~Installer();
    Installer(const Installer &) = delete;
    Installer &operator=(const Installer &) = delete;

    // Where the next file of the update is to be staged, for the final target.
    QString stagePath(const QString &name, const QString &target, const QString &sha256);
    // UpdateError DigestMismatch for a staged file that is missing or does not match.
    void verify() const;
    // Installs every staged file, then writes the manifest bytes to manifestPath; on a failure
    // restores everything and raises the UpdateError of the failing step.
    void install(const QString &manifestPath, const QByteArray &manifestBytes);
    // Targets installed with a digest that matched.
    const QStringList &verifiedTargets() const { return verified_; }

private:
    struct Staged {
        QString name;
        QString staged;
        QString target;
        QString sha256;
    };
    struct Replaced {
        QString target;
        QString backup; // empty: the file was new
        QString createdFolder;
    };
    void put(const QString &target, const QByteArray &bytes, bool executable);
    void rollback(const QList<Replaced> &done);

    QString folder_;
    QList<Staged> staged_;
    QStringList verified_;
};

// SHA-256 of a file as lower-case hex; empty when it cannot be read.
QString fileSha256(const QString &path);

// Raises the UpdateError for a write that failed: FileAccess for a refused write (access
// denied, read-only file system, a busy program file), else WriteFailed.
[[noreturn]] void raiseWriteError(const QString &path, int error, const QString &why);

} // namespace updater
