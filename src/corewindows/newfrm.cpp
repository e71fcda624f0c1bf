/*
 * Builds the dialog for a new user and checks the entries before handing them to the loaded
 * UserMgr window. OK tests for a blank name, a name already in use and a blank password, in that
 * order; a failed test shows a message, moves the focus to the box concerned and leaves the dialog
 * open. When the tests pass, the manager gets the name, the result of HashPassword and the chosen
 * rights, and the dialog answers False.
 */
#include "corewindows/newfrm.h"

#include "core/globals.h"
#include "core/userfile.h"
#include "corewindows/useredit.h"
#include "corewindows/usermgr.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

QStringList offeredRights() {
    return {QStringLiteral("INSPECTOR"), QStringLiteral("ADMIN"), QStringLiteral("USER")};
}

NewFrm::NewFrm(QWidget *parent)
    : SmallDialog(QString(27, QLatin1Char(' ')) + tr("Add a New User"), 4560, 2760, parent) {
    label(tr("Add a new user:"), 240, 120, 3000, 300);
    label(tr("User name:"), 240, 570, 1200, 300);
    label(tr("Password:"), 240, 1020, 1200, 300);
    label(tr("Access:"), 240, 1470, 1200, 300);
    Text1 = new QLineEdit(gPassText, this);
    Text1->setGeometry(twips(1440, 540, 2760, 330));
    Text1->setToolTip(tr(" New user name"));
    Text2 = new QLineEdit(this);
    Text2->setGeometry(twips(1440, 990, 2760, 330));
    Text2->setToolTip(tr(" Default password"));
    Text2->setEchoMode(QLineEdit::Password);
    upperCaseWhileTyping(Text1, true);
    upperCaseWhileTyping(Text2, false);
    selectTextOnFocus(Text1);
    selectTextOnFocus(Text2);
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(twips(1440, 1440, 2760, 330));
    Combo1->setToolTip(tr(" Access rights"));
    // Filling an empty list selects its first entry, so INSPECTOR is handed over when Combo1 is
    // left alone.
    Combo1->addItems(offeredRights());
    Command1 = command(tr("OK"), 1800, 2040, 1095, 375);
    Command2 = command(tr("Cancel"), 3000, 2040, 1095, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &NewFrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { answer(true); });
}

void NewFrm::Command1_Click() {
    UserMgr *manager = ui::Forms::loaded<UserMgr>();
    // Without a loaded UserMgr there is no list to add to, so the dialog ends as if cancelled.
    if (!manager) return answer(true);
    // Refreshed from the manager's rows because it bounds the search of gUsers below.
    gUserCount = manager->rowCount();
    const QString name = Text1->text();
    if (name.trimmed().isEmpty()) {
        ui::MsgBox(tr("You must enter a name for the new user."), ui::vbExclamation,
                   tr(" Missing user name"));
        Text1->setFocus();
        return;
    }
    // Entries count from 1. Both names are upper-cased before the comparison, so "smith" collides
    // with an existing "SMITH".
    for (int i = 1; i <= gUserCount; ++i)
        if (UnscrambleUserText(gUsers[i][1]).toUpper() == name.toUpper()) {
            ui::MsgBox(tr("A user with that name already exist. Please use a different name."),
                       ui::vbExclamation, tr(" Duplicate User"));
            Text1->setFocus();
            return;
        }
    if (Text2->text().trimmed().isEmpty()) {
        ui::MsgBox(UserEdit::missingPasswordText(), ui::vbExclamation,
                   UserEdit::missingPasswordTitle());
        Text2->setFocus();
        return;
    }
    manager->addUser(name, HashPassword(Text2->text()), Combo1->currentText());
    manager->rebuildUserTable();
    answer(false);
}
