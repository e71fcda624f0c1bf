#include "core/updaterhandover.h"

#include "core/settingsstore.h"
#include "platform/sys/durablefile.h"
#include "platform/sys/registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

void storeWhenMissing(const QString &name, const QString &value) {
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
    const QString installed = programFolder + QStringLiteral("/Updater.exe");
    const QString beside = self.absolutePath() + QStringLiteral("/Updater.exe");
    if (QFileInfo::exists(installed) || !QFileInfo(beside).isFile()) return;
    QFile source(beside);
    if (!source.open(QIODevice::ReadOnly)) return;
    sys::writeFileDurably(installed, source.readAll(), nullptr, QFile::permissions(beside));
}
