/*
 * Sets up the fire inspections window, loads its data and routes its keys and mouse clicks. The
 * constructor creates the controls, collects the numbered ones into arrays, connects the commands
 * and ends with Form_Load. That points datPrimaryRS at the parcels in fdb.mdb and ins at the
 * visits in fins.mdb, unless gFireMode2 asks for the checklist set-up alone. Afterwards ctrlKey
 * gets Ctrl keys before the base class does, and eventFilter turns mouse events on pictures and
 * certain boxes into calls of the matching handlers.
 */
#include "fire/finspections.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/datepicker.h"
#include "corewindows/menucommands.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "fire/firechecklist.h"
#include "fire/firevisit.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/editorpad.h"
#include "records/formsetup.h"
#include "records/formwidgets.h"
#include "records/surroundingparcels.h"
#include "records/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

records::ModuleSpec fireModule() {
    records::ModuleSpec spec{Module::FireInsDB, FormSlot::FInspections,
                             "FPARCEL",         "FSBL",
                             "FSTATUS",         "Select * from FPARCEL order by [FSEQ]"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    // QT_TRANSLATE_NOOP only marks the text for translation and yields it unchanged; the lookup at
    // run time has to use the same "RecordLibrary" context.
    spec.scanFailure = QT_TRANSLATE_NOOP("RecordLibrary", "Scanning aborted.");
    spec.documentFilter = QT_TRANSLATE_NOOP("RecordLibrary", "Files (*.pdf)|*.pdf|All Files|*.*");
    // Visits without a certificate number keep their files under "09~".
    spec.emptyLibraryKey = true;
    return spec;
}

} // namespace

// The order matters: setupUi creates the controls that fillByName then looks up by name, and the
// lists and combos are prepared before Form_Load writes to them.
FInspections::FInspections(QWidget *parent) : RecordWindow(fireModule(), parent), PassBoxes(this) {
    ins = new db::DataControl(QStringLiteral("ins"), this);
    setupUi(this);
    records::restoreFormNames(*this);
    records::fillByName(*this, Text1, QStringLiteral("Text1"));
    // The array has 12 places for Check1 to Check11, so place 0 stays null and the loop below has
    // to test for it.
    records::fillByName(*this, Check, QStringLiteral("Check"), true);
    // As wide as its box and caption: a click anywhere on it ticks it, and none is cut.
    for (QCheckBox *c : Check)
        if (c) c->resize(c->sizeHint().width(), c->height());
    buildReportMenu();

    pictures::show(Image5, QStringLiteral("accessories-calculator"));
    // The void banners: the stamp and its words beside it.
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    records::markAsStamp(Label14);
    pictures::show(image7, QStringLiteral("edit-find"));
    pictures::show(Image8, QStringLiteral("mark-location"));
    // At width 10, against 780 and more for the others, the SEQ column is practically out of
    // sight.
    setupListColumns(ListView1, {{tr("SEQ"), 10},
                                 {tr(" Bldg "), 1200},
                                 {tr(" Floor "), 780},
                                 {tr(" Unit ID "), 920},
                                 {tr(" Date "), 1090},
                                 {tr(" Status "), 1200},
                                 {tr(" Type "), 1600},
                                 {tr(" Result "), 1200},
                                 {tr(" Inspector "), 1200}});
    Combo6->addItem(QString::fromLatin1(fire::kNoStructure));
    // Filled without a data folder here; Form_Load replaces the entries with those for gDataPath,
    // except in the set-up mode, which returns before that.
    Combo1->addItems(fire::visitTypes(QString()));
    Combo2->addItems(fire::visitResults());
    Combo3->addItems(fire::visitUses());
    Combo4->addItems(fire::visitStatuses());
    pictures::show(Image3, QStringLiteral("accessories-calculator"));
    pictures::show(Image6, QLatin1String(pictures::kVoid));
    buildChecklistTab(SSTab1->widget(2));
    // The narrow SEQ column matters although it can hardly be seen: a row names its parcel by that
    // sequence number.
    setupListColumns(ListView3, {{tr("SEQ"), 10},
                                 {tr(" SBL "), 1500},
                                 {tr(" File Date "), 1100},
                                 {tr(" Appl. "), 1900},
                                 {tr(" Unit ID "), 800},
                                 {tr(" Location "), 3000},
                                 {tr(" Phone "), 1500}});
    buildChecklistEditor(SSTab2->widget(0));
    records::showToolPictures(iNote, recinfod, IDoc, IPic, iFee);

    connectCommands();
    connectVisitCommands();
    connectSmallCommands();
    Form_Load();
}

