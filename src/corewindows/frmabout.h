#pragma once
// The about box, which is also the start-up splash (the splash hides Command1 and leaves the
// about lines Label2, Label3, Label5 and Image3 hidden; the About commands make the box 3480
// twips high and show them).
#include <QDialog>
#include <functional>

class QLabel;
class RuvoXPButton;

class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *Label1;  // product name
    QLabel *Label7;  // build line; a click shows the revision history
    QLabel *Label10; // database in use
    QLabel *Label9;  // web address; a click opens it
    QLabel *Label4;  // a right-button press runs the system-information report
    QLabel *Image2;  // a click shows the credits
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label5;
    QLabel *Image3;
    RuvoXPButton *Command1; // OK

    // The administration part supplies the system-information report.
    static void setSystemInfoReport(std::function<void()> report);

    // As the splash (Command1 hidden) the box cannot be closed by the user.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Label7_Click();
};
