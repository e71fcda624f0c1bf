#pragma once
// The first administrator of a new installation: shown before the login when no user file
// exists and no first account is set in the installation settings. OK makes the user file with
// that one account (gCancelled False); Cancel and the close box answer gCancelled True.
#include "corewindows/smalldialog.h"

class QLineEdit;
class QPushButton;

class FirstAdminFrm : public SmallDialog {
    Q_OBJECT

public:
    explicit FirstAdminFrm(QWidget *parent = nullptr);

    QLineEdit *Text1; // user ID, "ADMIN" unless the installation settings name another
    QLineEdit *Text2; // password
    QLineEdit *Text3; // the password again
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void refuse(const QString &why, QLineEdit *box);
};
