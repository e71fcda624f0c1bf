#pragma once
// "Preferences Settings": the administrator's editor of the preferences file Kalvo.ini and its
// side files (the starting numbers, the inspection-code lists, the inspector list, def.txt and
// browser.txt). Opened modeless by the main menu; takes open-window slot 7. Save writes the
// files of the tab shown (General and Defaults: the preferences and starting numbers; Codes:
// the code lists) and, on every tab, the inspector list, def.txt and browser.txt. A file that
// cannot be written is reported and the window stays open; the close box saves nothing.
#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTabWidget;
class RuvoXPButton;

// The lines of the drive-kind alert for a folder picked for the databases (database True) or
// the forms, by the first letter of DriveTypeText: "R" removable drives and RAM disks, "C"
// CD/DVD drives, "N" network drives; empty for other kinds.
QString FolderDriveAlert(const QString &kind, bool database);
// The note for a backup folder on such a drive; automatic adds the paragraph about the
// automatic backup on exit.
QString BackupDriveNote(const QString &kind, bool automatic);

class PrefFrm : public QWidget {
    Q_OBJECT
public:
    explicit PrefFrm(QWidget *parent = nullptr);
    ~PrefFrm() override;

    QTabWidget *SSTab1;
    // General.
    QLineEdit *Text1, *Text3, *Text4, *Text5, *Text6, *Text7;
    QLineEdit *Text12, *Text13, *Text16, *Text17, *Text18;
    QCheckBox *Check1, *Check2, *Check6, *Check7, *Check8;
    QCheckBox *Check3, *Check4;
    QLabel *Label5; // "State:"
    QLabel *Label23;
    QLineEdit *Text14, *Text9, *Text22;
    RuvoXPButton *Command4, *Command3, *Command6;
    // Codes.
    QListWidget *List1, *List2;
    QLineEdit *Text19, *Text21;
    // Defaults.
    QLineEdit *Text10, *Text11, *Text15, *Text8, *Text20;
    QListWidget *List4;
    RuvoXPButton *Command7, *Command9, *Command5;
    QCheckBox *Check5, *Check9;
    QRadioButton *Option1, *Option2, *Option3;
    // Buttons under the tabs.
    RuvoXPButton *Command1, *Command2, *prevcmd, *RuvoXPButton1;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();
    void Command5_Click();
    void Command4_Click();
    void Label23_Click();
    void prevcmd_Click();
    void RuvoXPButton1_Click();
    void Command7_Click();
    void Command9_Click();
    void List4_Click();
    void List_DblClick(QListWidget *list, QListWidgetItem *item);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct StartingNumber {
        QString *global;
        QLineEdit *box;
        QCheckBox *letComputerDecide;
    };
    std::array<StartingNumber, 5> startingNumbers() const;

    void buildGeneral(QWidget *page);
    void buildCodes(QWidget *page);
    void buildDefaults(QWidget *page);
    void loadCodeLists();
    // Adds an empty entry to a code list that has none left.
    static void keepEmptySlot(QListWidget *list);
    // Folder choice for the databases or the forms, with the drive-kind alert.
    void pickFolder(QLineEdit *box, bool database);
    // Save's part for the General and Defaults tabs; False when a file could not be written.
    bool savePreferences();
    void showSwatch();

    bool coverAtLoad_ = false;
    QString dataFolderAtLoad_;
    QString formsFolderAtLoad_;
    QString backupBeforeBrowsing_;
};
