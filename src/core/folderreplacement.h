#pragma once
// Replaces a whole folder (the database folder, by Read from Master) as one unit: the new contents
// are made in a staging folder beside it, every file flushed to the disk; then a journal beside
// the folder names the staging folder and the name the old folder is kept under, the old folder
// takes that name and the staging folder takes the folder's. A kill at any step leaves the old
// folder or the new one; the next start finishes the rename or puts the old folder back.
#include <QString>
#include <functional>

// Fills the staging folder (it exists and is empty); false when it could not be filled, and then
// nothing is replaced.
using FolderFill = std::function<bool(const QString &staging)>;

// Replaces the folder with what fill puts in the staging folder; the old folder, when there is
// one, is kept as keepAs (a free name beside it). False, with the reason in error, when nothing
// was replaced.
bool replaceFolder(const QString &folder, const FolderFill &fill, const QString &keepAs,
                   QString *error = nullptr);

// Copies every file and folder in from into to, replacing files of the same name, each flushed
// to the disk. False when one could not be copied.
bool copyFolderContents(const QString &from, const QString &to);

// At start: a replacement of the folder that a kill interrupted is finished when the new folder
// was complete and in place, or undone. True when it was undone (the caller tells the user that
// the folder is as it was before).
bool recoverFolderReplacement(const QString &folder);

// Test seam: called at each step of a replacement ("copy <name>" before each file copied,
// "journal", "kept", "renamed"); a test stops the replacement there by throwing, as a kill would.
void setFolderReplaceStopForTests(std::function<void(const QString &step)> stop);
