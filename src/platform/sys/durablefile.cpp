#include "platform/sys/durablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sys {

namespace {

// Beside the target's name, so a leftover tells whose it was; the writer alone makes such names.
const QString kTempMarker = QStringLiteral(".kalvo-tmp-");

std::optional<qint64> &freeBytesForTests() {
    static std::optional<qint64> bytes;
    return bytes;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes every byte or says why not; a short write of the test seam fails as a full disk does.
bool writeAll(QFile &file, const QByteArray &bytes, QString *why) {
    qint64 wanted = bytes.size();
    const std::optional<qint64> free = freeBytesForTests();
    if (free && *free < wanted) wanted = qMax<qint64>(0, *free);
    if (file.write(bytes.constData(), wanted) != wanted || !file.flush()) {
        *why = file.errorString();
        return false;
    }
    if (wanted < bytes.size()) {
        *why = QString::fromLocal8Bit(std::strerror(ENOSPC));
        return false;
    }
    // Delayed allocation reports a full disk only here.
    if (::fsync(file.handle()) != 0) {
        *why = systemError();
        return false;
    }
    return true;
}

// The rename itself reaches the disk with its folder; a folder that cannot be synced (some
// network file systems) still holds the whole new file.
void syncFolder(const QString &folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileDurably(const QString &path, const QByteArray &bytes, QString *error,
                      std::optional<QFileDevice::Permissions> permissions) {
    // A link is followed, so the file it names is replaced and the link stays.
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() ? named.symLinkTarget() : path);
    QString why;
    QTemporaryFile temp(target.absoluteFilePath() + kTempMarker + QStringLiteral("XXXXXX"));
    bool ok = temp.open();
    if (!ok) why = temp.errorString();
    if (ok) {
        const QFileDevice::Permissions wanted =
            permissions       ? *permissions
            : target.exists() ? QFile::permissions(target.absoluteFilePath())
                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // A file system without owner rights (a FAT stick) still gets the file.
        temp.setPermissions(wanted);
        ok = writeAll(temp, bytes, &why);
    }
    if (ok) {
        temp.close();
        ok = std::rename(QFile::encodeName(temp.fileName()).constData(),
                         QFile::encodeName(target.absoluteFilePath()).constData()) == 0;
        if (!ok) why = systemError();
    }
    if (ok) {
        temp.setAutoRemove(false);
        syncFolder(target.absolutePath());
        return true;
    }
    if (error) *error = why;
    return false; // the temporary file goes with temp
}

bool isDurableTempFile(const QString &fileName) {
    const qsizetype at = fileName.lastIndexOf(kTempMarker);
    return at > 0 && fileName.size() - at - kTempMarker.size() == 6;
}

int removeLeftoverTempFiles(const QString &folder) {
    if (folder.trimmed().isEmpty()) return 0;
    int removed = 0;
    const QDir dir(QString(folder).replace(u'\\', u'/'));
    for (const QString &name :
         dir.entryList({QStringLiteral("*") + kTempMarker + "*"}, QDir::Files | QDir::Hidden))
        if (isDurableTempFile(name) && QFile::remove(dir.filePath(name))) ++removed;
    return removed;
}

void setFreeDiskBytesForTests(std::optional<qint64> bytes) {
    freeBytesForTests() = bytes;
}

} // namespace sys
