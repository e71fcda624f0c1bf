/*
 * Announces the restart and records the choice in gNoRestart. Both buttons accept the dialog, so
 * its result does not tell them apart; the caller must read the flag after it closes.
 */
#include "updater/exitf.h"

#include "updater/updaterstate.h"

#include <QPushButton>

namespace updater {

exitf::exitf(QWidget *parent) : UpdaterDialog(QStringLiteral("exitf"), parent) {
    addLabel(QStringLiteral("The updater will now restart the Kalvo program."));
    addLabel(QStringLiteral("Please relogin to the Kalvo program as you normally would."));
    Command2 = addButton(QStringLiteral("Don't Restart KALVO"));
    Command1 = addButton(QStringLiteral("OK"));
    finishButtons();
    connect(Command1, &QPushButton::clicked, this, [this] {
        gNoRestart = false;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        gNoRestart = true;
        accept();
    });
}

} // namespace updater
