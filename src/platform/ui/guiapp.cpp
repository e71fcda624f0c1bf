/*
 * Creates the QApplication while holding Qt's messages back, so that a failed start prints one
 * line and ends the process. The handler and openDisplay share two globals, because a Qt message
 * handler receives no user data. On success the earlier handler returns and the held messages are
 * replayed in order.
 */
#include "platform/ui/guiapp.h"

#include <QList>
#include <QPair>

#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

const char *gProgram = "";
QList<QPair<QtMsgType, QString>> gHeld;

// Qt's own lines about a failed connection are held back until the display is open; its final
// fatal message is replaced by ours.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message) {
    // Non-fatal messages wait here; on a fatal one they are dropped unprinted, since the process
    // ends below.
    if (type != QtFatalMsg) {
        gHeld.append({type, message});
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray which;
    if (!display.isEmpty()) which += " DISPLAY=" + display;
    if (!wayland.isEmpty()) which += " WAYLAND_DISPLAY=" + wayland;
    if (which.isEmpty()) which = " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    std::fprintf(stderr, "%s: cannot open the display%s; start it in a desktop session\n", gProgram,
                 which.constData());
    std::fflush(stderr);
    // Ends the process before Qt can abort on the fatal message; no destructors or atexit handlers
    // run, hence the explicit flush.
    std::_Exit(1);
}

} // namespace

std::unique_ptr<QApplication> openDisplay(int &argc, char **argv, const char *program) {
    gProgram = program;
    const QtMessageHandler previous = qInstallMessageHandler(quietHandler);
    auto app = std::make_unique<QApplication>(argc, argv);
    // Restored before the replay, so that nothing logged meanwhile is appended to gHeld while the
    // loop walks it.
    qInstallMessageHandler(previous);
    for (const auto &[type, message] : std::as_const(gHeld)) {
        if (previous)
            previous(type, QMessageLogContext(), message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    gHeld.clear();
    return app;
}

} // namespace ui
