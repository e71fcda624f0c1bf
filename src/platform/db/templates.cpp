#include "platform/db/templates.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// The schema files are built into the layer as resources under ":/schema".
static void initSchemaResources() {
    Q_INIT_RESOURCE(kalvo_schema);
}

namespace db {

static QString resourceFor(const QString &databaseFileName) {
    initSchemaResources();
    const QString base = QFileInfo(databaseFileName).completeBaseName().toLower();
    return ":/schema/" + base + ".sql";
}

QStringList templateNames() {
    initSchemaResources();
    QStringList names;
    const QDir dir(":/schema");
    for (const QString &file : dir.entryList({"*.sql"}, QDir::Files, QDir::Name))
        names << QFileInfo(file).completeBaseName() + ".mdb";
    return names;
}

QString schemaText(const QString &databaseFileName) {
    QFile f(resourceFor(databaseFileName));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Every column of every table of a database, "TABLE.COLUMN TYPE" in table and column order.
static QStringList columnsOf(sqlite3 *db) {
    QStringList columns;
    sqlite3_stmt *st = nullptr;
    const char *sql =
        "SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p"
        " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' ORDER BY m.name, p.cid";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [st](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            };
            columns << text(0).toUpper() + '.' + text(1).toUpper() + ' ' + text(2).toUpper();
        }
    sqlite3_finalize(st);
    return columns;
}

// The columns the schema text makes, from a database in memory.
static QStringList schemaColumns(const QString &schema) {
    sqlite3 *db = nullptr;
    QStringList columns;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, schema.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        columns = columnsOf(db);
    sqlite3_close_v2(db);
    return columns;
}

// A template an earlier program made while its schema had no table yet, or whose columns differ
// from the schema's (a column added or retyped since), is made again: the program folder's
// templates are its own, never a user's data.
static bool isStaleTemplate(const QString &path, const QString &schema) {
    if (!schema.contains(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive)) return false;
    bool stale = false;
    try {
        Connection c(path);
        const QStringList wanted = schemaColumns(schema);
        stale =
            wanted.isEmpty()
                ? c.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt() == 0
                : columnsOf(c.handle()) != wanted;
    } catch (const Error &) {
    }
    closeConnectionsTo(path);
    return stale;
}

QStringList ensureTemplateDatabases(const QString &wrkFolder) {
    QStringList made;
    QDir().mkpath(wrkFolder);
    for (const QString &name : templateNames()) {
        const QString target = QDir(wrkFolder).filePath(name);
        const QString schema = schemaText(name);
        const QString existing = resolveFileCase(target);
        if (QFileInfo::exists(existing) && !isStaleTemplate(existing, schema)) continue;
        createDatabase(existing, schema);
        made << name;
    }
    return made;
}

} // namespace db
