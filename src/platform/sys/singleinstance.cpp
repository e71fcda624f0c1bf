/*
 * Decides which copy of the program is the primary one for a user and lets later copies reach it.
 * A lock file settles who is first, and a local socket named by serverName_ carries one request
 * line and one reply line. tryLock() takes the file before it opens the socket;
 * askRunningToComeForward() in another copy connects to that socket, and the primary answers and
 * emits comeForwardRequested().
 */
#include "platform/sys/singleinstance.h"

#include "platform/sys/sysinfo.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace sys {
namespace {
const QByteArray kRequest = "come-forward\n";
const QByteArray kReply = "ok\n";
} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent), serverName_(QStringLiteral("%1-%2").arg(name).arg(geteuid())) {}

SingleInstance::~SingleInstance() {
    // Runs before lock_ is released, because members are destroyed after this body: the socket
    // closes while the lock is still held.
    if (server_) server_->close();
}

namespace {

QString lockPath(const QString &serverName) {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = tempFolder();
    return dir + QLatin1Char('/') + serverName + QStringLiteral(".lock");
}

} // namespace

bool SingleInstance::isHeld(const QString &name) {
    // Must build the name just as the constructor does, or it would test another file.
    QLockFile lock(lockPath(QStringLiteral("%1-%2").arg(name).arg(geteuid())));
    lock.setStaleLockTime(0);
    // Only LockFailedError means that somebody holds the lock; a folder that cannot be written,
    // for example, gives false.
    if (!lock.tryLock(0)) return lock.error() == QLockFile::LockFailedError;
    lock.unlock();
    return false;
}

bool SingleInstance::tryLock() {
    if (primary_) return true;
    lock_ = std::make_unique<QLockFile>(lockPath(serverName_));
    lock_->setStaleLockTime(0); // stale only when its owner is gone
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    primary_ = true;
    // The lock is ours, so a socket of that name is left from a copy that died.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    server_->listen(serverName_);
    return true;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Half a line may arrive first; the rest brings another readyRead.
            if (!socket->canReadLine()) return;
            if (socket->readLine() == kRequest) {
                socket->write(kReply);
                socket->flush();
                emit comeForwardRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askRunningToComeForward(int timeoutMs) {
    QLocalSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine()) loop.quit();
    });
    connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    socket.connectToServer(serverName_);
    // timeoutMs applies to connecting and again to the reply, so the default of 2000 can take
    // about 4000 ms in all.
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kRequest);
    // Waits in an event loop, so a running copy in this same process can answer (tests).
    timer.start(timeoutMs);
    loop.exec();
    // Whatever ended the loop, the buffer decides: a reply followed at once by a disconnect still
    // counts, and a timeout leaves no line.
    return socket.canReadLine() && socket.readLine() == kReply;
}

} // namespace sys
