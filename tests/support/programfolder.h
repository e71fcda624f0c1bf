#pragma once
// The set-up the module tests share: a fresh program folder in the test's temporary folder with
// its database folder, the module's record set in the globals, and rows seeded by column name.
// Header only: every test program that uses it links the core and the database layer.
#include "core/apppath.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QStringList>
#include <QVariantMap>

namespace kalvotest {

// Every global at its start value, the program folder in tmp and gDataPath its "databases"
// folder, made; with every module's empty database unless `databases` is false.
inline void freshProgramFolder(const TempFolder &tmp, bool databases = true) {
    ResetGlobals();
    setAppPath(tmp.path());
    gDataPath = tmp.file(QStringLiteral("databases"));
    QDir().mkpath(gDataPath);
    if (databases) db::ensureTemplateDatabases(gDataPath);
}

// The module's records as its window opens them: gModule, its database in gDbFile, the
// connection and the record source.
inline void useModule(int module, const QString &recordSource) {
    gModule = module;
    gDbFile = moduleDbPath(module);
    gConnStr[module] = jetConnStr(gDbFile);
    gRecSource[module] = recordSource;
}

// Inserts one row, its columns by name, into a table of the database file.
inline void insertRow(const QString &databasePath, const QString &table, const QVariantMap &row) {
    QStringList names, marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    db::Connection(databasePath)
        .execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, names.join(','), marks.join(',')),
                 values);
}

} // namespace kalvotest
