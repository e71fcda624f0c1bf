#pragma once
// The exit procedure that every way of closing the main menu runs.

// Rewrites the database folder's sblversion.txt with the one line gSBLVersion; false when the
// file cannot be written.
bool WriteSBLVersionFile();

// Writes sblversion.txt; on the master computer backs the databases up as gBackupOption says
// (0 ask, 1 without asking, 2 never; a cancelled or failed backup does not stop the exit);
// unloads the main menu, puts the display mode back when start-up changed it, and ends the
// program.
[[noreturn]] void ExitApp();
