#pragma once
// The main menu: the record modules as a grid of pictures and as menu items, and the
// administration, backup, field-transfer and help commands. It hides while record windows are
// open and comes back when the last one closes (ShowMenuIfNoneOpen). Closing it ends the
// program.
#include <QMainWindow>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;
class RuvoXPButton;

class MenuFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit MenuFrm(QWidget *parent = nullptr);

    // Window heights (outer, twips): with the fire row, and without (it is cut off).
    static constexpr int kHeightWithFire = 4530;
    static constexpr int kHeightWithoutFire = 3545;

    QLabel *Label1;  // product name
    QLabel *Label99; // municipality
    QLabel *Image1;  // top right; a double click opens the database reset
    QLabel *Image2;  // logo
    QLabel *Image4;  // banner strip
    QLabel *Image3;  // building and zoning permits (pops up maction)
    QLabel *Image5;  // affidavits
    QLabel *Image6;  // violations
    QLabel *Image7;  // inspections
    QLabel *Image8;  // certificates
    QLabel *Image12; // scheduler
    QLabel *Image9;  // fire inspections
    QLabel *Image10; // fire inspections, second mode
    QLabel *Image11; // exit
    RuvoXPButton *iFee;
    QTimer Timer1;

    QMenu *File, *options, *help, *report, *maction, *medit;
    QAction *permits, *permitsz, *inspections, *affidavits, *certs, *violations, *maplookup, *Quit;
    QAction *backr, *backupto, *repair, *hittheroad, *remotein, *changepsw, *doappinfo;
    QAction *dohelp, *contact, *About;
    QAction *dosbl, *usermanage, *convert, *checkupdates, *defaults, *updateparcel, *viewparcel,
        *syncSBL, *setupfire;
    QAction *mpermits, *zopermits;

    // Launchers: each opens its module's record window and hides the menu.
    void permits_Click();
    void affidavits_Click();
    void violations_Click();
    void inspections_Click();
    void certs_Click();
    void Image9_Click(); // fire inspections
    void Image10_Click();
    void Image12_Click();

    // The fire row of pictures shows while the fire inspections are set up (gHaveFireDb), and
    // the set-up command while they are not.
    void layOutFireRow();

    // Ends the program (every way of closing the menu runs it).
    void ExitApp();

    // Activation and focus steps (run by the window's activation; public for tests).
    void Form_Activate();
    void Form_GotFocus();
    void Form_LostFocus();

    // The progress animation of the wait window while a module opens.
    double progressPosition() const { return progressPos_; }
    void Timer1_Timer();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The two halves of Form_Activate: the steps that never yield (the captions and the
    // schedule's files put in place), then those from the first yield on.
    void takeActivation();
    void finishActivation();
    void buildMenus();
    void buildPictures(QWidget *area);
    void OpenZoningModule();
    void startProgress();
    void stopProgress();
    // The common sequence of the launchers.
    void launch(int module);
    // Opens the record window's main data control on entry m of gRecSource and primes the
    // module's number; returns the window.
    QWidget &openRecordWindow(const QString &name, int module);

    // The commands of the menus other than the launchers.
    void backr_Click();
    void backupto_Click();
    void repair_Click();
    void hittheroad_Click();
    void remotein_Click();
    void doappinfo_Click();
    void dohelp_Click();
    void contact_Click();
    void About_Click();
    void dosbl_Click();
    void convert_Click();
    void checkupdates_Click();
    void defaults_Click();
    void updateparcel_Click();
    void viewparcel_Click();
    void syncSBL_Click();
    void maplookup_Click();
    void iFee_Click();
    void Image1_DblClick();

    double progressPos_ = 0;
    double progressStep_ = 0;
    long recordCount_ = 0;
    bool exiting_ = false;
};

// Applies the user's rights and the computer's role to the main menu: the Admin menu only for
// "ADMIN" (gIsAdmin), gIsUserOnly for "USER" (exact texts), and the field-transfer captions.
void SetMenusByRights();
