#pragma once
// A permit number that exists already. Continue with the box ticked: gDupeOK True (for the rest
// of the run) and gCancelled False; Continue without the tick, or Cancel: gCancelled True.
#include "corewindows/smalldialog.h"

class QCheckBox;

class dupe : public SmallDialog {
    Q_OBJECT

public:
    explicit dupe(QWidget *parent = nullptr);

    QCheckBox *Check1;
    RuvoXPButton *Command1; // Continue
    RuvoXPButton *Command2; // Cancel
};
