/*
 * Lays out the shared window once and refills it at each activation, so one class serves both the
 * master and the field computer. Form_Activate picks the role by gIsMaster and rebuilds the list
 * from the mounted drives and the stored TransferFolder setting. chooseFolder settles the target
 * in Text1 and writes that same setting, which the next activation reads back.
 */
#include "admin/transferform.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "corewindows/winhelpers.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

QString lastFolder() {
    return ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                       QStringLiteral("TransferFolder"), QString())
        .trimmed();
}

} // namespace

// The list and edit text set here stand only until the first activation replaces them. With
// heightTwips - 615 the 495-high buttons keep 120 twips below them, the same margin as at the
// right edge.
TransferForm::TransferForm(const QString &designCaption, const QString &choiceText, Role master,
                           Role field, int heightTwips, QWidget *parent)
    : SmallDialog(designCaption, 6000, heightTwips, parent), master_(master), field_(field) {
    Label1 = label(QString(), 120, 120, 5760, 660);
    Label1->setWordWrap(true);
    Label2 = label(QString(), 120, 900, 2000, 255);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->addItem(tr("File / Path:"));
    Combo1->setEditText(choiceText);
    Combo1->setGeometry(twips(2160, 870, 3720, 315));
    Label3 = label(tr("Path:"), 120, 1320, 600, 255);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(780, 1290, 5100, 315));
    Label4 = label(tr("(Leave blank to browse directories)"), 780, 1650, 5100, 255);
    Command1 = push(tr("Continue"), 3360, heightTwips - 615, 1200, 495);
    Command2 = push(tr("Cancel"), 4680, heightTwips - 615, 1200, 495);
    connect(Command2, &RuvoXPButton::Click, this, &TransferForm::Command2_Click);
}

bool TransferForm::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return SmallDialog::event(e);
}

void TransferForm::Form_Activate() {
    const Role &role = gIsMaster ? master_ : field_;
    // Drives come and go: the choices are those mounted now.
    QStringList choices = sys::removableDrives();
    const QString last = lastFolder();
    // Prepending only when absent avoids a double entry for a last folder that is itself a mounted
    // drive, and guarantees that indexOf below finds it.
    if (!last.isEmpty() && !choices.contains(last)) choices.prepend(last);
    Combo1->clear();
    Combo1->addItems(choices);
    Combo1->addItem(tr("File / Path:"));
    // Without a stored folder, index 0 is the first drive, or "File / Path:" when none is mounted.
    Combo1->setCurrentIndex(last.isEmpty() ? 0 : int(choices.indexOf(last)));
    Command2->setFocus();
    setWindowTitle(tr(role.caption));
    Label1->setText(tr(role.explanation));
    Label2->setText(tr(role.choice));
}

void TransferForm::Command2_Click() {
    answer(true);
}

bool TransferForm::chooseFolder(const QString &browsePrompt) {
    // A drive or folder of the list (or typed there) is a path; "File / Path:" is not.
    const QString choice = Combo1->currentText().trimmed();
    // Any other choice, a relative name included, leaves the decision to Text1, where a typed path
    // is kept.
    if (QDir::isAbsolutePath(choice)) {
        Text1->setText(choice);
    } else if (Text1->text().trimmed().isEmpty()) {
        const QString folder = BrowseForFolder(browsePrompt);
        // Leaving before WriteSetting keeps the earlier proposal.
        if (folder.isEmpty()) return false;
        Text1->setText(folder);
    }
    WriteSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                 QStringLiteral("TransferFolder"), Text1->text().trimmed());
    return true;
}

void TransferForm::setBusy(bool busy) {
    Command1->setEnabled(!busy);
    Command2->setEnabled(!busy);
}
