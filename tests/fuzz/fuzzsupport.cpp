/*
 * Gives the fuzz targets a Qt application without a screen and a temporary program folder. start()
 * has to run first, since scratch() follows the pointer it sets. endInput() clears up between
 * inputs, and a failed check or file write ends in fail(), which prints the detail and aborts.
 */
#include "fuzzsupport.h"

#include "core/apppath.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
QTemporaryDir *scratchDir = nullptr;
}

void start() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "kalvo-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    QApplication::setApplicationName("Kalvo");
    // Every box is unexpected and answered at once with its neutral answer.
    ui::TestHooks::activate([](const QString &) {});
    ui::TestHooks::reset();
    static QTemporaryDir dir(QDir::tempPath() + "/kalvo-fuzz-XXXXXX");
    scratchDir = &dir;
    QDir().mkpath(dir.path() + "/tmp");
    sys::setTempFolder(dir.path() + "/tmp");
    qputenv("KALVO_REGISTRY", (dir.path() + "/registry.ini").toUtf8());
    setAppPath(dir.path());
}

QString scratch() {
    return scratchDir->path();
}

void writeFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        fail("cannot write a scratch file", path);
}

void endInput() {
    QCoreApplication::sendPostedEvents();
    // Deferred deletes are not delivered by the plain call above when no event loop runs, so they
    // are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::TestHooks::reset();
}

void fail(const char *what, const QString &detail) {
    // Control characters and NULs shown as escapes, so the detail prints whole.
    QString shown;
    for (const QChar c : detail)
        shown += c == u'\n' || (c.isPrint() && c.unicode() < 0x7f)
                     ? QString(c)
                     : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    std::fprintf(stderr, "\n*** %s\n%s\n", what, shown.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
