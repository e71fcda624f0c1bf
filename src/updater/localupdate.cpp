/*
 * Lets the user pick a direction and a folder, and leaves the answer in shared state:
 * gSourceFolder, gDestFolder, gLocalMode and gUpdCancelled. No file is copied here. The buttons
 * that close the dialog all do so with accept(), so the caller has to read gUpdCancelled to tell a
 * choice from a cancel.
 */
#include "updater/localupdate.h"

#include "platform/ui/commondialog.h"
#include "platform/ui/msgbox.h"
#include "updater/frmupdate.h"
#include "updater/updaterstate.h"

#include <QFileInfo>
#include <QPushButton>

namespace updater {

localupdate::localupdate(QWidget *parent) : UpdaterDialog(QStringLiteral("localupdate"), parent) {
    addLabel(
        QStringLiteral("Use option below to send the files to be used for updating from this "
                       "computer to a removable drive such as a USB Thumb drive. The removable "
                       "drive can then be used to update a stand alone laptop    or computer "
                       "not having access to the Internet."));
    // Each option's button under its description, in full; Cancel in the row of buttons.
    auto optionButton = [this](const QString &caption) {
        auto *button = new QPushButton(caption, this);
        // Keeps Enter from pressing an option merely because it has the focus.
        button->setAutoDefault(false);
        addControl(button);
        return button;
    };
    Command1 = optionButton(QStringLiteral("Send Updates to a Removable Drive"));
    addLabel(QStringLiteral("Use option below to receive updates from a removable drive such as a "
                            "USB Thumb drive to update this computer."),
             true);
    Command2 = optionButton(QStringLiteral("Receive Updates from a Removable Drive"));
    Command3 = addButton(QStringLiteral("Cancel"));
    finishButtons();
    connect(Command1, &QPushButton::clicked, this, [this] {
        gUpdCancelled = false;
        const std::optional<QString> folder = ui::folderName(
            this,
            QStringLiteral("Locate the destination drive or folder to store the updated files."));
        if (!folder) {
            // Leaving the folder picker keeps this dialog open, so the user can try again; the
            // flag stays true until then.
            gUpdCancelled = true;
            return;
        }
        gSourceFolder = updaterFolder();
        gDestFolder = *folder;
        // Mode 2 is the send, from the updater's folder to the chosen one; mode 3 below is the
        // receive, with the folders swapped.
        gLocalMode = 2;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        gUpdCancelled = false;
        const std::optional<QString> folder = ui::folderName(
            this, QStringLiteral("Locate the source drive or folder with the updated files."));
        if (!folder) {
            gUpdCancelled = true;
            return;
        }
        gSourceFolder = *folder;
        gDestFolder = updaterFolder();
        // Only the presence of v.dat is tested; its content is read later, in loadUpdates. Without
        // it the dialog stays open after the message.
        if (QFileInfo::exists(joinPath(*folder, QStringLiteral("v.dat")))) {
            gLocalMode = 3;
            accept();
            return;
        }
        ui::MsgBox(
            QStringLiteral("The source drive or folder does not seem to contain update files."));
        gUpdCancelled = true;
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        gUpdCancelled = true;
        accept();
    });
}

} // namespace updater
