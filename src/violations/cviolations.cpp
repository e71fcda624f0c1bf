/*
 * Sets up the violations window: it finishes what the form file cannot express, connects buttons,
 * menu items and lists to their procedures, and filters events for controls whose clicks and focus
 * changes matter. The constructor builds the controls first, wires them next and loads the data
 * last. Where a command has both a button and a menu item, the two share one slot. Events go first
 * to recordEvent, then to the cases here, and then to the base window unless one of them consumed
 * the event.
 */
#include "violations/cviolations.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/datepicker.h"
#include "corewindows/menucommands.h"
#include "data/mdb.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/formsetup.h"
#include "records/formwidgets.h"
#include "records/textbox.h"
#include "violations/violationparcel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// The base class receives this description before setupUi has run, so it must not depend on any
// control.
records::ModuleSpec violationModule() {
    records::ModuleSpec spec{Module::Violations, FormSlot::CViolations,
                             "VIOLDATA",         "RECNO",
                             "STATUS",           "Select * from VIOLDATA order by RECNO"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.dataErrors = records::DataErrors::ShowAndGoOn;
    spec.voidRowColour = records::voidedRowColour();
    return spec;
}

} // namespace

CViolations::CViolations(QWidget *parent)
    : EntryWindow(violationModule(), parent), PassBoxes(this) {
    setupUi(this);
    setLockPictures({Image1, Image2, Image3});
    records::restoreFormNames(*this);
    records::fillByName(*this, Text1, QStringLiteral("Text1"));
    // The pickers reach down to the date that stands for none.
    for (QDateEdit *picker : {DTPicker3, DTPicker1, DTPicker4, DTPicker5})
        picker->setMinimumDate(violations::kNoDate);
    pictures::show(Image6, QStringLiteral("edit-find"));
    pictures::show(Image5, QStringLiteral("mark-location"));
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    records::markAsStamp(Label36);
    records::markAsStamp(Image4);
    // A header sends its click signal only for clickable sections, and a tree's header is not
    // clickable by default.
    ListView1->header()->setSectionsClickable(true);
    ListView2->header()->setSectionsClickable(true);
    records::showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
    // The calendar picture of the expiry box, as it shows while the fields are closed and open.
    pictures::show(Image2, QStringLiteral("x-office-calendar"), QIcon::Disabled);
    pictures::show(Image3, QStringLiteral("x-office-calendar"));
    // Outside the client area: never used for entry.
    for (QLineEdit *pass : {Pass1, Pass2, Pass3, Pass4})
        pass->move(twips(10000), twips(2800));
    connectCommands();
    connectLinks();
    connectReports();
    // Loading comes last, so that it finds the controls set up and their signals connected.
    Form_Load();
}

CViolations::~CViolations() = default;

