#include "corewindows/backupdatabases.h"

#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("BackupDatabases", text);
}

QString localPath(const QString &path) {
    return QString(path).replace('\\', '/');
}

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// The canonical form of a folder (links resolved), or its clean absolute path while missing.
QString canonicalFolder(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isSameOrInside(const QString &folder, const QString &outer) {
    return folder == outer || folder.startsWith(outer.endsWith('/') ? outer : outer + '/');
}

// The copy goes to destination/<name of the database folder>: a destination that is the
// database folder or inside it would copy the folder into itself without end, and its parent
// would copy every file onto itself.
bool overlapsDatabaseFolder(const QString &destination) {
    const QString data = canonicalFolder(withoutTrailingSeparator(localPath(gDataPath)));
    const QString dest = canonicalFolder(destination);
    return isSameOrInside(dest, data) || dest == canonicalFolder(QFileInfo(data).absolutePath());
}

bool isDatabaseFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

// A rollback journal belongs to its database's state at the moment of the copy; the consistent
// copy already holds that state, and a journal beside it would be replayed over the copy.
bool isJournal(const QString &name) {
    return name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive);
}

bool copyFolder(const QString &from, const QString &to) {
    if (!QDir().mkpath(to)) return false;
    bool ok = true;
    const QDir dir(from);
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + '/' + entry.fileName();
        if (entry.isDir()) {
            ok = copyFolder(entry.absoluteFilePath(), target) && ok;
        } else if (isJournal(entry.fileName())) {
            continue;
        } else if (isDatabaseFile(entry.absoluteFilePath())) {
            try {
                db::copyDatabase(entry.absoluteFilePath(), target);
            } catch (const db::Error &) {
                ok = false;
            }
        } else {
            QString source = entry.absoluteFilePath();
            QString folder = to;
            ok = ShellCopy(ui::Forms::find(QStringLiteral("MenuFrm")), 0,
                           FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR, source, folder) == 0 &&
                 ok;
        }
    }
    return ok;
}

// The copy is made in a new folder beside the target and takes the target's place only when
// every file was copied; a failed copy is removed whole and an earlier backup stays as it was.
bool copyWhole(const QString &from, const QString &to) {
    // Something else where the backup folder goes is not the user's to lose.
    if (QFileInfo::exists(to) && !QFileInfo(to).isDir()) return false;
    QTemporaryDir staging(to + QStringLiteral(".kalvo-tmp-XXXXXX"));
    if (!staging.isValid() || !copyFolder(from, staging.path())) return false;
    const QString earlier = staging.path() + QStringLiteral(".old");
    const bool hadEarlier = QFileInfo::exists(to);
    if (hadEarlier && !QDir().rename(to, earlier)) return false;
    if (!QDir().rename(staging.path(), to)) {
        if (hadEarlier) QDir().rename(earlier, to);
        return false;
    }
    staging.setAutoRemove(false);
    if (hadEarlier) QDir(earlier).removeRecursively();
    return true;
}

} // namespace

void BackupDatabases(int &option) {
    QString destination;
    QString shown;
    for (;;) {
        if (gBackupPath.isEmpty() || option == 1) {
            destination = BrowseForFolder(
                tr("Locate the drive and directory to store the backup databases."));
            if (destination.isEmpty()) {
                gCancelled = true;
                return;
            }
        } else {
            gDataPathDef = gDataPath;
            destination = gBackupPath;
        }
        destination = localPath(destination);
        shown = destination.endsWith('/') ? destination.chopped(1) : destination;
        if (!QFileInfo(destination).isDir()) {
            ui::MsgBox(tr("The default backup destination ") + shown + tr(" cannot be found.") +
                       '\n' + tr("You must select the destination manually."));
        } else if (overlapsDatabaseFolder(destination)) {
            ui::MsgBox(tr("The backup destination ") + shown +
                       tr(" is the database folder, a folder inside it or the folder that holds "
                          "it.") +
                       '\n' + tr("You must select another destination."));
        } else {
            break;
        }
        option = 1;
    }

    const QString source = withoutTrailingSeparator(localPath(gDataPath));
    const QString folderName = QFileInfo(source).fileName();
    const bool ok = QFileInfo(source).isDir() &&
                    copyWhole(source, withoutTrailingSeparator(destination) + '/' + folderName);
    ui::DoEvents();
    WaitSeconds(1);

    if (!ok) {
        gAnswer = ui::MsgBox(tr("The backup operation has failed or canceled.") + '\n' +
                                 tr("Until successful, you will not have a good set") + '\n' +
                                 tr("of database files. Please check your source and") + '\n' +
                                 tr("destination folder locations and try again.     "),
                             ui::vbCritical + ui::vbOKOnly, tr(" Backup Failed"));
    } else {
        gAnswer = ui::MsgBox(tr("You will find the backup database on the location you selected:") +
                                 '\n' + shown + '/' + folderName + '/' + '\n' +
                                 tr("Please ensure the safe removal of your") + '\n' +
                                 tr("removable media and store it in a safe place. "),
                             ui::vbInformation, tr(" Completed"));
    }
}
