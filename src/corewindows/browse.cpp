/*
 * Shows local pages in a text browser and passes web and mail addresses to OpenLink. Both ways in,
 * navigate for a page set by the program and followLink for a clicked link, sort their target with
 * isWebAddress and load only files that exist. Showing the window loads gBrowserPath, so that
 * global must be set first.
 */
#include "corewindows/browse.h"

#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/ui/twips.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace {

bool isWebAddress(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

} // namespace

browse::browse(QWidget *parent) : SmallDialog(QStringLiteral(" "), 9600, 7200, parent) {
    setMinimumSize(twips(3000), twips(2400));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    web = new QTextBrowser(this);
    // With its own link handling off, the widget only reports a click, and followLink decides
    // where it goes.
    web->setOpenLinks(false);
    Command1 = command(tr("Continue"), 0, 0, 1215, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &browse::finish);
    connect(web, &QTextBrowser::anchorClicked, this, &browse::followLink);
}

void browse::navigate(const QString &target) {
    const QUrl url(target.trimmed());
    if (isWebAddress(url)) {
        OpenLink(url.toString());
        web->setHtml(QStringLiteral("<a href=\"%1\">%2</a>")
                         .arg(url.toString(QUrl::FullyEncoded), url.toString().toHtmlEscaped()));
        return;
    }
    // A plain path is not a file URL, so its text is used as typed; "docs\crev.htm" becomes
    // "docs/crev.htm".
    QString path = url.isLocalFile() ? url.toLocalFile() : target.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A missing file leaves the page already shown in place.
    if (QFileInfo(path).isFile())
        web->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void browse::followLink(const QUrl &url) {
    // A relative link counts from the current page: "crev.htm" clicked in /a/contact.htm gives
    // /a/crev.htm.
    const QUrl resolved = web->source().resolved(url);
    if (isWebAddress(resolved))
        OpenLink(resolved.toString());
    else if (resolved.isLocalFile() && QFileInfo(resolved.toLocalFile()).isFile())
        web->setSource(resolved);
}

void browse::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    if (!gBrowserPath.isEmpty()) navigate(gBrowserPath);
}

void browse::resizeEvent(QResizeEvent *e) {
    SmallDialog::resizeEvent(e);
    // The layout is reckoned in twips from the new size: at a width of 9600 the button starts at
    // 8085 and, being 1215 wide, ends 300 short of the edge.
    const int w = pixelsToTwips(width()), h = pixelsToTwips(height());
    web->setGeometry(0, 0, twips(qMax(0, w - 210)), twips(qMax(0, h - 1125)));
    Command1->move(twips(w - 1515), twips(h - 900));
}
