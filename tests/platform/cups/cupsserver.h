#pragma once
// A CUPS server of the test program's own: cupsd started on a private socket in a temporary
// folder with its own configuration, CUPS_SERVER pointing the test process at it (never at the
// machine's queues), queues with the cups-pdf driver writing into the folder, and the jobs and
// the documents they were given (kept in its spool). Works as root and as a normal user; only
// the cupsd it started is stopped.
#include <QDir>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kalvotest {

struct CupsJob {
    enum State {
        Pending = 3,
        Held = 4,
        Processing = 5,
        Stopped = 6,
        Canceled = 7,
        Aborted = 8,
        Completed = 9
    }; // the IPP job states
    int id = 0;
    QString title;
    int state = 0;
    QString document() const; // the spooled PDF as submitted
    QString spoolFolder;
};

class CupsServer {
public:
    CupsServer() = default;
    ~CupsServer();
    CupsServer(const CupsServer &) = delete;
    CupsServer &operator=(const CupsServer &) = delete;

    // Starts cupsd and waits until it answers; false with error() when it cannot.
    bool start();
    void stop();
    QString error() const { return error_; }

    // A queue with the cups-pdf driver, accepting and enabled; paper is its default page size
    // ("A4", "Letter"). False with error() when lpadmin fails or the queue never accepts.
    bool addPdfQueue(const QString &name, const QString &paper);
    bool setDefault(const QString &name);
    // lpadmin, cupsaccept, cupsreject, cupsenable, cupsdisable... on this server; false with
    // error() on failure.
    bool run(const QString &program, const QStringList &arguments);

    // The jobs of the queue, oldest first.
    QList<CupsJob> jobs(const QString &queue) const;
    // Waits (up to 60 s) until every job of the queue has completed; false when one has not.
    bool waitUntilDone(const QString &queue) const;

private:
    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/kalvo-cups-XXXXXX")};
    QProcess cupsd_;
    QString error_;
    QString socket_;
};

} // namespace kalvotest