void CViolations::connectCommands() {
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView1, iReset});
    connect(iReset, &RuvoXPButton::Click, this, &CViolations::iReset_Click);
    connect(INew, &RuvoXPButton::Click, this, &CViolations::INew_Click);
    connect(newr, &QAction::triggered, this, &CViolations::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &CViolations::IAdd_Click);
    connect(addr, &QAction::triggered, this, &CViolations::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &CViolations::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &CViolations::ISave_Click);
    connect(saver, &QAction::triggered, this, &CViolations::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &CViolations::ICancel_Click);
    connect(ILocate, &RuvoXPButton::Click, this, &CViolations::ILocate_Click);
    connect(find, &QAction::triggered, this, &CViolations::ILocate_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &CViolations::showInfo);
    connect(iPrint, &RuvoXPButton::Click, this, &CViolations::doprint_Click);
    connect(doprint, &QAction::triggered, this, &CViolations::doprint_Click);
    connect(delr, &QAction::triggered, this, &CViolations::delr_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &CViolations::iDelete_Click);
    connect(iLook, &RuvoXPButton::Click, this, &CViolations::iLook_Click);
    connect(iNote, &RuvoXPButton::Click, this, &CViolations::iNote_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &CViolations::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &CViolations::IPic_Click);
    // This action and the next two are looked up by object name at run time: after a rename in the
    // form the code still compiles, but the connect gets a null sender and the item does nothing.
    connect(findChild<QAction *>(QStringLiteral("loadp")), &QAction::triggered, this,
            &CViolations::loadp_Click);
    connect(findChild<QAction *>(QStringLiteral("nextFile")), &QAction::triggered, this,
            &CViolations::NextDoc);
    connect(findChild<QAction *>(QStringLiteral("prevfile")), &QAction::triggered, this,
            &CViolations::PrevDoc);
    connect(rpslook, &QAction::triggered, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc"))); });
    connect(finda, &RuvoXPButton::Click, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc"))); });
    connect(About, &QAction::triggered, this, &ShowAboutBox);
    connect(Quit, &QAction::triggered, this, [this] {
        // Emptied before the unload, so that the lookup key does not outlive the window.
        gLookupKey.clear();
        ui::Forms::unload(this);
    });
    connect(ListView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView2_ItemClick(item); });
    connect(SSTab1, &QTabWidget::currentChanged, this, &CViolations::SSTab1_Click);
    // The Resolved box and the status box react to the user's own clicks and picks only.
    connect(Check1, &QCheckBox::clicked, this, &CViolations::Check1_Click);
    // activated, unlike currentIndexChanged, is not sent when code sets the box, so showing a
    // record does not run Combo2_Click.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    // dateChanged is sent for dates set by code as well, hence the pickedByUser test.
    connect(DTPicker5, &QDateEdit::dateChanged, this, [this] {
        if (pickedByUser(DTPicker5)) DTPicker5_Change();
    });
    // Completion follows what the user types, never a value the window shows.
    connect(Text16, &QPlainTextEdit::textChanged, this, [this] {
        if (Text16->hasFocus()) Text16_Change();
    });
    connect(Text21, &QPlainTextEdit::textChanged, this, [this] {
        if (Text21->hasFocus()) Text21_Change();
    });
    // The data-access form's action control: a history that cannot be read shows none.
    connect(&mdb::get().data4, &db::DataControl::Error, this,
            [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });

    // Covers the controls that exist now; one created later needs its own installEventFilter call.
    // findChildren leaves out the window itself, which is added after the loop.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
    // A scrolling control receives its mouse events on the viewport, so the double click is
    // watched there.
    Text18->viewport()->installEventFilter(this);
}

bool CViolations::eventFilter(QObject *watched, QEvent *event) {
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    switch (event->type()) {
    // The filter runs before the picker handles the press, so an empty picker already holds
    // today's date by then, and the break lets the press go on to it. Since the constructor made
    // kNoDate the minimum, the test for a date at or below it is true for kNoDate alone.
    case QEvent::MouseButtonPress:
        if (watched == DTPicker1) gDate1Changed = true;
        if (watched == DTPicker3) gDate3Changed = true;
        // A picker that holds no date starts from today when the user opens it.
        for (QDateEdit *picker : {DTPicker4, DTPicker5})
            if (watched == picker && picker->isEnabled() && picker->date() <= violations::kNoDate)
                setPickerDate(picker, QDate::currentDate());
        break;
    case QEvent::MouseButtonRelease:
        // The pictures act on the release of the left button; other buttons pass on untouched.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        if (watched == Image1) Image1_Click();
        if (watched == Image6 && Image6->isEnabled()) Image6_Click();
        if (watched == Image5) Image5_Click();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == Text18->viewport()) {
            Text18_DblClick();
            // Keeps the control's own double-click handling from following.
            return true;
        }
        break;
    case QEvent::FocusIn:
        // A box that is already filled is left alone, so tabbing through it does not ask for the
        // date again.
        if (watched == Text1[13] && !pickingCourt_ && Text1[13]->text().trimmed().isEmpty())
            pickCourtDate();
        break;
    case QEvent::FocusOut:
        // Runs on each loss of focus, also while a date is being picked, since pickingCourt_ is
        // not tested here.
        if (watched == Text1[13]) courtDateLostFocus();
        break;
    default:
        break;
    }
    return RecordWindow::eventFilter(watched, event);
}
