// The permit window's Ctrl keys, the menus that lead to the library, the hops and the help, what
// the tabs do with the navigation buttons and the permit-number labels, the auxiliary link,
// help, contact and about.
#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "permits/apermits.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/auxinterface.h"
#include "records/editorpad.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The entry boxes whose double click does something.
constexpr int kDblClickBoxes[] = {1, 2, 3, 4, 5, 6, 11, 18, 20, 26, 34};

} // namespace

// Creates the controls and menus the form lacks, then connects them and installs the event
// filters. The filters come last because they reach only widgets that exist by then.
void APermits::buildLinks() {
    QWidget *detail = SSTab1->widget(0);
    image7 = new QLabel(detail);
    image7->setObjectName(QStringLiteral("image7"));
    image7->setGeometry(twips(5190, 900, 420, 255));
    pictures::show(image7, QStringLiteral("mark-location"));
    image7->setToolTip(tr(" Tag and map the location"));
    Combo9 = new QComboBox(this);
    Combo9->setObjectName(QStringLiteral("Combo9"));
    Combo9->setGeometry(twips(6600, 7500, 1740, 315));
    Combo9->hide();
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();

    // The object name matches the member's name, so an item can also be found by name.
    auto item = [](QMenu *menu, const char *name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // Adds a menu to the bar but keeps its title hidden. A null before puts it at the end of the
    // bar.
    auto hiddenMenu = [this](const char *name, const QString &title, QAction *before) {
        auto *menu = new QMenu(title, this);
        menu->setObjectName(QString::fromLatin1(name));
        menuBar->insertMenu(before, menu);
        menu->menuAction()->setVisible(false);
        return menu;
    };
    appsmenu = hiddenMenu("appsmenu", tr("Applications"), help->menuAction());
    // Entry 0 is the separator, so the launchable items are numbered from 1 to 5; they stay hidden
    // until something gives them a use.
    apps[0] = appsmenu->addSeparator();
    for (int i = 1; i <= 5; ++i) {
        apps[size_t(i)] = appsmenu->addAction(QStringLiteral("apps%1").arg(i));
        apps[size_t(i)]->setVisible(false);
    }
    dohelp = new QAction(tr("Help.."), help);
    dohelp->setObjectName(QStringLiteral("dohelp"));
    contact = new QAction(tr("Contact Morvane.."), help);
    contact->setObjectName(QStringLiteral("contact"));
    // Both items go in above About and the separator then between them and it, which gives Help,
    // Contact, separator, About.
    help->insertActions(About, {dohelp, contact});
    help->insertSeparator(About);
    medit = hiddenMenu("medit", tr("&Edit"), nullptr);
    loadp = item(medit, "loadp", tr("Add to Library.."));
    medit->addSeparator();
    nextFile = item(medit, "nextFile", tr("Next Library File"));
    prevfile = item(medit, "prevfile", tr("Previous File"));
    hop = hiddenMenu("hop", tr("hop"), nullptr);
    doins = item(hop, "doins", tr("Inspections"));
    doaffi = item(hop, "doaffi", tr("Affidavits"));
    docerts = item(hop, "docerts", tr("Certificates"));
    doviol = item(hop, "doviol", tr("Violations"));

    connect(IDoc, &RuvoXPButton::Click, this, &APermits::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &APermits::IPic_Click);
    connect(loadp, &QAction::triggered, this, &APermits::loadp_Click);
    connect(nextFile, &QAction::triggered, this, &APermits::NextDoc);
    connect(prevfile, &QAction::triggered, this, &APermits::PrevDoc);
    connect(iSBLLoc, &RuvoXPButton::Click, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("sblloc"))); });
    connect(rpslook, &QAction::triggered, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc"))); });
    connect(finda, &RuvoXPButton::Click, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("conloc"))); });
    connect(iNote, &RuvoXPButton::Click, this, &APermits::iNote_Click);
    connect(Combo9, &QComboBox::activated, this, &APermits::Combo9_Click);
    connect(iLook, &RuvoXPButton::Click, this, &APermits::iLook_Click);
    connect(iCertInfo, &RuvoXPButton::Click, this, &APermits::iCertInfo_Click);
    connect(iFee, &RuvoXPButton::Click, this, &APermits::iFee_Click);
    connect(doins, &QAction::triggered, this, &APermits::doins_Click);
    connect(docerts, &QAction::triggered, this, &APermits::docerts_Click);
    connect(doviol, &QAction::triggered, this, &APermits::doviol_Click);
    // Form_Activate makes this item visible once gBrowserPath is set.
    connect(browserm, &QAction::triggered, this, &AuxInterface);
    connectHelpMenu(dohelp, contact, About);
    // The signal also fires when code changes the tab, so the buttons and number labels follow
    // that as well as a click.
    connect(SSTab1, &QTabWidget::currentChanged, this, &APermits::SSTab1_Click);

    // Clicks on pictures, double clicks on boxes and the strip, and the Ctrl keys of every
    // control reach the window first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // findChildren returns the descendants but not the window itself, so it needs its own filter.
    installEventFilter(this);
    // Mouse events of a text box arrive at its viewport, not at the box. Installing the same
    // filter on a widget twice does not deliver an event twice.
    for (int i : kDblClickBoxes)
        Text1[size_t(i)]->viewport()->installEventFilter(this);
}

