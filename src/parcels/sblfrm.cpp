/*
 * Shows the parcel repository as a list with a search panel beneath it, and makes the clicked row
 * the one its commands work on. The constructor builds and connects the controls, then loads:
 * defaultSource names the source, setColumns lays out the headings, and refreshList opens data2
 * through openData2 and hands its recordset to the list model, or falls back to emptyState. A
 * click on a row feeds mySBL, the key boxes and the note dialog and positions data2. Loading lets
 * window events run, so the window can be closed midway; closing_ and a guarded pointer are tested
 * before it goes on.
 */
#include "parcels/sblfrm.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/nodbfound.h"
#include "corewindows/taskfrm.h"
#include "corewindows/windowglobals.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/postit.h"
#include "parcels/sbllistmodel.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTreeView>

namespace {

// Shared by the first load, the reset and the recovery after a data error, so each of them lists
// the table in SBLF order.
const QString kWholeSource = QStringLiteral("Select * from SBL order by [SBLF]");
// The two layouts, in twips.
constexpr int kListWidth = 9810, kListHeight = 7095;
// Out of view below the window, until revealed.
constexpr int kDeleteHiddenTop = 7710;

// The heading of one list column and its width in twips.
struct Column {
    const char *title;
    int width;
};
// The first column holds the stored key, which lookups need, and loadList squeezes it to nothing;
// the second S-B-L column is the one the user sees.
const Column kColumns[] = {{" S-B-L ", 100},
                           {" S-B-L ", 2000},
                           {" Name ", 2700},
                           {" Location ", 3400},
                           {" Permit ", 1100}};

QLabel *caption(QWidget *parent, const QString &text, int left, int top, int width, int height) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

QLineEdit *lineBox(QWidget *parent, int left, int top, int width, int height,
                   const QString &tip = {}) {
    auto *b = new QLineEdit(parent);
    b->setGeometry(twips(left, top, width, height));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

RuvoXPButton *button(QWidget *parent, const QString &text, int left, int top, int width, int height,
                     const QString &tip = {}) {
    auto *b = new RuvoXPButton(text, parent);
    b->setGeometry(twips(left, top, width, height));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

} // namespace

sblfrm::sblfrm(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sblfrm"));
    setWindowTitle(tr("  S-B-L Repository"));
    resize(twips(kListWidth), twips(kListHeight));

    // The search panel, under the list.
    caption(this, tr("Quick Locate"), 120, 60, 2400, 255)->setStyleSheet("font-weight: bold");
    caption(this, tr("Section   Block       Lot"), 120, 360, 2700, 255);
    caption(this, tr("s1       s2"), 2880, 360, 1300, 255);
    // The five boxes become Text1[2] to Text1[6], the same numbering SBLEdit uses for the parts of
    // a key.
    const int keyLeft[] = {120, 1080, 2040, 2880, 3540};
    const int keyWidth[] = {900, 900, 780, 600, 600};
    const char *keyTip[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    for (int i = 0; i < 5; ++i)
        Text1[size_t(i + 2)] = lineBox(this, keyLeft[i], 600, keyWidth[i], 315, tr(keyTip[i]));
    caption(this, tr("Owner:"), 120, 1020, 1200, 255);
    Text2 = lineBox(this, 120, 1260, 2900, 315);
    caption(this, tr("Permit:"), 3240, 1020, 1200, 255);
    Text4 = lineBox(this, 3240, 1260, 1500, 315);
    caption(this, tr("Notes/Historical:"), 120, 1680, 2000, 255);
    Text3 = new QPlainTextEdit(this);
    Text3->setGeometry(twips(120, 1920, 2900, 900));
    caption(this, tr("Location:"), 3240, 1680, 1200, 255);
    Text5 = lineBox(this, 3240, 1920, 2800, 315);
    ICancel = button(this, tr("&Cancel"), 3240, 2400, 1200, 495, tr(" Cancel "));
    ILocate = button(this, tr("&Find"), 4560, 2400, 1200, 495, tr(" Find a certain Record "));
    // Taken at this point, the direct children are just the panel's widgets: a control created
    // above this line is shown and hidden with the panel, one created below is not. The inner
    // parts of Text3 are left out, since their visibility is the editor's own affair.
    searchPanel_ = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The hidden boxes of the row clicked last.
    Text1[17] = lineBox(this, 0, 0, 100, 100);
    Text1[18] = lineBox(this, 0, 0, 100, 100);
    Text1[17]->hide();
    Text1[18]->hide();

    listModel = new SblListModel(this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(twips(75, 60, 9555, 5385));
    ListView1->setRootIsDecorated(false);
    // Spares the view from measuring each row, which counts here because the model reads its rows
    // from the database as they are shown.
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets narrow widths through, such as the 100 twips setColumns gives the first column, which
    // the style's own minimum could widen.
    ListView1->header()->setMinimumSectionSize(0);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setModel(listModel);
    ListView1->raise();

    caption(this, tr("Total SBL's:"), 120, 6195, 1200, 255);
    Label5 = caption(this, QString(), 120, 6435, 1200, 255);

    iNote = button(this, QString(), 120, 5580, 495, 495, tr(" Notepad "));
    recinfod = button(this, QString(), 660, 5580, 495, 495, tr(" Record Info "));
    iLook = button(this, QString(), 1200, 5580, 495, 495, tr(" Find Specific SBL  "));
    iFee = button(this, QString(), 1740, 5580, 495, 495, tr(" Fee Management "));
    records::showToolPictures(iNote, recinfod, nullptr, nullptr, iFee);
    pictures::show(iLook, QStringLiteral("edit-find"));
    // Off until ListView1_ItemClick has found the clicked row in data2.
    iFee->setEnabled(false);
    // XRef, Delete and Import start out of the user's reach; Form_KeyDown brings them in for an
    // administrator on Ctrl+R, Ctrl+U and Ctrl+I.
    iXREF = button(this, tr("XRef"), 4830, 7710, 945, 435, tr(" SBL Cross Referencer "));
    iXREF->hide();
    IAdd = button(this, tr("&Add"), 1845, 6165, 945, 435, tr(" Add a new S-B-L  "));
    IEdit = button(this, tr("&Edit"), 2865, 6165, 945, 435);
    iDelete = button(this, tr("&Delete"), 3885, kDeleteHiddenTop, 945, 435);
    iReset = button(this, tr("Reset "), 4905, 6165, 945, 435, tr("Full Database Set"));
    iReset->hide();
    Import = button(this, tr("Import"), 5925, 6165, 945, 435);
    Import->hide();
    RuvoXPButton1 = button(this, tr("List "), 6945, 6165, 945, 435);
    iPrint = button(this, tr("Print "), 7965, 5580, 945, 435);
    iContinue = button(this, tr("Continue"), 7965, 6165, 1500, 435, tr(" Exit S-B-L Repository "));
    // The Quick Locate buttons belong to the panel under the list.
    ICancel->lower();
    ILocate->lower();
    showSearchPanel(false);

    maction = new QMenu(this);
    fother = maction->addAction(tr("Flag Other"));
    ffailed = maction->addAction(tr("Flag Failed"));
    fViol = maction->addAction(tr("Flag Violation"));
    fcomplaint = maction->addAction(tr("Flag Complaint"));
    maction->addSeparator();
    clearit = maction->addAction(tr("Clear Flag"));
    Command1 = maction->addAction(tr("Change SBL"));
    maction->addSeparator();
    hprint = maction->addAction(tr("Print"));

    connect(ListView1, &QTreeView::clicked, this,
            [this](const QModelIndex &i) { ListView1_ItemClick(i.row()); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            &sblfrm::ListView1_ColumnClick);
    connect(ListView1, &QWidget::customContextMenuRequested, this, &sblfrm::ListView1_MouseDown);
    connect(&data2, &db::DataControl::Error, this, &sblfrm::onData2Error);
    connect(iNote, &RuvoXPButton::Click, this, &sblfrm::iNote_Click);
    connect(iLook, &RuvoXPButton::Click, this, &sblfrm::iLook_Click);
    connect(ILocate, &RuvoXPButton::Click, this, &sblfrm::ILocate_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &sblfrm::ICancel_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &sblfrm::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &sblfrm::IEdit_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &sblfrm::iDelete_Click);
    connect(iFee, &RuvoXPButton::Click, this, &sblfrm::iFee_Click);
    connect(Import, &RuvoXPButton::Click, this, &sblfrm::Import_Click);
    connect(iReset, &RuvoXPButton::Click, this, &sblfrm::iReset_Click);
    connect(iContinue, &RuvoXPButton::Click, this, &sblfrm::iContinue_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &sblfrm::recinfod_Click);
    connect(Command1, &QAction::triggered, this, &sblfrm::Command1_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &sblfrm::iPrint_Click);
    connect(hprint, &QAction::triggered, this, &sblfrm::iPrint_Click);
    connect(iXREF, &RuvoXPButton::Click, this, &sblfrm::xref);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &sblfrm::RuvoXPButton1_Click);
    // The first click of the pair has already run ListView1_ItemClick, so mySBL holds this row's
    // key by now.
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { recinfod_Click(); });
    connect(fother, &QAction::triggered, this, &sblfrm::fother_Click);
    connect(ffailed, &QAction::triggered, this, &sblfrm::ffailed_Click);
    connect(fViol, &QAction::triggered, this, &sblfrm::fViol_Click);
    connect(fcomplaint, &QAction::triggered, this, &sblfrm::fcomplaint_Click);
    connect(clearit, &QAction::triggered, this, &sblfrm::clearit_Click);

    // The window sees every key before its controls do.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // Load.
    defaultSource();
    // The shared column tables count from 1: kColumns[0] goes to gColTitle[1] and kColumns[4] to
    // gColTitle[5]. The loops that read them back start at 1 too and stop at 20.
    gColCount = 5;
    for (int c = 0; c < 5; ++c) {
        gColTitle[c + 1] = tr(kColumns[c].title);
        gColWidth[c + 1] = kColumns[c].width;
    }
    setColumns();
    QPalette list = ListView1->palette();
    list.setColor(QPalette::Base, QColor(214, 214, 214));
    ListView1->setPalette(list);
    // Stays last: it lets window events run before the constructor returns, so everything a click
    // or a key can reach must already be set up.
    refreshList();
}

sblfrm::~sblfrm() {
    gFormOpen[FormSlot::sblfrm] = false;
    // Not while every window goes at the program's end (the menu is gone first then).
    if (ui::Forms::isLoaded(QStringLiteral("MenuFrm"))) ShowMenuIfNoneOpen(FormSlot::sblfrm);
}

// Marks the window open on activation as well as on showing, so coming back to a window that is
// already visible renews the mark; the destructor clears it.
bool sblfrm::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        MarkFormOpen(FormSlot::sblfrm);
    return QWidget::event(e);
}

void sblfrm::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Centred on the screen whenever its size changes.
    if (const QScreen *screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize frame = frameGeometry().size();
        // The screen's own left and top count on a second monitor: with a screen 1920 wide
        // starting at 1920 and a frame 660 wide, x is 1920 + 630 = 2550.
        move(area.left() + (area.width() - frame.width()) / 2,
             area.top() + (area.height() - frame.height()) / 2);
    }
}

// Returning true swallows the key, so a shortcut typed in a text box does its work here and never
// reaches the box; other keys pass on as usual.
bool sblfrm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (Form_KeyDown(key->key(), key->modifiers())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Only fills the two members; data2 takes them over when openData2 runs.
void sblfrm::defaultSource() {
    sblConnect = jetConnStr(gDataPath + QStringLiteral("/sbl.mdb"));
    sblSource = kWholeSource;
}

QStringList sblfrm::columnTitles() const {
    QStringList titles;
    for (int c = 1; c <= gColCount && c <= 20; ++c)
        titles << gColTitle[c];
    return titles;
}

void sblfrm::setColumns() {
    listModel->clear();
    listModel->setTitles(columnTitles());
    listModel->clear();
    for (int c = 1; c <= gColCount && c <= 20; ++c)
        ListView1->setColumnWidth(c - 1, twips(gColWidth[c]));
    ListView1->viewport()->update();
}

// Source and columns go back together, because the cells of a row have to match the headings above
// them.
void sblfrm::resetdb() {
    defaultSource();
    listModel->clear();
    gColCount = 5;
    for (int c = 0; c < 5; ++c) {
        gColTitle[c + 1] = tr(kColumns[c].title);
        gColWidth[c + 1] = kColumns[c].width;
    }
    setColumns();
    refreshList();
}

// Runs while a data2 operation is failing and suppresses the control's own message. For a missing
// file the user is asked first; cancelling there sets closing_, which makes openData2 and
// refreshList give up. Otherwise data2 is left pointing at the default source, ready for the
// second attempt in openData2.
void sblfrm::onData2Error(int number, const QString &, bool *cancelDisplay) {
    *cancelDisplay = true;
    if (number == db::errFileNotFound) {
        noDbfound &dialog = ui::Forms::get<noDbfound>();
        dialog.Label2->setText(gDataPath + QStringLiteral("/sbl.mdb"));
        ui::Forms::showModal(dialog);
        if (gCancelled) {
            // The window closes once the handler that opened the data control is done.
            closing_ = true;
            hide();
            QMetaObject::invokeMethod(
                this, [this] { ui::Forms::unload(this); }, Qt::QueuedConnection);
            return;
        }
    }
    // Back on the default connection and the whole ordered table.
    sblConnect = jetConnStr(gDataPath + QStringLiteral("/sbl.mdb"));
    data2.setConnectionString(sblConnect);
    data2.setRecordSource(kWholeSource);
}

bool sblfrm::openData2() {
    // Set ahead of the loop on purpose: inside it, the second attempt would put the failing source
    // back over the default one chosen by onData2Error.
    data2.setConnectionString(sblConnect);
    data2.setRecordSource(sblSource);
    // A failure is answered by the error event, which points the control at the default
    // source; that is tried once more.
    for (int attempt = 0;; ++attempt) {
        try {
            data2.Refresh();
            return true;
        } catch (const db::Error &e) {
            // The user has already cancelled the missing-file dialog, so there is neither a retry
            // nor a message.
            if (closing_) return false;
            if (attempt == 1) {
                ui::MsgBox(tr("The parcel repository cannot be read.") + QStringLiteral("\n") +
                               e.description(),
                           ui::vbCritical + ui::vbOKOnly, tr(" SBL Repository"));
                return false;
            }
        }
    }
}

// Serves a table without rows as well as one that cannot be read. Delete returns to 7680, below
// the 7095 of the list layout, so Ctrl+U has to reveal it again. gCancelled True is the
// counterpart of the False that refreshList sets for a filled list.
void sblfrm::emptyState() {
    listModel->clear();
    iLook->setEnabled(false);
    iNote->setEnabled(false);
    recinfod->setEnabled(false);
    iDelete->move(iDelete->x(), twips(7680));
    iReset->hide();
    Label5->clear();
    gCancelled = true;
    ui::Forms::unload<TaskFrm>();
}

void sblfrm::refreshList() {
    // Emptied before data2 is opened again, since the model reads its rows from that control's
    // recordset on demand.
    listModel->clear();
    if (!openData2()) {
        sblTotal = 0;
        // After a cancelled dialog the window is only waiting for its queued unload, so its
        // controls are left alone.
        if (!closing_) emptyState();
        return;
    }
    // The events and the wait below can destroy this object. The pointer turns null then, and it
    // must be tested before closing_, which is itself a member.
    QPointer<sblfrm> self(this);
    ui::DoEvents();
    WaitSeconds(1);
    // Closed during the wait: nothing of it is touched.
    if (!self || closing_) return;
    db::Recordset &rs = data2.Recordset();
    sblTotal = 0;
    // Stepping back and forward ends on the first row again, where the list expects data2, and the
    // count is then read afresh. If the first count fails, sblTotal stays 0 and the empty state
    // follows; if a later step fails, the first count stands.
    try {
        sblTotal = double(rs.RecordCount());
        if (sblTotal > 0) {
            rs.MovePrevious();
            rs.MoveNext();
            sblTotal = double(rs.RecordCount());
            Label5->setText(QString::number(qlonglong(sblTotal)));
        }
    } catch (const db::Error &) {
    }
    if (sblTotal >= 1) {
        gCancelled = false;
        iLook->setEnabled(true);
        iNote->setEnabled(true);
        recinfod->setEnabled(true);
        loadList();
        ListView1->show();
        ui::Forms::unload<TaskFrm>();
    } else {
        emptyState();
    }
}

void sblfrm::loadList() {
    // The rows are read as the list shows them; data2 stays on its first row.
    listModel->list(&data2.Recordset(), long(sblTotal), columnTitles());
    for (int c = 1; c <= gColCount && c <= 20; ++c)
        ListView1->setColumnWidth(c - 1, twips(gColWidth[c]));
    // Must follow the loop, which has just given this column its width from gColWidth.
    ListView1->setColumnWidth(0, 0);
    ListView1->show();
}

// Gives the stored key from the squeezed first column, or an empty string when no row is selected.
QString sblfrm::selectedKey() const {
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    return listModel->row(rows.first().row()).cells[0];
}

// Makes the clicked row current for the rest of the window: mySBL, the hidden boxes, the note
// dialog and the key boxes are filled first, then data2 is moved to the same parcel. A row number
// outside the model changes nothing.
void sblfrm::ListView1_ItemClick(int viewRow) {
    if (viewRow < 0 || viewRow >= listModel->rowCount()) return;
    ListView1->setCurrentIndex(listModel->index(viewRow, 1));
    const SblListRow row = listModel->row(viewRow);
    mySBL = row.cells[0];
    Text1[18]->setText(row.cells[2]);
    Text1[17]->setText(row.cells[3]);
    // The note dialog gets the stored owner, never the list's "--".
    Postit &note = ui::Forms::get<Postit>();
    note.Pass1->setText(mySBL);
    pickedOwner_ = row.owner;
    note.Pass2->setText(pickedOwner_);
    ExtractSBL(*this, QString(mySBL));
    bool found = false;
    try {
        db::Recordset &rs = data2.Recordset();
        rs.MoveLast();
        rs.MoveFirst();
        gCriteria = QStringLiteral("SBLF = ") + db::quote(row.cells[0]);
        // The search starts from the first row whatever the current position, and runs to the end
        // of the recordset when the key is not there. Hence not being at EOF means data2 stands on
        // the clicked parcel; after a database error found stays false and Fee Management goes
        // off.
        rs.Find(gCriteria, 0, db::adSearchForward, QVariant(int(db::adBookmarkFirst)));
        found = !rs.isEOF();
    } catch (const db::Error &) {
    }
    iFee->setEnabled(found);
}

// One toggle serves every column: with sortToggle at 0, a click on Name passes true, and a click
// on Location right after it passes false.
void sblfrm::ListView1_ColumnClick(int column) {
    sortToggle = sortToggle == 0 ? 1 : 0;
    listModel->sortByText(column, sortToggle == 1);
    ListView1->viewport()->update();
}

// The view reports the position in viewport coordinates, so it is mapped through the viewport;
// through the view itself the menu would be off by the header's height.
void sblfrm::ListView1_MouseDown(const QPoint &at) {
    if (!gIsAdmin) return;
    maction->popup(ListView1->viewport()->mapToGlobal(at));
}

// True means the key is used up. The four shortcuts count as used even when their condition fails,
// so Ctrl+U without administrator rights shows nothing and still goes no further.
bool sblfrm::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad bit is ignored, but Ctrl must be the only other modifier: Ctrl+Shift+U is not
    // taken.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    switch (key) {
    case Qt::Key_U:
        if (gIsAdmin) {
            // Fills the gap in the button row: Edit ends at 2865 + 945 = 3810, Delete spans 3885
            // to 4830, and Reset starts at 4905.
            iDelete->move(twips(3885), twips(6165));
            iDelete->show();
        }
        return true;
    case Qt::Key_R:
        if (gIsAdmin) {
            iXREF->move(twips(4830), twips(5640));
            iXREF->show();
        }
        return true;
    case Qt::Key_I:
        // Import already sits in its place in the row, so showing it is enough, unlike Delete and
        // XRef, which are also moved.
        if (gIsAdmin && gRPSImported) Import->show();
        return true;
    case Qt::Key_S:
        mdb::get(); // the layout is known once the repository is open
        if (gSBLVersion >= 14) showSurrounding();
        return true;
    default:
        return false;
    }
}

