#pragma once
// Closing a violation that has no action: Change Anyway gives gCancelled False, Cancel True.
#include "corewindows/smalldialog.h"

class noaction : public SmallDialog {
    Q_OBJECT

public:
    explicit noaction(QWidget *parent = nullptr);

    QLabel *Label1;
    RuvoXPButton *Command1; // Change Anyway
    RuvoXPButton *Command2; // Cancel
};
