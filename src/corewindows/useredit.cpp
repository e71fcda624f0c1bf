/*
 * Edits one row of the user table and hands the result back in globals, leaving the table's rows
 * alone. When shown, it unscrambles the ID and rights of row gEditUser, puts a mask in place of
 * the password and decides whether the rights may change. OK refuses an empty password, then
 * stores the answers; UserMgr::modifyuser applies them to its list once gCancelled is False.
 */
#include "corewindows/useredit.h"

#include "core/globals.h"
#include "core/userfile.h"
#include "corewindows/newfrm.h"
#include "corewindows/usermgr.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

UserEdit::UserEdit(QWidget *parent)
    : SmallDialog(QString(30, QLatin1Char(' ')) + tr("Edit User"), 4560, 2400, parent) {
    label(tr("User ID:"), 240, 270, 1200, 300);
    label(tr("Access:"), 240, 720, 1200, 300);
    label(tr("Password:"), 240, 1170, 1200, 300);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(1440, 240, 2760, 330));
    Text1->setToolTip(tr(" User ID used to log in"));
    Text1->setReadOnly(true);
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(twips(1440, 690, 2760, 330));
    Combo1->setToolTip(tr(" Access level"));
    Combo1->addItems(offeredRights());
    Text2 = new QLineEdit(this);
    Text2->setGeometry(twips(1440, 1140, 2760, 330));
    Text2->setToolTip(tr(" Default user password"));
    Text2->setEchoMode(QLineEdit::Password);
    upperCaseWhileTyping(Text1, true);
    upperCaseWhileTyping(Text2, false);
    selectTextOnFocus(Text1);
    selectTextOnFocus(Text2);
    Command1 = command(tr("OK"), 1800, 1740, 1095, 375);
    Command2 = command(tr("Cancel"), 3000, 1740, 1095, 375);
    Command1->setDefault(true);
    // textEdited reports typing but not setText, so filling in the mask does not count as a new
    // password.
    connect(Text2, &QLineEdit::textEdited, this, [this] { passwordTyped_ = true; });
    connect(Command1, &QPushButton::clicked, this, &UserEdit::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { answer(true); });
}

QString UserEdit::missingPasswordText() {
    return tr("You must assign an initial password for the user to log on.");
}

QString UserEdit::missingPasswordTitle() {
    return tr(" Missing user password");
}

void UserEdit::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    const int row = gEditUser.toInt();
    // Rows count from 1. A gEditUser that is no number converts to 0 and, like a row past the
    // table, leaves the form unfilled.
    if (row < 1 || row > qMin(gUserCount, kMaxUsers)) return;
    const QString userId = UnscrambleUserText(gUsers[row][1]).toUpper();
    const QString rights = UnscrambleUserText(gUsers[row][3]).toUpper();
    // Rights that are not on offer are added first; setCurrentText would otherwise find no match,
    // leave another entry selected, and OK would store that one.
    if (Combo1->findText(rights) < 0) Combo1->addItem(rights);
    Combo1->setCurrentText(rights);
    Text2->setText(kPasswordMask);
    passwordTyped_ = false;
    Text1->setText(userId);
    const bool firstAccount = userId.compare(InitialUserID(), Qt::CaseInsensitive) == 0;
    // The rights are locked when an ADMIN opens the first account, for a SUPERVISOR or USER
    // whichever row is open, and during the own password change. An ADMIN who opens any other row
    // outside that mode can change them.
    const bool fixedRights = (gUserRights == QLatin1String("ADMIN") && firstAccount) ||
                             gUserRights == QLatin1String("SUPERVISOR") ||
                             gUserRights == QLatin1String("USER") || gChangePswMode;
    Combo1->setEnabled(!fixedRights);
}

void UserEdit::Command1_Click() {
    // Blanks alone count as empty, yet a password that passes is handed on untrimmed.
    if (Text2->text().trimmed().isEmpty()) {
        ui::MsgBox(missingPasswordText(), ui::vbExclamation, missingPasswordTitle());
        Text2->setFocus();
        return;
    }
    if (UserMgr *manager = ui::Forms::loaded<UserMgr>()) gUserCount = manager->rowCount();
    // The mask left as it was keeps the stored password.
    gEditUserPassword = passwordTyped_ ? Text2->text() : QString();
    gEditUserRights = Combo1->currentText();
    gEditUserName = Text1->text();
    answer(false);
}
