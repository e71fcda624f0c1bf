#pragma once
// "Hit the Road" on the master, "Homebound" on a field computer: writes the database folder's
// databases (with the box ticked, everything in it, the library folders among them) and the
// change log into the "databases" folder of the chosen drive or folder. Each database goes
// through a consistent copy, so an open one is copied whole. Modal, opened by the main menu.
#include "admin/transferform.h"

class QCheckBox;

class sendfrm : public TransferForm {
    Q_OBJECT
public:
    explicit sendfrm(QWidget *parent = nullptr);

    QCheckBox *Check1; // "Include Documents and Pictures Repository"

    void Check1_Click();
    void Command1_Click();

private:
    void sendFiles(bool include);
};
