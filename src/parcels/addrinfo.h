#pragma once
// " Related Information": what the repository records on one parcel (its key, owner, location
// and the permits, note and flag notes of its row). Filled by the repository window's Record
// Info command; Continue unloads it.
#include "corewindows/smalldialog.h"

class QLineEdit;
class QPlainTextEdit;

class addrinfo : public SmallDialog {
    Q_OBJECT

public:
    explicit addrinfo(QWidget *parent = nullptr);

    QLineEdit *Text1;      // SBL
    QLineEdit *Text2;      // Association
    QLineEdit *Text3;      // Location
    QPlainTextEdit *Text4; // Other info
    RuvoXPButton *iContinue;

protected:
    // The close box answers nothing: the dialog only shows.
    void closeBoxAnswer() override {}
};
