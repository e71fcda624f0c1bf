#pragma once
// Connects the database layer to the program: Format() in queries uses the program's one
// formatter, and a data control's own error message is shown in a message box.
void InstallDatabaseHooks();
