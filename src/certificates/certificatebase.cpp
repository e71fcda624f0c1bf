#include "certificates/certificatebase.h"

#include "certificates/certificaterecord.h"
#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/menucommands.h"
#include "core/preferences.h"
#include "core/winhelpers.h"
#include "data/mdb.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/auxinterface.h"
#include "records/editorpad.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/recordlinks.h"
#include "records/recordwrite.h"
#include "records/surroundingparcels.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

using namespace records;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNoOwner = QStringLiteral("--");
const QString kPermitNotFound = QStringLiteral("** PERMIT NOT FOUND **");

} // namespace

CertificateBase::CertificateBase(const records::ModuleSpec &spec, QWidget *parent)
    : RecordWindow(spec, parent), PassBoxes(this) {
    setFixedSize(twips(9840), twips(6075 + 300));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

CertificateBase::~CertificateBase() = default;

void CertificateBase::closeEvent(QCloseEvent *event) {
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

// ---- Building the form ----------------------------------------------------------------------

QAction *CertificateBase::menuItem(QMenu *menu, const char *name, const QString &text) {
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void CertificateBase::buildFileMenu() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(0, 0, twips(9840), twips(300));
    File = menuBar->addMenu(tr("&File"));
    File->setObjectName(QStringLiteral("File"));
    newr = menuItem(File, "newr", tr("&New Record"));
    addr = menuItem(File, "addr", tr("&Add Record"));
    delr = menuItem(File, "delr", tr("Void Record"));
    saver = menuItem(File, "saver", tr("&Save Changes"));
    File->addSeparator();
    find = menuItem(File, "find", tr("&Locate - Search"));
    browserm = menuItem(File, "browserm", tr("Aux Interface"));
    browserm->setVisible(false);
    File->addSeparator();
    doprint = menuItem(File, "doprint", tr("&Print.."));
}

void CertificateBase::buildHelpMenus() {
    File->addSeparator();
    Quit = menuItem(File, "Quit", tr("&Quit"));
    help = menuBar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("help"));
    dohelp = menuItem(help, "dohelp", tr("Help.."));
    contact = menuItem(help, "contact", tr("Contact Morvane.."));
    help->addSeparator();
    About = menuItem(help, "About", tr("&About.."));

    medit = new QMenu(tr("&Edit"), this);
    medit->setObjectName(QStringLiteral("medit"));
    loadp = menuItem(medit, "loadp", tr("Add to Library"));
    medit->addSeparator();
    nextFile = menuItem(medit, "nextFile", tr("Next Library File"));
    prevfile = menuItem(medit, "prevfile", tr("Previous File"));
}

void CertificateBase::buildPermitBoxes(const QString &permitTip, const QString &nameLabel,
                                       int nameLimit, const QString &nameTip, int locationLimit) {
    QWidget *w = this;
    formLabel(w, tr("Permit #:"), 2760, 870, 800);
    Text1[0] = formTextBox(w, QStringLiteral("Text1(0)"), 3600, 840, 1500, 20, permitTip);
    formLabel(w, nameLabel, 120, 1230, 1420);
    Text2 = formTextBox(w, QStringLiteral("Text2"), 1560, 1200, 3540, nameLimit, nameTip);
    formLabel(w, tr("Property Location:"), 120, 1590, 1420);
    Text7 = formTextBox(w, QStringLiteral("Text7"), 1560, 1560, 3540, locationLimit,
                        tr(" Location of property"));
    for (TextBox *box : {Text2, Text7})
        box->setAutoFillBackground(true);
}

void CertificateBase::buildParcelBoxes() {
    QWidget *w = this;
    formLabel(w, tr("Section    Block      Lot "), 120, 1950, 2400);
    formLabel(w, tr("s1       s2"), 2640, 1950, 1200);
    const char *tips[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    const int limits[] = {6, 6, 4, 4, 4};
    for (int i = 2; i <= 6; ++i)
        Text1[size_t(i)] =
            formTextBox(w, arrayBoxName(QStringLiteral("Text1"), i), 120 + (i - 2) * 660, 2190, 630,
                        limits[i - 2], tr(tips[i - 2]));
    formLabel(w, tr("Lot/Unit: No"), 3600, 1950, 1200);
    Text10 = formTextBox(w, QStringLiteral("Text10"), 3600, 2190, 700, 1, tr(" Lot of unit"));
    Text11 = formTextBox(w, QStringLiteral("Text11"), 4360, 2190, 700, 5, tr(" Unit of lot"));

    Image4 = formPicture(w, QStringLiteral("Image4"), QString(), 2400, 1200, 4200, 1300);
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    Label14 = formPicture(w, QStringLiteral("Label14"), tr("V  O  I  D"), 2400, 1400, 4200, 900);
    records::markAsStamp(Label14);
    records::markAsStamp(Image4);
    QFont big = Label14->font();
    big.setPointSize(36);
    big.setBold(true);
    Label14->setFont(big);
    Label14->setStyleSheet(QStringLiteral("color: red;"));
    Image4->hide();
    Label14->hide();

    ListView1 = formRecordList(w, QStringLiteral("ListView1"), 120, 3480, 9600, 2160);
    ListView1->header()->setSectionsClickable(true);

    // Below the visible area: the related permit's date.
    Text4 = formTextBox(w, QStringLiteral("Text4"), 0, 0, 300, 0, QString());
    Text4->hide();
}

void CertificateBase::buildCommands() {
    QWidget *w = this;
    const int top = 360;
    ILocate = formButton(w, QStringLiteral("ILocate"), tr("&Locate"), 120, top, 900,
                         tr(" Find a certain Record "));
    INew = formButton(w, QStringLiteral("INew"), tr("&New"), 1060, top, 900,
                      tr(" Add a New Record to the Database"));
    IAdd = formButton(w, QStringLiteral("IAdd"), tr("&Add"), 2000, top, 900,
                      tr(" Add the current screen to the database "));
    IEdit = formButton(w, QStringLiteral("IEdit"), tr("&Edit"), 2940, top, 900,
                       tr(" Edit the current record "));
    ISave = formButton(w, QStringLiteral("ISave"), tr("&Save"), 3880, top, 900,
                       tr(" Save Changes to this record "));
    ICancel =
        formButton(w, QStringLiteral("ICancel"), tr("&Cancel"), 4820, top, 900, tr(" Cancel "));
    iLook = formButton(w, QStringLiteral("iLook"), QStringLiteral("P"), 5800, top, 380,
                       tr(" Hop to Permits "));
    recinfod = formButton(w, QStringLiteral("recinfod"), QStringLiteral("i"), 6200, top, 380,
                          tr(" Record Info "));
    iNote =
        formButton(w, QStringLiteral("iNote"), QStringLiteral("N"), 6600, top, 380, tr(" Notepad"));
    IDoc = formButton(w, QStringLiteral("IDoc"), QStringLiteral("D"), 7000, top, 380,
                      tr(" Documents Associated with this Record "));
    IPic = formButton(w, QStringLiteral("IPic"), QStringLiteral("Pic"), 7400, top, 380,
                      tr(" Pictures Associated with this Record "));
    iFee = formButton(w, QStringLiteral("iFee"), QStringLiteral("$"), 7800, top, 380,
                      tr(" Fee Management "));
    showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
    pictures::show(iLook, QStringLiteral("go-jump"));
    iReset = formButton(w, QStringLiteral("iReset"), tr("Reset "), 8220, top, 760,
                        tr(" Reread Entire Database"));
    iReset->hide();
    iPrint = formButton(w, QStringLiteral("iPrint"), tr("Print "), 9000, top, 760, tr(" Print "));
    // Out of view until an administrator's Ctrl+U.
    IDelete =
        formButton(w, QStringLiteral("IDelete"), tr("&Delete"), deleteButtonPlace().x(), 6465, 900);
    IDelete->hide();

    const auto nav = [w](const char *name, const QString &text, int left, const QString &tip) {
        auto *b = new QPushButton(text, w);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left, 5760, 420, 315));
        b->setToolTip(tip);
        return b;
    };
    IMoveFirst = nav("IMoveFirst", QStringLiteral("|<"), 120, tr(" Move to the first record "));
    IMovePrev = nav("IMovePrev", QStringLiteral("<"), 560, tr(" Move to the previous record "));
    IMoveNext = nav("IMoveNext", QStringLiteral(">"), 1000, tr(" Move to the next record "));
    IMoveLast = nav("IMoveLast", QStringLiteral(">|"), 1440, tr(" Move to the last record "));
    Label40 =
        formPicture(w, QStringLiteral("Label40"), tr("empty database"), 2000, 5790, 4400, 285);
}

