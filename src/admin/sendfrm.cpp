/*
 * Copies the databases, and on request everything else in the data folder, into a "databases"
 * folder at a place the user chooses. The click handler settles the options, rights and folder,
 * and sendFiles then does the copying. One flag, ok, runs through all the copies and decides both
 * the closing message and whether homebound.txt is written.
 */
#include "admin/sendfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sidefiles.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>

sendfrm::sendfrm(QWidget *parent)
    : TransferForm(tr("  Hit the Road"), tr(" Location of database"),
                   {QT_TR_NOOP(" Hit the Road"),
                    QT_TR_NOOP("This option takes the databases and write it to a removable media "
                               "for field inspectors to have remotely."),
                    QT_TR_NOOP("Send database to:")},
                   {QT_TR_NOOP(" Homebound"),
                    QT_TR_NOOP("This option takes the field databases and write it to a removable "
                               "media for delivery to home office."),
                    QT_TR_NOOP("Database location:")},
                   3060, parent) {
    setObjectName(QStringLiteral("sendfrm"));
    Check1 = new QCheckBox(tr("Include Documents and Pictures Repository"), this);
    Check1->setGeometry(twips(780, 1980, 5100, 255));
    // The clicked signal comes from the user's own action, so setting the box from code would not
    // bring up the warning.
    connect(Check1, &QCheckBox::clicked, this, &sendfrm::Check1_Click);
    connect(Command1, &RuvoXPButton::Click, this, &sendfrm::Command1_Click);
}

// Only warns about the space needed when the box is being ticked; the tick stays whatever follows.
void sendfrm::Check1_Click() {
    if (!Check1->isChecked()) return;
    ui::MsgBox(tr("Depending on the quantity and size of pictures ") + '\n' +
                   tr("and documents, including these in the transfer   ") + '\n' +
                   tr("operation may not be successful if the removable ") + '\n' +
                   tr("media does not have sufficient storage space."),
               ui::vbExclamation, tr(" Include Repository"));
}

void sendfrm::Command1_Click() {
    // Read before the folder choice and the busy state, so the copy uses the setting as it stood
    // at the click.
    const bool include = Check1->checkState() != Qt::Unchecked;
    if (Combo1->currentText().left(4) == QLatin1String("E-Ma")) {
        ui::MsgBox(tr("E-Mail option has not been completed yet."), ui::vbOKOnly);
        return;
    }
    if (!mayChangeDatabases()) {
        finish();
        return;
    }
    if (!chooseFolder(tr("Locate the destination location to store the files."))) return;
    // This window may be deleted while the copy shows dialogs, so finish() is called only if it
    // still exists.
    QPointer<sendfrm> self(this);
    setBusy(true);
    sendFiles(include);
    if (self) finish();
}

// After a first failure no further entry is copied, but files already written stay in the target.
// The change log is tried in any case.
void sendfrm::sendFiles(bool include) {
    QString target = QDir::fromNativeSeparators(Text1->text().trimmed());
    if (target.isEmpty()) {
        ui::MsgBox(tr("Destination location / directory must") + '\n' +
                       tr("be selected first before transfer."),
                   ui::vbQuestion, tr(" Missing Target"));
        return;
    }
    // "E:" and "E:/" both become "E:/databases/". The final slash is needed because file names are
    // appended directly.
    target += target.endsWith('/') ? QStringLiteral("databases/") : QStringLiteral("/databases/");
    QDir().mkdir(target); // one level: the folder above must exist
    const QDir data(QDir::fromNativeSeparators(gDataPath));
    // Asks whether the folder exists instead of using mkdir's result, which is false for a folder
    // that was already there from an earlier transfer.
    bool ok = QDir(target).exists();
    const int flags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;
    const QStringList entries =
        data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &name : entries) {
        const bool database = name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
        // Databases always go along; other files and folders only when the repository is included.
        if (!ok || (!database && !include)) continue;
        // Database files go through the database layer, not the shell. A folder whose name merely
        // ends in .mdb takes the shell copy below.
        if (database && QFileInfo(data.filePath(name)).isFile()) {
            try {
                db::copyDatabase(data.filePath(name), target + name);
            } catch (const db::Error &) {
                ok = false;
            }
        } else {
            QString from = data.filePath(name);
            ok = ShellCopy(this, 2, flags, from, target) == 0;
        }
    }
    if (FileExists(data.filePath(QStringLiteral("changed.txt")))) {
        QString from = data.filePath(QStringLiteral("changed.txt"));
        // The copy stands before "&& ok", so the log is attempted even after a failed database,
        // while the earlier failure still counts.
        ok = ShellCopy(this, 2, flags, from, target) == 0 && ok;
    }
    if (ok) {
        ui::MsgBox(tr("The transfer operation has been completed.") + '\n' +
                       tr("Please ensure the safe removal of your") + '\n' +
                       tr("removable media and store it in a safe place. "),
                   ui::vbInformation, tr(" Completed"));
        // Written only after a complete transfer; a failed one leaves the file as it was.
        writeSideFile(sideFilePath(appPath(), QStringLiteral("homebound.txt")),
                      {QStringLiteral("0")});
    } else {
        ui::MsgBox(tr("The transfer operation has failed or canceled.") + '\n' +
                       tr("Until successful, you will not have a good set") + '\n' +
                       tr("of database files. Please check your destination ") + '\n' +
                       tr("location (drive / directory) and try again later."),
                   ui::vbCritical, tr(" Transfer Failed"));
    }
}
