#pragma once
// An HTTPS server on 127.0.0.1 for the updater's tests, with a certificate made for the run and
// trusted by the updater only through its test seam.
#include <QByteArray>
#include <QHash>
#include <QSslServer>
#include <QString>
#include <QUrl>

namespace updatertest {

struct Answer {
    Answer(int status_ = 200, QByteArray body_ = {}, bool contentLength_ = true,
           qint64 announced_ = -1, QByteArray headers_ = {})
        : status(status_), body(body_), contentLength(contentLength_), announced(announced_),
          headers(headers_) {}
    int status;
    QByteArray body;
    bool contentLength; // send the header
    qint64 announced;   // a Content-Length other than the body's size
    QByteArray headers; // further header lines, each ending in CRLF
};

class TestServer {
public:
    TestServer();
    // The address of the server's "/dist/" folder.
    QUrl dist() const;
    // What a GET of /dist/<name> answers; anything else is a 404.
    void put(const QString &name, const Answer &answer) { answers_[name] = answer; }
    void put(const QString &name, const QByteArray &body) { answers_[name] = Answer{200, body}; }
    QStringList requested() const { return requested_; }

private:
    void serve(QTcpSocket *socket);
    QSslServer server_;
    QHash<QString, Answer> answers_;
    QStringList requested_;
};

} // namespace updatertest
