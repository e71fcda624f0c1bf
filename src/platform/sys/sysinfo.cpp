/*
 * Turns POSIX and Qt calls into plain answers, with an empty string, Unknown or a default where
 * the system gives none. The temporary folder has state: an override wins over a cached default,
 * and uniqueTempFile() and the lock path of SingleInstance build on the result. driveType() and
 * removableDrives() share one rule for removable mounts, and both first ask a probe that a test
 * can set.
 */
#include "platform/sys/sysinfo.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {
namespace {

QString gTempOverride;
QString gTempDefault;

// A folder only this user can enter: ours, a real folder (not a link), no access for others.
bool isPrivateFolder(const QString &path) {
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    // lstat() looks at the name itself, so a link to a folder fails S_ISDIR here; stat() would
    // follow it.
    if (lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    // 077 picks the group and other bits: mode 0755 leaves 055, so the folder is narrowed to 0700,
    // while 0700 leaves 0 and needs no chmod().
    if ((st.st_mode & 077) != 0 && chmod(p.constData(), 0700) != 0) return false;
    return true;
}

QString makeDefaultTempFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QStringList candidates;
    if (!runtime.isEmpty()) candidates << runtime + QStringLiteral("/kalvo");
    candidates << QDir::tempPath() + QStringLiteral("/kalvo-%1").arg(geteuid());
    for (const QString &c : std::as_const(candidates)) {
        // The result is ignored because the folder often exists already; the check that follows
        // decides whether it can be used.
        mkdir(QFile::encodeName(c).constData(), 0700);
        if (isPrivateFolder(c)) return c;
    }
    // Someone else holds the usual name: a fresh folder of our own for this run.
    QByteArray tmpl = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kalvo-XXXXXX"));
    // mkdtemp() writes the chosen name over the X's in tmpl, so tmpl holds the real path
    // afterwards.
    if (mkdtemp(tmpl.data())) return QFile::decodeName(tmpl);
    return QDir::tempPath();
}

// The closing slash keeps a root such as /mediafiles from matching.
const QStringList kRemovableRoots{QStringLiteral("/media/"), QStringLiteral("/run/media/")};

bool isRemovableMount(const QString &root) {
    for (const QString &r : kRemovableRoots)
        if (root.startsWith(r)) return true;
    return false;
}

} // namespace

QString userName() {
    // The record belongs to the C library and a later call may overwrite it, so the name is copied
    // out at once.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return {};
}

QString computerName() {
    char buf[256] = {};
    // One byte less than the zeroed buffer, so the text stays terminated even when the name is cut
    // short.
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    // Keeps what stands before the first dot: "desk.lan" gives "desk".
    return QString::fromLocal8Bit(buf).section(QLatin1Char('.'), 0, 0);
}

QString tempFolder() {
    if (!gTempOverride.isEmpty()) {
        QDir().mkpath(gTempOverride);
        return gTempOverride;
    }
    // The cached folder is tested on each call, so one that was removed or changed hands during
    // the run is replaced, and the path can then differ from an earlier answer.
    if (gTempDefault.isEmpty() || !isPrivateFolder(gTempDefault))
        gTempDefault = makeDefaultTempFolder();
    return gTempDefault;
}

void setTempFolder(const QString &path) {
    // An empty path stays empty after cleaning, which is how tempFolder() knows to use the
    // default.
    gTempOverride = QDir::cleanPath(path);
}

QString uniqueTempFile(const QString &nameTemplate) {
    QTemporaryFile f(tempFolder() + QLatin1Char('/') + nameTemplate);
    // Without this the file would be deleted when f goes out of scope, before the caller could use
    // the path. Deleting it is then up to the caller.
    f.setAutoRemove(false);
    if (!f.open()) return {};
    return f.fileName();
}

QString mountPointOf(const QString &path) {
    const QStorageInfo info(path);
    return info.isValid() ? info.rootPath() : QString();
}

namespace {
std::function<DriveType(const QString &)> &driveTypeProbe() {
    static std::function<DriveType(const QString &)> probe;
    return probe;
}
} // namespace

void setDriveTypeForTests(std::function<DriveType(const QString &)> probe) {
    driveTypeProbe() = std::move(probe);
}

DriveType driveType(const QString &path) {
    // The probe comes before the checks on the path, so a test can give an answer for paths that
    // do not exist.
    if (driveTypeProbe()) return driveTypeProbe()(path);
    if (path.isEmpty() || !QFileInfo::exists(path)) return DriveType::Unknown;
    const QStorageInfo info(path);
    if (!info.isValid()) return DriveType::Unknown;
    // The place of the mount goes before its file system: a disc with iso9660 under /media is
    // Removable, not CdRom.
    if (isRemovableMount(info.rootPath())) return DriveType::Removable;
    const QString fs = QString::fromLatin1(info.fileSystemType()).toLower();
    static const QStringList remote{
        QStringLiteral("nfs"),        QStringLiteral("nfs4"),      QStringLiteral("cifs"),
        QStringLiteral("smb3"),       QStringLiteral("smbfs"),     QStringLiteral("sshfs"),
        QStringLiteral("fuse.sshfs"), QStringLiteral("9p"),        QStringLiteral("afs"),
        QStringLiteral("ceph"),       QStringLiteral("glusterfs"), QStringLiteral("davfs"),
        QStringLiteral("fuse.davfs2")};
    if (remote.contains(fs)) return DriveType::Remote;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs")) return DriveType::RamDisk;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf") ||
        info.device().startsWith("/dev/sr"))
        return DriveType::CdRom;
    return DriveType::Fixed;
}

namespace {
std::function<QStringList()> &removableDrivesProbe() {
    static std::function<QStringList()> probe;
    return probe;
}
} // namespace

void setRemovableDrivesForTests(std::function<QStringList()> probe) {
    removableDrivesProbe() = std::move(probe);
}

QStringList removableDrives() {
    if (removableDrivesProbe()) return removableDrivesProbe()();
    QStringList out;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && isRemovableMount(v.rootPath())) out << v.rootPath();
    // Makes the order independent of the order in which the drives were mounted.
    out.sort();
    return out;
}

int colorDepth() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    // There is no primary screen without a GUI application, for instance; 24 stands in then.
    return screen ? screen->depth() : 24;
}

bool canLoadLibrary(const QString &name) {
    QLibrary lib(name);
    if (!lib.load()) return false;
    // Undoes only the load made here; a library that is also in use through another QLibrary stays
    // loaded.
    lib.unload();
    return true;
}

} // namespace sys
