#pragma once
// The fee calculator of the permit windows: opened modally from a double-click on a permit's fee
// box, with the permit kind in Text5 ("P" building, "Z" zoning). Each rule works out a fee from
// the permit's cost, a factor typed here, or the standard fee lines picked in List1, raises it to
// the minimum, and writes it with a "Fee: " line into the permit window's boxes (found by name;
// a window without them gets nothing). The rates are kept in the settings store.
#include "core/money.h"

#include <QDialog>

class QListWidget;
class RuvoXPButton;
class TextBox;

class feetot : public QDialog {
    Q_OBJECT
public:
    explicit feetot(QWidget *parent = nullptr);

    TextBox *Text1; // percentage (T1)
    TextBox *Text2; // dollars (T2)
    TextBox *Text3; // per unit of cost (T3)
    TextBox *Text4; // minimum fee (T4)
    TextBox *Text5; // the permit kind, written by the caller
    TextBox *Text6; // factor
    TextBox *Text7; // factor rate (T7)
    QListWidget *List1;
    RuvoXPButton *RuvoXPButton1, *RuvoXPButton2, *RuvoXPButton3, *RuvoXPButton4;
    RuvoXPButton *RuvoXPButton5, *RuvoXPButton6;

    Money baseValue, feeAmount, minFee;

    void Form_Load();
    void RuvoXPButton1_Click(); // percentage
    void RuvoXPButton2_Click(); // per unit
    void RuvoXPButton3_Click(); // Apply All
    void RuvoXPButton4_Click(); // Total of Above
    void RuvoXPButton5_Click(); // Cancel
    void RuvoXPButton6_Click(); // factor

private:
    bool isZoning() const;
    QWidget *caller() const;
    // The caller's box names: cost, fee, notes.
    QString callerBox(int which) const;
    void getCost();
    void getFactor();
    void applyFee(Money fee, const QString &description);
    void applyPercent();
    void applyPerUnit();
    void applyList();
    void applyFactor();
    void saveRates();
    void close();
};
