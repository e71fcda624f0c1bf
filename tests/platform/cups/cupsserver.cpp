/*
 * Runs a private cupsd in a temporary folder and lets tests set up queues and look at the jobs.
 * start writes the configuration, directs this process and its child commands to the server's
 * socket and waits until the server answers; queues can be added only after that. Administration
 * goes through the command line tools in run, while job lists come from libcups. Failing steps
 * leave their reason in error_, and the destructor stops the server.
 */
#include "cupsserver.h"

#include "platform/print/cupsqueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <cups/cups.h>
#include <grp.h>
#include <unistd.h>

namespace kalvotest {

namespace {

const char *kDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

bool writeFile(const QString &path, const QByteArray &text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Reads the last 1500 bytes, enough for the end of a log in an error message. A file that can't be
// opened gives an empty string, so the message is still built.
QString tail(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    return QString::fromUtf8(all.right(1500)).trimmed();
}

void pause(int ms) {
    // Lets Qt handle pending events during a wait, such as the news that the cupsd process has
    // ended.
    QCoreApplication::processEvents();
    QThread::msleep(ms);
}

} // namespace

// Follows the spool naming of CUPS, with the id padded to five digits: job 7 has its first
// document in d00007-001.
QString CupsJob::document() const {
    return spoolFolder + QStringLiteral("/d%1-001").arg(id, 5, 10, QLatin1Char('0'));
}

CupsServer::~CupsServer() {
    stop();
}

bool CupsServer::start() {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for cupsd: ") + dir_.errorString();
        return false;
    }
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        error_ = QStringLiteral("cupsd is not installed (scripts/deps installs cups)");
        return false;
    }
    if (!QFileInfo::exists(QString::fromLatin1(kDriver))) {
        error_ = QStringLiteral("the cups-pdf driver %1 is missing (scripts/deps installs "
                                "printer-driver-cups-pdf)")
                     .arg(QString::fromLatin1(kDriver));
        return false;
    }
    const QString base = dir_.path();
    for (const char *sub : {"spool/tmp", "cache", "state", "log", "out"})
        QDir().mkpath(base + '/' + QLatin1String(sub));
    socket_ = base + QStringLiteral("/cups.sock");

    // Run as root, cupsd hands filters and the spool to the user lp, who must reach the folder.
    QByteArray identity;
    if (geteuid() == 0) {
        identity = "User lp\nGroup lp\nSystemGroup root\n";
        // A temporary folder is open to its owner alone; this adds reading and entering for
        // others, without writing.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
    } else {
        // A group id without an entry gives null, and "users" is written in its place.
        const group *g = getgrgid(getegid());
        identity = "SystemGroup " + QByteArray(g ? g->gr_name : "users") + '\n';
    }
    const QByteArray b = QFile::encodeName(base);
    const QByteArray files = "FileDevice Yes\nPrintcap " + b + "/printcap\nServerRoot " + b +
                             "\nRequestRoot " + b + "/spool\nTempDir " + b +
                             "/spool/tmp\nCacheDir " + b + "/cache\nStateDir " + b +
                             "/state\nAccessLog " + b + "/log/access_log\nErrorLog " + b +
                             "/log/error_log\nPageLog " + b + "/log/page_log\n" + identity;
    // PreserveJobFiles keeps the spooled documents after printing, which CupsJob::document relies
    // on. PreserveJobHistory keeps finished jobs in the list that jobs returns.
    const QByteArray conf = "Listen " + QFile::encodeName(socket_) +
                            "\nBrowsing No\nDefaultAuthType None\nWebInterface No\nLogLevel "
                            "info\nPreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                            "    Allow all\n  </Limit>\n</Policy>\n";
    if (!writeFile(base + "/cups-files.conf", files) || !writeFile(base + "/cupsd.conf", conf)) {
        error_ = QStringLiteral("the cupsd configuration cannot be written in ") + base;
        return false;
    }

