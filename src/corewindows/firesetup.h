#pragma once
// Setting up the fire inspections add-on in a database folder: the visit database fins.mdb,
// whose presence turns the fire buttons on, and the parcel database fdb.mdb it works with.
#include <QString>

// Makes fins.mdb, and fdb.mdb when it is missing, from the schema text (each through a
// temporary file renamed into place). An fdb.mdb of an earlier layout that holds no parcel yet
// is replaced by the current one, its connections closed first and the old file kept as
// "fdb.mdb.bak"; one that holds parcels is kept as it is. Returns false with the reason in
// *error when a file cannot be made; a fins.mdb already there is left alone.
bool SetUpFireDatabases(const QString &folder, QString *error = nullptr);

// True when the parcel table of the file is laid out as the current schema has it: the
// database numbers FSEQ and the money columns are text.
bool FireParcelLayoutIsCurrent(const QString &fdbPath);

// The administrator's command of the main menu: sets up the folder gDataPath, sets
// gHaveFireDb and lays the main menu out again; a failure is told. Anyone but an administrator
// is refused, whatever the menu showed.
void SetUpFireInspections();
