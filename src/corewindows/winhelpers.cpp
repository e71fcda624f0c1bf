#include "corewindows/winhelpers.h"

#include "core/globals.h"
#include "core/texthelpers.h"
#include "corewindows/helpwindow.h"
#include "platform/sys/shell.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Stored paths may use "\" as the old program wrote them.
QString localPath(const QString &path) {
    QString p = path;
    p.replace('\\', '/');
    return p;
}

enum class Target { Allowed, Missing, MissingFolder, Refused };

struct Resolved {
    Target kind = Target::Refused;
    QString open;         // what to hand to the desktop's opener, or the page address
    QString path;         // the local file, when the target is one
    bool browser = false; // a local page with a query: only a browser keeps the query
};

// Decides what may be opened: http, https and mailto addresses, and existing files that are
// not programs.
Resolved classify(const QString &target) {
    Resolved r;
    const QString text = target.trimmed();
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        r.kind = Target::Allowed;
        r.open = url.toString(QUrl::FullyEncoded);
        return r;
    }
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        r.kind = Target::Allowed;
        r.open =
            QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
        return r;
    }
    // A local page may carry a query ("gps.htm?txtLat=...") or an anchor.
    QString query, fragment;
    QString path;
    if (scheme == QLatin1String("file")) {
        path = url.toLocalFile();
        query = url.query();
        fragment = url.fragment();
    } else {
        path = localPath(text);
        if (!QFileInfo::exists(path)) {
            const qsizetype hash = path.indexOf('#');
            if (hash >= 0) {
                fragment = path.mid(hash + 1);
                path.truncate(hash);
            }
            const qsizetype q = path.indexOf('?');
            if (q >= 0) {
                query = path.mid(q + 1);
                path.truncate(q);
            }
        }
    }
    const QFileInfo info(path);
    r.path = info.absoluteFilePath();
    if (!info.exists()) {
        r.kind = QFileInfo::exists(info.absolutePath()) ? Target::Missing : Target::MissingFolder;
        return r;
    }
    if (!info.isFile() || sys::Shell::isProgramFile(r.path)) return r;
    r.kind = Target::Allowed;
    r.open = r.path;
    if (!query.isEmpty() || !fragment.isEmpty()) {
        QUrl page = QUrl::fromLocalFile(r.path);
        if (!query.isEmpty()) page.setQuery(query, QUrl::TolerantMode);
        if (!fragment.isEmpty()) page.setFragment(fragment, QUrl::TolerantMode);
        r.open = page.toString(QUrl::FullyEncoded);
        r.browser = true;
    }
    return r;
}

// Hands an allowed target to the desktop; a page with a query goes to the browser as one
// argument, since the desktop's opener drops the query of a local file.
bool openResolved(const Resolved &r) {
    if (r.browser) {
        const QString browser = sys::Shell::defaultBrowser();
        if (!browser.isEmpty())
            return sys::Shell::startProgram(browser, {r.open}) == sys::Shell::Started;
        return sys::Shell::openDocument(r.path);
    }
    return sys::Shell::openDocument(r.open);
}