    // This process and the commands it runs talk to this server only.
    qputenv("CUPS_SERVER", QFile::encodeName(socket_));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    cupsSetServer(socket_.toUtf8().constData());

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so cupsd_ is the server itself and its state and
    // output can be watched.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), base + "/cupsd.conf",
                         QStringLiteral("-s"), base + "/cups-files.conf"});
    if (!cupsd_.waitForStarted(60000)) {
        error_ = QStringLiteral("cupsd cannot be started: ") + cupsd_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        // Checked first on each round, so a server that rejects its configuration is reported with
        // its log at once instead of after two minutes.
        if (cupsd_.state() != QProcess::Running) {
            error_ = QStringLiteral("cupsd stopped at once: ") +
                     QString::fromUtf8(cupsd_.readAll()).trimmed() + u' ' +
                     tail(base + "/log/error_log");
            return false;
        }
        // The socket file alone isn't enough: the server counts as started only when a connection
        // succeeds.
        if (QFileInfo::exists(socket_)) {
            http_t *http = httpConnect2(socket_.toUtf8().constData(), 0, nullptr, AF_LOCAL,
                                        HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
            if (http) {
                httpClose(http);
                return true;
            }
        }
        pause(50);
    }
    error_ =
        QStringLiteral("cupsd did not answer on ") + socket_ + u' ' + tail(base + "/log/error_log");
    return false;
}

void CupsServer::stop() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    // Asks politely and waits ten seconds, then kills, so a hanging server can't block the end of
    // the tests.
    if (!cupsd_.waitForFinished(10000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

// Fails when the program can't start, takes over two minutes, crashes or returns a code other than
// 0. Both output channels are merged so that the program's own complaint gets into error_. A
// success leaves an older error_ in place.
bool CupsServer::run(const QString &program, const QStringList &arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error_ = program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ") +
                 QString::fromUtf8(p.readAll()).trimmed() + p.errorString();
        return false;
    }
    return true;
}

bool CupsServer::addPdfQueue(const QString &name, const QString &paper) {
    const QString device = QStringLiteral("file://") + dir_.path() + "/out/" + name + ".ps";
    // The -E stands after -p, where it enables the queue and makes it accept jobs; ahead of -p it
    // would ask for encryption.
    if (!run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), device,
              QStringLiteral("-P"), QString::fromLatin1(kDriver), QStringLiteral("-o"),
              QStringLiteral("PageSize=") + paper}))
        return false;
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        // Waits for the state that the print code itself looks at, so a test's first job isn't
        // refused by a queue still being set up.
        if (print::cupsqueue::state(name).accepting) return true;
        pause(100);
    }
    error_ = QStringLiteral("the queue %1 does not accept jobs").arg(name);
    return false;
}

bool CupsServer::setDefault(const QString &name) {
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

QList<CupsJob> CupsServer::jobs(const QString &queue) const {
    cups_job_t *list = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones. On
    // failure the count is -1, the loop doesn't run and the list is empty.
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<CupsJob> out;
    for (int i = 0; i < count; ++i)
        out.append({list[i].id, QString::fromUtf8(list[i].title), int(list[i].state),
                    dir_.path() + QStringLiteral("/spool")});
    cupsFreeJobs(count, list);
    // Puts the jobs in order of creation, which callers need to skip those they have already
    // counted.
    std::sort(out.begin(), out.end(),
              [](const CupsJob &a, const CupsJob &b) { return a.id < b.id; });
    return out;
}

bool CupsServer::waitUntilDone(const QString &queue) const {
    const QDeadlineTimer deadline(300000);
    while (!deadline.hasExpired()) {
        const QList<CupsJob> all = jobs(queue);
        // States from Canceled upward are final, so aborted and canceled jobs also count as done,
        // and the caller has to check for Completed. An empty list is done at once.
        if (std::all_of(all.begin(), all.end(),
                        [](const CupsJob &j) { return j.state >= CupsJob::Canceled; }))
            return true;
        pause(100);
    }
    return false;
}

} // namespace kalvotest
