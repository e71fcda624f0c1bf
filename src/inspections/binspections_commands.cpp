// What the inspections window does with its buttons, menus and keys outside entering: the Ctrl
// keys, the rules of the code boxes, the small events of its boxes, and the address locator,
// map providers and surrounding parcels the keys open.
#include "inspections/binspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "inspections/inspectioncodes.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/auxinterface.h"
#include "records/editorpad.h"
#include "records/formboxtext.h"
#include "records/gislist.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using inspections::kSelect;

// Called once from the constructor, after the form has made its controls and before Form_Load; a
// second call would make each command run twice per click.
void BInspections::connectCommands() {
    connectCommand(INew, newr, &BInspections::INew_Click);
    connectCommand(IAdd, addr, &BInspections::IAdd_Click);
    // Edit has a button but no menu action to go with it, hence the null.
    connectCommand(IEdit, nullptr, &BInspections::IEdit_Click);
    connectCommand(ISave, saver, &BInspections::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &BInspections::ICancel_Click);
    connect(delr, &QAction::triggered, this, &BInspections::delr_Click);
    connect(IDelete, &RuvoXPButton::Click, this, &BInspections::IDelete_Click);
    connect(iReset, &RuvoXPButton::Click, this, &BInspections::iReset_Click);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &BInspections::iReset_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &BInspections::showRecordInfo);
    connect(finda, &RuvoXPButton::Click, this, &BInspections::finda_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &BInspections::doprint_Click);
    connect(doprint, &QAction::triggered, this, &BInspections::doprint_Click);
    connect(iFee, &RuvoXPButton::Click, this, &BInspections::iFee_Click);
    connect(iNote, &RuvoXPButton::Click, this, &BInspections::iNote_Click);
    connect(iLook, &RuvoXPButton::Click, this, &BInspections::iLook_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &BInspections::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &BInspections::IPic_Click);
    connect(loadp, &QAction::triggered, this, &BInspections::loadp_Click);
    connect(nextFile, &QAction::triggered, this, &BInspections::NextDoc);
    connect(prevfile, &QAction::triggered, this, &BInspections::PrevDoc);
    connect(ILocate, &RuvoXPButton::Click, this, &BInspections::ILocate_Click);
    connect(monthlyinspections, &QAction::triggered, this, &BInspections::monthlyinspections_Click);
    connect(monthlysummary, &QAction::triggered, this, &BInspections::monthlysummary_Click);
    connect(nextinsp, &QAction::triggered, this, &BInspections::nextinsp_Click);
    connect(monthlycomplaints, &QAction::triggered, this, &BInspections::monthlycomplaints_Click);
    connect(inspbyaddress, &QAction::triggered, this, &BInspections::inspbyaddress_Click);
    connect(complaintsbyaddress, &QAction::triggered, this,
            &BInspections::complaintsbyaddress_Click);
    connect(reportbytype, &QAction::triggered, this, &BInspections::reportbytype_Click);
    connect(find, &QAction::triggered, this, &BInspections::ILocate_Click);
    connect(image6, &RuvoXPButton::Click, this, &BInspections::Image6_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &BInspections::SSTab1_Click);
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView1, iReset});
    // The activated signal comes from a user's pick and not from code setting the box, so filling
    // the box from a row does not run Combo1_Click.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // Unlike activated, dateChanged also fires when code sets a different date, so Form_Load can
    // already raise these flags. Whoever relies on them as a sign of user input has to clear them
    // after filling the pickers.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [] { gDate1Changed = true; });
    connect(DTPicker2, &QDateEdit::dateChanged, this, [] { gDate2Changed = true; });
    connect(rpslook, &QAction::triggered, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc"))); });
    connect(browserm, &QAction::triggered, this, &AuxInterface);
    connectHelpMenu(dohelp, contact, About);
    connect(Quit, &QAction::triggered, this, [this] { close(); });
    connect(Combo9, &QComboBox::activated, this, [this](int index) {
        // The link travels as the item's data; an entry without one does nothing when picked.
        const QString link = Combo9->itemData(index).toString();
        if (!link.isEmpty()) OpenLink(link);
    });

    // The Ctrl keys of every control, the focus rules of the code boxes and the clicks on
    // pictures reach the window first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // The search for children does not include the window itself, so it gets the filter
    // separately. Controls created after this point are not covered.
    installEventFilter(this);
    // Mouse events over the text arrive at the viewport rather than at Text12, and the
    // double-click test below compares with the viewport. Installing the same filter again does
    // not make it run twice.
    Text12->viewport()->installEventFilter(this);
}