// Copies one file, replacing the target whole or not at all.
bool copyFileReplacing(const QString &from, const QString &to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

bool copyTree(const QString &from, const QString &to) {
    const QFileInfo info(from);
    if (info.isFile()) return copyFileReplacing(from, to);
    if (!QDir().mkpath(to)) return false;
    bool ok = true;
    const QDir dir(from);
    for (const QFileInfo &e :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        ok = copyTree(e.absoluteFilePath(), to + '/' + e.fileName()) && ok;
    return ok;
}

QColor fromColorValue(qint32 value) {
    const quint32 v = quint32(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void setTopMost(QWidget *form, bool on) {
    if (!form) return;
    const bool visible = form->isVisible();
    // A shown window keeps its place on the screen: given new flags the usual way, Qt would hide
    // it, make its window afresh and show and paint it once more. Its window takes the flag as
    // it stands.
    if (visible && form->isWindow() && form->windowHandle()) {
        const Qt::WindowFlags flags = form->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
        form->overrideWindowFlags(flags);
        form->windowHandle()->setFlags(flags);
        return;
    }
    form->setAttribute(Qt::WA_ShowWithoutActivating, true);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible || on) form->show();
    form->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

} // namespace

void WaitSeconds(double seconds) {
    ui::Yielding yielding;
    gStartTime = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    gStartTimer = gStartTime + seconds;
    if (ui::TestHooks::active() && ui::TestHooks::instantWaits()) {
        ui::TestHooks::noteWait(seconds);
        ui::DoEvents();
        return;
    }
    if (seconds <= 0) return;
    // A monotonic clock: the wait ends after the seconds even across midnight or a clock change.
    QElapsedTimer clock;
    clock.start();
    const qint64 total = qint64(seconds * 1000.0);
    while (clock.elapsed() < total) {
        if (!QCoreApplication::instance()) {
            QThread::msleep(quint64(total - clock.elapsed()));
            break;
        }
        QEventLoop loop;
        QTimer::singleShot(int(qMin<qint64>(total - clock.elapsed(), 100)), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
}

void KillFile(const QString &path) {
    const QString p = localPath(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!FileExists(p) || QFile::remove(p)) break;
        if (attempt < 2) WaitSeconds(1);
    }
    WaitSeconds(1);
}

void RenameFile(const QString &oldPath, const QString &newPath) {
    QFile::rename(localPath(oldPath), localPath(newPath));
}

void OpenLink(const QString &target) {
    ui::BusyCursor busy;
    const Resolved r = classify(target);
    if (r.kind != Target::Allowed || !openResolved(r))
        ui::MsgBox(QStringLiteral("Error Opening Link to ") + target + QStringLiteral("\n\n"));
}

QString GetDefaultBrowser() {
    gTempFolderPath = GetTempFolder();
    const QString browser = sys::Shell::defaultBrowser();
    gBrowserFound = !browser.isEmpty();
    return gBrowserFound ? browser + ' ' : QString();
}

void DeferDefaultBrowser() {
    gTempFolderPath = GetTempFolder();
    gDefaultBrowser.clear();
    gBrowserFound = false;
    gBrowserLookupDeferred = true;
}

void LaunchWithViewer(const QString &target) {
    // Only a web address needs the browser; a document goes to the desktop's opener.
    const bool web = target.trimmed().startsWith(QLatin1String("HTTP"), Qt::CaseInsensitive);
    if (web && std::exchange(gBrowserLookupDeferred, false)) gDefaultBrowser = GetDefaultBrowser();
    if (web && !FileExists(gDefaultBrowser.trimmed())) {
        ui::MsgBox(QStringLiteral("The browser selected cannot be found on your computer. Please "
                                  "contact your administrator."));
        return;
    }
    if (web && !gBrowserFound) {
        ui::MsgBox(QStringLiteral(
            "Your default browser does not exists. Please contact your administrator."));
        return;
    }
    const Resolved r = classify(target);
    const QString quoted = '"' + target + '"';
    if (web)
        gLaunchCommand = gDefaultBrowser + quoted;
    else if (!r.path.isEmpty() && sys::Shell::isProgramFile(r.path))
        gLaunchCommand = target; // a program is named by itself (and never started)
    else
        gLaunchCommand =
            sys::Shell::findProgramFor(r.path.isEmpty() ? r.open : r.path) + ' ' + quoted;

    QString message;
    switch (r.kind) {
    case Target::Allowed:
        if (openResolved(r)) return;
        message = gLaunchCommand + QStringLiteral(" generates error ") +
                  QString::number(int(sys::Shell::StartFailed)) + '.';
        break;
    case Target::MissingFolder:
        message = QStringLiteral("The path for ") + gLaunchCommand +
                  QStringLiteral(" cannot be found. Check parameter passed.");
        break;
    case Target::Refused:
        message = QStringLiteral("You do not have permission to access ") + gLaunchCommand +
                  QStringLiteral(". It may be used or you have no executable rights.");
        break;
    case Target::Missing:
        message = QStringLiteral("The file ") + gLaunchCommand +
                  QStringLiteral(" cannot be found. Check parameter passed.");
        break;
    }
    ui::MsgBox(message);
}

void ShowHelp(QWidget *window, const QString &helpFile, int topic) {
    // Help an administrator put in the program folder comes first: HTML pages beside the help
    // file ("tov.htm" or "tov/index.htm" for the default page, "tov/<topic>.htm" for a topic),
    // else the help file itself, handed to the desktop's viewer.
    const QFileInfo info(localPath(helpFile));
    const QString base = info.absolutePath() + '/' + info.completeBaseName();
    QStringList pages;
    if (topic != 0)
        pages << base + '/' + QString::number(topic) + QStringLiteral(".htm")
              << base + '/' + QString::number(topic) + QStringLiteral(".html");
    pages << base + QStringLiteral(".htm") << base + QStringLiteral(".html")
          << base + QStringLiteral("/index.htm") << base + QStringLiteral("/index.html");
    for (const QString &page : pages)
        if (QFileInfo(page).isFile()) {
            OpenLink(page);
            return;
        }
    if (info.isFile()) {
        OpenLink(helpFile);
        return;
    }
    // Otherwise the program's own book, at the topic, or at the page of the calling window.
    const QString page = topic != 0 ? HelpTopicPage(topic) : QString();
    HelpWindow::instance().showTopic(page.isEmpty() ? HelpPageFor(window) : page);
}

void SetTopMost(QWidget *form) {
    setTopMost(form, true);
}
void ClearTopMost(QWidget *form) {
    setTopMost(form, false);
}

void SendToBack(QWidget *form) {
    if (form) {
        // Shown where it is, without taking the activation from the window in front.
        const bool quiet = form->testAttribute(Qt::WA_ShowWithoutActivating);
        form->setAttribute(Qt::WA_ShowWithoutActivating, true);
        form->show();
        form->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        form->lower();
    }
    QWidget *cover = ui::Forms::find(QStringLiteral("Preview"));
    if (cover && cover->isVisible()) {
        QPalette pal = cover->palette();
        pal.setColor(QPalette::Window, fromColorValue(gDesktopColor));
        cover->setPalette(pal);
        cover->setAutoFillBackground(true);
    }
}

QString BrowseForFolder(const QString &prompt) {
    const auto folder = ui::folderName(QApplication::activeWindow(), prompt);
    return folder ? TrimAtNull(*folder) : QString();
}

void PickFile(QWidget *form, const QString &title, const QString &filter) {
    ui::FileDialogOptions options;
    options.title = title;
    options.filter = filter;
    options.initialDir = QDir::currentPath();
    options.fileMustExist = true;
    const auto picked = ui::openFileName(form, options);
    gPathFolder = picked.value_or(QString());
    gCancelled = !picked.has_value();
}

int ShellCopy(QWidget *, int, int, QString &source, QString &destination) {
    const QString from = localPath(TrimAtNull(source));
    QString to = localPath(TrimAtNull(destination));
    while (to.size() > 1 && to.endsWith('/'))
        to.chop(1);
    if (from.isEmpty() || to.isEmpty()) return 2;
    QStringList sources;
    const QFileInfo info(from);
    if (info.fileName().contains('*') || info.fileName().contains('?')) {
        const QDir dir(info.absolutePath());
        for (const QString &name : dir.entryList(
                 {info.fileName()}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            sources << dir.absoluteFilePath(name);
    } else if (from.endsWith('/') && info.isDir()) {
        const QDir dir(from); // a drive or folder given with its separator: its contents
        for (const QFileInfo &e :
             dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            sources << e.absoluteFilePath();
    } else if (info.exists()) {
        sources << info.absoluteFilePath();
    }
    if (sources.isEmpty()) return 2;
    if (!QDir().mkpath(to)) return 5;
    bool ok = true;
    for (const QString &s : sources)
        ok = copyTree(s, to + '/' + QFileInfo(s).fileName()) && ok;
    return ok ? 0 : 5;
}

void SetComboDropHeight(QWidget *, QComboBox *combo, int itemCount) {
    if (combo) combo->setMaxVisibleItems(qMax(1, itemCount + 2));
}