void CertificateBase::connectSharedCommands() {
    connect(INew, &RuvoXPButton::Click, this, &CertificateBase::INew_Click);
    connect(newr, &QAction::triggered, this, &CertificateBase::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &CertificateBase::IAdd_Click);
    connect(addr, &QAction::triggered, this, &CertificateBase::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &CertificateBase::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &CertificateBase::ISave_Click);
    connect(saver, &QAction::triggered, this, &CertificateBase::ISave_Click);
    connect(iFee, &RuvoXPButton::Click, this, &CertificateBase::iFee_Click);
    connect(iNote, &RuvoXPButton::Click, this, &CertificateBase::iNote_Click);
    connect(iLook, &RuvoXPButton::Click, this, &CertificateBase::iLook_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &CertificateBase::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &CertificateBase::IPic_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &CertificateBase::ICancel_Click);
    connect(delr, &QAction::triggered, this, &CertificateBase::delr_Click);
    connect(IDelete, &RuvoXPButton::Click, this, &CertificateBase::IDelete_Click);
    connect(iReset, &RuvoXPButton::Click, this, &CertificateBase::iReset_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &CertificateBase::showRecordInfo);
    connect(ILocate, &RuvoXPButton::Click, this, &CertificateBase::ILocate_Click);
    connect(find, &QAction::triggered, this, &CertificateBase::ILocate_Click);
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView1, iReset});
    connect(DTPicker3, &QDateEdit::dateChanged, this, [] { gDate3Changed = true; });
    connect(browserm, &QAction::triggered, this, &AuxInterface);
    connect(dohelp, &QAction::triggered, this,
            [this] { ShowHelp(this, appPath() + QStringLiteral("/tov.chm"), 0); });
    connect(contact, &QAction::triggered, this, &ShowContactPage);
    connect(About, &QAction::triggered, this, &ShowAboutBox);
    connect(Quit, &QAction::triggered, this, [this] { close(); });
}

