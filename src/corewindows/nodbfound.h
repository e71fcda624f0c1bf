#pragma once
// The database-location dialog: a record window whose database file is missing shows it with
// the missing path; the user finds the file (the active module's connection string then names
// it, for this run only) or cancels (gCancelled True; the caller ends the program).
#include "corewindows/smalldialog.h"

class QLabel;
class RuvoXPButton;

class noDbfound : public SmallDialog {
    Q_OBJECT

public:
    explicit noDbfound(QWidget *parent = nullptr);

    QLabel *Label2; // the missing file's path, set by the caller
    QLabel *Label1;
    RuvoXPButton *Command1; // "Let me find it "
    RuvoXPButton *Command3; // "Cancel"
    QLabel *Image1;

    void Command1_Click();
    void Command3_Click();
};
