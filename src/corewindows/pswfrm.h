#pragma once
// The login dialog, shown modeless at start-up. OK checks the name and password (CheckLogin)
// and unloads on success with gLoggedIn True and gUserName set; Cancel and the close box unload
// with gLoggedIn False. The number of attempts is not limited.
#include <QDialog>

class QLineEdit;
class QPushButton;
class RuvoXPButton;

class PswFrm : public QDialog {
    Q_OBJECT

public:
    explicit PswFrm(QWidget *parent = nullptr);

    QLineEdit *Text1; // user name
    QLineEdit *Text2; // password, shown as "*"
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    RuvoXPButton *image6; // help

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void cmdOK_Click();
    void image6_Click();
};
