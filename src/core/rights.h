#pragma once
// The rights of the logged-in user as the commands that change the databases check them in their
// own handlers, whatever the menu showed: a "USER" changes nothing, and replacing the databases
// is an administrator's. Each check tells a refused user why nothing happened.

// True for any user but a "USER"; otherwise false after telling the user.
bool mayChangeDatabases();
// True for an administrator; otherwise false after telling the user.
bool mayAdminister();
