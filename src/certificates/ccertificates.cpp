#include "certificates/ccertificates.h"

#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/menucommands.h"
#include "core/preferences.h"
#include "core/vbformat.h"
#include "core/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/auxinterface.h"
#include "records/editorpad.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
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

const records::ModuleSpec kCertificateModule = [] {
    records::ModuleSpec spec{Module::Certificates,
                             FormSlot::CCertificates,
                             "CERTOCCU",
                             "CERTNO",
                             "STATUS",
                             "Select * from CERTOCCU order by [CERTOCCN]"};
    spec.voidRowColour = records::voidedRowColour();
    return spec;
}();

const records::ListColumn kColumns[] = {
    {QStringLiteral(" Cert "), 850},      {QStringLiteral(" Applicant "), 2000},
    {QStringLiteral(" Location "), 3800}, {QStringLiteral(" Cert Date "), 1200},
    {QStringLiteral(" Permit"), 1300},
};

QVariant value(db::Recordset &rs, const char *column) {
    QVariant v;
    RecordWindow::passOver([&] { v = rs.Fields(QLatin1String(column)).Value(); });
    return v;
}

QString listDate(db::Recordset &rs) {
    const QDate d = certificates::shownDate(value(rs, "DATECO"), value(rs, "COMONTH"),
                                            value(rs, "CODATE"), value(rs, "COYEAR"));
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QList<records::ListCell> listCells() {
    return {records::ListCell("NAME"), records::ListCell("PLOCN"),
            records::ListCell([](db::Recordset &rs) { return listDate(rs); }),
            records::ListCell("PERMIT")};
}

void unloadFees() {
    ui::Forms::unload(QStringLiteral("feesfrm"));
}

} // namespace

