/*
 * Answers where the updater works and what it is called, letting values set for tests win over the
 * environment and the running program.
 */
#include "updater/updaterstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace updater {

namespace {
QString &testFolder() {
    static QString folder;
    return folder;
}
QString &testBaseName() {
    static QString name;
    return name;
}
} // namespace

QString updaterFolder() {
    if (!testFolder().isEmpty()) return testFolder();
    const QString home = qEnvironmentVariable("KALVO_HOME");
    // A KALVO_HOME that names no existing folder is passed over, and the program's own folder
    // serves.
    if (!home.isEmpty() && QFileInfo(home).isDir()) return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString updaterBaseName() {
    return testBaseName().isEmpty()
               ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
               : testBaseName();
}

void setUpdaterLocationForTests(const QString &folder, const QString &baseName) {
    testFolder() = folder;
    testBaseName() = baseName;
}

QString updaterFile(const QString &name) {
    return updaterFolder() + QLatin1Char('/') + name;
}

QString folderOf(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a/b.txt" gives "/a"; a name without a slash gives an empty text.
    return slash < 0 ? QString() : path.left(slash);
}

} // namespace updater