FInspections::~FInspections() = default;

void FInspections::connectCommands() {
    connect(INew, &RuvoXPButton::Click, this, &FInspections::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &FInspections::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &FInspections::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &FInspections::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &FInspections::ICancel_Click);
    connect(ILocate, &RuvoXPButton::Click, this, &FInspections::ILocate_Click);
    connect(iReset, &RuvoXPButton::Click, this, &FInspections::iReset_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &FInspections::iDelete_Click);
    connect(recinfod, &RuvoXPButton::Click, this, [this] { showRecordInfo(); });
    connect(image7, &RuvoXPButton::Click, this, &FInspections::image7_Click);
    connect(finda, &RuvoXPButton::Click, this, &FInspections::finda_Click);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &FInspections::fillParcelList);
    // Goes through the Quit action, so that button and menu item share one way out.
    connect(mexit, &RuvoXPButton::Click, Quit, &QAction::trigger);
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView3, iReset});
    // New, Add and Save in the menu follow the tab in front: 0 works on the parcel, 1 on the
    // visit, and on the other tabs they do nothing.
    connect(newr, &QAction::triggered, this, [this] {
        if (SSTab1->currentIndex() == 0) INew_Click();
        if (SSTab1->currentIndex() == 1) iNewIns_Click();
    });
    connect(addr, &QAction::triggered, this, [this] {
        if (SSTab1->currentIndex() == 0) IAdd_Click();
        if (SSTab1->currentIndex() == 1) iAddIns_Click();
    });
    connect(saver, &QAction::triggered, this, [this] {
        if (SSTab1->currentIndex() == 0) ISave_Click();
        if (SSTab1->currentIndex() == 1) iSaveIns_Click();
    });
    connect(delr, &QAction::triggered, this, &FInspections::delr_Click);
    connect(find, &QAction::triggered, this, &FInspections::ILocate_Click);
    connect(rpslook, &QAction::triggered, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc"))); });
    connect(Quit, &QAction::triggered, this, [this] {
        gLookupKey.clear();
        close();
    });
    connect(About, &QAction::triggered, this, &ShowAboutBox);
    // eventFilter tests the same four indexes; a box added to one list must be added to the other
    // as well.
    for (int box : {8, 12, 16, 24})
        Text1[std::size_t(box)]->installEventFilter(this);
}

