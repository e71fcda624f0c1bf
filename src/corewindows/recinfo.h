#pragma once
// Shows who changed the record last and when; the caller fills both boxes. No answer.
#include "corewindows/smalldialog.h"

class QPlainTextEdit;

class recinfo : public SmallDialog {
    Q_OBJECT

public:
    explicit recinfo(QWidget *parent = nullptr);

    QLineEdit *Text1;      // BYUSER
    QPlainTextEdit *Text2; // TSTAMP, two lines
    QPushButton *Command1; // OK

protected:
    void showEvent(QShowEvent *e) override;
    void closeBoxAnswer() override {}
};
