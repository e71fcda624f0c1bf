/*
 * Opens the updater by showing its version and asking where the updates come from: the Internet,
 * local files, or not at all. Each button stores its answer in shared flags and then accepts the
 * dialog, so a cancel is told by cancelled() and not by the dialog's result.
 */
#include "updater/frmabout.h"

#include "updater/updaterstate.h"

#include <QLabel>
#include <QPushButton>

// KALVO_UPDATER_VERSION (major, minor, patch) comes from the build: the project's version.

namespace updater {

// Major version 0 is marked with a "b": 0, 9, 2 gives "b0.9.2", while 2, 1, 0 gives "2.1.0".
QString appVersionText(int major, int minor, int revision) {
    return (major == 0 ? QStringLiteral("b") : QString()) +
           QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

// One value for the whole class, so it can still be read after the dialog is gone.
bool &frmAbout::cancelled() {
    static bool value = false;
    return value;
}

frmAbout::frmAbout(QWidget *parent) : UpdaterDialog(QStringLiteral("frmAbout"), parent) {
    gAppVersion = appVersionText(KALVO_UPDATER_VERSION);
    Label1 = addLabel(gAppVersion);
    addLabel(QStringLiteral("The updater assumes that you have an Internet Connection and that you "
                            "are currently connected to the Internet."));
    addLabel(QStringLiteral("If not, you should now initiate Internet Connectivity and once "
                            "established, click \"Continue\", or select") +
             QString(34, QLatin1Char(' ')) +
             QStringLiteral("to perform update without using the Internet."));
    addLabel(QStringLiteral("Local Updates"), true);
    Command3 = addButton(QStringLiteral("Local Updates"));
    Command2 = addButton(QStringLiteral("Cancel"));
    Command1 = addButton(QStringLiteral("Continue"));
    finishButtons();
    // Cleared for each new dialog, so an earlier cancel does not carry over.
    cancelled() = false;
    connect(Command1, &QPushButton::clicked, this, [this] {
        gUseLocal = false;
        gLocalMode = 1;
        gNoRestart = false;
        accept();
    });
    // gLocalMode is left as it was; only Continue sets it.
    connect(Command3, &QPushButton::clicked, this, [this] {
        gUseLocal = true;
        gNoRestart = false;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        gUseLocal = false;
        gNoRestart = true;
        cancelled() = true;
        accept();
    });
}

} // namespace updater
