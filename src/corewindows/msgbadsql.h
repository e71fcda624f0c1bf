#pragma once
// Explains a search that the database could not run. OK gives gCancelled True.
#include "corewindows/smalldialog.h"

class QPlainTextEdit;

class msgbadSQL : public SmallDialog {
    Q_OBJECT

public:
    explicit msgbadSQL(QWidget *parent = nullptr);

    QPlainTextEdit *Text1;
    QPushButton *Command1; // OK

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
