/*
 * Settles at start which database folder the program works with, and ends the process at the
 * close. ValidateDatabaseFolder first repairs an interrupted folder replacement, then tests the
 * configured folder, fills in missing core databases from the templates in wrk and last reads the
 * version file. EndProgram undoes a changed screen mode before it quits. Both work through
 * globals, so the preferences must have set gDataPathIni before the check runs.
 */
#include "corewindows/dbfolder.h"

#include "core/apppath.h"
#include "core/folderreplacement.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/displaymode.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace {

// A function-local static is built on first use, so the hook does not depend on the order in which
// other statics are initialised.
std::function<void()> &endHook() {
    static std::function<void()> hook;
    return hook;
}

QString localPath(const QString &path) {
    return QString(path).replace('\\', '/');
}

// Blank text is refused because QDir takes an empty path as the current folder. The second filter
// accepts the extension in any letter case, such as "A.MDB"; one match from either filter is
// enough.
bool holdsDatabases(const QString &folder) {
    const QDir dir(localPath(folder));
    if (folder.trimmed().isEmpty() || !dir.exists()) return false;
    return !dir.entryList({"*.mdb"}, QDir::Files | QDir::CaseSensitive).isEmpty() ||
           !dir.entryList({"*.[mM][dD][bB]"}, QDir::Files).isEmpty();
}

} // namespace

void ValidateDatabaseFolder() {
    // A Read from Master that a kill interrupted is finished, or the old folder put back, before
    // the folder is looked at.
    if (recoverFolderReplacement(localPath(gDataPathIni)))
        ui::MsgBox(QCoreApplication::translate(
                       "ValidateDatabaseFolder",
                       "The last Read from Master was interrupted before all of the master's "
                       "files had arrived. The database folder %1 is as it was before it; read "
                       "from the master again.")
                       .arg(QDir::toNativeSeparators(localPath(gDataPathIni))),
                   ui::vbOKOnly | ui::vbExclamation,
                   QCoreApplication::translate("ValidateDatabaseFolder", " Read from Master"));
    // Set by a fallback to the default folder or by any missing database, so several gaps still
    // lead to a single message.
    bool changed = false;
    if (!holdsDatabases(gDataPathIni)) {
        gDataPathIni = appPath() + "/databases";
        changed = true;
    }
    const QString wrk = appPath() + "/wrk";
    try {
        // A new installation has no templates yet: they are made from the built-in schema.
        db::ensureTemplateDatabases(wrk);
    } catch (const db::Error &) {
    }
    // Read only after the fallback above, so that gaps are filled in the folder finally chosen.
    const QString folder = localPath(gDataPathIni);
    for (const char *name : kCoreDatabases) {
        // A database that is already there is never copied over.
        if (FileExists(sideFilePath(folder, name))) continue;
        changed = true;
        try {
            QDir().mkpath(folder);
            db::copyDatabase(sideFilePath(wrk, name), QDir(folder).filePath(name));
        } catch (const db::Error &) {
            // A missing template leaves the database missing; the window that needs it
            // reports the missing file later.
        }
    }
    if (changed) {
        ui::MsgBox(QCoreApplication::translate(
                       "ValidateDatabaseFolder",
                       "One or more database pointed by your preferences cannot be located. The "
                       "program will use the default location, or will set an empty database in "
                       "its place instead. No further action on your part is necessary.") +
                       "\r\n\r\n" +
                       QCoreApplication::translate(
                           "ValidateDatabaseFolder",
                           "You should set your database location in Preferences from the Admin "
                           "menu."),
                   ui::vbOKOnly);
        // The working paths move together here, since the forms folder is derived from the data
        // path.
        gDataPath = gDataPathIni;
        gFormsPath = FormsFolderFor(gDataPath);
    }
    // 13 stands unless sblversion.txt can be read and has a first line, whose leading number then
    // replaces it.
    gSBLVersion = 13;
    if (const auto version = readSideFile(sideFilePath(gDataPath, "sblversion.txt"));
        version && !version->isEmpty())
        gSBLVersion = ToInt(Val(version->first()));
}

void setEndProgramHook(std::function<void()> hook) {
    endHook() = std::move(hook);
}

void EndProgram() {
    // The menu goes first, while the application still runs; std::exit does not unwind the stack,
    // so local objects of the callers are not destroyed.
    if (ui::Forms::isLoaded("MenuFrm")) ui::Forms::unload(QStringLiteral("MenuFrm"));
    if (gResChanged) RestoreDisplayMode();
    gResChanged = false;
    // A hook that throws leaves here, and the process lives on.
    if (endHook()) endHook()();
    std::exit(0);
}
