#pragma once
// The program folder: where Kalvo.ini, Users.Set, settings, wrk and the default databases live.
#include <QString>
#include <QStringList>

// The program folder, without a trailing separator. Chosen on first use by "--home DIR" among
// the program's arguments, else $KALVO_HOME, else $XDG_DATA_HOME/kalvo, else
// ~/.local/share/kalvo.
QString appPath();
// Overrides the program folder (tests, and the start-up code once it has read the arguments).
void setAppPath(const QString &folder);
// The forms folder beside a database folder: its parent's "forms" folder, or the program
// folder's when the name has no parent.
QString FormsFolderFor(const QString &databaseFolder);
// The core databases a database folder holds (ValidateDatabaseFolder checks them), in order.
extern const char *const kCoreDatabases[8];
// The folder the arguments and environment name, without laying anything out.
QString resolveAppPath(const QStringList &arguments);

// Where the starting contents of a new program folder are kept: $KALVO_RESOURCES, else
// "resources" beside the program or above it and the installed share/kalvo, else (a program
// run from its build folder) the source tree's. Empty when none exists.
QStringList resourceFolders();
// The same for a program in programDir.
QStringList resourceFoldersFor(const QString &programDir);
// Creates the folder when needed and, when it is new (missing or empty), copies the starting
// contents into it. Existing files are never replaced. False with a reason when it cannot.
bool prepareAppFolder(const QString &folder, QString *error = nullptr);
