#pragma once
// Last warning before a parcel key is replaced everywhere (gOldSBL by gNewSBL). Replace All
// gives gCancelled False, Cancel True.
#include "corewindows/smalldialog.h"

class warn : public SmallDialog {
    Q_OBJECT

public:
    explicit warn(QWidget *parent = nullptr);

    QLabel *Label1;         // "CAUTION!"
    QLabel *lblOld;         // gOldSBL
    QLabel *lblNew;         // gNewSBL
    QLabel *Label5;         // the warning, "cannot" emphasised
    RuvoXPButton *Command1; // Replace All
    RuvoXPButton *Command2; // Cancel
};
