#pragma once
// Before many letters or labels are printed; the caller puts the count into Label3. OK gives
// gCancelled False, Cancel True.
#include "corewindows/smalldialog.h"

class batchwarning : public SmallDialog {
    Q_OBJECT

public:
    explicit batchwarning(QWidget *parent = nullptr);

    QLabel *Label3;         // "<count> labels." / "<count> form letters."
    RuvoXPButton *Command1; // OK
    RuvoXPButton *Command2; // Cancel
};
