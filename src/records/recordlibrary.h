#pragma once
// The record library: documents and pictures kept per record as plain files in the folders
// "docs" and "pics" of the database folder. A file is named by the module's two-digit code,
// the record key, "~", a running number and the extension of the file added
// ("0112-345~3.jpg"); the file names are the only index. Every record window uses one
// RecordLibrary for its Documents and Pictures buttons and for the viewer's callbacks.
#include <QCoreApplication>
#include <QString>

class QWidget;
namespace records {
struct ModuleSpec;
}

class RecordLibrary {
    Q_DECLARE_TR_FUNCTIONS(RecordLibrary)

public:
    // code: the module's library code ("01"); window: the owner of boxes and dialogs. A failed
    // scan says "Scanning failed." and its reason; an empty key is refused.
    RecordLibrary(QString code, QWidget *window);
    // The library of the module: its code, its scan-failure text, and whether its records
    // without a key keep files under the plain stem (code + "~" + n).
    RecordLibrary(const records::ModuleSpec &spec, QWidget *window);

    // ---- Naming ------------------------------------------------------------------------
    // The library code of a record module ("01" permits ... "09" fire); "" for none.
    static QString moduleCode(int module);
    // The folder of a half, gDataPath + "/docs/" or "/pics/".
    static QString folder(bool docs);
    // A key names files only inside the folder: no path separators, "..", wildcards or control
    // characters, and not blank.
    static bool keyAllowed(const QString &key);
    // The text after the last "." of the file's name (not of its folders); "" when none.
    static QString extensionOf(const QString &path);
    // The highest running number among the record's files in the folder; 0 when none.
    static int highestNumber(const QString &folder, const QString &code, const QString &key);
    // The first name, in name order, of the folder's files named stem + "." + any extension
    // (names compared without regard to case); "" when none.
    static QString findFile(const QString &folder, const QString &stem);
    // The stem of a record's n-th file: code + key + "~" + n.
    static QString stem(const QString &code, const QString &key, int n);

    // ---- Commands ----------------------------------------------------------------------
    // The Documents and Pictures buttons: pick the half, show the record's first file.
    void IDoc_Click(const QString &key);
    void IPic_Click(const QString &key);
    // The viewer's steps through the half in use.
    void NextDoc(const QString &key);
    void PrevDoc(const QString &key);
    // Adds a file picked in the file dialog, or a scan while gLibAdded is True. gCancelled is
    // False after an add from the dialog, True when nothing was added.
    void loadp_Click(const QString &key);
    // Copies the file into the half in use under the next free number and reports it; the
    // new path goes to gPassText. False when nothing was copied.
    bool addToLibrary(const QString &key, const QString &source);

private:
    void showHalf(const QString &key, bool docs);
    void showLibFile(const QString &key, int n);
    // One page from the scanner the user picks, added as a picked file is; Cancel in the choice
    // adds nothing and says nothing, a failed scan says why.
    void scanToLibrary(const QString &key);
    // The half's folder exists, or is made; otherwise one message and false.
    bool makeFolder(const QString &path);
    // A refused key gets one message.
    bool checkKey(const QString &key);

    QString code_;
    QWidget *window_;
    const char *scanFailure_ = "Scanning failed.";
    const char *documentFilter_ = "Files (*.doc;*.txt;*.pdf)|*.doc;*.txt;*.pdf|All Files|*.*";
    bool emptyKey_ = false;
};
