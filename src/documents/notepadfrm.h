#pragma once
// The editor pad " Editor Pad": the system's document editor, a modeless window. Record windows
// hand it a merged document through a file named in gDocFile (ShowInEditorPad); the user edits
// it with the rich-text kit and the font dialog, starts new documents, opens and saves .rtf and
// .txt files (always written as RTF) and prints through the print engine. While it is open it
// holds slot 10 of gFormOpen.
#include "documents/richtextkit.h"

#include <QWidget>

class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;

class NotepadFrm : public QWidget, public RichTextKit {
    Q_OBJECT
public:
    // Loading the window loads gDocFile when it is not empty.
    explicit NotepadFrm(QWidget *parent = nullptr);
    ~NotepadFrm() override;

    QMenuBar *menuBar;
    QMenu *mFile;
    QAction *newdoc, *opendoc, *savedoc, *saveasdoc, *printdoc, *Quit;
    QMenu *mformat;
    QAction *font, *leftjust, *centerjust, *rightjust;
    QStatusBar *StatusBar1;
    // Status panels 1 to 4: "Document Type", the file name, the time, the date.
    QLabel *Panels(int index) const;

    // File commands; each leaves its answer in gCancelled (True: nothing loaded or written).
    void newdoc_Click();
    void opendoc_Click();
    void savedoc_Click();
    void saveasdoc_Click();
    void printdoc_Click();
    void Quit_Click();
    // The font dialog: applies to the selection, and remembers as the pad's current font, only
    // what the user changed in it.
    void font_Click();
    void leftjust_Click();
    void centerjust_Click();
    void rightjust_Click();

    // Runs on every activation: marks slot 10, sets the width, follows the clipboard and the
    // selection, fills the font list the first time.
    void Form_Activate();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void fileCommand(int index) override;

private:
    void ClearChangeFlags();
    void CheckUnsavedOnClose();
    // Gives the focused box's selection the pad's current font.
    void ApplyPadFont();
    bool loadDocument(const QString &path);
    bool saveDocument(const QString &path);
    void setAlignment(int alignment);
    void showClock();

    QLabel *panels_[4];
    QTimer *clock_;
    double fontDialogSize_ = 8.25; // the size the font dialog showed at its last use
};

// Hands the box's document to the editor pad: writes it to a new file in the private temporary
// folder, puts its path in gDocFile and shows the pad. False (after a message) when the file
// cannot be written.
bool ShowInEditorPad(rtf::RichTextBox &box);
