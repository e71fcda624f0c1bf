#pragma once
// The database folder and the forms folder: the check at start that the folder holds the core
// databases (falling back to the program's databases folder, filling gaps from the empty
// templates of wrk), the rule that gives the forms folder, and the end of the program.
#include <QString>
#include <functional>

// Checks gDataPathIni as the preferences set it; may switch to the program's databases folder
// and copy missing core databases in from wrk, with one message; sets gSBLVersion.
void ValidateDatabaseFolder();
// The forms folder beside a database folder: its parent's "forms" folder, or the program
// folder's when the name has no parent.
QString FormsFolderFor(const QString &databaseFolder);
// Ends the program at once (no backup step): releases the main menu, then quits.
[[noreturn]] void EndProgram();
// Tests replace the end of the process; the hook must not return (it throws).
void setEndProgramHook(std::function<void()> hook);
// The core databases ValidateDatabaseFolder looks for, in order.
extern const char *const kCoreDatabases[8];
