#pragma once
// The database folder and the forms folder: the check at start that the folder holds the core
// databases (falling back to the program's databases folder, filling gaps from the empty
// templates of wrk), the rule that gives the forms folder, and the end of the program.
#include "core/apppath.h"

#include <QString>
#include <functional>

// Checks gDataPathIni as the preferences set it; may switch to the program's databases folder
// and copy missing core databases in from wrk, with one message; sets gSBLVersion.
void ValidateDatabaseFolder();
// Ends the program at once (no backup step): releases the main menu, then quits.
[[noreturn]] void EndProgram();
// Tests replace the end of the process; the hook must not return (it throws).
void setEndProgramHook(std::function<void()> hook);