void CertificateBase::startLoading() {
    const int module = moduleSpec().module;
    DTPicker3->setDate(QDate::currentDate());
    ReadInspectorsList();
    gCopies = 1;
    locateCount = -1;
    if (gConnStr[module].isEmpty()) gConnStr[module] = jetConnStr(moduleDbPath(module));
    if (gRecSource[module].isEmpty())
        gRecSource[module] = QString::fromLatin1(moduleSpec().wholeSource);
    datPrimaryRS->setConnectionString(gConnStr[module]);
}

void CertificateBase::setListColumns(std::initializer_list<records::ListColumn> columns) {
    gColCount = 0;
    for (const records::ListColumn &c : columns) {
        ++gColCount;
        gColTitle[gColCount] = c.title;
        gColWidth[gColCount] = c.width;
    }
    setupListColumns();
}

// ---- Activation and keys --------------------------------------------------------------------

void CertificateBase::Form_Activate() {
    RecordWindow::Form_Activate();
    if (!gBrowserPath.isEmpty()) browserm->setVisible(true);
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

void CertificateBase::focusInEvent(QFocusEvent *event) {
    gModule = moduleSpec().module;
    RecordWindow::focusInEvent(event);
}

bool CertificateBase::eventFilter(QObject *watched, QEvent *event) {
    // The window takes its shortcuts before its boxes, only with the Ctrl key held.
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A number box takes digits and the point; editing keys and the Ctrl keys (select
        // all, copy, paste) reach it as they reach any box.
        const bool typed =
            !key->text().isEmpty() && key->text().at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed && digitsOnly(watched)) {
            const QChar c = key->text().at(0);
            if (!(c.isDigit() && c.unicode() < 128) && c != u'.') return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

bool CertificateBase::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        if (!gIsAdmin) return false;
        IDelete->move(twips(deleteButtonPlace().x()), twips(deleteButtonPlace().y()));
        IDelete->show();
        IDelete->raise();
        return true;
    case Qt::Key_F:
        ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_S:
        if (dbisempty()) return false;
        return records::showSurroundingParcels(datPrimaryRS->Recordset(), surroundingKey_);
    default:
        return false;
    }
}

// ---- Loading and browsing -------------------------------------------------------------------

void CertificateBase::setupListColumns() {
    QList<records::ListColumn> columns;
    for (int i = 1; i <= gColCount && i <= 20; ++i)
        columns << records::ListColumn{gColTitle[i], gColWidth[i]};
    RecordWindow::setupListColumns(ListView1, columns);
}

void CertificateBase::reloadData() {
    const int module = moduleSpec().module;
    records::WaitWindow wait;
    ui::DoEvents();
    db::Recordset &rs = datPrimaryRS->Recordset();
    datPrimaryRS->setConnectionString(gConnStr[module]);
    datPrimaryRS->setRecordSource(gRecSource[module]);
    passOver([this] { datPrimaryRS->Refresh(); });
    ui::DoEvents();
    if (closedMeanwhile()) return;
    recordCount = 0;
    passOver([&] { recordCount = rs.RecordCount(); });
    if (recordCount < 1) {
        clearFields();
        ListView1->clear();
        setBrowseMode();
        IDelete->move(IDelete->x(), twips(6465));
        gCancelled = true;
        // A search that found nothing, or a table that holds nothing yet.
        Label40->setText(locateCount >= 1 ? tr("not found") : tr("empty database"));
        return;
    }
    passOver([&] { rs.MovePrevious(); });
    passOver([&] { rs.MoveNext(); });
    gCancelled = false;
    ListView1->clear();
    fillList();
    showRecord();
    ListView1->show();
    iReset->setVisible(locateCount >= 1);
}

void CertificateBase::fillList() {
    if (recordCount == 0) {
        iPrint->setEnabled(false);
        return;
    }
    iPrint->setEnabled(true);
    records::WaitWindow wait(records::WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    fillRecordList(
        ListView1, recordCount, listCells(), [&wait](double width) { wait.setProgress(width); },
        listKey());
    ListView1->show();
}

void CertificateBase::showRecord() {
    movedbintofields();
    showStatus();
}

void CertificateBase::showStatus() {
    QString text;
    if (!dbisempty()) {
        const long position = currentPosition();
        text = positionLine(position, recordCount);
        if (!listSorted) {
            IMovePrev->setEnabled(position >= 2);
            IMoveFirst->setEnabled(position >= 2);
            IMoveNext->setEnabled(position != recordCount);
            IMoveLast->setEnabled(position != recordCount);
            ListView1->setFocus();
            selectListRow(ListView1, position);
        }
    } else {
        text = tr("empty database");
    }
    Label40->setText(text);
    const bool voided = isVoided();
    Image4->setVisible(voided);
    Label14->setVisible(voided);
}

void CertificateBase::keepPosition() {
    kept = keptPlace(recordCount);
}

void CertificateBase::restorePosition() {
    recordCount = returnTo(kept);
    showRecord();
}

// ---- States ---------------------------------------------------------------------------------

void CertificateBase::paintOwnerBoxes(const QColor &colour) {
    for (TextBox *box : {Text2, Text7}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, colour);
        box->setPalette(p);
    }
}

void CertificateBase::offerNew() {
    if (gIsUserOnly) return;
    INew->setEnabled(true);
    newr->setEnabled(true);
    iReset->show();
}

void CertificateBase::setLocateMode() {
    applyLocateState();
    for (TextBox *box : Text1)
        if (box) box->setText(QString());
    for (TextBox *box : {Text2, Text7}) {
        box->setEnabled(true);
        box->setText(QString());
    }
}

void CertificateBase::ICancel_Click() {
    setBrowseMode();
    showRecord();
    if (recordCount > 0) {
        ListView1->show();
        ListView1->setFocus();
    }
    if (locateCount > 0) offerNew();
}

// ---- Storing, voiding and deleting ----------------------------------------------------------

void CertificateBase::checkRequiredFields(const QString &numberLine, const QString &typeLine) {
    gCancelled = false;
    QStringList lines;
    if (numberBox()->text().trimmed().isEmpty()) lines << numberLine;
    const QString type = Combo1->currentText();
    if (type == certificates::kSelect || type.isEmpty()) lines << typeLine;
    for (int i = 2; i <= 4; ++i)
        if (Text1[size_t(i)]->text().trimmed().isEmpty()) {
            lines << QStringLiteral("--S-B-L");
            break;
        }
    if (lines.isEmpty()) return;
    gCancelled = true;
    QString text = tr("Missing: ");
    for (const QString &line : lines)
        text += line + kCrLf;
    gAnswer = ui::MsgBox(text + tr("Please ensure required") + kCrLf +
                             tr("fields are filled in correctly."),
                         ui::vbCritical + ui::vbOKOnly, tr(" Missing Information"));
}

std::optional<QString> CertificateBase::typedNumber() {
    const QString number = numberBox()->text().trimmed();
    if (number.contains(u'-')) return number;
    gCancelled = true;
    return std::nullopt;
}

bool CertificateBase::storeScreen(bool append, const QString &number, const QString &title,
                                  const QString &text) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    if (const auto failure = records::storeRow(rs, append, [this] { movefieldsintodb(); })) {
        gCancelled = true;
        // Only a refusal of a number really stored is a duplicate; others are told as they are.
        if (failure->number() == db::errRowRefused && keyExists(number))
            gAnswer = ui::MsgBox(text, ui::vbCritical + ui::vbOKOnly, title);
        else
            records::reportFailedWrite(*failure);
        return false; // the window stays in its new or edit state with what was typed
    }
    gCancelled = false;
    records::logStored(moduleSpec(), number);
    return true;
}

