#pragma once
// The Parcel Handler "  Parcel Handler": adds a parcel to the repository from its five key
// boxes, owner, location and permit, or, for a key already stored and on the user's Yes,
// rewrites that parcel's row. Shown modally with nothing preset; the caller relies on nothing it
// answers.
#include "core/smalldialog.h"

#include <array>

class QLineEdit;

class Scan : public SmallDialog {
    Q_OBJECT
public:
    explicit Scan(QWidget *parent = nullptr);

    std::array<QLineEdit *, 7> Text1{}; // 2..6 Section, Block, Lot, Sublot 1, Sublot 2
    QLineEdit *Text2;                   // "Association/Owner"
    QLineEdit *Text3;                   // "Property Location"
    QLineEdit *Text4;                   // "Permit"
    RuvoXPButton *Command1;             // add
    RuvoXPButton *Command2;             // cancel

    void Command1_Click();
    void Command2_Click();

    // Every showing starts from a fresh window.
    void done(int result) override;
};
