#pragma once
// Thin procedures over the system that wait, open or show windows: the yielding wait, delete and
// rename with retries, links and documents, the default browser, pickers, shell copy and window
// order. The file test and the system queries are in core/syshelpers.h.
#include "core/syshelpers.h"

#include <QString>

class QWidget;
class QComboBox;

// Waits the seconds on a monotonic clock while windows keep running; instant in tests.
void WaitSeconds(double seconds);
// Deletes the file with up to two retries one second apart, then waits one second.
void KillFile(const QString &path);
// Renames (moves) the file; a failure is ignored.
void RenameFile(const QString &oldPath, const QString &newPath);
// Opens a web address or a document with the desktop's opener; shows
// "Error Opening Link to <target>" when it cannot.
void OpenLink(const QString &target);
// The default web browser's program path followed by one blank, or empty (gBrowserFound).
QString GetDefaultBrowser();
// Start-up's part of the browser lookup: the temporary folder is found at once, the browser
// (gDefaultBrowser, gBrowserFound) when a web address first needs it, since the desktop's tools
// take a noticeable moment to answer.
void DeferDefaultBrowser();
// Opens a web address or a document with its viewer, with the messages of a failed start.
// Never starts a program and never ends the program.
void LaunchWithViewer(const QString &target);
// Opens help at its default page (topic 0) or the page of the topic number: HTML pages or the
// help file an administrator put there, else the program's own help book at the topic, or at
// the page of the window (topic 0).
void ShowHelp(QWidget *window, const QString &helpFile, int topic);

void SetTopMost(QWidget *form);
void ClearTopMost(QWidget *form);
// Puts the window at the bottom of the window order; recolours a visible desktop cover.
void SendToBack(QWidget *form);

// The folder picked in the folder dialog titled with the prompt, or empty when cancelled.
QString BrowseForFolder(const QString &prompt);
// Open-file dialog of the form; a pick sets gPathFolder to its full path and gCancelled False,
// otherwise gPathFolder empty and gCancelled True.
void PickFile(QWidget *form, const QString &title, const QString &filter);
// Shell flags ShellCopy understands.
constexpr int FOF_NOCONFIRMATION = 0x10;
constexpr int FOF_NOCONFIRMMKDIR = 0x200;
// Copies a file, folder or wildcard pattern into the destination folder (always a copy, the
// operation argument is not used); 0 when everything was copied.
int ShellCopy(QWidget *owner, int operation, int flags, QString &source, QString &destination);
// Makes the combo's drop-down list tall enough for the items plus two rows.
void SetComboDropHeight(QWidget *form, QComboBox *combo, int itemCount);
