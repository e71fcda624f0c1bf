#pragma once
// Small system queries: who and where we are, the temporary folder, drives and the screen.
#include <QString>
#include <QStringList>
#include <functional>

namespace sys {

// Login name of the user running the program (from the password database); empty when the
// system knows none.
QString userName();
// This computer's host name (without domain).
QString computerName();

// The private per-user temporary folder (created on first use, readable only by the user),
// without a trailing separator. Tests point it elsewhere with setTempFolder().
QString tempFolder();
void setTempFolder(const QString &path); // empty: back to the default
// A new, unique, empty file in the temporary folder, named from the template ("tmpXXXXXX.rtf":
// the X's are replaced); returns its path, or empty when it cannot be made.
QString uniqueTempFile(const QString &nameTemplate = QStringLiteral("kalvoXXXXXX.tmp"));

enum class DriveType { Unknown, Removable, Fixed, Remote, CdRom, RamDisk };
// The kind of storage the path lives on: removable for mounts under /media and /run/media,
// remote for network file systems, RAM disk for tmpfs, CD-ROM for optical file systems;
// Unknown for a path that does not exist.
DriveType driveType(const QString &path);
// Tests: answers driveType in place of the mounts; an empty function goes back to them.
void setDriveTypeForTests(std::function<DriveType(const QString &)> probe);
// The mount point holding the path (longest match), empty when unknown.
QString mountPointOf(const QString &path);
// Mount points of removable drives (under /media and /run/media).
QStringList removableDrives();
// Tests: answers removableDrives in place of the mounts; an empty function goes back to them.
void setRemovableDrivesForTests(std::function<QStringList()> probe);

// Bits per pixel of the primary screen.
int colorDepth();

// Loads and unloads a shared library at once; true when it could be loaded.
bool canLoadLibrary(const QString &name);

} // namespace sys
