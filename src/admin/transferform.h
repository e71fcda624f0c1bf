#pragma once
// What the send and receive windows share: the explanation, the choice of drive or folder
// ("Floppy Disk A:", "Floppy Disk B:", "File / Path:"), the typed path, Continue and Cancel, and
// the texts that follow the master flag each time the window becomes active.
#include "core/smalldialog.h"

class QComboBox;

// The folder that stands for a floppy choice (0 A:, 1 B:): the setting DriveA / DriveB, else the
// first / second removable drive, else "a:" / "b:" as the choice names it.
QString floppyFolder(int drive);

class TransferForm : public SmallDialog {
    Q_OBJECT
public:
    QLabel *Label1; // explanation
    QLabel *Label2; // caption of the choice
    QComboBox *Combo1;
    QLabel *Label3; // "Path:"
    QLineEdit *Text1;
    QLabel *Label4;
    RuvoXPButton *Command1; // "Continue"
    RuvoXPButton *Command2; // "Cancel"

    // Activation: the first choice, the focus on Cancel, the role's texts.
    void Form_Activate();
    void Command2_Click();

protected:
    struct Role {
        const char *caption, *explanation, *choice;
    };
    TransferForm(const QString &designCaption, const QString &choiceText, Role master, Role field,
                 int heightTwips, QWidget *parent);
    bool event(QEvent *e) override;
    // The choice's first steps: a floppy choice names its drive in Text1 after a message; a
    // blank path asks for a folder. False when the window is to stay open (the folder dialog
    // cancelled).
    bool chooseFolder(const QString &browsePrompt);
    // Continue and Cancel are off while a transfer runs.
    void setBusy(bool busy);

private:
    Role master_, field_;
};
