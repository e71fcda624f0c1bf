/*
 * Runs a login whose outcome lies in the globals gLoggedIn and gUserName, not in a dialog result.
 * OK passes both texts to CheckLogin and then reads gLoggedIn: on success the trimmed name is
 * stored and the dialog unloads, otherwise it stays open for another try. Giving up clears
 * gLoggedIn before the dialog is unloaded.
 */
#include "corewindows/pswfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/userfile.h"
#include "corewindows/pswhelp.h"
#include "corewindows/smalldialog.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

PswFrm::PswFrm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QString(25, QLatin1Char(' ')) + tr("Kalvo  Login"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(4560), twips(2040));
    (new QLabel(tr("User name:"), this))->setGeometry(twips(240, 270, 1200, 300));
    (new QLabel(tr("Password:"), this))->setGeometry(twips(240, 720, 1200, 300));
    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(1440, 240, 2160, 330));
    Text1->setToolTip(tr(" Login name"));
    Text2 = new QLineEdit(this);
    Text2->setGeometry(twips(1440, 690, 2160, 330));
    Text2->setToolTip(tr(" Login password"));
    Text2->setEchoMode(QLineEdit::Password);
    selectTextOnFocus(Text1);
    selectTextOnFocus(Text2);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setGeometry(twips(1440, 1320, 1035, 375));
    cmdOK->setToolTip(tr(" Continue login"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setGeometry(twips(2565, 1320, 1035, 375));
    cmdCancel->setToolTip(tr(" Cancel login"));
    // Buttons in a QDialog are auto-default, which would let Cancel take over as the default
    // button and answer Enter while it has the focus.
    cmdCancel->setAutoDefault(false);
    image6 = new RuvoXPButton(this);
    image6->setGeometry(twips(3840, 240, 480, 480));
    image6->setPictureNormal(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(twips(300)));
    image6->setToolTip(tr(" Help"));
    connect(cmdOK, &QPushButton::clicked, this, &PswFrm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PswFrm::reject);
    connect(image6, &RuvoXPButton::Click, this, &PswFrm::image6_Click);
}

void PswFrm::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // Restores the normal pointer once the login is up, so that a wait pointer set earlier does
    // not stay over it.
    ui::SetMousePointer(ui::vbDefault);
    Text1->setFocus();
}

void PswFrm::cmdOK_Click() {
    CheckLogin(Text1->text(), Text2->text());
    if (gLoggedIn) {
        // Read from the box before the unload; the method returns straight afterwards and does not
        // touch the dialog again.
        gUserName = Text1->text().trimmed();
        ui::Forms::unload(this);
        return;
    }
    ui::MsgBox(tr("Invalid Password, try again!"), ui::vbOKOnly, tr("Login"));
    // The user name stays as typed, and the selected password is replaced by the next keystroke.
    Text2->setFocus();
    Text2->selectAll();
}

// Cancel, Esc and the close box.
void PswFrm::reject() {
    gLoggedIn = false;
    QDialog::reject();
    // QDialog::reject only hides the dialog, so the unload has to follow it.
    ui::Forms::unload(this);
}

void PswFrm::image6_Click() {
    pswhelp &help = ui::Forms::get<pswhelp>();
    // Places the help at the dialog's left edge, 1300 twips below the top of its frame, before it
    // is shown.
    help.move(x(), y() + twips(1300));
    ui::Forms::show(help);
}
