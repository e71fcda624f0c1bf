#pragma once
// One running copy per user: the first copy takes a lock and listens on a local socket; a
// later copy finds the lock taken and can ask the running one to come forward.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace sys {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` names the lock (tests pass their own); the user's id is added to it.
    explicit SingleInstance(const QString &name = QStringLiteral("kalvo"),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only running copy (the lock is then held until destruction).
    bool tryLock();
    bool isPrimary() const { return primary_; }
    // From a second copy: asks the running one to come forward; true when it answered.
    bool askRunningToComeForward(int timeoutMs = 2000);

    QString serverName() const { return serverName_; }

    // True when a running copy holds the lock of that name (for this user).
    static bool isHeld(const QString &name = QStringLiteral("kalvo"));

signals:
    // In the running copy: another copy asked it to come forward.
    void comeForwardRequested();

private:
    void onNewConnection();

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
    bool primary_ = false;
};

} // namespace sys
