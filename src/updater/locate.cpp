/*
 * Shows where the main program was found and lets the user keep that path, choose another or
 * cancel. The result is left in gMainExePath and gUpdCancelled; each button closes the dialog with
 * accept(), so the flag alone marks a cancel.
 */
#include "updater/locate.h"

#include "platform/ui/commondialog.h"
#include "updater/updaterstate.h"

#include <QLineEdit>
#include <QPushButton>

namespace updater {

locate::locate(QWidget *parent) : UpdaterDialog(QStringLiteral("locate"), parent) {
    addLabel(QStringLiteral("A KALVO installation has been detected at this location:"));
    Text1 = new QLineEdit(this);
    Text1->setReadOnly(true);
    addControl(Text1);
    addLabel(QStringLiteral(
        "If you are running KALVO from another location such as a network drive, you may need to "
        "point the updater to where your KALVO.exe is located. In that case click \"Change\" and "
        "navigate. Otherwise just click continue to accept the default."));
    Command1 = addButton(QStringLiteral("Change.."));
    Command2 = addButton(QStringLiteral("Continue"));
    Command3 = addButton(QStringLiteral("Cancel"));
    finishButtons();
    connect(Command2, &QPushButton::clicked, this, [this] {
        gUpdCancelled = false;
        accept();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        gUpdCancelled = true;
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        ui::FileDialogOptions options;
        options.title = QStringLiteral("Find KALVO");
        options.filter = QStringLiteral("executable file |*.exe");
        options.fileName = QStringLiteral("Kalvo.exe");
        options.fileMustExist = true;
        const std::optional<QString> picked = ui::openFileName(this, options);
        if (picked && !picked->isEmpty()) {
            gUpdCancelled = false;
            // Later steps use this path as the main program's target and its folder as an allowed
            // one.
            gMainExePath = *picked;
            Text1->setText(*picked);
        } else {
            // Dismissing the file picker cancels the whole step: the dialog closes and the old
            // path is kept.
            gUpdCancelled = true;
        }
        accept();
    });
}

void locate::showEvent(QShowEvent *event) {
    UpdaterDialog::showEvent(event);
    // Set on each showing, so that Enter or Space accepts the detected path.
    Command2->setFocus();
}

} // namespace updater
