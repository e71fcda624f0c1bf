#pragma once
// The report header editor " Define Header": the user designs the standard header of reports
// and letters, stored as gTitle.rtf in the forms folder and held as RTF in gHeaderRTF (what the
// merge puts in place of "%mh"). Shown modally through its default instance; every showing
// starts from the stored header.
#include "documents/richtextkit.h"

#include <QDialog>

class QLabel;
class RuvoXPButton;

class HeaderFrm : public QDialog, public RichTextKit {
    Q_OBJECT
public:
    explicit HeaderFrm(QWidget *parent = nullptr);

    QLabel *Label10;
    QLabel *Label2;
    RuvoXPButton *Command1; // OK
    RuvoXPButton *Command2; // Cancel

    // Loads the header file into the box (a missing or unreadable file leaves the box as it
    // was) and takes the box's document into gHeaderRTF.
    void Loadheader();
    // OK: stores the box as the header file and in gHeaderRTF, then closes. A file that cannot
    // be written is reported and the window stays open with the edits.
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void fileCommand(int index) override;

private:
    void Form_Activate();
};

// gFormsPath + "/gTitle.rtf" (an existing file of that name in any letter case).
QString HeaderFilePath();
