/*
 * Builds the zoning permit window on top of its Designer form and routes its input to the
 * handlers. The constructor creates the controls, fills the indexed arrays from them by name,
 * wires the signals and ends with Form_Load, which opens the data. Buttons and menu items for the
 * same command share one slot. What arrives without a signal, such as a click on a picture, a
 * double click in a text box or a change of focus, comes through eventFilter. The flags
 * settingDate_ and pickingExpiry_ keep changes made by the program from being taken for the
 * user's.
 */
#include "zoning/zpermits.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/datepicker.h"
#include "corewindows/menucommands.h"
#include "platform/db/datacontrol.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/formsetup.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

records::ModuleSpec zoningModule() {
    // The statement has the same text as kWholeTable in zpermits_browse.cpp. openPermits compares
    // record sources as text, so a change of the order belongs in both places.
    return {Module::Zoning, FormSlot::ZPermits, "ZONEDAT",
            "ZNPERMIT",     "ZSTATUS",          "Select * from ZONEDAT order by BLDGPRM"};
}

} // namespace

int ZPermits::sortDescending = 0;

// The order of the steps matters. setupUi creates the controls, the fillByName calls then set the
// array pointers, and connectCommands dereferences Text1 and cont, so both must exist by then.
// Form_Load comes last because it uses the controls and already triggers connected signals.
ZPermits::ZPermits(QWidget *parent) : EntryWindow(zoningModule(), parent), PassBoxes(this) {
    setupUi(this);
    setLockPictures({Image1, Image2, Image3});
    records::restoreFormNames(*this);
    records::fillByName(*this, Text1, QStringLiteral("Text1"));
    records::fillByName(*this, Combo, QStringLiteral("Combo"), true);
    records::fillByName(*this, Option, QStringLiteral("Option"), true);
    // Hidden in the design and never shown: the applications list and the hops have no action.
    appsmenu->menuAction()->setVisible(false);
    hop->menuAction()->setVisible(false);
    ListView3->header()->setSectionsClickable(true);
    pictures::show(Image6, QStringLiteral("edit-find"));
    pictures::show(Image7, QStringLiteral("mark-location"));
    pictures::show(Image1, QStringLiteral("x-office-calendar"));
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    pictures::show(Image5, QStringLiteral("accessories-calculator"));
    // The calendar picture of the expiry box, as it shows while the fields are closed and open.
    pictures::show(Image2, QStringLiteral("x-office-calendar"), QIcon::Disabled);
    pictures::show(Image3, QStringLiteral("x-office-calendar"));
    records::showToolPictures(iNote, recinfod, IDoc, IPic, nullptr);
    cont = new db::DataControl(QStringLiteral("cont"), this);
    // Outside the client area: never used for entry.
    for (QLineEdit *pass : {Pass1, Pass2, Pass3, Pass4})
        pass->move(twips(10200), twips(1600));

    connectCommands();
    connectLinks();
    connectPrinting();
    Form_Load();
}

ZPermits::~ZPermits() = default;