CCertificates::CCertificates(QWidget *parent)
    : RecordWindow(kCertificateModule, parent), PassBoxes(this) {
    setObjectName(QStringLiteral("CCertificates"));
    setWindowTitle(tr("  Certificates"));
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

CCertificates::~CCertificates() = default;

void CCertificates::closeEvent(QCloseEvent *event) {
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

void CCertificates::buildMenus() {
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
    printreceipt = item(File, "printreceipt", tr("Print Receipt"));
    File->addSeparator();
    Quit = item(File, "Quit", tr("&Quit"));

    options = menuBar->addMenu(tr("&Reports"));
    options->setObjectName(QStringLiteral("options"));
    monthlycerts = item(options, "monthlycerts", tr("Certificates Issued"));
    monthlyco = item(options, "monthlyco", tr("C.O. Issued"));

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

void CCertificates::buildBoxes() {
    QWidget *w = this;
    formLabel(w, tr("Certificate #:"), 120, 870, 1300);
    // Typed boxes hold no more than their columns take.
    Text8 = formTextBox(w, QStringLiteral("Text8"), 1440, 840, 1200, 10, tr(" Certificate Number"));
    formLabel(w, tr("Permit #:"), 2760, 870, 800);
    Text1[0] = formTextBox(w, QStringLiteral("Text1(0)"), 3600, 840, 1500, 20,
                           tr(" Associated Permit number"));
    formLabel(w, tr("Name of Owner:"), 120, 1230, 1300);
    Text2 = formTextBox(w, QStringLiteral("Text2"), 1440, 1200, 3660, 40, tr(" Owner's name"));
    formLabel(w, tr("Property Location:"), 120, 1590, 1300);
    Text7 =
        formTextBox(w, QStringLiteral("Text7"), 1440, 1560, 3660, 52, tr(" Location of property"));
    for (TextBox *box : {Text2, Text7})
        box->setAutoFillBackground(true);

    formLabel(w, tr("Certificate Date:"), 5280, 870, 1400);
    DTPicker3 = formDatePicker(w, QStringLiteral("DTPicker3"), 6720, 840, 1500);
    DTPicker3->setToolTip(tr(" Certificate date"));
    DTPicker3->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    DTPicker3->setDateRange(QDate(1910, 1, 1), QDate(9999, 12, 31));
    formLabel(w, tr("Cert Type:"), 5280, 1230, 1400);
    Combo1 = formComboBox(w, QStringLiteral("Combo1"), 6720, 1200, 2000);
    Combo1->setToolTip(tr(" Type of certificate"));
    Combo1->addItems(certificates::typeLines());
    formLabel(w, tr("Exp. Date (if any):"), 5280, 1590, 1400);
    Text12 = formTextBox(w, QStringLiteral("Text12"), 6720, 1560, 1500, 10, QString());

    formLabel(w, tr("Section    Block      Lot "), 120, 1950, 2400);
    formLabel(w, tr("s1       s2"), 2640, 1950, 1200);
    const char *tips[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    const int limits[] = {6, 6, 4, 4, 4};
    for (int i = 2; i <= 6; ++i)
        Text1[size_t(i)] = formTextBox(w, QStringLiteral("Text1(%1)").arg(i), 120 + (i - 2) * 660,
                                       2190, 630, limits[i - 2], tr(tips[i - 2]));
    formLabel(w, tr("Lot/Unit: No"), 3600, 1950, 1200);
    Text10 = formTextBox(w, QStringLiteral("Text10"), 3600, 2190, 700, 1, tr(" Lot of unit"));
    Text11 = formTextBox(w, QStringLiteral("Text11"), 4360, 2190, 700, 5, tr(" Unit of lot"));
    formLabel(w, tr("Fee Paid:"), 5280, 1950, 1400);
    Text14 = formTextBox(w, QStringLiteral("Text14"), 6720, 1920, 1500, 0, tr(" Fee paid"));
    formLabel(w, tr("Comments:"), 120, 2520, 1300);
    Text3 = formTextBox(w, QStringLiteral("Text3"), 120, 2760, 9600, 0,
                        tr(" Comments from inspector"), 600);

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

void CCertificates::buildCommands() {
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
    IDelete = formButton(w, QStringLiteral("IDelete"), tr("&Delete"), 120, 6465, 900);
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

void CCertificates::connectCommands() {
    connect(INew, &RuvoXPButton::Click, this, &CCertificates::INew_Click);
    connect(newr, &QAction::triggered, this, &CCertificates::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &CCertificates::IAdd_Click);
    connect(addr, &QAction::triggered, this, &CCertificates::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &CCertificates::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &CCertificates::ISave_Click);
    connect(saver, &QAction::triggered, this, &CCertificates::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &CCertificates::ICancel_Click);
    connect(delr, &QAction::triggered, this, &CCertificates::delr_Click);
    connect(IDelete, &RuvoXPButton::Click, this, &CCertificates::IDelete_Click);
    connect(iReset, &RuvoXPButton::Click, this, &CCertificates::iReset_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &CCertificates::showRecordInfo);
    connect(ILocate, &RuvoXPButton::Click, this, &CCertificates::ILocate_Click);
    connect(find, &QAction::triggered, this, &CCertificates::ILocate_Click);
    connect(IMoveFirst, &QPushButton::clicked, this, &CCertificates::IMoveFirst_Click);
    connect(IMovePrev, &QPushButton::clicked, this, &CCertificates::IMovePrev_Click);
    connect(IMoveNext, &QPushButton::clicked, this, &CCertificates::IMoveNext_Click);
    connect(IMoveLast, &QPushButton::clicked, this, &CCertificates::IMoveLast_Click);
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            &CCertificates::ListView1_ColumnClick);
    connect(DTPicker3, &QDateEdit::dateChanged, this, [] { gDate3Changed = true; });
    connect(browserm, &QAction::triggered, this, &AuxInterface);
    connect(dohelp, &QAction::triggered, this,
            [this] { ShowHelp(this, appPath() + QStringLiteral("/tov.chm"), 0); });
    connect(contact, &QAction::triggered, this, &ShowContactPage);
    connect(About, &QAction::triggered, this, &ShowAboutBox);
    connect(Quit, &QAction::triggered, this, [this] { close(); });
    connect(iFee, &RuvoXPButton::Click, this, &CCertificates::iFee_Click);
    connect(iNote, &RuvoXPButton::Click, this, &CCertificates::iNote_Click);
    connect(iLook, &RuvoXPButton::Click, this, &CCertificates::iLook_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &CCertificates::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &CCertificates::IPic_Click);
    connect(loadp, &QAction::triggered, this, &CCertificates::loadp_Click);
    connect(nextFile, &QAction::triggered, this, &CCertificates::NextDoc);
    connect(prevfile, &QAction::triggered, this, &CCertificates::PrevDoc);
    connectPrintCommands();
    for (QWidget *c : findChildren<QWidget *>())
        c->installEventFilter(this);
    installEventFilter(this);
}

// ---- Loading and browsing -------------------------------------------------------------------

void CCertificates::Form_Load() {
    DTPicker3->setDate(QDate::currentDate());
    ReadInspectorsList();
    LoadCertFieldCatalogue();
    gCopies = 1;
    locateCount = -1;
    if (gConnStr[Module::Certificates].isEmpty())
        gConnStr[Module::Certificates] = jetConnStr(moduleDbPath(Module::Certificates));
    if (gRecSource[Module::Certificates].isEmpty())
        gRecSource[Module::Certificates] = QString::fromLatin1(moduleSpec().wholeSource);
    datPrimaryRS->setConnectionString(gConnStr[Module::Certificates]);
    gColCount = 0;
    for (const records::ListColumn &c : kColumns) {
        ++gColCount;
        gColTitle[gColCount] = c.title;
        gColWidth[gColCount] = c.width;
    }
    setupListColumns();
    reloadData();
    setBrowseMode();
    gModule = Module::Certificates;
}

void CCertificates::Form_Activate() {
    RecordWindow::Form_Activate();
    if (!gBrowserPath.isEmpty()) browserm->setVisible(true);
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

void CCertificates::focusInEvent(QFocusEvent *event) {
    gModule = Module::Certificates;
    RecordWindow::focusInEvent(event);
}

bool CCertificates::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && ctrlKey(key->key()))
            return true;
        // The fee box takes digits and "." only.
        if (watched == Text14 && !key->text().isEmpty() && key->key() != Qt::Key_Backspace &&
            key->key() != Qt::Key_Tab) {
            const QChar c = key->text().at(0);
            if (!(c.isDigit() && c.unicode() < 128) && c != u'.') return true;
        }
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

bool CCertificates::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        if (!gIsAdmin) return false;
        IDelete->move(twips(120), twips(1460));
        IDelete->show();
        IDelete->raise();
        return true;
    case Qt::Key_F:
        ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_S: {
        if (gSBLVersion < 14) return false;
        db::Recordset &rs = datPrimaryRS->Recordset();
        gRS = &rs;
        QString key = currentSBL(rs);
        if (key == QLatin1String("0-0-0-0-0-0-0-0")) return true;
        const QString shown = mysbl2SBL(key);
        QWidget &window = ui::Forms::byName(QStringLiteral("Surrounding"));
        SetFormBoxText(window, QStringLiteral("Text1"), key);
        SetFormBoxText(window, QStringLiteral("Text2"), shown);
        SetFormBoxText(window, QStringLiteral("Label3"), tr("Target ") + shown);
        ui::Forms::show(window);
        return true;
    }
    default:
        return false;
    }
}

void CCertificates::setupListColumns() {
    QList<records::ListColumn> columns;
    for (int i = 1; i <= gColCount && i <= 20; ++i)
        columns << records::ListColumn{gColTitle[i], gColWidth[i]};
    RecordWindow::setupListColumns(ListView1, columns);
}

void CCertificates::reloadData() {
    records::WaitWindow wait;
    ui::DoEvents();
    db::Recordset &rs = datPrimaryRS->Recordset();
    datPrimaryRS->setConnectionString(gConnStr[Module::Certificates]);
    datPrimaryRS->setRecordSource(gRecSource[Module::Certificates]);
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
        return;
    }
    passOver([&] { rs.MovePrevious(); });
    passOver([&] { rs.MoveNext(); });
    gCancelled = false;
    ListView1->clear();
    fillList();
    ListView1->show();
    showRecord();
    iReset->setVisible(locateCount >= 1);
}

void CCertificates::fillList() {
    if (recordCount == 0) {
        iPrint->setEnabled(false);
        return;
    }
    iPrint->setEnabled(true);
    records::WaitWindow wait(records::WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    QList<records::ListCell> cells = listCells();
    // The first cell of a row is the number shown; the kit's fill takes it from the key column,
    // so the rows are relabelled after it.
    fillRecordList(ListView1, recordCount, cells,
                   [&wait](double width) { wait.setProgress(width); });
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.MoveFirst(); });
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        ListView1->topLevelItem(i)->setText(
            0, certificates::shownNumber(value(rs, "CERTOCCY"), value(rs, "CERTOCCN")));
        passOver([&] { rs.MoveNext(); });
    }
    passOver([&] { rs.MoveFirst(); });
    ListView1->show();
}

