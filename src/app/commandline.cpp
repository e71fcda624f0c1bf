/*
 * Parses the arguments with a short-lived QCoreApplication and either ends the process through
 * answer or returns the StartOptions. Qt's own options are declared to the parser only so that it
 * does not reject them; their values are not read here. Parse errors come first, then help and
 * version, then the --home check, so --help wins over a blank folder.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#ifndef KALVO_VERSION
#define KALVO_VERSION "1.0"
#endif

namespace {

// The options that QApplication reads for itself pass through to it unannounced.
void addQtOptions(QCommandLineParser &parser) {
    for (const char *name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "style",
          "stylesheet", "session", "display", "geometry", "title", "name", "visual", "ncols",
          "cmap", "qwindowgeometry", "qwindowicon", "qwindowtitle"}) {
        // The value name makes the parser take the next argument as the option's value; without it
        // "--style fusion" would leave "fusion" as a positional argument.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Being noreturn, it lets readCommandLine go on after its checks without a return of its own.
[[noreturn]] void answer(const QString &text, int code) {
    std::fputs(qPrintable(text), code == 0 ? stdout : stderr);
    std::exit(code);
}

} // namespace

StartOptions readCommandLine(int argc, char **argv) {
    // The arguments are read before there is a display, by an application without one.
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Kalvo keeps the records of a municipal building department."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption home(
        QStringLiteral("home"),
        QCoreApplication::translate(
            "main", "Use <folder> as the program folder (default: $KALVO_HOME, else "
                    "$XDG_DATA_HOME/kalvo, else ~/.local/share/kalvo)."),
        QStringLiteral("folder"));
    parser.addOption(home);
    addQtOptions(parser);
    // Qt's options are often given with one dash: "-platform" has to be read as one long name, not
    // as the letters p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QString usage =
        QCoreApplication::translate("main", "Try 'kalvo --help' for the options.") + '\n';
    // parse() only reports failure, where process() would print and exit by itself; that leaves
    // the wording and exit code 2 to this function.
    if (!parser.parse(QCoreApplication::arguments()))
        answer("kalvo: " + parser.errorText() + '\n' + usage, 2);
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        answer(parser.helpText(), 0);
    if (parser.isSet(version))
        answer(QStringLiteral("kalvo ") + QStringLiteral(KALVO_VERSION) + '\n', 0);

    StartOptions options;
    if (parser.isSet(home)) {
        const QString folder = parser.value(home);
        if (folder.trimmed().isEmpty())
            answer("kalvo: " + QCoreApplication::translate("main", "--home needs a folder.") +
                       '\n' + usage,
                   2);
        // A relative folder is resolved against the current directory: "data" given in /srv
        // becomes "/srv/data".
        options.home = QDir(folder).absolutePath();
    }
    return options;
}
