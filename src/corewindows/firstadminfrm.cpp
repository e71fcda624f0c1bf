/*
 * Asks for the user ID and password of the first administrator and writes the user file through
 * CreateFirstUserFile. cmdOK_Click checks the boxes from top to bottom, and refuse() reports the
 * first fault and leads the user back to the box concerned. The dialog is accepted even when the
 * file cannot be written, after a message that says so.
 */
#include "corewindows/firstadminfrm.h"

#include "core/userfile.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

FirstAdminFrm::FirstAdminFrm(QWidget *parent)
    : SmallDialog(tr("Kalvo  First Administrator"), 5400, 3240, parent) {
    label(tr("This installation has no user yet. Choose the user ID and the password of its "
             "first administrator; you log in with them next."),
          240, 180, 4920, 780);
    label(tr("User ID:"), 240, 1140, 1560, 300);
    label(tr("Password:"), 240, 1590, 1560, 300);
    label(tr("Password again:"), 240, 2040, 1560, 300);
    const auto box = [this](int top) {
        auto *b = new QLineEdit(this);
        b->setGeometry(twips(1920, top, 3240, 330));
        selectTextOnFocus(b);
        return b;
    };
    Text1 = box(1110);
    // The suggested ID is set in capitals, as typed text will be.
    Text1->setText(InitialUserID().toUpper());
    upperCaseWhileTyping(Text1, true);
    Text2 = box(1560);
    Text2->setEchoMode(QLineEdit::Password);
    Text3 = box(2010);
    Text3->setEchoMode(QLineEdit::Password);
    cmdOK = command(tr("OK"), 2805, 2640, 1095, 375);
    cmdOK->setDefault(true);
    cmdCancel = command(tr("Cancel"), 4065, 2640, 1095, 375);
    connect(cmdOK, &QPushButton::clicked, this, &FirstAdminFrm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FirstAdminFrm::reject);
}

void FirstAdminFrm::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    ui::SetMousePointer(ui::vbDefault);
    // The user ID is already filled in, so the password is the first thing to type.
    Text2->setFocus();
}

// Selecting the whole text lets the next typing replace it. The dialog stays open, since callers
// return right after this.
void FirstAdminFrm::refuse(const QString &why, QLineEdit *box) {
    ui::MsgBox(why, ui::vbOKOnly | ui::vbExclamation, tr(" First Administrator"));
    box->setFocus();
    box->selectAll();
}

void FirstAdminFrm::cmdOK_Click() {
    const QString id = Text1->text().trimmed();
    if (id.isEmpty()) return refuse(tr("Please type a user ID."), Text1);
    // Trimming serves only the test for an empty password. The password itself is compared and
    // stored as typed, so blanks at its ends count.
    if (Text2->text().trimmed().isEmpty())
        return refuse(tr("Please type a password for the first administrator."), Text2);
    // The comparison is exact, including upper and lower case.
    if (Text2->text() != Text3->text())
        return refuse(tr("The two passwords are not the same. Please type the password twice."),
                      Text3);
    QString error;
    // No return follows the message: the boxes are cleared and the dialog answers as after a
    // success.
    if (!CreateFirstUserFile(id, Text2->text(), &error))
        ui::MsgBox(tr("The user file %1 could not be written: %2")
                           .arg(QDir::toNativeSeparators(UserFilePath()), error) +
                       "\r\n" +
                       tr("The administrator can log in during this run only, and the next start "
                          "asks again."),
                   ui::vbOKOnly | ui::vbExclamation, tr(" First Administrator"));
    // The dialog object may outlive its closing, so the typed passwords are not left in the boxes.
    Text2->clear();
    Text3->clear();
    answer(false);
}
