#pragma once
// Asks before the checklist group editor throws its changes away. OK: gCancelled False;
// Cancel (or the close box): True.
#include "corewindows/smalldialog.h"

class notes : public SmallDialog {
    Q_OBJECT

public:
    explicit notes(QWidget *parent = nullptr);

    RuvoXPButton *RuvoXPButton1; // OK
    RuvoXPButton *RuvoXPButton2; // Cancel
};
