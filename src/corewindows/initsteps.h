#pragma once
// Start-up steps of InitGlobals whose work belongs to other parts of the core. Each body calls
// the owning part; the owner fills in its step when its part is delivered.

// Reads the preferences file Kalvo.ini of the program folder (recreated when unusable).
void initReadPreferences();
// Reads the user table from Users.Set, creating the file with the first account when missing.
void initReadUsers();
// Remembers the display mode and makes the screen-size offer when the preferences ask for it.
void initDisplayMode();
// Checks the database folder; may end the program when the user gives up.
void initValidateDatabaseFolder();
