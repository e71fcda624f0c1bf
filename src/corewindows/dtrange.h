#pragma once
// The date-range picker: a start and an end date (and, for fee reports, a fee category shown
// when the caller makes the window taller: setFixedHeight(twips(2520))). OK writes an exclusive
// window, the day before the start and the day after the end, into Pass1 and Pass2 of the
// record window of the active module (gModule), and the category or the hidden Text1 into
// Pass3 (fees: Pass3 and Pass4), then answers gCancelled False. Building permits get
// "mm/dd/yyyy", the others the short form "m/d/yyyy". A record window that is not open gets
// nothing. Cancel and the close box answer gCancelled True.
#include "corewindows/smalldialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class dtrange : public SmallDialog {
    Q_OBJECT

public:
    explicit dtrange(QWidget *parent = nullptr);

    QDateEdit *DTPicker1; // start
    QDateEdit *DTPicker2; // end
    QComboBox *Combo1;    // fee category
    QLineEdit *Text1;     // never visible; handed over trimmed
    RuvoXPButton *ok;
    RuvoXPButton *cancel;

    void ok_Click();

    // The record window that answers for a module, by form name; empty for the others.
    static QString targetFormName(int module);
};
