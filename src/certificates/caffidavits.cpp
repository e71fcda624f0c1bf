#include "certificates/caffidavits.h"

#include "certificates/certificaterecord.h"
#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/menucommands.h"
#include "core/preferences.h"
#include "core/winhelpers.h"
#include "data/sblkey.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/auxinterface.h"
#include "records/editorpad.h"
#include "records/formwidgets.h"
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

using namespace records;

namespace {

const records::ModuleSpec kAffidavitModule = [] {
    records::ModuleSpec spec{Module::Affidavits, FormSlot::CAffidavits,
                             "AFFIDAVI",         "FILENO",
                             "STATUS",           "Select * from AFFIDAVI order by [AFFIN]"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.voidRowColour = records::voidedRowColour();
    return spec;
}();

const records::ListColumn kColumns[] = {
    {QStringLiteral(" Affidavit "), 920}, {QStringLiteral(" Applicant "), 2000},
    {QStringLiteral(" Location "), 3600}, {QStringLiteral(" Date "), 1200},
    {QStringLiteral(" Permit"), 1300},
};

QVariant value(db::Recordset &rs, const char *column) {
    QVariant v;
    RecordWindow::passOver([&] { v = rs.Fields(QLatin1String(column)).Value(); });
    return v;
}

// The affidavit date: DATEAFFI when it holds one, else its month, day and year parts.
QDate affidavitDate(db::Recordset &rs) {
    return certificates::shownDate(value(rs, "DATEAFFI"), value(rs, "AFFIMONTH"),
                                   value(rs, "AFFIDATE"), value(rs, "AFFIYEAR"));
}

QString listDate(db::Recordset &rs) {
    const QDate d = affidavitDate(rs);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QList<records::ListCell> listCells() {
    return {records::ListCell("APPLNAME"), records::ListCell("LOCN"),
            records::ListCell([](db::Recordset &rs) { return listDate(rs); }),
            records::ListCell("PERMIT")};
}

void unloadFees() {
    ui::Forms::unload(QStringLiteral("feesfrm"));
}

} // namespace

CAffidavits::CAffidavits(QWidget *parent)
    : RecordWindow(kAffidavitModule, parent), PassBoxes(this) {
    setObjectName(QStringLiteral("CAffidavits"));
    setWindowTitle(tr("  Affidavits"));
    setFixedSize(twips(9840), twips(6075 + 300));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    buildMenus();
    buildBoxes();
    buildCommands();
    connectCommands();
    Form_Load();
}

CAffidavits::~CAffidavits() = default;

void CAffidavits::closeEvent(QCloseEvent *event) {
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

void CAffidavits::setCFields() {
    LoadAffidavitFieldCatalogue();
}

void CAffidavits::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(0, 0, twips(9840), twips(300));
    auto item = [](QMenu *menu, const char *name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    File = menuBar->addMenu(tr("&File"));
    File->setObjectName(QStringLiteral("File"));
    newr = item(File, "newr", tr("&New Record"));
    addr = item(File, "addr", tr("&Add Record"));
    delr = item(File, "delr", tr("Void Record"));
    saver = item(File, "saver", tr("&Save Changes"));
    File->addSeparator();
    find = item(File, "find", tr("&Locate - Search"));
    browserm = item(File, "browserm", tr("Aux Interface"));
    browserm->setVisible(false);
    File->addSeparator();
    doprint = item(File, "doprint", tr("&Print.."));
    File->addSeparator();
    Quit = item(File, "Quit", tr("&Quit"));

    options = menuBar->addMenu(tr("&Reports"));
    options->setObjectName(QStringLiteral("options"));
    monthlyaffidavits = item(options, "monthlyaffidavits", tr("Affidavits Obtained"));
    listSQL = item(options, "listSQL", tr("List by SQL.."));

    appsmenu = menuBar->addMenu(tr("Applications"));
    appsmenu->setObjectName(QStringLiteral("appsmenu"));
    for (const char *name : {"apps", "apps1", "apps2", "apps3", "apps4", "apps5"})
        item(appsmenu, name, QString())->setVisible(false);

    help = menuBar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("help"));
    dohelp = item(help, "dohelp", tr("Help.."));
    contact = item(help, "contact", tr("Contact Morvane.."));
    help->addSeparator();
    About = item(help, "About", tr("&About.."));

    medit = new QMenu(tr("&Edit"), this);
    medit->setObjectName(QStringLiteral("medit"));
    loadp = item(medit, "loadp", tr("Add to Library"));
    medit->addSeparator();
    nextFile = item(medit, "nextFile", tr("Next Library File"));
    prevfile = item(medit, "prevfile", tr("Previous File"));
}

void CAffidavits::buildBoxes() {
    QWidget *w = this;
    formLabel(w, tr("Affidavit #:"), 120, 870, 1300);
    // Typed boxes hold no more than their columns take.
    Text9 = formTextBox(w, QStringLiteral("Text9"), 1440, 840, 1200, 8, tr(" Affidavit number"));
    formLabel(w, tr("Permit #:"), 2760, 870, 800);
    Text1[0] =
        formTextBox(w, QStringLiteral("Text1(0)"), 3600, 840, 1500, 20, tr(" Associated Permit"));
    formLabel(w, tr("Name of Applicant:"), 120, 1230, 1300);
    Text2 = formTextBox(w, QStringLiteral("Text2"), 1440, 1200, 3660, 30, tr(" Applican't name"));
    formLabel(w, tr("Property Location:"), 120, 1590, 1300);
    Text7 =
        formTextBox(w, QStringLiteral("Text7"), 1440, 1560, 3660, 50, tr(" Location of property"));
    for (TextBox *box : {Text2, Text7})
        box->setAutoFillBackground(true);

    formLabel(w, tr("Affidavit Date:"), 5280, 870, 1400);
    DTPicker3 = formDatePicker(w, QStringLiteral("DTPicker3"), 6720, 840, 1500);
    DTPicker3->setToolTip(tr(" Date of affidavit"));
    DTPicker3->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    DTPicker3->setDateRange(QDate(1910, 1, 1), QDate(9999, 12, 31));
    formLabel(w, tr("Applicant is:"), 5280, 1230, 1400);
    Combo1 = formComboBox(w, QStringLiteral("Combo1"), 6720, 1200, 2400);
    Combo1->setToolTip(tr(" Applican't type"));
    Combo1->addItems(certificates::applicantTypeLines());

    // The money boxes show their design texts until the first record replaces them.
    const auto money = [w](const char *name, const QString &label, int left, int top,
                           const QString &tip) {
        formLabel(w, label, left, top + 30, 1300);
        TextBox *box = formTextBox(w, QString::fromLatin1(name), left + 1320, top, 1100, 0, tip);
        box->setText(tip);
        return box;
    };
    Text8 = money("Text8", tr("Orig. Permit Fee:"), 5280, 1560, tr(" Permit fee"));
    Text13 = money("Text13", tr("Estimated Cost:"), 5280, 1920, tr(" Cost estimated"));
    Text14 = money("Text14", tr("Final Cost:"), 5280, 2280, tr(" Final cost"));
    Text15 = money("Text15", tr("Additional Fee:"), 5280, 2640, tr(" Any additional fee"));

    formLabel(w, tr("Section   Block     Lot "), 120, 1950, 2400);
    formLabel(w, tr("s1       s2"), 2640, 1950, 1200);
    const char *tips[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    const int limits[] = {6, 6, 4, 4, 4};
    for (int i = 2; i <= 6; ++i)
        Text1[size_t(i)] = formTextBox(w, QStringLiteral("Text1(%1)").arg(i), 120 + (i - 2) * 660,
                                       2190, 630, limits[i - 2], tr(tips[i - 2]));
    formLabel(w, tr("Lot/Unit: No"), 3600, 1950, 1200);
    Text10 = formTextBox(w, QStringLiteral("Text10"), 3600, 2190, 700, 1, tr(" Lot of unit"));
    Text11 = formTextBox(w, QStringLiteral("Text11"), 4360, 2190, 700, 5, tr(" Unit of lot"));
    formLabel(w, tr("Comments:"), 120, 2520, 1300);
    Text3 = formTextBox(w, QStringLiteral("Text3"), 120, 2760, 5040, 0, QString(), 600);

    Image4 = formPicture(w, QStringLiteral("Image4"), QString(), 2400, 1200, 4200, 1300);
    Image4->setStyleSheet(QStringLiteral("border: 4px solid red;"));
    Label14 = formPicture(w, QStringLiteral("Label14"), tr("V  O  I  D"), 2400, 1400, 4200, 900);
    QFont big = Label14->font();
    big.setPointSize(36);
    big.setBold(true);
    Label14->setFont(big);
    Label14->setStyleSheet(QStringLiteral("color: red;"));
    Image4->hide();
    Label14->hide();

    ListView1 = formListView(w, QStringLiteral("ListView1"), 120, 3480, 9600, 2160);
    ListView1->header()->setSectionsClickable(true);

    // Below the visible area: the related permit's date.
    Text4 = formTextBox(w, QStringLiteral("Text4"), 0, 0, 300, 0, QString());
    Text4->hide();
}

void CAffidavits::buildCommands() {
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
    iReset = formButton(w, QStringLiteral("iReset"), tr("Reset "), 8220, top, 760,
                        tr(" Reread Entire Database"));
    iReset->hide();
    iPrint = formButton(w, QStringLiteral("iPrint"), tr("Print "), 9000, top, 760, tr(" Print "));
    // Out of view until an administrator's Ctrl+U.
    IDelete = formButton(w, QStringLiteral("IDelete"), tr("&Delete"), 2775, 6465, 900);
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

void CAffidavits::connectCommands() {
    connect(INew, &RuvoXPButton::Click, this, &CAffidavits::INew_Click);
    connect(newr, &QAction::triggered, this, &CAffidavits::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &CAffidavits::IAdd_Click);
    connect(addr, &QAction::triggered, this, &CAffidavits::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &CAffidavits::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &CAffidavits::ISave_Click);
    connect(saver, &QAction::triggered, this, &CAffidavits::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &CAffidavits::ICancel_Click);
    connect(delr, &QAction::triggered, this, &CAffidavits::delr_Click);
    connect(IDelete, &RuvoXPButton::Click, this, &CAffidavits::IDelete_Click);
    connect(iReset, &RuvoXPButton::Click, this, &CAffidavits::iReset_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &CAffidavits::showRecordInfo);
    connect(ILocate, &RuvoXPButton::Click, this, &CAffidavits::ILocate_Click);
    connect(find, &QAction::triggered, this, &CAffidavits::ILocate_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &CAffidavits::doprint_Click);
    connect(doprint, &QAction::triggered, this, &CAffidavits::doprint_Click);
    connect(monthlyaffidavits, &QAction::triggered, this, &CAffidavits::monthlyaffidavits_Click);
    connect(IMoveFirst, &QPushButton::clicked, this, &CAffidavits::IMoveFirst_Click);
    connect(IMovePrev, &QPushButton::clicked, this, &CAffidavits::IMovePrev_Click);
    connect(IMoveNext, &QPushButton::clicked, this, &CAffidavits::IMoveNext_Click);
    connect(IMoveLast, &QPushButton::clicked, this, &CAffidavits::IMoveLast_Click);
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            &CAffidavits::ListView1_ColumnClick);
    connect(DTPicker3, &QDateEdit::dateChanged, this, [] { gDate3Changed = true; });
    connect(browserm, &QAction::triggered, this, &AuxInterface);
    connect(dohelp, &QAction::triggered, this,
            [this] { ShowHelp(this, appPath() + QStringLiteral("/tov.chm"), 0); });
    connect(contact, &QAction::triggered, this, &ShowContactPage);
    connect(About, &QAction::triggered, this, &ShowAboutBox);
    connect(Quit, &QAction::triggered, this, [this] { close(); });
    connect(iFee, &RuvoXPButton::Click, this, &CAffidavits::iFee_Click);
    connect(iNote, &RuvoXPButton::Click, this, &CAffidavits::iNote_Click);
    connect(iLook, &RuvoXPButton::Click, this, &CAffidavits::iLook_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &CAffidavits::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &CAffidavits::IPic_Click);
    connect(loadp, &QAction::triggered, this, &CAffidavits::loadp_Click);
    connect(nextFile, &QAction::triggered, this, &CAffidavits::NextDoc);
    connect(prevfile, &QAction::triggered, this, &CAffidavits::PrevDoc);
    for (QWidget *c : findChildren<QWidget *>())
        c->installEventFilter(this);
    installEventFilter(this);
}

// ---- Loading and browsing -------------------------------------------------------------------

void CAffidavits::Form_Load() {
    DTPicker3->setDate(QDate::currentDate());
    ReadInspectorsList();
    gCopies = 1;
    locateCount = -1;
    if (gConnStr[Module::Affidavits].isEmpty())
        gConnStr[Module::Affidavits] = jetConnStr(moduleDbPath(Module::Affidavits));
    if (gRecSource[Module::Affidavits].isEmpty())
        gRecSource[Module::Affidavits] = QString::fromLatin1(moduleSpec().wholeSource);
    datPrimaryRS->setConnectionString(gConnStr[Module::Affidavits]);
    gColCount = 0;
    for (const records::ListColumn &c : kColumns) {
        ++gColCount;
        gColTitle[gColCount] = c.title;
        gColWidth[gColCount] = c.width;
    }
    setupListColumns();
    reloadData();
    setBrowseMode();
    setCFields();
    gModule = Module::Affidavits;
}

void CAffidavits::Form_Activate() {
    RecordWindow::Form_Activate();
    if (!gBrowserPath.isEmpty()) browserm->setVisible(true);
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

void CAffidavits::focusInEvent(QFocusEvent *event) {
    gModule = Module::Affidavits;
    RecordWindow::focusInEvent(event);
}

bool CAffidavits::digitsOnly(QObject *box, const QKeyEvent &key) const {
    if (box != Text8 && box != Text13 && box != Text14 && box != Text15) return false;
    if (key.text().isEmpty() || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab)
        return false;
    const QChar c = key.text().at(0);
    return !(c.isDigit() && c.unicode() < 128) && c != u'.';
}

bool CAffidavits::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && ctrlKey(key->key()))
            return true;
        if (digitsOnly(watched, *key)) return true;
    }
    // Any button pressed on a library button picks its half; the right one offers the menu.
    if (event->type() == QEvent::MouseButtonPress && (watched == IDoc || watched == IPic)) {
        gLibDocs = watched == IDoc;
        gLibPics = !gLibDocs;
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            medit->popup(QCursor::pos());
    }
    return RecordWindow::eventFilter(watched, event);
}

bool CAffidavits::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        if (!gIsAdmin) return false;
        IDelete->move(twips(2775), twips(2220));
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
        return records::showSurroundingParcels(datPrimaryRS->Recordset(), parcelKeyNow);
    default:
        return false;
    }
}

