/*
 * Builds the main menu window and routes its commands. The constructor makes the menus first, then
 * draws the picture tiles onto a central widget, and only then lays out the fire row, which needs
 * both. The tiles are plain labels, so their clicks arrive through eventFilter and end in the same
 * launchers that the menu items call. Each activation refreshes the window in two halves, one at
 * once and one queued through the event loop, and the second may hide the menu again when another
 * form is open. SetMenusByRights adjusts the finished window from outside, through global flags
 * that later activations read again.
 */
#include "corewindows/menufrm.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/dataaccesslink.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/firesetup.h"
#include "corewindows/preview.h"
#include "corewindows/usermgr.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>

namespace {

// The caption, the menu bar and the borders take this much of the window's outer height.
constexpr int kFrameTwips = 765;

// The module pictures: a tile with its name (the pictures carry no captions of their own).
QPixmap tile(const QString &text, const QColor &colour, QStyle::StandardPixmap icon,
             const QStyle *style, int widthTwips = 1950, int heightTwips = 690) {
    QPixmap pm(twips(widthTwips), twips(heightTwips));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(r, 6, 6);
    // The icon is a square with 6 pixels free above and below it, and the text starts past it. A
    // tile 46 pixels high gets a 34 pixel icon, and its text begins 46 pixels inside the outlined
    // rectangle.
    const int side = pm.height() - 12;
    p.drawPixmap(6, 6, style->standardIcon(icon).pixmap(side, side));
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r.adjusted(side + 12, 0, -4, 0), Qt::AlignVCenter | Qt::TextWordWrap, text);
    return pm;
}

// The label does not scale its pixmap, so width and height must be those the tile was drawn with
// (1950 by 690 unless given). The label belongs to area, which deletes it. It gets a hand cursor
// but no click handling; that comes from the event filter installed at the end of buildPictures.
QLabel *picture(QWidget *area, const QPixmap &pm, int left, int top, int width, int height) {
    auto *l = new QLabel(area);
    l->setPixmap(pm);
    l->setGeometry(twips(left, top, width, height));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

MenuFrm::MenuFrm(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(tr(" Kalvo Main Menu"));
    buildMenus();
    auto *area = new QWidget(this);
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    // The gradient spans the full outer height of 4530 twips, while the area is at most 3765 high.
    // The darker end colour is therefore never quite reached, and the shorter window shows the
    // same shades at the same heights.
    QLinearGradient g(0, 0, 0, twips(kHeightWithFire));
    g.setColorAt(0, QColor(0xE8, 0xEE, 0xF6));
    g.setColorAt(1, QColor(0xB8, 0xC8, 0xDC));
    pal.setBrush(QPalette::Window, g);
    area->setPalette(pal);
    setCentralWidget(area);
    buildPictures(area);

    // This sets the interval and the handler; the timer is not started here.
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &MenuFrm::Timer1_Timer);
    auto *ctrlF = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(ctrlF, &QShortcut::activated, this, [this] { iFee->setVisible(true); });

    // Load.
    LoadDataAccess();
    // Has to follow buildMenus and setCentralWidget, because it uses setupfire and the central
    // widget without testing either.
    layOutFireRow();
    gFireMode2 = false;
    // The presence of converter.txt is enough to show the command that buildMenus hid; its content
    // is not read.
    if (FileExists(appPath() + QStringLiteral("/converter.txt"))) convert->setVisible(true);
    // SetMenusByRights may set gIsUserOnly after this constructor has run, since it works on the
    // finished window. finishActivation therefore repeats this test.
    if (gIsUserOnly) Image10->setEnabled(false);
}