void CCertificates::refreshListRow(long position) {
    if (position < 1 || position > ListView1->topLevelItemCount()) return;
    QTreeWidgetItem *item = ListView1->topLevelItem(int(position - 1));
    db::Recordset &rs = datPrimaryRS->Recordset();
    item->setText(1, getdata(QStringLiteral("NAME")));
    item->setText(2, getdata(QStringLiteral("PLOCN")));
    item->setText(3, listDate(rs));
    item->setText(4, getdata(QStringLiteral("PERMIT")));
}

void CCertificates::showRecord() {
    movedbintofields();
    showStatus();
}

void CCertificates::movedbintofields() {
    LoadCertFieldCatalogue();
    if (dbisempty()) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto data = [this](const char *column) { return getdata(QLatin1String(column)); };
    Text1[0]->setText(data("PERMIT"));
    // A row without a valid date, permit date or expiry shows today and empty boxes, never the
    // previous certificate's values (a later save would copy them into this one).
    const QDate date = certificates::shownDate(value(rs, "DATECO"), value(rs, "COMONTH"),
                                               value(rs, "CODATE"), value(rs, "COYEAR"));
    DTPicker3->setDate(date.isValid() ? date : QDate::currentDate());
    Text2->setText(data("NAME"));
    Text7->setText(data("PLOCN"));
    Text4->setText(data("VD3").trimmed());
    Text8->setText(certificates::shownNumber(value(rs, "CERTOCCY"), value(rs, "CERTOCCN")));
    Text1[2]->setText(certificates::sectionText(data("SEC"), data("SUD")));
    Text1[3]->setText(data("BLK"));
    Text1[4]->setText(data("LOT"));
    Text1[5]->setText(data("LOD"));
    Text1[6]->setText(data("SUB"));
    Text10->setText(data("UNITTYPE"));
    Text11->setText(data("UNITNO"));
    Text14->setText(data("FEE"));
    Text3->setText(data("NOTES"));
    Combo1->setCurrentText(certificates::typeBoxText(data("TYPE"), certificates::typeLines()));
    const QVariant expires = value(rs, "EXPDATE");
    const QDate e = expires.isNull() ? QDate() : expires.toDateTime().date();
    Text12->setText(e.isValid() ? e.toString(QStringLiteral("MM/dd/yyyy")) : QString());
}

