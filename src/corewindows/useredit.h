#pragma once
// Edits one user's password and rights (the row gEditUser); answers in gEditUserName,
// gEditUserPassword (empty when the password was left as it was), gEditUserRights and
// gCancelled. In the own password change (gChangePswMode) the rights stay fixed.
#include "corewindows/smalldialog.h"

class QComboBox;

class UserEdit : public SmallDialog {
    Q_OBJECT

public:
    explicit UserEdit(QWidget *parent = nullptr);

    QLineEdit *Text1; // user ID, fixed
    QComboBox *Combo1;
    QLineEdit *Text2;      // password; shows the mask until a new one is typed
    QPushButton *Command1; // OK
    QPushButton *Command2; // Cancel

    static QString missingPasswordText();
    static QString missingPasswordTitle();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Command1_Click();

    bool passwordTyped_ = false;
};
