/*
 * Sets up the fee window and routes its input: buttons, menu actions, list clicks, focus changes
 * and Ctrl+U all lead to the window's handler methods. The record handling is shared with
 * RecordWindow, which is steered by the constant kFeeModule, while category names and the field
 * table come from the fees functions. The constructor builds and connects everything before
 * Form_Load runs. Events of the child widgets pass through eventFilter first, then through
 * recordEvent and the base class.
 */
#include "fees/feesfrm.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/datepicker.h"
#include "corewindows/menucommands.h"
#include "corewindows/winhelpers.h"
#include "fees/feelines.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"
#include "records/formsetup.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Built by a lambda called on the spot, so the specification can be filled member by member and
// still be const.
const records::ModuleSpec kFeeModule = [] {
    records::ModuleSpec spec{Module::Fees, FormSlot::feesfrm, "PBFEES",
                             "SEQ",        "PBFSTATUS",       "Select * from PBFEES order by SEQ"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    // The data control reports its own errors: no database-location or bad-search dialog here.
    spec.dataErrors = records::DataErrors::NotHandled;
    // The two status values, V for a voided line and A for a valid one, go with the PBFSTATUS
    // column named above.
    spec.voidedValue = "V";
    spec.validValue = "A";
    return spec;
}();

} // namespace

feesfrm::feesfrm(QWidget *parent) : RecordWindow(kFeeModule, parent), PassBoxes(this) {
    // The order matters: setupUi creates the controls, fillByName then collects the numbered boxes
    // into Text1 and Text3, which eventFilter reads, and Form_Load comes last, when the handlers
    // are connected.
    setupUi(this);
    records::restoreFormNames(*this);
    records::fillByName(*this, Text1, QStringLiteral("Text1"));
    records::fillByName(*this, Text3, QStringLiteral("Text3"));
    buildReportsMenu();
    for (auto [combo, items] : {std::pair{Combo1, fees::feeCategoryNames()},
                                std::pair{Combo11, fees::paymentMethods()}}) {
        combo->addItems(items);
        // Set after the items are added, because a combo box that was empty selects its first item
        // when it is filled.
        combo->setCurrentText(QStringLiteral("<select>"));
    }
    records::markAsStamp(Label14);
    records::markAsStamp(Image4);
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    // The calculator picture: shown when the desktop has a calculator program (Form_Load).
    pictures::show(Image5, QStringLiteral("accessories-calculator"));
    // The totals line in a fixed-pitch font.
    QFont fixed(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint asks Qt for another fixed-pitch font; the amounts
    // of the totals line are padded with blanks and line up only when all characters are equally
    // wide.
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(8);
    Label1->setFont(fixed);
    pictures::show(iPrint, QStringLiteral("document-print"));
    records::showToolPictures(nullptr, recinfod, IDoc, IPic, nullptr);
    pictures::show(iReset, QStringLiteral("view-refresh"));
    buildLibraryMenu();
    connectCommands();
    Form_Load();
}

feesfrm::~feesfrm() = default;

QString feesfrm::verboseCode(const QString &code) {
    return fees::verboseCode(code);
}

void feesfrm::setFeeFields() {
    fees::setFeeFields();
}

// Needs the controls to exist already. The event filter at the end goes onto the child widgets
// present at this moment; one created later must have it installed separately.
void feesfrm::connectCommands() {
    connect(INew, &RuvoXPButton::Click, this, &feesfrm::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &feesfrm::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &feesfrm::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &feesfrm::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &feesfrm::ICancel_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &feesfrm::iDelete_Click);
    connect(iReset, &RuvoXPButton::Click, this, &feesfrm::iReset_Click);
    // The print button and the doprint action share one handler, as mexit and the Quit action do
    // below, so a change to either handler affects both ways in.
    connect(iPrint, &RuvoXPButton::Click, this, &feesfrm::doprint_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &feesfrm::showRecordInfo);
    connect(mexit, &RuvoXPButton::Click, this, &feesfrm::Quit_Click);
    connect(IMoveFirst, &QPushButton::clicked, this, &feesfrm::IMoveFirst_Click);
    connect(IMovePrev, &QPushButton::clicked, this, &feesfrm::IMovePrev_Click);
    connect(IMoveNext, &QPushButton::clicked, this, &feesfrm::IMoveNext_Click);
    connect(IMoveLast, &QPushButton::clicked, this, &feesfrm::IMoveLast_Click);
    connect(delr, &QAction::triggered, this, &feesfrm::delr_Click);
    connect(doprint, &QAction::triggered, this, &feesfrm::doprint_Click);
    connect(printreceipt, &QAction::triggered, this, &feesfrm::printreceipt_Click);
    connect(Quit, &QAction::triggered, this, &feesfrm::Quit_Click);
    connect(dohelp, &QAction::triggered, this,
            [this] { ShowHelp(this, appPath() + QStringLiteral("/tov.chm"), 0); });
    connect(contact, &QAction::triggered, this, &ShowContactPage);
    connect(Option9, &QRadioButton::clicked, this, &feesfrm::Option9_Click);
    connect(ListView3, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView3_ItemClick(item); });
    // Leaving an entry box recomputes the balance; Ctrl+U reaches the window from any control.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Focus loss and the click on Image5 are only observed here: the event still goes on to
// recordEvent and the base class. Only a true from recordEvent stops it at once. Text3 is used
// from index 1 to 9, so the array needs room for ten entries.
bool feesfrm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut)
        for (int i = 1; i <= fees::kFeeBoxCount; ++i)
            if (watched == Text3[size_t(i)]) Text3_LostFocus();
    // Image5 reacts to the release of any mouse button.
    if (event->type() == QEvent::MouseButtonRelease && watched == Image5) Image5_Click();
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    return RecordWindow::eventFilter(watched, event);
}

// True tells the caller that the key was used; every key but U is answered with false.
bool feesfrm::ctrlKey(int key) {
    if (key != Qt::Key_U) return false;
    revealDelete(iDelete, 120, 2610);
    return true;
}

void feesfrm::Quit_Click() {
    // The last statement of the handler, so nothing here touches the window once it is unloaded.
    ui::Forms::unload(this);
}