void CCertificates::showStatus() {
    QString text;
    if (!dbisempty()) {
        const long position = currentPosition();
        text = positionLine(position, recordCount);
        if (!listSorted) {
            IMovePrev->setEnabled(position >= 2);
            IMoveFirst->setEnabled(position >= 2);
            IMoveNext->setEnabled(position != recordCount);
            IMoveLast->setEnabled(position != recordCount);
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

void CCertificates::IMoveFirst_Click() {
    unloadFees();
    moveRecord(Move::First);
    showRecord();
}

void CCertificates::IMovePrev_Click() {
    unloadFees();
    moveRecord(Move::Previous);
    showRecord();
}

void CCertificates::IMoveNext_Click() {
    unloadFees();
    moveRecord(Move::Next);
    showRecord();
}

void CCertificates::IMoveLast_Click() {
    unloadFees();
    moveRecord(Move::Last);
    showRecord();
}

void CCertificates::ListView1_ItemClick(QTreeWidgetItem *item) {
    if (!item) return;
    if (findKey(item->text(0)))
        showRecord();
    else
        QApplication::beep();
}

void CCertificates::ListView1_ColumnClick(int column) {
    sortDescending = sortDescending == 0 ? 1 : 0;
    ListView1->sortItems(column, sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    listSorted = true;
    for (QPushButton *b : {IMoveFirst, IMovePrev, IMoveNext, IMoveLast})
        b->setEnabled(false);
    iReset->show();
}

void CCertificates::keepPosition() {
    passOver([this] { keptBookmark = datPrimaryRS->Recordset().Bookmark(); });
    keptRecordSource = datPrimaryRS->RecordSource();
    keptCount = recordCount;
}

void CCertificates::restorePosition() {
    datPrimaryRS->setRecordSource(keptRecordSource);
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([this] { datPrimaryRS->Recordset().setBookmark(keptBookmark); });
    recordCount = keptCount;
    showRecord();
}
