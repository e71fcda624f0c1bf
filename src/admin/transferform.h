#pragma once
// What the send and receive windows share: the explanation, the choice of drive or folder (the
// removable drives mounted on this computer, the folder last used, "File / Path:"), the typed
// path, Continue and Cancel, and the texts that follow the master flag each time the window
// becomes active.
#include "corewindows/smalldialog.h"

class QComboBox;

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

    // Activation: the choices afresh with the folder last used preselected (else the first
    // drive), the focus on Cancel, the role's texts.
    void Form_Activate();
    void Command2_Click();

protected:
    struct Role {
        const char *caption, *explanation, *choice;
    };
    TransferForm(const QString &designCaption, const QString &choiceText, Role master, Role field,
                 int heightTwips, QWidget *parent);
    bool event(QEvent *e) override;
    // The choice's first steps: a drive or folder choice goes into Text1; with "File / Path:" a
    // blank path asks for a folder. The folder is kept as the next proposal. False when the
    // window is to stay open (the folder dialog cancelled).
    bool chooseFolder(const QString &browsePrompt);
    // Continue and Cancel are off while a transfer runs.
    void setBusy(bool busy);

private:
    Role master_, field_;
};
