#include "platform/db/templates.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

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

// A template an earlier program made while its schema had no table yet is made again: the
// program folder's templates are its own, never a user's data.
static bool isStaleTemplate(const QString &path, const QString &schema) {
    if (!schema.contains(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive)) return false;
    bool stale = false;
    try {
        Connection c(path);
        stale = c.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt() == 0;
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
