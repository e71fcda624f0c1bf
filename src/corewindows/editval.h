#pragma once
// Takes one changed text. OK with a text: gCancelled False and gPassText the trimmed text;
// Cancel: gCancelled True.
#include "corewindows/smalldialog.h"

class editval : public SmallDialog {
    Q_OBJECT

public:
    explicit editval(QWidget *parent = nullptr);

    QLineEdit *Text1;
    QPushButton *Command1; // OK
    QPushButton *Command2; // Cancel

protected:
    void showEvent(QShowEvent *e) override;
};
