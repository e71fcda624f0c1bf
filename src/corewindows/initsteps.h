#pragma once
// The start-up of the globals: the values first (InitValueGlobals), then the steps that read
// preferences and users and check the folders, which may show windows.

// Sets up module names, dates, month names, preferences, users, system folders, display mode
// and the database folder; called once at start-up.
void InitGlobals();

// Reads the preferences file Kalvo.ini of the program folder (recreated when unusable).
void initReadPreferences();
// Reads the user table from Users.Set, creating the file with the first account when missing.
void initReadUsers();
// Remembers the display mode and makes the screen-size offer when the preferences ask for it.
void initDisplayMode();
// Checks the database folder; may end the program when the user gives up.
void initValidateDatabaseFolder();
