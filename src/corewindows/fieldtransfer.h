#pragma once
// The main menu's field-transfer commands. The send and receive windows belong to the
// administration module and are opened by name.

// "Hit the Road.." / "Homebound..": the send window sendfrm, modal.
void SendDatabases();
// "Collect from Field.." / "Read from Master..": the receive window rcvdfrm, modeless. On a
// field computer with records not yet sent home (homebound.txt not "0") the user is asked first
// (gAnswer); only Yes goes on, with the window's caption " Read from Master".
void ReceiveDatabases();
// True when the program folder's homebound.txt exists and its first item is not "0".
bool HasUnsentChanges();
