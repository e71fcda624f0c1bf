#pragma once
// What the small modal dialogs share: a fixed window laid out in twips whose buttons store an
// answer and unload it. The close box (and Esc) gives the dialog's cancel answer, so a caller
// never reads an answer left over from an earlier use.
#include <QDialog>
#include <QStyle>

class QLabel;
class QLineEdit;
class QPushButton;
class RuvoXPButton;

class SmallDialog : public QDialog {
    Q_OBJECT

public:
    SmallDialog(const QString &caption, int widthTwips, int heightTwips, QWidget *parent = nullptr);

    void reject() override;

protected:
    QLabel *label(const QString &text, int left, int top, int width, int height);
    QLabel *picture(QStyle::StandardPixmap which, int left, int top);
    QPushButton *command(const QString &caption, int left, int top, int width, int height);
    RuvoXPButton *push(const QString &caption, int left, int top, int width, int height,
                       const QString &tip = {});

    // gCancelled := cancelled, then unload.
    void answer(bool cancelled);
    // Unload after a button has stored its own answer.
    void finish();
    // What the close box answers; most dialogs say Cancel.
    virtual void closeBoxAnswer();

private:
    bool answered_ = false;
};

// A line box that selects its whole text when it receives the focus.
void selectTextOnFocus(QLineEdit *box);
// Letters turn upper case as they are typed; with printableOnly the box takes only printable
// ASCII (what a user ID may hold, so the user file's scramble stays clear of its separators).
void upperCaseWhileTyping(QLineEdit *box, bool printableOnly);
