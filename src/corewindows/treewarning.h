#pragma once
// Before a very long list is built. OK gives gCancelled False, Cancel True. The caller shows
// Label3 for the longest lists.
#include "corewindows/smalldialog.h"

class treewarning : public SmallDialog {
    Q_OBJECT

public:
    explicit treewarning(QWidget *parent = nullptr);

    QLabel *Label3;         // "This list may take several minutes to build.", hidden until shown
    RuvoXPButton *Command1; // OK
    RuvoXPButton *Command2; // Cancel
};