void CAffidavits::setupListColumns() {
    QList<records::ListColumn> columns;
    for (int i = 1; i <= gColCount && i <= 20; ++i)
        columns << records::ListColumn{gColTitle[i], gColWidth[i]};
    RecordWindow::setupListColumns(ListView1, columns);
}

void CAffidavits::reloadData() {
    records::WaitWindow wait;
    ui::DoEvents();
    db::Recordset &rs = datPrimaryRS->Recordset();
    datPrimaryRS->setConnectionString(gConnStr[Module::Affidavits]);
    datPrimaryRS->setRecordSource(gRecSource[Module::Affidavits]);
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
        Label40->setText(tr("not found"));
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

void CAffidavits::fillList() {
    if (recordCount == 0) {
        iPrint->setEnabled(false);
        return;
    }
    iPrint->setEnabled(true);
    records::WaitWindow wait(records::WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    fillRecordList(ListView1, recordCount, listCells(),
                   [&wait](double width) { wait.setProgress(width); });
    ListView1->show();
}

void CAffidavits::refreshListRow(long position) {
    if (position < 1 || position > ListView1->topLevelItemCount()) return;
    QTreeWidgetItem *item = ListView1->topLevelItem(int(position - 1));
    item->setText(1, getdata(QStringLiteral("APPLNAME")));
    item->setText(2, getdata(QStringLiteral("LOCN")));
    item->setText(3, listDate(datPrimaryRS->Recordset()));
    item->setText(4, getdata(QStringLiteral("PERMIT")));
}

void CAffidavits::showRecord() {
    movedbintofields();
    showStatus();
}

void CAffidavits::movedbintofields() {
    if (dbisempty()) return;
    setCFields();
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto data = [this](const char *column) { return getdata(QLatin1String(column)); };
    Text1[0]->setText(data("PERMIT"));
    const QDate date = affidavitDate(rs);
    DTPicker3->setDate(date.isValid() ? date : QDate::currentDate());
    Text8->setText(data("PERMFEE"));
    Text13->setText(data("ESTCOST"));
    Text15->setText(data("ADDLFEE"));
    Text14->setText(data("FINCOST"));
    Text7->setText(data("LOCN"));
    Text2->setText(data("APPLNAME"));
    Text9->setText(certificates::shownNumber(value(rs, "AFFIY"), value(rs, "AFFIN")));
    Text1[2]->setText(certificates::sectionText(data("SEC"), data("SUD")));
    Text1[3]->setText(data("BLK"));
    Text1[4]->setText(data("LOT"));
    Text1[5]->setText(data("LOD"));
    Text1[6]->setText(data("SUB"));
    Text3->setText(data("DESC"));
    Text10->setText(data("UNITTYPE"));
    Text11->setText(data("UNITNO"));
    // The related permit's date goes with the row, so a later save keeps this row's own.
    Text4->setText(data("VD3").trimmed());
    Combo1->setCurrentText(certificates::applicantTypeText(data("APPLTYPE")));
}

void CAffidavits::showStatus() {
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

void CAffidavits::IMoveFirst_Click() {
    unloadFees();
    moveRecord(Move::First);
    showRecord();
}

void CAffidavits::IMovePrev_Click() {
    unloadFees();
    moveRecord(Move::Previous);
    showRecord();
}

void CAffidavits::IMoveNext_Click() {
    unloadFees();
    moveRecord(Move::Next);
    showRecord();
}

void CAffidavits::IMoveLast_Click() {
    unloadFees();
    moveRecord(Move::Last);
    showRecord();
}

void CAffidavits::ListView1_ItemClick(QTreeWidgetItem *item) {
    if (!item) return;
    if (findKey(item->text(0)))
        showRecord();
    else
        QApplication::beep();
    ui::DoEvents();
}

void CAffidavits::ListView1_ColumnClick(int column) {
    sortDescending = sortDescending == 0 ? 1 : 0;
    ListView1->sortItems(column, sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    listSorted = true;
    for (QPushButton *b : {IMoveFirst, IMovePrev, IMoveNext, IMoveLast})
        b->setEnabled(false);
    iReset->show();
}

void CAffidavits::keepPosition() {
    passOver([this] { keptBookmark = datPrimaryRS->Recordset().Bookmark(); });
    keptRecordSource = datPrimaryRS->RecordSource();
    keptCount = recordCount;
}

void CAffidavits::restorePosition() {
    datPrimaryRS->setRecordSource(keptRecordSource);
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([this] { datPrimaryRS->Recordset().setBookmark(keptBookmark); });
    recordCount = keptCount;
    showRecord();
}
