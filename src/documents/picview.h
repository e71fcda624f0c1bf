#pragma once
// The document and picture viewer of a record's library. The record window of the active module
// owns the library: it sets gLibDocs and gPassText and calls showp; the viewer's previous, next
// and add buttons go back to that window (corewindows/recordwindow.h), which shows the result here.
#include <QMainWindow>

class DocViewer;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class RuvoXPButton;

class PicView : public QMainWindow {
    Q_OBJECT

public:
    explicit PicView(QWidget *parent = nullptr);

    // Closes what is shown, takes the mode and the file again and shows the window modeless.
    void showp();
    // Sets the buttons for the mode and the user's rights and displays the file in gPassText;
    // runs from showp and whenever the window becomes active again.
    void Form_Activate();

    // The viewer's state, kept for the whole run: the file last displayed or last picked in the
    // Edit menu, and the file last displayed; both empty after a missing file.
    static QString currentFile();
    static QString shownDocument();
    static void resetViewerState();

    // The question asked before the camera at that colour depth (bits per pixel), with its
    // title; empty when the depth asks nothing.
    static QString colorDepthPrompt(int depth, QString *title = nullptr);

    DocViewer *GdViewer1;
    QCheckBox *Check1;
    RuvoXPButton *Command14; // actual size
    RuvoXPButton *Command15; // fit to window
    RuvoXPButton *btZoomIn;
    RuvoXPButton *btZoomOut;
    QLineEdit *txtZoom;
    QGroupBox *Frame1; // page navigation, documents only
    RuvoXPButton *btFirstpage;
    RuvoXPButton *btPreviousPage;
    RuvoXPButton *btNextPage;
    RuvoXPButton *btlastpage;
    QLabel *Label1; // " Page:"
    QLabel *lbPage;
    RuvoXPButton *PrevP;
    RuvoXPButton *NextP;
    RuvoXPButton *RuvoXPButton1; // add a picture from a file
    RuvoXPButton *RuvoXPButton2; // add a document from a file
    RuvoXPButton *AddScan;
    RuvoXPButton *AddPic; // from the camera
    RuvoXPButton *DPic;   // erase
    RuvoXPButton *pPrint;
    RuvoXPButton *dclose;
    QLabel *Label2; // "File not found"
    QLabel *Image1; // shows the current path
    QLabel *Image2; // opens the Rotate menu
    QMenu *mnuEdit;
    QMenu *mnuRotate;
    QAction *mnuCopy;
    QAction *mnuPaste;
    QAction *mnuObtain;
    QAction *mnuSave;
    QAction *mnuRotate90;
    QAction *mnuRotate180;
    QAction *mnuRotate270;

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    RuvoXPButton *button(const QString &caption, const QString &tip, int left, int top, int width,
                         int height, void (PicView::*handler)(), QWidget *parent = nullptr);
    QAction *item(QMenu *menu, const QString &text, void (PicView::*handler)());
    void run(void (PicView::*handler)());
    void displayFile(const QString &path);

    void PrevP_Click();
    void NextP_Click();
    void AddFromFile_Click();
    void AddScan_Click();
    void AddPic_Click();
    void DPic_Click();
    void pPrint_Click();
    void dclose_Click();
    void Image1_Click();
    void Image2_Click();
    void mnuObtain_Click();
    void mnuSave_Click();
    void nothing() {}

    // Activation of the window comes back to Form_Activate only after the user went to another
    // window; the boxes and dialogs of the viewer's own commands do not count.
    bool reactivate_ = false;
    int running_ = 0;
};

// The file dialogs' filter for pictures: every picture format the viewer reads (PNG, JPEG as
// .jpg and .jpeg, GIF, BMP, ...), then all files.
QString pictureFileFilter();
