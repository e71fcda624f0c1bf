/*
 * Shows the help pages built into the program as Qt resources and finds the right page for a topic
 * number, a form, a window or words in a title. The lookup functions return page names, which
 * showTopic turns into a resource address, falling back to the contents page when the page does
 * not exist. A single window is shared through theWindow(), and the topic tables are read once and
 * kept.
 */
#include "corewindows/helpwindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kBook = QStringLiteral("qrc:/help/");

// A QPointer turns null by itself when its window is destroyed, so a closed help window leaves no
// dangling pointer and instance() can make a new one.
QPointer<HelpWindow> &theWindow() {
    static QPointer<HelpWindow> w;
    return w;
}

// topics.txt: "<number> <page[#anchor]>" or "<form name> <page[#anchor]>" a line; "#" starts a
// comment.
struct Topics {
    QHash<int, QString> byNumber;
    QHash<QString, QString> byForm; // lower-case form names
};

// The lambda runs once, at the first call. If the list cannot be opened, both tables stay empty
// for the rest of the run and lookups give an empty page.
const Topics &topics() {
    static const Topics all = [] {
        Topics t;
        QFile file(QStringLiteral(":/help/topics.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return t;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith('#')) continue;
            const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
            // Words after the second are ignored, and a later line for the same key replaces the
            // earlier one. For example, "12 a.html#b" goes to byNumber under 12, and "MenuFrm
            // c.html" to byForm under "menufrm".
            if (parts.size() < 2) continue;
            bool number = false;
            const int id = parts[0].toInt(&number);
            if (number)
                t.byNumber.insert(id, parts[1]);
            else
                t.byForm.insert(parts[0].toLower(), parts[1]);
        }
        return t;
    }();
    return all;
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Kalvo Help"));
    // Closing destroys the window, so its history and position are not kept for the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setOpenExternalLinks(true);
    auto *contents = new QPushButton(tr("&Contents"), this);
    auto *back = new QPushButton(tr("&Back"), this);
    auto *forward = new QPushButton(tr("&Forward"), this);
    contents->setObjectName(QStringLiteral("Contents"));
    back->setObjectName(QStringLiteral("Back"));
    forward->setObjectName(QStringLiteral("Forward"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::goHome);
    connect(back, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    // The browser itself reports whether there is a page to go to, which keeps both buttons in
    // step with its history.
    connect(Browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);
    resize(720, 600);
}

HelpWindow &HelpWindow::instance() {
    if (!theWindow()) theWindow() = new HelpWindow;
    return *theWindow();
}

bool HelpWindow::isOpen() {
    return !theWindow().isNull();
}

void HelpWindow::closeAll() {
    if (!theWindow()) return;
    theWindow()->close();
    // With WA_DeleteOnClose, close() only schedules the deletion for the event loop. Deleting here
    // destroys the window at once, even when the loop no longer runs; a null pointer does no harm.
    delete theWindow().data();
}

// Only the page is checked, not the anchor: "a.html#b" tests a.html and then opens it at b. An
// empty page name leads to the contents.
void HelpWindow::showTopic(const QString &pageAndAnchor) {
    const QString page = pageAndAnchor.section('#', 0, 0);
    Browser->setSource(
        QUrl(kBook + (HelpPageExists(page) ? pageAndAnchor : QString::fromLatin1(kHelpContents))));
    show();
    raise();
    activateWindow();
}

// Reverses showTopic: qrc:/help/a.html#b gives "a.html#b".
QString HelpWindow::currentTopic() const {
    const QUrl url = Browser->source();
    QString topic = url.path().section('/', -1);
    if (url.hasFragment()) topic += '#' + url.fragment();
    return topic;
}

void HelpWindow::goHome() {
    Browser->setSource(QUrl(kBook + QString::fromLatin1(kHelpContents)));
}

QString HelpTopicPage(int topic) {
    return topics().byNumber.value(topic);
}

QString HelpPageForName(const QString &formName) {
    return topics().byForm.value(formName.toLower());
}

// Climbs from the window through its parents and takes the first object name that has a page, so a
// control without one gets the help of its form. A null window gives the contents page.
QString HelpPageFor(const QWidget *window) {
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (const QString page = HelpPageForName(w->objectName()); !page.isEmpty()) return page;
    return QString::fromLatin1(kHelpContents);
}

QString HelpPageTitled(const QString &words) {
    // An empty text is contained in any title and would match the first page that has one.
    if (words.isEmpty()) return {};
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    for (const QString &page : pages) {
        QFile file(QStringLiteral(":/help/") + page);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString html = QString::fromUtf8(file.readAll());
        const qsizetype from = html.indexOf(QLatin1String("<title>"));
        const qsizetype to = html.indexOf(QLatin1String("</title>"));
        // Seven is the length of the opening title tag, so only the text between the tags is
        // searched. A page lacking either tag is skipped.
        if (from >= 0 && to > from &&
            html.mid(from + 7, to - from - 7).contains(words, Qt::CaseInsensitive))
            return page;
    }
    return {};
}

bool HelpPageExists(const QString &page) {
    return !page.isEmpty() && QFile::exists(QStringLiteral(":/help/") + page);
}

QString HelpPopupText(int id) {
    QFile file(QStringLiteral(":/help/popups.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        bool number = false;
        // toInt gives 0 for a word that is not a number, so without the flag an id of 0 would
        // match ordinary text lines. The comparison runs first and sets the flag.
        if (line.section(' ', 0, 0).toInt(&number) == id && number)
            return line.section(' ', 1).trimmed();
    }
    return {};
}