void MenuFrm::buildMenus() {
    QMenuBar *bar = menuBar();
    // Covers the plain case of one caption and one MenuFrm method. Commands that call a free
    // function or must clear gLookupKey first are connected by hand with a lambda.
    const auto item = [this](QMenu *menu, const QString &caption, void (MenuFrm::*slot)()) {
        QAction *a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    File = bar->addMenu(tr("&File"));
    permits = item(File, tr("&Building Permits"), &MenuFrm::permits_Click);
    permitsz = File->addAction(tr("&Zoning Permits"));
    connect(permitsz, &QAction::triggered, this, [this] {
        // Emptied before the module opens, so that a key left from an earlier lookup is not
        // carried into it.
        gLookupKey.clear();
        OpenZoningModule();
    });
    inspections = item(File, tr("&Inspections"), &MenuFrm::inspections_Click);
    affidavits = item(File, tr("&Affidavits"), &MenuFrm::affidavits_Click);
    certs = item(File, tr("&Certificates"), &MenuFrm::certs_Click);
    violations = item(File, tr("&Violations"), &MenuFrm::violations_Click);
    File->addSeparator();
    maplookup = item(File, tr("Coordinates lookup.."), &MenuFrm::maplookup_Click);
    File->addSeparator();
    Quit = item(File, tr("&Quit"), &MenuFrm::ExitApp);

    options = bar->addMenu(tr("&Options"));
    backr = item(options, tr("&Backup.."), &MenuFrm::backr_Click);
    backupto = item(options, tr("Backup To.."), &MenuFrm::backupto_Click);
    repair = item(options, tr("&Repair Attempt.."), &MenuFrm::repair_Click);
    options->addSeparator();
    hittheroad = item(options, tr("download.."), &MenuFrm::hittheroad_Click);
    remotein = item(options, tr("upload.."), &MenuFrm::remotein_Click);
    options->addSeparator();
    changepsw = options->addAction(tr("Change &Password"));
    connect(changepsw, &QAction::triggered, this, [] { ChangeOwnPassword(); });
    doappinfo = item(options, tr("Application Info"), &MenuFrm::doappinfo_Click);

    help = bar->addMenu(tr("&Help"));
    dohelp = item(help, tr("Help.."), &MenuFrm::dohelp_Click);
    contact = item(help, tr("Contact Morvane.."), &MenuFrm::contact_Click);
    help->addSeparator();
    About = item(help, tr("&About.."), &MenuFrm::About_Click);

    // The member is called report, but this is the Admin menu. SetMenusByRights hides it through
    // its menuAction, which is what stands on the menu bar.
    report = bar->addMenu(tr("&Admin"));
    dosbl = item(report, tr("SBL Repository"), &MenuFrm::dosbl_Click);
    usermanage = report->addAction(tr("User Management"));
    connect(usermanage, &QAction::triggered, this, [] { ShowUserManagement(); });
    convert = item(report, tr("Convert DB"), &MenuFrm::convert_Click);
    // Stays hidden unless the constructor finds converter.txt.
    convert->setVisible(false);
    report->addSeparator();
    checkupdates = item(report, tr("Check for updates.."), &MenuFrm::checkupdates_Click);
    defaults = item(report, tr("&Preferences Settings.."), &MenuFrm::defaults_Click);
    report->addSeparator();
    updateparcel = item(report, tr("Import Tax Parcels"), &MenuFrm::updateparcel_Click);
    viewparcel = item(report, tr("View Imported Parcels"), &MenuFrm::viewparcel_Click);
    syncSBL = item(report, tr("Synchronize SBL Repository"), &MenuFrm::syncSBL_Click);
    setupfire = report->addAction(tr("Set Up Fire Inspections.."));
    connect(setupfire, &QAction::triggered, this, [] { SetUpFireInspections(); });

    // Designed invisible: never on the menu bar.
    maction = new QMenu(tr("maction"), this);
    // A click on Image3 pops this menu up at the cursor. Both entries clear gLookupKey before
    // opening their module.
    mpermits = maction->addAction(tr("Building Permits"));
    connect(mpermits, &QAction::triggered, this, [this] {
        gLookupKey.clear();
        permits_Click();
    });
    zopermits = maction->addAction(tr("Zoning Permits"));
    connect(zopermits, &QAction::triggered, this, [this] {
        gLookupKey.clear();
        OpenZoningModule();
    });
    medit = new QMenu(tr("Edit"), this);
    medit->addAction(tr("Copy"));
    medit->addAction(tr("Paste"));
    medit->addAction(tr("Obtain from File.."));
    medit->addAction(tr("Save to File.."));
}

// The tiles stand in columns at 120, 2205 and 4290 twips, which leaves 135 between tiles 1950
// wide. The vertical positions matter to layOutFireRow: the second row ends at 2070 + 690 = 2760,
// and whatever starts below 2780 disappears when the window is short.
void MenuFrm::buildPictures(QWidget *area) {
    const QStyle *s = style();
    Image4 = new QLabel(area);
    Image4->setGeometry(twips(0, 900, 6360, 60));
    Image4->setStyleSheet(QStringLiteral("background: #1f3f77;"));
    Image2 = new QLabel(area);
    Image2->setPixmap(s->standardIcon(QStyle::SP_DirHomeIcon).pixmap(twips(600), twips(600)));
    Image2->setGeometry(twips(120, 120, 600, 600));
    Label1 = new QLabel(tr("Quintara"), area);
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    Label1->setFont(big);
    Label1->setGeometry(twips(840, 120, 3300, 420));
    Label99 = new QLabel(area);
    Label99->setGeometry(twips(840, 540, 3300, 285));
    Image1 = new QLabel(area);
    Image1->setPixmap(
        tile(tr("Kalvo"), QColor(0x1f, 0x3f, 0x77), QStyle::SP_ComputerIcon, s, 1980, 795));
    Image1->setGeometry(twips(4230, 30, 1980, 795));

    Image3 = picture(area, tile(tr("Permits"), QColor(0x2e, 0x6d, 0xb4), QStyle::SP_FileIcon, s),
                     120, 1260, 1950, 690);
    Image3->setToolTip(tr(" Permits "));
    Image5 = picture(
        area,
        tile(tr("Affidavits"), QColor(0x5a, 0x7d, 0x2e), QStyle::SP_FileDialogDetailedView, s),
        2205, 1260, 1950, 690);
    Image6 = picture(
        area, tile(tr("Violations"), QColor(0xb4, 0x3a, 0x2e), QStyle::SP_MessageBoxWarning, s),
        4290, 1260, 1950, 690);
    Image7 = picture(
        area,
        tile(tr("Inspections"), QColor(0x2e, 0x8a, 0x8a), QStyle::SP_FileDialogContentsView, s),
        120, 2070, 1950, 690);
    Image8 = picture(
        area, tile(tr("Certificates"), QColor(0x7a, 0x4e, 0xa0), QStyle::SP_DialogApplyButton, s),
        2205, 2070, 1950, 690);
    Image12 = picture(
        area, tile(tr("Scheduler"), QColor(0xc0, 0x7a, 0x1e), QStyle::SP_FileDialogListView, s),
        4290, 2070, 1950, 690);
    // The lowest strip begins here. Image11 and iFee lie in it too, so they are cut off together
    // with the fire pictures when there is no fire database.
    Image9 = picture(
        area, tile(tr("Fire Inspections"), QColor(0xa0, 0x28, 0x28), QStyle::SP_DriveHDIcon, s),
        120, 2895, 1950, 690);
    Image10 = picture(
        area, tile(tr("Fire Inspections 2"), QColor(0x80, 0x30, 0x30), QStyle::SP_DriveHDIcon, s),
        2205, 2895, 1950, 690);
    Image11 = picture(
        area,
        tile(tr("Exit"), QColor(0x55, 0x55, 0x55), QStyle::SP_DialogCloseButton, s, 1365, 555),
        4875, 3030, 1365, 555);

    iFee = new RuvoXPButton(QStringLiteral("$"), area);
    iFee->setGeometry(twips(4290, 3060, 450, 450));
    iFee->setToolTip(tr(" Fee Management "));
    pictures::show(iFee, QLatin1String(pictures::kFee));
    // Hidden until Ctrl+F is pressed. As a real button it has its own Click signal and needs no
    // event filter.
    iFee->setVisible(false);
    connect(iFee, &RuvoXPButton::Click, this, &MenuFrm::iFee_Click);

    // Image2 and Image4 are left out because they are decoration. Image1 is included for its
    // double click alone.
    for (QLabel *l :
         {Image1, Image3, Image5, Image6, Image7, Image8, Image9, Image10, Image11, Image12})
        l->installEventFilter(this);
}

// Turns mouse events on the labels into commands. Returning true consumes the event, and false
// lets the label handle it. A double click on Image1 is followed by one more release, which falls
// through the chain below without a match and does nothing.
bool MenuFrm::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::MouseButtonDblClick && watched == Image1) {
        Image1_DblClick();
        return true;
    }
    if (e->type() != QEvent::MouseButtonRelease) return QMainWindow::eventFilter(watched, e);
    const auto *me = static_cast<QMouseEvent *>(e);
    auto *label = qobject_cast<QLabel *>(watched);
    // The label that was pressed also receives the release, even when the pointer has moved away.
    // Testing the position lets a user cancel by dragging off: a release at x = -3 starts nothing.
    if (me->button() != Qt::LeftButton || !label ||
        !label->rect().contains(me->position().toPoint()))
        return false;
    // The filter runs before a disabled label can discard the event, so this test is what keeps
    // Image10 from opening its module while it is disabled.
    if (!label->isEnabled()) return true;
    // popup returns at once instead of waiting for a choice, so the filter is not held up while
    // the menu is open.
    if (watched == Image3)
        maction->popup(QCursor::pos());
    else if (watched == Image5)
        affidavits_Click();
    else if (watched == Image6)
        violations_Click();
    else if (watched == Image7)
        inspections_Click();
    else if (watched == Image8)
        certs_Click();
    else if (watched == Image9)
        Image9_Click();
    else if (watched == Image10)
        Image10_Click();
    else if (watched == Image12)
        Image12_Click();
    else if (watched == Image11)
        ExitApp();
    return true;
}

