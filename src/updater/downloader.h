#pragma once
// Fetches one file of the update server over HTTPS. The server's certificate is checked, a
// redirect never leaves https, the answer must be a 2xx with a Content-Length, and the whole
// announced body must arrive; anything else is a connection failure (UpdateError Connection).
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

namespace updater {

// The update server's folder from the setting UpdateBaseURL; UpdateError InsecureAddress when it
// is not an https address.
QUrl updateBaseUrl();

// Fetches base + name and writes its body to localPath (replacing it); progress gets 0…100.
void fetchFile(const QUrl &base, const QString &name, const QString &localPath,
               const std::function<void(int)> &progress);

// Test seam: certificates trusted besides the system's (a test server's own).
void setTrustedCertificatesForTests(const QList<QSslCertificate> &certificates);

} // namespace updater
