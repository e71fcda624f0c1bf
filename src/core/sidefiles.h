#pragma once
// Reading and writing the small plain-text side files of the program and database folders.
// Read as UTF-8, or Windows-1252 for a file that is not valid UTF-8 (files carried over from
// Windows machines), with CR LF, LF or CR line ends; written as UTF-8 with CR LF. Names are
// looked up without regard to case, as Windows did.
#include <QString>
#include <QStringList>
#include <optional>

// The file's path in the folder, matched without regard to case; folder + "/" + name when no
// file matches. The folder may use "\" (stored paths from Windows).
QString sideFilePath(const QString &folder, const QString &name);
// True for a bare file name that stays inside its folder: not blank, not "." or "..", and no
// path separator, "..", wildcard or control character. Names taken from records, side files
// and settings are checked with it before they are joined to a folder.
bool IsPlainFileName(const QString &name);
// True when the file exists (any case of its name).
bool sideFileExists(const QString &folder, const QString &name);
// The longest side file read: the program's own are a few kilobytes, so a longer one is
// damaged (or no side file at all) and is treated as unreadable.
inline constexpr qint64 kMaxSideFileBytes = 4 * 1024 * 1024;
// The lines of a file (a last line end adds no empty line); nullopt when it cannot be read or
// is longer than kMaxSideFileBytes.
std::optional<QStringList> readSideFile(const QString &path);
// Replaces the file with the lines, each ending in CR LF, through the durable writer, so a
// failure leaves the old file whole. When it cannot be written the user is told which file and
// why, and the result is False.
bool writeSideFile(const QString &path, const QStringList &lines);
// The same without a message: the reason goes to error and the caller tells the user.
bool writeSideFile(const QString &path, const QStringList &lines, QString *error);
// Tells the user that the file could not be written and was left as it was.
void reportUnwrittenFile(const QString &path, const QString &reason);
// Appends one line ending in CR LF. False when it cannot be written.
bool appendSideLine(const QString &path, const QString &line);
