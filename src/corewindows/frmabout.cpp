/*
 * Shows the product, the build and the database in use, and doubles as the start-up splash.
 * Whether Command1 is hidden decides the role: reject() and closeEvent() refuse to close the box
 * while it is. Plain labels serve as links, so an event filter turns mouse events on them into
 * actions such as opening the web site, the credits or the revision history. The report behind
 * Label4 is supplied from outside through setSystemInfoReport.
 */
#include "corewindows/frmabout.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "corewindows/browse.h"
#include "corewindows/credits.h"
#include "corewindows/winhelpers.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

// KALVO_VERSION comes from the build: the project's version.

namespace {

// One report is shared by the whole program. The function-local static is made at first use, so it
// can be set before an about box exists.
std::function<void()> &systemInfoReport() {
    static std::function<void()> report;
    return report;
}

QLabel *makeLabel(QWidget *parent, const QString &text, int left, int top, int width, int height) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

QLabel *makeImage(QWidget *parent, QStyle::StandardPixmap which, int left, int top) {
    auto *l = new QLabel(parent);
    l->setPixmap(parent->style()->standardIcon(which).pixmap(twips(480), twips(480)));
    l->setGeometry(twips(left, top, 480, 480));
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("About Kalvo"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(twips(5400), twips(2520));

    makeImage(this, QStyle::SP_DesktopIcon, 240, 240);
    Label1 = makeLabel(this, tr("Quintara"), 960, 180, 4200, 420);
    QFont big = Label1->font();
    big.setBold(true);
    // Scales from the font in use rather than to a fixed size: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    Label1->setFont(big);
    Label7 = makeLabel(this, tr("Build"), 960, 660, 4200, 270);
    Label7->setCursor(Qt::PointingHandCursor);
    // The database in use, on as many as three lines: a long path breaks after a "/".
    Label10 = makeLabel(this, QString(), 960, 960, 4200, 600);
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label9 = makeLabel(this,
                       ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                                   QStringLiteral("WebSite"),
                                   QStringLiteral("https://www.morvane.example"))
                           .trimmed(),
                       960, 1560, 4200, 270);
    Label9->setCursor(Qt::PointingHandCursor);
    Label4 = makeLabel(this, tr("Kalvo"), 240, 1860, 600, 270);
    Image2 = makeImage(this, QStyle::SP_FileDialogInfoView, 240, 1260);
    Image2->setCursor(Qt::PointingHandCursor);
    Command1 = new RuvoXPButton(tr("OK"), this);
    Command1->setGeometry(twips(4080, 1860, 1095, 435));
    Command1->setDefault(true);

    Label2 = makeLabel(this, tr("Records of the building department"), 960, 2460, 4200, 270);
    Label3 = makeLabel(this, tr("Copyright (c) Morvane"), 960, 2760, 4200, 270);
    Label5 = makeLabel(this, tr("All rights reserved."), 960, 3060, 4200, 270);
    Image3 = makeImage(this, QStyle::SP_MessageBoxInformation, 240, 2520);
    // Label2 starts at 2460 twips, inside the initial height of 2520, so without hiding a strip of
    // it would show. The last line ends at 3060 + 270 = 3330 and fits the taller box of 3480.
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label3),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(Image3)})
        w->setVisible(false);

    // QLabel has no click signal, so their mouse events are caught in eventFilter.
    for (QLabel *l : {Label7, Label9, Label4, Image2})
        l->installEventFilter(this);
    connect(Command1, &RuvoXPButton::Click, this, [this] { ui::Forms::unload(this); });
}

void frmAbout::setSystemInfoReport(std::function<void()> report) {
    systemInfoReport() = std::move(report);
}

// Escape arrives here. isHidden() is true only for a button hidden on purpose, while isVisible()
// would also be false when just the window is not shown yet.
void frmAbout::reject() {
    if (!Command1->isHidden()) QDialog::reject();
}

// The window's close box arrives here; ignoring the event keeps the splash open.
void frmAbout::closeEvent(QCloseEvent *e) {
    if (Command1->isHidden())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// Filled in at every showing, because gDbFile can be set or changed after the box was built. While
// it is empty, Label10 keeps its earlier text.
void frmAbout::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    Label7->setText(tr("Build ") + QStringLiteral(KALVO_VERSION));
    if (!gDbFile.isEmpty()) Label10->setText(tr("Using: ") + gDbFile);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress && watched == Label4) {
        // An empty std::function throws when called, so a report that was never set is passed
        // over. Presses of the other buttons on Label4 are swallowed as well.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && systemInfoReport())
            systemInfoReport()();
        return true;
    }
    // The links act on release of the left button, unlike Label4, which acts on the press.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label7) {
            Label7_Click();
            return true;
        }
        if (watched == Label9) {
            OpenLink(Label9->text());
            return true;
        }
        if (watched == Image2) {
            ui::Forms::showModal(ui::Forms::get<credits>());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::Label7_Click() {
    const QString page = appPath() + QStringLiteral("/crev.htm");
    // Without the page a click on the build line does nothing.
    if (!FileExists(page)) return;
    // Set before the browse window is fetched, since this global carries the page to it.
    gBrowserPath = page;
    ui::Forms::showModal(ui::Forms::get<browse>());
}