namespace {

// A code box left blank shows the placeholder.
void placeholderIfBlank(QComboBox *box) {
    // Spaces alone count as blank. The placeholder is ordinary text in the box, so code that reads
    // the box must compare with kSelect to know that nothing was chosen.
    if (box->currentText().trimmed().isEmpty()) box->setCurrentText(kSelect);
}

} // namespace

// The shared record events come first and may end the handling. After that, focus and click events
// do their extra work here and still go on to the base class, so the controls behave as usual;
// only the double click on Text12 stops here.
bool BInspections::eventFilter(QObject *watched, QEvent *event) {
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == Combo1 || watched == Combo3)
            placeholderIfBlank(static_cast<QComboBox *>(watched));
        // Entering Combo2 marks a blank Combo1, the box before it; Combo2 gets its own placeholder
        // when it loses the focus.
        if (watched == Combo2) placeholderIfBlank(Combo1);
        break;
    case QEvent::FocusOut:
        if (watched == Combo1 || watched == Combo2 || watched == Combo3)
            placeholderIfBlank(static_cast<QComboBox *>(watched));
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        // Uses isHidden, the list's own flag, because isVisible would also be false while a parent
        // is hidden, and the switch would then go the wrong way.
        if (watched == Image2) ListView1->setVisible(ListView1->isHidden());
        if (watched == Image5) showRecordInfo();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == Text12->viewport()) {
            Text12->setText(FlipName(Text12->text()));
            // Swallows the event so that the text box does not also select the word under the
            // pointer.
            return true;
        }
        break;
    default:
        break;
    }
    return RecordWindow::eventFilter(watched, event);
}

// False means the key was not used here. That is also the answer for a known key the user may not
// use: Ctrl+U and Ctrl+Q without administrator rights, or Ctrl+S with gSBLVersion below 14 (13 is
// refused, 14 accepted).
bool BInspections::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        if (!gIsAdmin) return false;
        // Brings the delete button into the detail area, above the controls it overlaps. It stays
        // there until something moves it; reloadData does so when the source is empty.
        IDelete->move(twips(2550), twips(1470));
        IDelete->show();
        IDelete->raise();
        return true;
    case Qt::Key_Q:
        if (!gIsAdmin) return false;
        qcload();
        return true;
    case Qt::Key_F:
        finda_Click();
        return true;
    case Qt::Key_I:
        showRecordInfo();
        return true;
    case Qt::Key_G:
        fillGISList();
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_S:
        if (gSBLVersion < 14) return false;
        showSurrounding();
        return true;
    default:
        return false;
    }
}

void BInspections::finda_Click() {
    pickParcel(ParcelPick::Entry);
}

// Shows the locator and waits for it. The pick is noted in parcelPick_ for takeParcel to read
// while the locator is open, and is reset afterwards, so a parcel arriving by another route does
// not empty the fields.
bool BInspections::pickParcel(ParcelPick pick) {
    // The fields are emptied when the picked parcel comes (takeParcel): a locator that is
    // cancelled leaves them as they were.
    gCancelled = true;
    parcelPick_ = pick;
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
    parcelPick_ = ParcelPick::None;
    return !gCancelled;
}

// False refuses the parcel and leaves the fields alone. Entry and None ask the base class first;
// Listing skips that test. Once accepted, Entry and Listing empty the fields, while None keeps
// them: a parcel refused during Entry therefore clears nothing.
bool BInspections::takeParcel() {
    // A by-address listing shows the parcel picked whatever the window's state.
    if (parcelPick_ != ParcelPick::Listing && !RecordWindow::takeParcel()) return false;
    if (parcelPick_ != ParcelPick::None) clearAll();
    return true;
}

void BInspections::fillGISList() {
    LoadGISList(*Combo9);
}

void BInspections::showSurrounding() {
    db::Recordset &rs = datPrimaryRS->Recordset();
    // Points the shared record set at this window's rows, and leaves it there afterwards.
    gRS = &rs;
    parcelKeyNow = currentSBL(rs);
    if (parcelKeyNow == QLatin1String("0-0-0-0-0-0-0-0")) return;
    // The conversion gets a copy, so parcelKeyNow still holds the key as read when it goes into
    // Text1 below.
    QString key = parcelKeyNow;
    const QString shown = mysbl2SBL(key);
    QWidget &window = ui::Forms::byName(QStringLiteral("Surrounding"));
    SetFormBoxText(window, QStringLiteral("Text1"), parcelKeyNow);
    SetFormBoxText(window, QStringLiteral("Text2"), shown);
    SetFormBoxText(window, QStringLiteral("Label3"), tr("Target ") + shown);
    // Shown only after its boxes are filled, so the target parcel is in place when the window
    // appears.
    ui::Forms::show(window);
}