bool MenuFrm::event(QEvent *e) {
    // The steps from the first yield on run after the activation has been delivered (a yield
    // inside it lets the window being left go while the window system still uses it), and only
    // while the menu is still active. Those before it run at once: an activation that ends before
    // the event loop comes round (a click that opens a module at once) still puts the schedule's
    // files in place.
    if (e->type() == QEvent::WindowActivate) {
        takeActivation();
        // Naming this window as the context also drops the queued call if the window is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isActiveWindow()) return;
                finishActivation();
                // finishActivation may just have hidden the menu because a form is open. Without
                // the visibility test, Form_GotFocus would try to activate the hidden window.
                if (isVisible()) Form_GotFocus();
            },
            Qt::QueuedConnection);
    }
    if (e->type() == QEvent::WindowDeactivate) Form_LostFocus();
    return QMainWindow::event(e);
}

// Subtracts the frame from the outer height: 4530 - 765 = 3765 twips with the fire row, 3545 - 765
// = 2780 without. The second row of tiles ends at 2760 and the fire row starts at 2895, so the
// shorter area cuts the row off without hiding its labels.
void MenuFrm::layOutFireRow() {
    const int height = gHaveFireDb ? kHeightWithFire : kHeightWithoutFire;
    centralWidget()->setFixedSize(twips(6360), twips(height - kFrameTwips));
    setupfire->setVisible(!gHaveFireDb);
    // Comes after the fixed size is set, so that the window itself shrinks or grows around the
    // central widget.
    adjustSize();
}

