/*
 * Maps relative names into a self-removing temporary folder for writing and reading; a file that
 * cannot be opened reads as empty bytes.
 */
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kalvotest {

TempFolder::TempFolder() : dir_(QDir::tempPath() + "/kalvo-test-XXXXXX") {}

QString TempFolder::write(const QString &name, const QByteArray &content) const {
    const QString path = file(name);
    // QFile creates no folders, so the parent of a name like "d/n.txt" has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    return path;
}

QByteArray TempFolder::read(const QString &name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixture(const char *fixturesDir, const QString &name) {
    return QString::fromUtf8(fixturesDir) + "/" + name;
}

} // namespace kalvotest
