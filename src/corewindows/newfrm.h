#pragma once
// Adds a user to the user-management list: a name not yet in use, a password and the rights.
#include "corewindows/smalldialog.h"

class QComboBox;

class NewFrm : public SmallDialog {
    Q_OBJECT

public:
    explicit NewFrm(QWidget *parent = nullptr);

    QLineEdit *Text1; // user name
    QLineEdit *Text2; // password
    QComboBox *Combo1;
    QPushButton *Command1; // OK
    QPushButton *Command2; // Cancel

private:
    void Command1_Click();
};

// The rights the user editors offer, in their order.
QStringList offeredRights();