// The entry aids look at an event first, then the handling shared by the record windows; what
// either uses up gets no further. The rest is matched here and, except for a double click on a
// listed box, still passed to the base class.
bool APermits::eventFilter(QObject *watched, QEvent *event) {
    if (entryAidEvent(watched, event)) return true;
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // One reread button at a time: the lower one steps back while the one beside Fees,
        // shown after a search, stands.
        if (watched == iReset) RuvoXPButton1->setVisible(event->type() == QEvent::HideToParent);
        break;
    case QEvent::MouseButtonRelease:
        // Pictures react when the left button is released; other buttons go straight on to the
        // base class.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        if (watched == Image6) Image6_Click();
        if (watched == image7) image7_Click();
        if (watched == Image5) showRecordInfo();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == Label28) Label28_DblClick();
        if (watched == SSTab1->tabBar()) SSTab1_DblClick();
        for (int i : kDblClickBoxes) {
            if (watched == Text1[size_t(i)]->viewport()) {
                textDblClick(i);
                // The double click is used up here, so the box does not also select the word under
                // the pointer.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return RecordWindow::eventFilter(watched, event);
}

// The result tells the caller whether the key was used; False lets it go on to the control that
// has the focus.
bool APermits::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        // Delete is revealed only from the first tab; on the others Ctrl+U counts as not used.
        return SSTab1->currentIndex() == 0 && revealDelete(iDelete, 7005, 1725);
    case Qt::Key_Q:
        // For anyone but an administrator the key is reported as unused, without a message.
        if (!gIsAdmin) return false;
        qcload();
        return true;
    case Qt::Key_F:
        openAddressLocator();
        return true;
    case Qt::Key_I:
        showRecordInfo();
        return true;
    case Qt::Key_G:
        loadGISList();
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_R:
        iReset_Click();
        return true;
    default:
        return false;
    }
}

// The four move buttons belong to the first tab only. The insurance and contacts tabs take the
// permit number from the box at the moment they are opened, so an unsaved number being typed shows
// there too.
void APermits::SSTab1_Click(int tab) {
    const QList<QPushButton *> frame3{IMoveFirst, IMovePrev, IMoveNext, IMoveLast};
    const QString permit = Text1[1]->text().trimmed();
    const auto label = [this, &permit](const char *name) {
        // The labels are looked up by name, and one that is not found is passed over.
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name))) l->setText(permit);
    };
    for (QPushButton *b : frame3)
        b->setVisible(tab == 0);
    if (tab == 2) {
        label("Label70");
        label("Label54");
    } else if (tab == 3) {
        label("Label67");
        label("Label66");
    }
}

// Decides differently from a plain tab change: the buttons show on every tab but the list. On the
// insurance tab a click hides them, and a double click brings them back for moving between permits
// without leaving the tab.
void APermits::SSTab1_DblClick() {
    for (QPushButton *b : {IMoveFirst, IMovePrev, IMoveNext, IMoveLast})
        b->setVisible(SSTab1->currentIndex() != 1);
}
