#pragma once
// Before the updater starts. Continue gives gCancelled False, Cancel True.
#include "corewindows/smalldialog.h"

class updatenotice : public SmallDialog {
    Q_OBJECT

public:
    explicit updatenotice(QWidget *parent = nullptr);

    RuvoXPButton *Command1; // Continue
    RuvoXPButton *Command2; // Cancel
};
