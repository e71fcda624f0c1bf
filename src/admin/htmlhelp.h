#pragma once
// A reusable wrapper around compiled help files (.chm): shows a file's topics, contents, index,
// search and lookups, keeps the registration of help files in the registry store under
// "Software\Microsoft\Windows\HTML Help" (one value per file name, holding its folder with a
// trailing separator), and reports the help viewer's versions. This system has no compiled-help
// viewer: the display methods hand a help file to the desktop's opener, the viewer counts as not
// installed and its versions as "unknown". For the program's own help files (tov.chm, lunt.chm)
// that are missing, the built-in help book stands in: topics, topic numbers, lookups, contents
// and popups go to its pages, anchors and popup texts. Faults are told in boxes titled " Error".
#include <QColor>
#include <QString>

class QWidget;

class HTMLHelp {
public:
    // Popup sources of HHPopupType.
    enum PopupType { PopupNone = 0, PopupFile = 1, PopupResource = 2, PopupText = 4 };

    // ---- Properties -------------------------------------------------------------------------
    QString HHWindow() const { return window_; }
    void setHHWindow(const QString &v) { window_ = v; }
    QString HHTopicURL() const { return topicURL_; }
    void setHHTopicURL(const QString &v) { topicURL_ = v; }
    qint32 HHTopicID() const { return topicID_; }
    void setHHTopicID(qint32 v) { topicID_ = v; }
    QString HHMsgTitle() const { return msgTitle_; }
    void setHHMsgTitle(const QString &v) { msgTitle_ = v; }
    QString HHMsgText() const { return msgText_; }
    void setHHMsgText(const QString &v) { msgText_ = v; }
    QString HHKeyword() const { return keyword_; }
    void setHHKeyword(const QString &v) { keyword_ = v; }
    QString HHDefaultURL() const { return defaultURL_; }
    void setHHDefaultURL(const QString &v) { defaultURL_ = v; }
    QString HHALink() const { return aLink_; }
    void setHHALink(const QString &v) { aLink_ = v; }
    QString CHMFile() const { return chmFile_; }
    void setCHMFile(const QString &v) { chmFile_ = v; }
    bool HHShowOnTop() const { return showOnTop_; }
    void setHHShowOnTop(bool v) { showOnTop_ = v; }

    QString HHRegFileName() const { return regFileName_; }
    QString HHRegFilePath() const { return regFilePath_; }
    bool HHRegFileExists() const { return regFileExists_; }

    void setHHPopupFile(const QString &v) { popupFile_ = v; }
    void setHHPopupID(qint32 v) { popupID_ = v; }
    void setHHPopupText(const QString &v) { popupText_ = v; }
    void setHHPopupType(qint32 v) { popupType_ = v; }
    void setHHPopupTextColor(const QColor &v) { textColor_ = v; }
    void setHHPopupBackColor(const QColor &v) { backColor_ = v; }
    void setHHPopupCustomTextColor(const QColor &v) { customTextColor_ = v; }
    void setHHPopupCustomBackColor(const QColor &v) { customBackColor_ = v; }
    bool HHPopupCustomColors() const { return customColors_; }
    void setHHPopupCustomColors(bool v) { customColors_ = v; }
    void setHHPopupTextFont(const QString &v) { font_ = v; }
    void setHHPopupTextSize(const QString &v) { fontSize_ = v; }
    void setHHPopupTextBold(bool v) { bold_ = v; }
    void setHHPopupTextItalic(bool v) { italic_ = v; }
    void setHHPopupTextUnderline(bool v) { underline_ = v; }

    // The help viewer is not installed here: False, versions and release names "unknown".
    bool HHInstalled() const;
    QString HHVersion() const;
    QString IEVersion() const;
    QString HHFriendlyName() const;
    QString IEFriendlyName() const;

    // ---- Methods ----------------------------------------------------------------------------
    void HHDisplayTopicURL(QWidget *caller);
    void HHDisplayTopicID(QWidget *caller);
    void HHDisplaySearch(QWidget *caller);
    void HHDisplayKeyword(QWidget *caller);
    void HHDisplayIndex(QWidget *caller);
    void HHDisplayContents(QWidget *caller);
    void HHDisplayALink(QWidget *caller);
    void HHRegister(const QString &path);
    void HHUnRegister(const QString &path);
    // True when the file's name is registered.
    bool HHCheckRegistry(const QString &path);
    void HHClose();
    // 1: the program folder's Library.chm; 2: "Library.txt"; otherwise empty.
    QString HHSetHelpFile(int kind) const;
    void HHDisplayPopup(QWidget *caller);
    void HHInvokeWhatsThisHelp(QWidget *caller);
    // True when both installed versions are at least those of the codes (help viewer 16 to 23,
    // browser 256 to 270). Nothing installed never meets a minimum.
    bool HHVerifyMinConfig(int helpCode, int browserCode);
    // True when the help file exists; a bare name is completed to its registered folder or the
    // program folder first.
    bool EnsureFileExists(QString &file);
    // True when the key exists under HKEY_LOCAL_MACHINE of the registry store.
    bool GetKeyInfo(const QString &keyPath) const;
    // 1 NT 3, 2 Windows 95, 3 NT 4, 4 Windows 98, 5 NT 5; 0 for this system.
    int GetWindowsVersion() const;

    // The font text of a popup: name, size, "ascii" and the styles set.
    QString popupFontText() const;

    // The version text a required code stands for, empty outside the tables.
    static QString HelpVersionOfCode(int code);
    static QString BrowserVersionOfCode(int code);
    // The release name of an installed version, "unknown" for any other.
    static QString HelpReleaseName(const QString &version);
    static QString BrowserReleaseName(const QString &version);

    // The registry key of registered help files.
    static const QString kRegistryKey;

private:
    // The help-file check and EnsureFileExists; the resolved file, or empty after the box.
    QString checkedHelpFile();
    // Opens the help file for a display method; the book at bookTopic when the program's own
    // help file is missing (an empty topic shows nothing).
    void display(QWidget *caller, const QString &bookTopic);
    // True when the help file is the program's own and missing: the built-in book stands in.
    bool usesBook();
    QString lookUp(const QString &words) const;
    void showPopup(QWidget *caller, const QString &text);
    void resetPopup();

    QString window_, topicURL_, msgTitle_, msgText_, keyword_, defaultURL_, aLink_, chmFile_;
    qint32 topicID_ = 0;
    bool showOnTop_ = false;
    QString regFileName_, regFilePath_;
    bool regFileExists_ = false;
    QString popupFile_, popupText_;
    qint32 popupID_ = 0, popupType_ = 0;
    QColor textColor_, backColor_, customTextColor_, customBackColor_;
    bool customColors_ = false;
    QString font_ = QStringLiteral("Arial"), fontSize_ = QStringLiteral("10");
    bool bold_ = false, italic_ = false, underline_ = false;
    QString installedHelp_ = QStringLiteral("unknown"),
            installedBrowser_ = QStringLiteral("unknown");
};