void CertificateBase::saveEdited(const QString &title, const QString &text) {
    if (gIsUserOnly || dbisempty()) return;
    const long position = currentPosition();
    validateFields();
    if (gCancelled) return;
    const auto number = typedNumber();
    if (!number || !storeScreen(false, *number, title, text)) return;
    showSaved(position);
}

void CertificateBase::showAdded(const QString &source) {
    gRecSource[moduleSpec().module] = source;
    reloadData();
    if (!gIsUserOnly) {
        offerNew();
        ICancel->setEnabled(false);
        IEdit->setEnabled(true);
    }
}

void CertificateBase::showSaved(long position) {
    setBrowseMode();
    showStatus();
    ListView1->setFocus();
    selectListRow(ListView1, position);
    refreshListRow(position);
    if (locateCount > 0) offerNew();
}

void CertificateBase::delr_Click() {
    if (gIsUserOnly || dbisempty()) return;
    const bool voided = isVoided();
    if (askVoid(voided) == ui::vbNo) return;
    voided ? unvoidRecord() : voidRecord();
}

void CertificateBase::voidRecord() {
    records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), true);
    showStatus();
}

void CertificateBase::unvoidRecord() {
    records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), false);
    showStatus();
}

void CertificateBase::IDelete_Click() {
    if (!confirmDeletion()) return;
    if (!deleteCurrentRow()) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.MoveNext(); });
    reloadData();
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([&] { rs.Requery(); });
    showStatus();
}

