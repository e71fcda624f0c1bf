/*
 * Reads the update server's address from the registry and downloads single files from it into
 * memory, then to disk. A caller takes the base address from updateBaseUrl and passes it to
 * fetchFile with each name. fetchFile blocks its caller in a local event loop, and nothing is
 * written until the answer has passed its checks. Failures come out as exceptions.
 */
#include "updater/downloader.h"

#include "platform/sys/durablefile.h"
#include "platform/sys/registry.h"
#include "updater/installer.h"
#include "updater/updatererror.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace updater {

namespace {

QList<QSslCertificate> &trusted() {
    static QList<QSslCertificate> certificates;
    return certificates;
}

UpdateError connectionError(const QString &why) {
    return UpdateError(UpdateError::Connection, QStringLiteral("Connection failed: ") + why);
}

} // namespace

void setTrustedCertificatesForTests(const QList<QSslCertificate> &certificates) {
    trusted() = certificates;
}

// A missing or empty setting ends as InsecureAddress too, since an empty address is not valid.
QUrl updateBaseUrl() {
    const auto value = sys::Registry::read(sys::Registry::LocalMachine,
                                           QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Settings"),
                                           QStringLiteral("UpdateBaseURL"));
    QString text = value ? value->text.trimmed() : QString();
    const QUrl url(text);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        throw UpdateError(UpdateError::InsecureAddress, text);
    if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
    return QUrl(text);
}

void fetchFile(const QUrl &base, const QString &name, const QString &localPath,
               const std::function<void(int)> &progress) {
    QNetworkAccessManager manager;
    // Encoding keeps the name a single path segment: a space becomes %20 and a slash %2F.
    QNetworkRequest request(
        base.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name)))));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!trusted().isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(trusted());
        request.setSslConfiguration(ssl);
    }
    QNetworkReply *reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 got, qint64 total) {
        // The total is -1 while the length is unknown, and no progress is reported then; 512 of
        // 2048 bytes gives 25.
        if (total > 0 && progress) progress(int(got * 100 / total));
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would never end.
    if (!reply->isFinished()) loop.exec();
    // Deletion waits for the event loop, so the reply can still be read below, and it is released
    // on each throw as well.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) throw connectionError(reply->errorString());
    if (reply->url().scheme() != QLatin1String("https"))
        throw connectionError(reply->url().toString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) throw connectionError(QStringLiteral("HTTP %1").arg(status));
    bool ok = false;
    // A missing or unreadable length raises TypeMismatch, not Connection.
    const qint64 total = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    if (!ok || total < 0)
        throw UpdateError(UpdateError::TypeMismatch, QStringLiteral("Type mismatch"));
    const QByteArray body = reply->readAll();
    if (body.size() != total) throw connectionError(QStringLiteral("the answer was cut short"));
    QString why;
    // Cleared so that an old value is not taken for the write's error, and copied at once after a
    // failure before another call can change it.
    errno = 0;
    if (!sys::writeFileDurably(localPath, body, &why)) {
        const int error = errno;
        raiseWriteError(localPath, error, why);
    }
    if (progress) progress(100);
}

} // namespace updater
