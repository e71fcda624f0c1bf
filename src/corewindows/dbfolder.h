#pragma once
// The database folder: the check at start that the folder holds the core databases (falling back
// to the program's databases folder, filling gaps from the empty templates of wrk, with one
// message), and the end of the program. The forms folder's rule and the names of the core
// databases are the program folder's (core/apppath.h).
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