// ---- Locating -------------------------------------------------------------------------------

void CertificateBase::ILocate_Click() {
    const QString caption = ILocate->Caption();
    if (caption == QLatin1String("&Locate")) {
        unlockFields();
        Text1[0]->setEnabled(true);
        clearFields();
        Text4->setText(QString());
        setLocateMode();
        // Emptying the boxes is no change of the date.
        gDate3Changed = false;
        iReset->hide();
        Text1[0]->setFocus();
        return;
    }
    if (caption != QLatin1String("Find")) return;

    std::optional<records::WaitWindow> wait;
    wait.emplace();
    ui::DoEvents();
    buildLocateSQL();
    const auto offerEdit = [this] {
        IEdit->setEnabled(!numberBox()->text().trimmed().isEmpty() && !gIsUserOnly);
    };
    if (gCancelled) {
        offerEdit();
        Text1[0]->setFocus();
        paintOwnerBoxes(Qt::white);
        // Nothing to search, or the permit was not found: still locating, for another try.
        if (numberBox()->text().trimmed().isEmpty()) return;
    }
    gLookupKey.clear();
    wait.reset();
    reloadData();
    if (recordCount < 1) {
        // Nothing found: silent. The boxes keep what the permit lookup brought (clearFields
        // leaves them), and a search with criteria offers New for a first record of the permit.
        if (locateCount >= 1) offerNew();
        return;
    }
    iLook->setEnabled(true);
    iNote->setEnabled(true);
    recinfod->setEnabled(true);
    setBrowseMode();
    if (locateCount >= 1) offerNew();
    offerEdit();
}

bool CertificateBase::lookupTypedPermit() {
    gCancelled = false;
    if (Text1[0]->text().trimmed().isEmpty()) return true;
    lookupPermit();
    if (!gCancelled) return true;
    gAnswer = ui::MsgBox(tr("Unable to locate a matching record.") + kCrLf +
                             tr("Please check info for accuracy and try again."),
                         ui::vbCritical + ui::vbOKOnly, tr(" Record not Found"));
    return false;
}

void CertificateBase::iLook_Click() {
    records::hopToPermit(this, Text1[0]->text());
}

void CertificateBase::lookupPermit() {
    gCancelled = false;
    mdb &data = mdb::get();
    if (!passOver([&] { data.ValidatePermit(Text1[0]->text().trimmed()); })) gCancelled = true;
    if (gCancelled) {
        paintOwnerBoxes(QColor(0xFF, 0xFF, 0x00));
        Text2->setText(kNoOwner);
        Text7->setText(kPermitNotFound);
        return;
    }
    const auto column = [&data](const char *name) { return data.getmdbdata(QLatin1String(name)); };
    Text1[0]->setText(column("PERMIT"));
    Text2->setText(column("OWNNAME1"));
    Text7->setText(column("LOCN1"));
    Text4->setText(column("VD3"));
    Text1[2]->setText(certificates::sectionText(column("SEC"), column("SUD")));
    Text1[3]->setText(column("BLK"));
    Text1[4]->setText(column("LOT"));
    Text1[5]->setText(column("LOD"));
    Text1[6]->setText(column("SUB"));
    paintOwnerBoxes(Qt::white);
}
