/*
 * Gives a test a folder that acts as an installed Kalvo and points the updater's global state at
 * it. With several installations alive, the one constructed last or last passed through use() is
 * current. Destruction clears the updater location whichever one is current.
 */
#include "updater/installation.h"

#include "updater/updaterstate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace updatertest {

Installation::Installation(const QString &name) : name_(name) {
    QDir().mkpath(folder());
    use();
    // These globals outlive a test, so each new installation starts them from false.
    updater::gFilesTransferred = false;
    updater::gUpdCancelled = false;
    updater::gUseLocal = false;
    updater::gNoRestart = false;
    // A Kalvo of this test's own, not one another test program may be running.
    updater::gKalvoInstanceName =
        QStringLiteral("kalvo-test-%1").arg(QCoreApplication::applicationPid());
    write(QStringLiteral("Kalvo"), "old program");
    // A newly written file is not executable; the owner's execute right is added to the
    // permissions it already has.
    QFile::setPermissions(file(QStringLiteral("Kalvo")),
                          QFile::permissions(file(QStringLiteral("Kalvo"))) | QFile::ExeOwner);
}

void Installation::use() const {
    updater::setUpdaterLocationForTests(folder(), QStringLiteral("Updater"));
    updater::gMainExePath = file(QStringLiteral("Kalvo"));
}

Installation::~Installation() {
    updater::setUpdaterLocationForTests({}, {});
}

QByteArray Installation::read(const QString &name) const {
    QFile f(file(name));
    // The marker keeps a missing file distinct from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Installation::write(const QString &name, const QByteArray &bytes) const {
    QDir().mkpath(QFileInfo(file(name)).absolutePath());
    QFile f(file(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

bool Installation::exists(const QString &name) const {
    return QFile::exists(file(name));
}

// Returns the digest as 64 lowercase hex digits, not as raw bytes.
QByteArray sha256(const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace updatertest
