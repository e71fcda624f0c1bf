#pragma once
// The notice that a fire parcel with this key exists already and that visits belong on the
// Inspections tab. Continue (or the close box): gCancelled True.
#include "corewindows/smalldialog.h"

class fdupe : public SmallDialog {
    Q_OBJECT

public:
    explicit fdupe(QWidget *parent = nullptr);

    RuvoXPButton *iContinue;
};