// Runs both halves back to back, without the queueing and the active window test that event() puts
// between them.
void MenuFrm::Form_Activate() {
    takeActivation();
    finishActivation();
}

// Runs on each activation, so a change to gMuniName or gRPSImported made in another window shows
// when the menu comes back.
void MenuFrm::takeActivation() {
    Label99->setText(gMuniName);
    viewparcel->setVisible(gRPSImported);
    syncSBL->setVisible(gRPSImported);
    // From here on a failure is passed over (a copy that fails leaves the file missing).
    try {
        // The wrk folder supplies the starting copies. A file already present at its destination
        // is left alone, so existing schedule data is not overwritten.
        const QString wrk = appPath() + QStringLiteral("/wrk");
        if (!sideFileExists(gDataPath, QStringLiteral("meeting.mdb")))
            db::copyDatabase(sideFilePath(wrk, QStringLiteral("meeting.mdb")),
                             sideFilePath(gDataPath, QStringLiteral("meeting.mdb")));
    } catch (const db::Error &) {
    }
    // Outside the try block because QFile::copy reports failure by its return value, which is
    // ignored here. An empty gFormsPath is skipped, as there is no folder to copy into.
    if (!gFormsPath.isEmpty() && !sideFileExists(gFormsPath, QStringLiteral("mtghead.rtf")))
        QFile::copy(sideFilePath(appPath() + QStringLiteral("/wrk"), QStringLiteral("mtghead.rtf")),
                    sideFilePath(gFormsPath, QStringLiteral("mtghead.rtf")));
}