void ZPermits::connectCommands() {
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView3, iReset});
    connect(iReset, &RuvoXPButton::Click, this, &ZPermits::iReset_Click);
    connect(INew, &RuvoXPButton::Click, this, &ZPermits::INew_Click);
    connect(newr, &QAction::triggered, this, &ZPermits::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &ZPermits::IAdd_Click);
    connect(addr, &QAction::triggered, this, &ZPermits::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &ZPermits::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &ZPermits::ISave_Click);
    connect(saver, &QAction::triggered, this, &ZPermits::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &ZPermits::ICancel_Click);
    connect(recinfod, &RuvoXPButton::Click, this, [this] { showRecordInfo(); });
    connect(ILocate, &RuvoXPButton::Click, this, &ZPermits::ILocate_Click);
    connect(find, &QAction::triggered, this, &ZPermits::ILocate_Click);
    connect(delr, &QAction::triggered, this, &ZPermits::delr_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &ZPermits::iDelete_Click);
    connect(iSBLLoc, &RuvoXPButton::Click, this, &ZPermits::iSBLLoc_Click);
    connect(iNote, &RuvoXPButton::Click, this, &ZPermits::iNote_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &ZPermits::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &ZPermits::IPic_Click);
    // These three actions are found by object name at run time. Renaming one in the form still
    // compiles, but findChild then gives null and the connection is not made.
    connect(findChild<QAction *>(QStringLiteral("loadp")), &QAction::triggered, this,
            &ZPermits::loadp_Click);
    connect(findChild<QAction *>(QStringLiteral("nextFile")), &QAction::triggered, this,
            &ZPermits::NextDoc);
    connect(findChild<QAction *>(QStringLiteral("prevfile")), &QAction::triggered, this,
            &ZPermits::PrevDoc);
    // The tax-parcel locator, opened as the lookup opens it with empty parcel boxes.
    connect(rpslook, &QAction::triggered, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc"))); });
    connect(About, &QAction::triggered, this, &ShowAboutBox);
    connect(Quit, &QAction::triggered, this, [this] { ui::Forms::unload(this); });
    connect(SSTab1, &QTabWidget::currentChanged, this, &ZPermits::SSTab1_Click);
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(iNewContact, &RuvoXPButton::Click, this, &ZPermits::iNewContact_Click);
    connect(iAddContact, &RuvoXPButton::Click, this, &ZPermits::iAddContact_Click);
    connect(iEditContact, &RuvoXPButton::Click, this, &ZPermits::iEditContact_Click);
    connect(iSaveContact, &RuvoXPButton::Click, this, &ZPermits::iSaveContact_Click);
    connect(iCancelContact, &RuvoXPButton::Click, this, &ZPermits::iCancelContact_Click);
    connect(finda, &RuvoXPButton::Click, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("conloc"))); });
    // The contacts table has no error event of its own.
    connect(cont, &db::DataControl::Error, this,
            [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });
    // The signal is clicked, not toggled: it follows the user's action only, so a setChecked from
    // code does not run sameAs.
    for (QCheckBox *same : {Check1, Check2, Check4})
        connect(same, &QCheckBox::clicked, this, [this, same] { sameAs(same); });
    // The permit date as box 62 keeps it, whenever the user sets the picker.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (settingDate_) return;
        // Only a change by the user gets this far, and it marks the permit date as touched.
        // Picking 5 March 2024 puts "03/05/2024" into box 62.
        gDate1Changed = true;
        Text1[62]->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
    });
    connect(DTPicker3, &QDateEdit::dateChanged, this, [this] {
        // No text box mirrors this picker, so only the flag is raised; the date itself travels in
        // ZoningScreen::filed.
        if (!settingDate_) gDate3Changed = true;
    });

    // Covers the child widgets that exist at this moment, at every depth. A widget created later,
    // for instance by connectLinks or connectPrinting, needs its own installEventFilter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // findChildren does not return the window itself, so it is added here.
    installEventFilter(this);
    // Mouse events of a scrolling text box arrive at its viewport, not at the box, which is why
    // eventFilter compares both. Installing the same filter twice on one object does not make it
    // run twice.
    for (int box : {8, 12, 16, 21, 57})
        Text1[size_t(box)]->viewport()->installEventFilter(this);
}

bool ZPermits::eventFilter(QObject *watched, QEvent *event) {
    // The shared record handling goes first, and what it takes never reaches the cases below.
    // Returning true swallows an event; a break passes it on to RecordWindow::eventFilter.
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A filter sees mouse events before the widget checks whether it is enabled, so the test
        // is made here to keep the picker shut on a closed field.
        if ((watched == Text1[21] || watched == Text1[21]->viewport()) && Text1[21]->isEnabled())
            pickExpiryDate();
        break;
    case QEvent::MouseButtonRelease:
        // The pictures act on the release of the left button; other buttons go on to the base
        // class.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        if (watched == Image6 && Image6->isEnabled()) Image6_Click();
        if (watched == Image5) Image5_Click();
        if (watched == Image7) Image7_Click();
        if (watched == Image1) Image1_Click();
        break;
    case QEvent::MouseButtonDblClick:
        for (int box : {8, 12, 16, 57})
            if (watched == Text1[size_t(box)] || watched == Text1[size_t(box)]->viewport()) {
                Text1_DblClick(box);
                // Swallowed, so the text box does not also select the word under the pointer.
                return true;
            }
        break;
    case QEvent::FocusIn:
        // Reaching the empty expiry box by keyboard opens the picker. Focus gained by mouse is
        // left out because the button press above has already opened it, and pickingExpiry_ stops
        // focus returning to the box from opening it again.
        if (watched == Text1[21] && !pickingExpiry_ && Text1[21]->text().trimmed().isEmpty() &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            pickExpiryDate();
        break;
    case QEvent::FocusOut:
        // A box that holds no date is emptied when it is left.
        for (int box : {21, 62})
            if (watched == Text1[size_t(box)] && !IsDate(Text1[size_t(box)]->text().trimmed()))
                Text1[size_t(box)]->setText(QString());
        break;
    default:
        break;
    }
    return RecordWindow::eventFilter(watched, event);
}
