/*
 * Answers questions about the machine, its drives, its user and its folders. FileExists tries to
 * open the path through openError, which turns errno into classic error numbers, and then returns
 * an answer, asks the user to retry or reports the failure. GetNetworkUserName and
 * GetSystemFolders leave their results in globals, so they have to run before those are used.
 */
#include "core/syshelpers.h"

#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/userprompt.h"
#include "platform/sys/sysinfo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kDiskError = QStringLiteral("Disk Error");

// Stored paths may use "\" as the old program wrote them.
QString localPath(const QString &path) {
    QString p = path;
    p.replace('\\', '/');
    return p;
}

// Opening without reading: the classic file-error number of the failure, 0 when it opened.
int openError(const QString &path) {
    // open would stop at the null and test a shorter name, so such a path is refused here.
    if (path.contains(QChar(0))) return 52;
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps a pipe without a writer from holding up the program. A folder opens without
    // error too, so FileExists says true for it.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    switch (errno) {
    case EACCES:
    case EPERM:
        return 70;
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
        return 75;
    case ENOENT:
        return 53;
    case ENOTDIR:
        return 76;
    case ENXIO:
    case ENODEV:
        return 68;
    case ENOMEDIUM:
        return 71;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
        return 52;
    default:
        // Negative, so it cannot be mistaken for a classic number: EIO, 5 on Linux, comes back as
        // -5 and FileExists negates it for strerror.
        return -errno;
    }
}

} // namespace

bool FileExists(const QString &path) {
    if (path.trimmed().isEmpty()) return false;
    const QString p = localPath(path);
    for (;;) {
        const int err = openError(p);
        switch (err) {
        case 0:
        // A file that is denied or busy still counts as existing; true does not promise that it
        // can be read.
        case 70:
        case 75:
        case 55:
            return true;
        case 53:
        case 76:
        case 68:
            return false;
        case 71:
            if (userPrompt(QStringLiteral("Make sure the disk is in the drive."),
                           ui::vbExclamation + ui::vbOKCancel, kDiskError) == ui::vbOK)
                continue;
            // FileExists sets this flag but does not clear it, so a caller that tells giving up
            // from a missing file must clear it first.
            gCancelled = true;
            return false;
        case 52:
            userPrompt(QStringLiteral("The name ") + path + QStringLiteral(" is not a valid name."),
                       ui::vbExclamation + ui::vbOKOnly, kDiskError);
            gCancelled = true;
            return false;
        default:
            userPrompt(QStringLiteral("Unexpected error: ") + QString::number(-err) +
                           QString::fromLocal8Bit(std::strerror(-err)),
                       ui::vbExclamation + ui::vbOKOnly, kDiskError);
            gCancelled = true;
            return false;
        }
    }
}

QString GetPCName() {
    return TrimAtNull(sys::computerName());
}

QString GetTempFolder() {
    return sys::tempFolder() + '/';
}

QString DriveTypeText(const QString &path) {
    const QString p = localPath(path);
    QString kind;
    switch (sys::driveType(p)) {
    case sys::DriveType::Removable:
        kind = QStringLiteral("Removable ");
        break;
    case sys::DriveType::Fixed:
        kind = QStringLiteral("Fixed ");
        break;
    case sys::DriveType::Remote:
        kind = QStringLiteral("Network/Remote ");
        break;
    case sys::DriveType::CdRom:
        kind = QStringLiteral("CDROM ");
        break;
    case sys::DriveType::RamDisk:
        kind = QStringLiteral("RAMdisk ");
        break;
    default:
        kind = QStringLiteral("UNKNOWN ");
        break;
    }
    // The drive's name here is its mount point.
    const QString mount = sys::mountPointOf(p);
    // Without a mount point the first two characters of the path as given stand in, so C:\data
    // shows C:.
    return kind + (mount.isEmpty() ? path.left(2) : mount);
}

int ColorDepth() {
    return sys::colorDepth();
}

bool CanLoadDll(const QString &library) {
    return sys::canLoadLibrary(library);
}

void GetNetworkUserName() {
    QString name = TrimAtNull(sys::userName());
    if (name.isEmpty()) name = QStringLiteral("Unknown");
    gUserName = name.left(8);
}

void GetSystemFolders() {
    gWinDir = QStringLiteral("/usr/bin");
    gTempDir = sys::tempFolder();
    // Stops at one character so that a bare / is kept.
    while (gTempDir.size() > 1 && gTempDir.endsWith('/'))
        gTempDir.chop(1);
}
