#pragma once
// Takes the sort order of listings: OK sets gSortOrder (1 name, 2 street, 3 number, 4 program
// default; unchanged when none is ticked) and gCancelled False; Cancel gives gCancelled True.
#include "corewindows/smalldialog.h"

#include <array>

class QRadioButton;

class sortpref : public SmallDialog {
    Q_OBJECT

public:
    explicit sortpref(QWidget *parent = nullptr);

    std::array<QRadioButton *, 4> Option1; // in gSortOrder order
    RuvoXPButton *Command1;                // OK
    RuvoXPButton *Command2;                // Cancel

protected:
    void showEvent(QShowEvent *e) override;
};
