#pragma once
// The parcel repository still has its old layout. Convert gives gCancelled False, Cancel True.
#include "corewindows/smalldialog.h"

class oldSBL : public SmallDialog {
    Q_OBJECT

public:
    explicit oldSBL(QWidget *parent = nullptr);

    RuvoXPButton *Command1; // Convert my SBL Repository
    RuvoXPButton *Command2; // Cancel Convert
};
