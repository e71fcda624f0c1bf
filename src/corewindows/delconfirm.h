#pragma once
// Asks once more before a record is deleted for good. Yes: gCancelled False; No: True.
#include "corewindows/smalldialog.h"

class Delconfirm : public SmallDialog {
    Q_OBJECT

public:
    explicit Delconfirm(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2; // "permanently", over the gap in Label1
    QLabel *Label3;
    QPushButton *Command1; // Yes
    QPushButton *Command2; // No

protected:
    void showEvent(QShowEvent *e) override;
};
