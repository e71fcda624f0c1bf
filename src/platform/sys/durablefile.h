#pragma once
// The one way the program writes a file outside SQLite: the bytes go to a temporary file beside
// the target, every byte is checked written, the file is flushed to the disk and only then
// renamed over the target. When any step fails the old file stays whole and the temporary file
// is removed; a full disk never leaves an empty or cut file behind.
#include <QFileDevice>
#include <QString>
#include <optional>

namespace sys {

// Replaces (or creates) the file with the bytes. The file gets the permissions when given, else
// a replaced file keeps its own and a new one is read-write for its owner, readable by others.
// False, with the reason in error when given, when the file could not be written.
bool writeFileDurably(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                      std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// True for a name the writer gives its temporary files.
bool isDurableTempFile(const QString &fileName);
// Removes the temporary files that an interrupted write (a kill, a power cut) left in the
// folder; the number removed.
int removeLeftoverTempFiles(const QString &folder);

// Test seam: while set, a write finds only this many bytes free on the disk (the rest fails as
// on a full disk); nullopt gives the disk back.
void setFreeDiskBytesForTests(std::optional<qint64> bytes);

} // namespace sys