// Goes by the selection rather than the last click and moves mySBL to it, because the arrow keys
// change the selection without running ListView1_ItemClick.
void sblfrm::showSurrounding() {
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    mySBL = listModel->row(rows.first().row()).cells[0];
    if (mySBL == QLatin1String("0-0-0-0-0-0-0-0")) return;
    const QString display = mysbl2SBL(QString(mySBL));
    // The window is reached by name, and its boxes are filled before it is shown, so the target is
    // in place from the start.
    QWidget &target = ui::Forms::byName(QStringLiteral("Surrounding"));
    SetFormBoxText(target, QStringLiteral("Text1"), mySBL);
    SetFormBoxText(target, QStringLiteral("Text2"), display);
    SetFormBoxText(target, QStringLiteral("Label3"), tr("Target ") + display);
    ui::Forms::show(target);
}

// Restores the full list size and puts the panel away, whatever state the window was in.
void sblfrm::listLayout() {
    resize(twips(kListWidth), twips(kListHeight));
    ListView1->show();
    showSearchPanel(false);
}

// The panel occupies the same area as the list, so whoever turns one on has to turn the other off,
// as listLayout does.
void sblfrm::showSearchPanel(bool on) {
    for (QWidget *w : searchPanel_)
        w->setVisible(on);
}
