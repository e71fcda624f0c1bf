#include "platform/db/templates.h"

#include "platform/db/connection.h"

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

QStringList ensureTemplateDatabases(const QString &wrkFolder) {
    QStringList made;
    QDir().mkpath(wrkFolder);
    for (const QString &name : templateNames()) {
        const QString target = QDir(wrkFolder).filePath(name);
        if (QFileInfo::exists(resolveFileCase(target))) continue;
        createDatabase(target, schemaText(name));
        made << name;
    }
    return made;
}

} // namespace db
