/*
 * Runs the last steps of the program in a fixed order: the layout number is saved, the master
 * computer may back up its databases, the main menu is unloaded and EndProgram ends the run.
 */
#include "corewindows/exitapp.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/backupdatabases.h"
#include "corewindows/dbfolder.h"
#include "corewindows/displaymode.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("ExitApp", text);
}

} // namespace

bool WriteSBLVersionFile() {
    return writeSideFile(sideFilePath(gDataPath, QStringLiteral("sblversion.txt")),
                         {QString::number(gSBLVersion)});
}

void ExitApp() {
    // The layout number only saves a look at the repository at the next start; an exit
    // never stops for it.
    WriteSBLVersionFile();
    if (gIsMaster) {
        int option = 0;
        // Values other than 0 and 1 skip the backup without a question.
        if (gBackupOption == 1) {
            BackupDatabases(option);
        } else if (gBackupOption == 0) {
            gAnswer = ui::MsgBox(tr("Do you want to backup your database?    ") + '\n' +
                                     tr("Click 'Yes' to backup."),
                                 ui::vbYesNo + ui::vbQuestion, tr(" Backup database"));
            // No only skips the backup; the exit goes on either way.
            if (gAnswer == ui::vbYes) BackupDatabases(option);
        }
    }
    // The menu may not be loaded when the exit comes from elsewhere, so this is checked first.
    if (ui::Forms::isLoaded(QStringLiteral("MenuFrm")))
        ui::Forms::unload(QStringLiteral("MenuFrm"));
    EndProgram();
}
