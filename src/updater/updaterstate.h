#pragma once
// The updater's process-wide values, kept for one run.
#include <QString>

namespace updater {

inline QString gMainExePath;
inline bool gUpdCancelled = false;
inline bool gUseLocal = false;
inline int gLocalMode = 1; // 1 web update, 2 send to a drive, 3 receive from a drive
inline bool gNoRestart = false;
inline bool gFilesTransferred = false;
inline bool gUpdateInstalled = false; // this run installed an update (web or drive)
// The lock name a running Kalvo holds (tests use their own).
inline QString gKalvoInstanceName = QStringLiteral("kalvo");
inline QString gAppVersion;
inline QString gSourceFolder;
inline QString gDestFolder;

// The updater's own folder (the program folder) and file name without extension: the running
// program's, unless a test set others. An installed updater, which Kalvo starts with
// $KALVO_HOME naming the program folder, works in that folder.
QString updaterFolder();
QString updaterBaseName();
void setUpdaterLocationForTests(const QString &folder, const QString &baseName);

// A file in the updater's folder.
QString updaterFile(const QString &name);

// The folder part of a path (without a trailing "/").
QString folderOf(const QString &path);

} // namespace updater
