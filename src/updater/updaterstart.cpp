/*
 * Runs one updater session from the intro to the restart of the main program. RunUpdater repeats
 * its opening dialogs until the user cancels or settles on a web or drive update, has frmUpdate
 * carry it out, and then handles the delivered script, the change notes and the restart. The steps
 * pass results through the process-wide values of updaterstate.h, so the order in which those are
 * reset and read matters.
 */
#include "updater/updaterstart.h"

#include "platform/sys/registry.h"
#include "platform/sys/shell.h"
#include "platform/sys/singleinstance.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "updater/browse.h"
#include "updater/exitf.h"
#include "updater/frmabout.h"
#include "updater/frmupdate.h"
#include "updater/installer.h"
#include "updater/localupdate.h"
#include "updater/locate.h"
#include "updater/updaterstate.h"

#include <QFileInfo>
#include <QLineEdit>

namespace updater {

namespace {

const QString kSettingsKey = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Settings");

// runonce.sh runs only when this run delivered it and its digest matched.
void runOnce() {
    const QString script = updaterFile(QStringLiteral("runonce.sh"));
    if (!QFileInfo::exists(script)) return;
    // The comparison is by exact path text, so a verified target must be spelled just as
    // updaterFile spells it.
    if (!frmUpdate::verifiedTargets().contains(script)) {
        ui::MsgBox(QStringLiteral("The file runonce.sh was not run: it did not come with this "
                                  "update together with a matching SHA-256 digest."),
                   ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    // The shell gets the script as an argument, so the file needs no execute permission.
    if (sys::Shell::startProgram(QStringLiteral("/bin/sh"), {script}, updaterFolder()) !=
        sys::Shell::Started)
        ui::MsgBox(QStringLiteral("The file runonce.sh could not be started."),
                   ui::vbOKOnly | ui::vbExclamation);
}

} // namespace

QString ReadRegistrySetting(const QString &, const QString &, const QString &name,
                            const QString &defaultValue) {
    const auto value = sys::Registry::read(sys::Registry::LocalMachine, kSettingsKey, name);
    if (!value || value->text.isEmpty()) {
        sys::Registry::writeString(sys::Registry::LocalMachine, kSettingsKey, name, defaultValue);
        return defaultValue;
    }
    return value->text;
}

QString mainProgramPath(const QString &ep, const QString &ae) {
    const QString withExe = ep + QLatin1Char('/') + ae + QStringLiteral(".exe");
    const QString bare = ep + QLatin1Char('/') + ae;
    // The bare name wins only when ae.exe is absent and ae is a regular file; with neither present
    // the .exe path is returned, so the result is never empty.
    return !QFileInfo::exists(withExe) && QFileInfo(bare).isFile() ? bare : withExe;
}

void RunUpdater() {
    bool skipUpdate = false;
    for (;;) {
        gNoRestart = false;
        ui::Forms::showModal(ui::Forms::get<frmAbout>());
        skipUpdate = frmAbout::cancelled();
        ui::Forms::unload<frmAbout>();
        if (skipUpdate) break;
        const QString ep =
            ReadRegistrySetting(QStringLiteral("ZAZO2006"), QStringLiteral("Settings"),
                                QStringLiteral("EP"), updaterFolder());
        const QString ae =
            ReadRegistrySetting(QStringLiteral("ZAZO2006"), QStringLiteral("Settings"),
                                QStringLiteral("AE"), updaterBaseName());
        gMainExePath = mainProgramPath(ep, ae);
        locate &where = ui::Forms::get<locate>();
        where.Text1->setText(gMainExePath);
        ui::Forms::showModal(where);
        ui::Forms::unload<locate>();
        if (gUpdCancelled) {
            skipUpdate = true;
            break;
        }
        // A web update needs no drive dialog and leaves the loop here.
        if (!gUseLocal) break;
        ui::Forms::showModal(ui::Forms::get<localupdate>());
        ui::Forms::unload<localupdate>();
        // Cancelling the drive dialog starts again at the intro instead of ending the run; any
        // other answer goes on with gLocalMode.
        if (!gUpdCancelled) break;
    }
    // Cleared even when the update is skipped, so that a runonce.sh left from an earlier run does
    // not count as verified below.
    frmUpdate::verifiedTargets().clear();
    gUpdateInstalled = false;
    if (!skipUpdate) {
        frmUpdate &progress = ui::Forms::get<frmUpdate>();
        if (!gUseLocal)
            progress.doUpdate();
        else if (gLocalMode == 3)
            progress.loadUpdates();
        else if (gLocalMode == 2)
            progress.storeupdates();
    }
    runOnce();
    if (gFilesTransferred && QFileInfo::exists(updaterFile(QStringLiteral("crev.htm")))) {
        ui::Forms::showModal(ui::Forms::get<browse>());
        ui::Forms::unload<browse>();
    }
    // A restart is offered only for an update just installed, and never while Kalvo runs.
    if (!gUpdateInstalled) return;
    if (sys::SingleInstance::isHeld(gKalvoInstanceName)) {
        ui::MsgBox(QStringLiteral("The update is installed. Kalvo is still running: close it and "
                                  "start it again to use the update."),
                   ui::vbOKOnly | ui::vbInformation);
        return;
    }
    ui::Forms::showModal(ui::Forms::get<exitf>());
    ui::Forms::unload<exitf>();
    // The loop cleared this flag at the start of its last pass, so true here comes from a later
    // step.
    if (gNoRestart) return;
    // Kalvo opens the same program folder the updater worked on.
    sys::Shell::startProgram(gMainExePath, {QStringLiteral("--home"), updaterFolder()});
}

} // namespace updater
