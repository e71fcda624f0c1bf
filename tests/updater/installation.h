#pragma once
// A test installation: the updater's folder with its main program, and the updater pointed at it.
#include "support/tempfolder.h"

#include <QString>

namespace updatertest {

class Installation {
public:
    explicit Installation(const QString &name = "app");
    ~Installation();
    // Points the updater at this installation.
    void use() const;
    QString folder() const { return temp_.file(name_); }
    QString file(const QString &name) const { return folder() + "/" + name; }
    QByteArray read(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    bool exists(const QString &name) const;
    // Another folder beside the installation (a drive, another computer).
    QString other(const QString &name) const { return temp_.file(name); }

private:
    kalvotest::TempFolder temp_;
    QString name_;
};

// The SHA-256 of the bytes as lower-case hex.
QByteArray sha256(const QByteArray &bytes);

} // namespace updatertest
