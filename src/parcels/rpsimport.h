#pragma once
// The tax-roll file import "Data Preview": the analysis pass shows the last parcel record it
// could read and a confidence figure; the import pass writes every accepted record into RPS in
// one unit (rewriting the row of a key already there), or nothing. A completed import rewrites
// imported.txt and switches the tax-roll features on.
#include <QWidget>

class QLabel;
class QLineEdit;
class RuvoXPButton;

class rpsimport : public QWidget {
    Q_OBJECT
public:
    explicit rpsimport(QWidget *parent = nullptr);

    QLabel *Label21;   // "Target SWIS "
    QLabel *Label16;   // "File:"
    QLineEdit *Text15; // the tax-roll file
    QLabel *Label13;   // the explanation after the analysis
    QLineEdit *Text17; // accepted records
    QLineEdit *Text2;  // print key
    QLineEdit *Text3;  // owner
    QLineEdit *Text9;  // location
    QLineEdit *Text11; // mailing address
    QLineEdit *Text12; // grid east, out of sight
    QLineEdit *Text13; // grid north, out of sight
    QLineEdit *Text10; // the target SWIS code, out of sight
    QLabel *Label19;   // the confidence figure
    QLabel *Label12;   // the confidence scale
    QLabel *Label18;   // the confidence bar
    QLabel *Notice;    // what the analysis passed over, when anything
    RuvoXPButton *iCancel;
    RuvoXPButton *iContinue;

    // 1: the analysis pass; 2: the import pass (gCancelled True when nothing was accepted or the
    // file could not be imported). Cancel on the wait window stops either pass with nothing
    // written, says so and unloads the window, as Cancel Import does.
    Q_INVOKABLE void ImportIn(int mode);
    void iContinue_Click();
    void iCancel_Click();

private:
    void setOuterHeight(int twipsHeight);
    bool failed_ = false; // the last pass could not read or store the file
};
