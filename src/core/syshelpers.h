#pragma once
// The file test with its disk-error box and a few system queries: computer and user name,
// temporary and system folders, drive types, colour depth, loadable libraries.
#include <QString>

// True when the file (or folder) is there, even when it cannot be read now. A blank path is
// False. Shows a "Disk Error" box for a missing medium (OK retries), a bad name or any other
// failure; those set gCancelled True.
bool FileExists(const QString &path);

QString GetPCName();
// The system's temporary folder, with its trailing separator.
QString GetTempFolder();
// "Removable ", "Fixed ", "Network/Remote ", "CDROM ", "RAMdisk " or "UNKNOWN " followed by the
// path's first two characters.
QString DriveTypeText(const QString &path);
int ColorDepth();
// True when the shared library loads (it is unloaded again at once).
bool CanLoadDll(const QString &library);
// gUserName := the login user name (at most 8 characters), or "Unknown".
void GetNetworkUserName();
// gWinDir := the system folder; gTempDir := the temporary folder without trailing separator.
void GetSystemFolders();