void MenuFrm::finishActivation() {
    ClearTopMost(this);
    // Pending events run here and may open or close windows. The checks below come after it so
    // that they see the resulting state.
    ui::DoEvents();
    // Looks at the disk again rather than trusting the copy in takeActivation: if that failed, the
    // scheduler picture is hidden.
    Image12->setVisible(sideFileExists(gDataPath, QStringLiteral("meeting.mdb")));
    if (gIsUserOnly) Image10->setEnabled(false);
    if (AnyFormOpen()) hide();
}

void MenuFrm::Form_GotFocus() {
    // The cover is shown before the menu is activated, so the menu is the last to ask for the
    // activation.
    if (gHideDesktop) ShowDesktopCover();
    // Restored from a minimised state before it takes the focus itself.
    if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
    activateWindow();
}

void MenuFrm::Form_LostFocus() {
    // The cover itself never takes the activation; guard against a desktop that gives it.
    Preview *cover = ui::Forms::loaded<Preview>();
    // activeWindow() is null when another application has the focus. That also differs from cover,
    // so the cover goes away then too.
    if (gHideDesktop && cover && QApplication::activeWindow() != cover) ui::Forms::unload(cover);
}

// A close is refused and turned into ExitApp until exiting_ is set. Without the flag, a close
// issued during the exit would be refused again and call ExitApp a second time.
void MenuFrm::closeEvent(QCloseEvent *e) {
    if (exiting_) {
        e->accept();
        return;
    }
    e->ignore();
    ExitApp();
}

// The comparison is exact: "Admin" hides the menu just as "USER" does, and a text that is neither
// "ADMIN" nor "USER" sets no flag. The function hides the menu and raises flags but undoes
// neither, so it relies on their starting values.
void SetMenusByRights() {
    MenuFrm &menu = ui::Forms::get<MenuFrm>();
    if (gUserRights != QLatin1String("ADMIN"))
        menu.report->menuAction()->setVisible(false);
    else
        gIsAdmin = true;
    if (gUserRights == QLatin1String("USER")) gIsUserOnly = true;
    // Replaces the neutral captions from buildMenus; the commands behind them stay the same.
    menu.hittheroad->setText(gIsMaster ? QObject::tr("Hit the Road..")
                                       : QObject::tr("Homebound.."));
    menu.remotein->setText(gIsMaster ? QObject::tr("Collect from Field..")
                                     : QObject::tr("Read from Master.."));
}
