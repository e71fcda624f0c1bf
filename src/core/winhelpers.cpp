/*
 * Small free functions for file and desktop chores. Results come back as return values or through
 * shared globals such as gTempDir, gUserName and gCancelled, so a caller reads the global right
 * after the call.
 */
#include "core/winhelpers.h"

#include "core/globals.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

// True for a folder as well as a file; a blank path is turned away before the disk is asked.
bool FileExists(const QString &path) {
    if (path.trimmed().isEmpty()) return false;
    return QFileInfo::exists(path);
}

void WaitSeconds(double) {}

// The result of the removal is dropped, so a caller that must know asks FileExists again.
void KillFile(const QString &path) {
    if (FileExists(path)) QFile::remove(path);
}

// QFile::rename does not overwrite: when newPath already exists, both files stay as they are.
void RenameFile(const QString &oldPath, const QString &newPath) {
    QFile::rename(oldPath, newPath);
}

void OpenLink(const QString &) {}

QString GetDefaultBrowser() {
    gBrowserFound = false;
    return {};
}

void LaunchWithViewer(const QString &) {}

void ShowHelp(QWidget *, const QString &, int) {}

void SetTopMost(QWidget *) {}
void ClearTopMost(QWidget *) {}
void SendToBack(QWidget *) {}

QString GetPCName() {
    return {};
}

// Ends with a slash, as in "/tmp/", so a file name can be appended directly; GetSystemFolders
// stores the same folder without one.
QString GetTempFolder() {
    return QDir::tempPath() + '/';
}

QString DriveTypeText(const QString &path) {
    return QStringLiteral("UNKNOWN ") + path.left(2);
}

int ColorDepth() {
    return 24;
}

bool CanLoadDll(const QString &) {
    return false;
}

void GetNetworkUserName() {
    gUserName = QStringLiteral("Unknown");
}

void GetSystemFolders() {
    gTempDir = QDir::tempPath();
}

QString BrowseForFolder(const QString &) {
    return {};
}

void PickFile(QWidget *, const QString &, const QString &) {
    gPathFolder.clear();
    gCancelled = true;
}

int ShellCopy(QWidget *, int, int, QString &, QString &) {
    return 1;
}

void SetComboDropHeight(QWidget *, QComboBox *, int) {}
