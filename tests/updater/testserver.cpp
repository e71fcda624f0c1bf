/*
 * Serves canned answers over HTTPS so that the updater's real download path can run against the
 * local machine. The first server makes a self-signed certificate that later ones share, and each
 * constructor listens and hands that certificate to the updater as trusted. A test then registers
 * answers and passes dist() on as the base address. Each request is logged, looked up by its name
 * below /dist/, answered once and the connection closed.
 */
#include "updater/testserver.h"

#include "updater/downloader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace updatertest {

namespace {

struct Identity {
    QSslCertificate certificate;
    QSslKey key;
};

// Made once per run with the openssl tool; valid for 127.0.0.1 only.
const Identity &identity() {
    // The temporary folder goes away when the lambda returns, so certificate and key are loaded
    // into memory first. If openssl fails they stay null, which the TestServer constructor
    // reports.
    static const Identity made = [] {
        QTemporaryDir dir;
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                       dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        openssl.waitForFinished(60000);
        Identity id;
        QFile cert(dir.filePath("cert.pem")), key(dir.filePath("key.pem"));
        if (cert.open(QIODevice::ReadOnly)) id.certificate = QSslCertificate(&cert, QSsl::Pem);
        if (key.open(QIODevice::ReadOnly)) id.key = QSslKey(&key, QSsl::Rsa, QSsl::Pem);
        return id;
    }();
    return made;
}

} // namespace

TestServer::TestServer() {
    const Identity &id = identity();
    EXPECT_FALSE(id.certificate.isNull()) << "openssl made no certificate";
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(id.certificate);
    ssl.setPrivateKey(id.key);
    server_.setSslConfiguration(ssl);
    // Port 0 lets the system pick a free port; dist() reads the chosen one back, so it is of use
    // only after this call.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
        // One signal may stand for several waiting connections, so the loop empties the queue.
        while (QTcpSocket *socket = server_.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { serve(socket); });
    });
    updater::setTrustedCertificatesForTests({id.certificate});
}

QUrl TestServer::dist() const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1/dist/").arg(server_.serverPort()));
}

void TestServer::serve(QTcpSocket *socket) {
    const QByteArray request = socket->readAll();
    const QList<QByteArray> words = request.left(request.indexOf('\r')).split(' ');
    const QString path = QUrl::fromPercentEncoding(words.value(1));
    requested_ << path;
    const QString prefix = QStringLiteral("/dist/");
    Answer answer{404, "not here"};
    if (path.startsWith(prefix) && answers_.contains(path.mid(prefix.size())))
        answer = answers_.value(path.mid(prefix.size()));
    QByteArray reply =
        "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nConnection: close\r\n";
    // An announced size of 0 or more replaces the real one: Answer{200, "abc", true, 10} promises
    // 10 bytes and sends 3, which looks like a broken transfer.
    if (answer.contentLength)
        reply += "Content-Length: " +
                 QByteArray::number(answer.announced >= 0 ? answer.announced : answer.body.size()) +
                 "\r\n";
    reply += answer.headers + "\r\n" + answer.body;
    socket->write(reply);
    // Closes only after the reply is written out. Without a Content-Length the close is the sole
    // sign that the body has ended.
    socket->disconnectFromHost();
}

} // namespace updatertest
