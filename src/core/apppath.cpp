#include "core/apppath.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/templates.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifndef KALVO_DATA_FROM_BIN
#define KALVO_DATA_FROM_BIN "../share/kalvo"
#endif

namespace {

QString &chosenPath() {
    static QString path;
    return path;
}

QString withoutTrailingSeparator(QString folder) {
    folder = QDir::fromNativeSeparators(folder);
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

bool isEmptyFolder(const QString &folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

// Copies what the folder lacks from one resource tree; existing files stay as they are.
bool copyMissing(const QString &from, const QString &to, QString *error) {
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + '/' + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) {
                if (error) *error = QStringLiteral("Cannot create ") + target;
                return false;
            }
            continue;
        }
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target)) {
            if (error)
                *error = QStringLiteral("Cannot copy ") + source + QStringLiteral(" to ") + target;
            return false;
        }
        // Copies of read-only source files must stay writable in the program folder.
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    }
    return true;
}

// The empty databases an installation ships in its default database folder: the core ones,
// copied from the empty templates of wrk as the start-up would (so a first start finds its
// databases where the preferences point), and the module databases, which the start-up never
// looks for and whose windows would ask for the file. The fire inspections database is an
// add-on: its presence turns the fire buttons on.
bool addShippedDatabases(const QString &folder, const QString &wrk, QString *error) {
    static const char *const shipped[] = {"db8.mdb",     "fdb.mdb",    "cont.mdb",
                                          "meeting.mdb", "pbfees.mdb", "rps.mdb"};
    try {
        db::ensureTemplateDatabases(wrk);
        QDir().mkpath(folder);
        for (const char *name : kCoreDatabases) {
            const QString target = folder + '/' + QLatin1String(name);
            if (!QFileInfo::exists(target))
                db::copyDatabase(wrk + '/' + QLatin1String(name), target);
        }
        for (const char *name : shipped) {
            const QString target = folder + '/' + QLatin1String(name);
            if (!QFileInfo::exists(target)) db::createDatabase(target, db::schemaText(name));
        }
    } catch (const db::Error &e) {
        if (error) *error = e.description();
        return false;
    }
    return true;
}

} // namespace

QString resolveAppPath(const QStringList &arguments) {
    for (int i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("--home"))
            return withoutTrailingSeparator(QDir(arguments[i + 1]).absolutePath());
    const QString env = qEnvironmentVariable("KALVO_HOME");
    if (!env.isEmpty()) return withoutTrailingSeparator(QDir(env).absolutePath());
    // A relative $XDG_DATA_HOME is invalid and ignored, as the desktop's other programs do.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!data.isEmpty() && QDir::isAbsolutePath(data))
        return withoutTrailingSeparator(data) + QStringLiteral("/kalvo");
    return QDir::homePath() + QStringLiteral("/.local/share/kalvo");
}

QString appPath() {
    QString &path = chosenPath();
    if (path.isEmpty()) {
        const QStringList args =
            QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
        path = resolveAppPath(args);
    }
    return path;
}

void setAppPath(const QString &folder) {
    chosenPath() = withoutTrailingSeparator(folder);
}

QStringList resourceFoldersFor(const QString &programDir) {
    const QString env = qEnvironmentVariable("KALVO_RESOURCES");
    QStringList candidates;
    if (!env.isEmpty())
        candidates << env;
    else if (!programDir.isEmpty())
        candidates << programDir + QStringLiteral("/resources")
                   << programDir + QStringLiteral("/../resources")
                   << programDir + QStringLiteral("/" KALVO_DATA_FROM_BIN);
    QStringList found;
    for (const QString &c : candidates) {
        const QString clean = QDir::cleanPath(QDir(c).absolutePath());
        if (QFileInfo(clean).isDir() && !found.contains(clean)) found << clean;
    }
#ifdef KALVO_SOURCE_RESOURCES
    // A program run from its build folder; an installed one never reads the source tree.
    if (found.isEmpty() && env.isEmpty() && QFileInfo(KALVO_SOURCE_RESOURCES).isDir())
        found << QStringLiteral(KALVO_SOURCE_RESOURCES);
#endif
    return found;
}

QStringList resourceFolders() {
    return resourceFoldersFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                           : QString());
}

bool prepareAppFolder(const QString &folder, QString *error) {
    if (QFileInfo::exists(folder) && !isEmptyFolder(folder)) return true;
    // Laid out beside the folder first and moved into place whole, so an interrupted first
    // start leaves no half-filled program folder behind.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QDir().mkpath(QFileInfo(clean).absolutePath());
    QTemporaryDir staging(clean + QStringLiteral(".new-XXXXXX"));
    if (!staging.isValid()) {
        if (error) *error = QStringLiteral("Cannot create ") + clean;
        return false;
    }
    for (const QString &from : resourceFolders())
        if (!copyMissing(from, staging.path(), error)) return false;
    if (!addShippedDatabases(staging.path() + QStringLiteral("/databases"),
                             staging.path() + QStringLiteral("/wrk"), error))
        return false;
    QDir().rmdir(clean); // an empty folder is replaced
    if (!QDir().rename(staging.path(), clean)) {
        if (error) *error = QStringLiteral("Cannot create ") + clean;
        return false;
    }
    staging.setAutoRemove(false);
    return true;
}

const char *const kCoreDatabases[8] = {"db1.mdb", "db2.mdb", "db3.mdb", "db4.mdb",
                                       "db5.mdb", "db6.mdb", "db7.mdb", "sbl.mdb"};

QString FormsFolderFor(const QString &databaseFolder) {
    const int last =
        int(std::max(databaseFolder.lastIndexOf('\\'), databaseFolder.lastIndexOf('/')));
    const QString parent = last > 0 ? databaseFolder.left(last) : appPath();
    return parent + "/forms";
}
