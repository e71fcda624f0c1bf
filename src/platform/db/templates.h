#pragma once
// The empty template databases of the program folder's wrk folder, made from the schema
// text that is built into the program (one CREATE TABLE file per database file).
#include <QString>
#include <QStringList>

namespace db {

// Names of the database files that have a schema ("db1.mdb", "sbl.mdb", ...).
QStringList templateNames();
// The schema text of one database file name (any case); empty when it has none.
QString schemaText(const QString &databaseFileName);
// Makes every template database that is missing in the folder (creating the folder);
// returns the names made. Files already there are left alone.
QStringList ensureTemplateDatabases(const QString &wrkFolder);

} // namespace db
