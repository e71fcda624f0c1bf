#pragma once
// The note dialog of a parcel. The caller looks the parcel up (SBLExists), sets gCancelled
// False, fills Pass1 (the stored parcel key) and Pass2 (the owner), and either puts the notes
// into Label1 or, for a parcel without notes, empties Text1 and calls noteEdit_Click; then it
// shows the dialog modally. "Continue (Override)" after editing stores the notes and owner on
// the parcel's row (mdb::SBLUpdate) and hands the notes back in gPassText and Pass3;
// gCancelled False. Cancel and the close box: gCancelled True, nothing written. A "USER" can
// read the notes but not edit them.
#include "corewindows/smalldialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class Postit : public SmallDialog {
    Q_OBJECT

public:
    explicit Postit(QWidget *parent = nullptr);

    QLabel *Label1;        // the notes, read-only
    QPlainTextEdit *Text1; // the edit box, hidden until editing starts
    RuvoXPButton *noteEdit;
    RuvoXPButton *NoteOveride;
    RuvoXPButton *NoteCancel;
    QLineEdit *Pass1; // parcel key
    QLineEdit *Pass2; // owner
    QLineEdit *Pass3; // receives the notes written

    void noteEdit_Click();
    void NoteOveride_Click();
    void NoteCancel_Click();

protected:
    void paintEvent(QPaintEvent *e) override;
};
