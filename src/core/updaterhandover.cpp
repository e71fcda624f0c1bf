/*
 * Prepares the registry values the updater needs, chooses which updater to run and starts it.
 * StartUpdater asks UpdaterProgram for the path and hands over the program folder through the
 * environment. PrepareUpdater is separate and leaves stored values that are not blank alone.
 */
#include "core/updaterhandover.h"

#include "core/settingsstore.h"
#include "platform/sys/registry.h"
#include "platform/sys/shell.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef KALVO_LIBEXEC_FROM_BIN
// Relative to the folder of the running program; a build may define another place.
#define KALVO_LIBEXEC_FROM_BIN "../libexec/kalvo"
#endif

namespace {

void storeWhenMissing(const QString &name, const QString &value) {
    // A value holding just blanks counts as missing and is replaced.
    const auto stored = sys::Registry::read(sys::Registry::LocalMachine, kSettingsKey, name);
    if (!stored || stored->text.trimmed().isEmpty())
        sys::Registry::writeString(sys::Registry::LocalMachine, kSettingsKey, name, value);
}

} // namespace

void PrepareUpdater(const QString &programFolder) {
    // The updater has run it already (or refused to).
    QFile::remove(programFolder + QStringLiteral("/runonce.sh"));
    const QFileInfo self(QCoreApplication::applicationFilePath());
    storeWhenMissing(QStringLiteral("EP"), self.absolutePath());
    storeWhenMissing(QStringLiteral("AE"), self.completeBaseName());
}

QString UpdaterProgram(const QString &programFolder) {
    const QString bin = QCoreApplication::applicationDirPath();
    QString installed;
    // The order matters: an updater beside the program hides one in the libexec folder.
    for (const QString &candidate :
         {bin + QStringLiteral("/Updater.exe"),
          QDir::cleanPath(bin + QStringLiteral("/" KALVO_LIBEXEC_FROM_BIN "/Updater.exe"))})
        if (QFileInfo(candidate).isFile()) {
            installed = candidate;
            break;
        }
    // The program folder's copy must be strictly newer, so equal times keep the installed one.
    // With none installed its path is returned without a check that it exists.
    const QFileInfo own(programFolder + QStringLiteral("/Updater.exe"));
    if (installed.isEmpty() ||
        (own.isFile() && own.lastModified() > QFileInfo(installed).lastModified()))
        return own.filePath();
    return installed;
}

bool StartUpdater(const QString &programFolder) {
    // The updater keeps its manifests in the program folder, wherever it is installed; it
    // learns the folder from its environment.
    const QByteArray before = qgetenv("KALVO_HOME");
    // qgetenv gives an empty result for both an unset and an empty variable, so this flag is
    // needed to restore the right state.
    const bool wasSet = qEnvironmentVariableIsSet("KALVO_HOME");
    // The child inherits this process's environment, so the variable must be set before the start
    // and put back after it, whether or not the start worked.
    qputenv("KALVO_HOME", QFile::encodeName(programFolder));
    const bool started = sys::Shell::startProgram(UpdaterProgram(programFolder), {},
                                                  programFolder) == sys::Shell::Started;
    if (wasSet)
        qputenv("KALVO_HOME", before);
    else
        qunsetenv("KALVO_HOME");
    return started;
}
