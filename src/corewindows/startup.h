#pragma once
// The program's start: refuses a second copy, writes the start-up trace session.log, sets up
// the global state, shows the splash, completes a delivered update of the updater, tells the
// master computer that the program was updated, logs the user in, covers the desktop, sets the
// menus by the user's rights and shows the main menu. Then it returns and the program lives on
// in its windows.
#include <QList>
#include <QString>

// One form registration of a module library (each library has one; see ui::Forms).
using FormRegistration = void (*)();

// Runs the start-up. The core's own windows and stand-ins are registered first, then the
// modules' registrations in order, so a module's real window replaces its stand-in. A second
// copy and a failed or cancelled login end the program (EndProgram).
void Main(const QList<FormRegistration> &moduleForms = {});

// Appends gSessionLine to the program folder's session.log as one line. A trace that cannot be
// written is passed over: start-up never stops for it.
void WriteSessionLog();

// The name of the single-instance lock (tests use their own); releases a lock held.
void setSingleInstanceName(const QString &name);