void FInspections::Form_Load() {
    gModule = Module::FireInsDB;
    // A connection string already set is kept; only an empty one is built from the data folder.
    if (gConnStr[Module::FireInsDB].isEmpty())
        gConnStr[Module::FireInsDB] =
            db::Connection::connectionStringFor(sideFilePath(gDataPath, QStringLiteral("fdb.mdb")));
    datPrimaryRS->setConnectionString(gConnStr[Module::FireInsDB]);
    gRecSource[Module::FireInsDB] = QString::fromLatin1(moduleSpec().wholeSource);
    gCopies = 1;
    image7->setVisible(gRPSImported);
    rpslook->setVisible(gRPSImported);
    // Stands ahead of the early return below because the checklist set-up needs the groups too.
    loadChecklist();
    checklistPage = 1;
    checklistPages = fire::checklistPages(gFireGroupCount);
    editGroup = 0;
    groupsAdded = false;
    // Set-up mode: only SSTab2 is shown and the three menus are disabled. Returning here means
    // that ins gets no connection and no parcels are read, so nothing used in this mode may rely
    // on them.
    if (gFireMode2) {
        SSTab2->setVisible(true);
        SSTab1->setVisible(false);
        Frame3->setVisible(false);
        for (QMenu *m : {File, options, help})
            m->menuAction()->setEnabled(false);
        return;
    }
    // Without a readable fistruct.txt, Combo6 keeps the single entry from the constructor. With
    // one, the list is cleared first so that the "no structure" entry is not doubled, and it stays
    // at the top.
    if (const auto types = readSideFile(sideFilePath(gDataPath, QStringLiteral("fistruct.txt")))) {
        Combo6->clear();
        Combo6->addItem(QString::fromLatin1(fire::kNoStructure));
        Combo6->addItems(*types);
    }
    // insTotal is assigned last, so if opening or counting the visits throws, it keeps its former
    // value, 0 in a new window.
    passOver([this] {
        ins->setConnectionString(db::Connection::connectionStringFor(
            sideFilePath(gDataPath, QStringLiteral("fins.mdb"))));
        ins->setRecordSource(QStringLiteral("Select * from FINSP order by FISEQ"));
        ins->Refresh();
        insTotal = ins->Recordset().RecordCount();
    });
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3})
        d->setDate(QDate::currentDate());
    gReportKind = 0;
    LoadFireParcelFieldCatalogue();
    rereadParcels();
    if (dbisempty()) showStatus(); // the status line says the table is empty
    setMode();
    lockInsButtons();
    Combo1->clear();
    Combo1->addItems(fire::visitTypes(gDataPath));
    // Set after lockInsButtons so that this test has the last word. A visit belongs to a parcel,
    // so an empty table leaves the button off, as does a user-only login.
    iNewIns->setEnabled(!dbisempty() && !gIsUserOnly);
    SSTab1->setCurrentIndex(0);
}

// The editor pad, when open, is activated after the base class has done its part, so that it does
// not stay behind this window.
void FInspections::Form_Activate() {
    RecordWindow::Form_Activate();
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

// Covers the close box as well as Quit. The key is cleared before the base class handles the
// event, so it is gone even if the close should be refused there.
void FInspections::closeEvent(QCloseEvent *event) {
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

// True means the key is used up and goes no further.
bool FInspections::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        // For anyone but an administrator the key is still used up, but the delete button stays as
        // it is.
        if (gIsAdmin) {
            iDelete->move(twips(4875), twips(330));
            iDelete->setVisible(true);
        }
        return true;
    case Qt::Key_I:
        showRecordInfo();
        return true;
    case Qt::Key_F:
        finda_Click();
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_S:
        // The result is passed on, so when this returns false the key goes to the base class like
        // an unknown one.
        return records::showSurroundingParcels(datPrimaryRS->Recordset(), parcelKey);
    default:
        return false;
    }
}

void FInspections::keyPressEvent(QKeyEvent *event) {
    // The modifiers must be exactly Ctrl: Ctrl+Shift+F, for example, skips ctrlKey and goes to the
    // base class.
    if (event->modifiers() == Qt::ControlModifier && ctrlKey(event->key())) return;
    RecordWindow::keyPressEvent(event);
}

// Calls the handlers but leaves the return value to the base class, so handling a click here does
// not by itself keep the event from the control.
bool FInspections::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // The enabled test is needed because an event filter also sees mouse events meant for a
        // disabled widget.
        if (watched == Image3 && Image3->isEnabled()) Image3_Click();
        if (watched == Image5 && Image5->isEnabled()) Image5_Click();
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int box : {8, 12, 16, 24})
            if (watched == Text1[std::size_t(box)]) Text1_DblClick(box);
    return RecordWindow::eventFilter(watched, event);
}
