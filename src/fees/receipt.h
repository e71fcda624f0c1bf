#pragma once
// The general receipt "   General Receipt": the fee, permit, zoning, certificate and fire
// windows fill its boxes (and the name lines through SplitNameAddress) and show it; its Print
// button merges the receipt lines into receipt.rtf of the forms folder and prints the copies
// asked, or opens the merged receipt in the editor pad. The dialog unloads itself afterwards.
#include <QDialog>

class QCheckBox;
class RuvoXPButton;
class TextBox;

class receipt : public QDialog {
    Q_OBJECT
public:
    explicit receipt(QWidget *parent = nullptr);

    TextBox *Text1; // received from (the name printed is gNameLine)
    TextBox *Text2; // address (printed from gAddressLine, gCityLine)
    TextBox *Text3; // amount: receipt line 3
    TextBox *Text4; // what it is for: line 4
    TextBox *Text5; // number of copies
    TextBox *Text6; // date: line 2
    TextBox *Text7; // the record reference, below the visible area: line 1
    QCheckBox *Check1;
    RuvoXPButton *iPrint, *ICancel;

    void Form_Load();
    void iPrint_Click();
    void ICancel_Click();
    // Merges and prints (or opens in the editor pad) the receipt from gReceiptLines.
    void printreceipt();
};
