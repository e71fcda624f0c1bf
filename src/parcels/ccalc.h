#pragma once
// The Tag and Map dialog: a position in decimal degrees, with a converter from degrees, minutes
// and seconds. It answers through gCoordAction (1 Tag, 2 Map, 0 Cancel or Esc) with the position
// in gLatitude and gLongitude; it never touches gCancelled.
#include "corewindows/smalldialog.h"

class QLineEdit;

class ccalc : public SmallDialog {
    Q_OBJECT
public:
    explicit ccalc(QWidget *parent = nullptr);

    QLineEdit *Text7;                 // decimal latitude
    QLineEdit *Text8;                 // decimal longitude
    QLineEdit *Text1, *Text2, *Text3; // latitude degrees, minutes, seconds
    QLineEdit *Text4, *Text5, *Text6; // longitude degrees, minutes, seconds
    RuvoXPButton *Command1;           // Convert
    RuvoXPButton *Command2;           // Tag
    RuvoXPButton *Command3;           // Map
    RuvoXPButton *ICancel;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void ICancel_Click();

    // A plain decimal number: an optional minus, then digits, or digits (maybe none), a point and
    // digits.
    static bool isNumber(const QString &text);
    // A number in its shortest text: 40, -.5, .25, 0.
    static QString shortestNumber(double value);

protected:
    void closeBoxAnswer() override;
    void showEvent(QShowEvent *event) override;
    // Every closing unloads the dialog, so the next showing starts with empty converter boxes.
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close(int action);
};
