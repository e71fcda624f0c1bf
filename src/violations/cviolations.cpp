#include "violations/cviolations.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/datepicker.h"
#include "core/globals.h"
#include "core/menucommands.h"
#include "data/mdb.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/textbox.h"
#include "violations/violationparcel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

records::ModuleSpec violationModule() {
    records::ModuleSpec spec{Module::Violations, FormSlot::CViolations,
                             "VIOLDATA",         "RECNO",
                             "STATUS",           "Select * from VIOLDATA order by RECNO"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.dataErrors = records::DataErrors::ShowAndGoOn;
    spec.voidRowColour = records::voidedRowColour();
    return spec;
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
    return l;
}

QLabel *namedLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                   int width, int height = 255) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(left, top, width, height));
    return l;
}

TextBox *textBox(QWidget *parent, const QString &name, int left, int top, int width, int maxLength,
                 const QString &tip, int height = 285) {
    auto *box = new TextBox(parent, height > 285);
    box->setObjectName(name);
    box->setGeometry(twips(left, top, width, height));
    box->setMaxLength(maxLength);
    if (!tip.isEmpty()) box->setToolTip(tip);
    return box;
}

QComboBox *comboBox(QWidget *parent, const char *name, int left, int top, int width,
                    const QStringList &items, const QString &tip) {
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setGeometry(twips(left, top, width, 315));
    c->setToolTip(tip);
    return c;
}

QDateEdit *datePicker(QWidget *parent, const char *name, int left, int top, const QString &tip) {
    auto *d = new DatePicker(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setMinimumDate(violations::kNoDate);
    d->setGeometry(twips(left, top, 1500, 315));
    d->setToolTip(tip);
    return d;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, int left, int top,
                    int width) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(twips(left, top, width, 255));
    return c;
}

RuvoXPButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top,
                     int width, const QString &tip = {}) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left, top, width, 375));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QTreeWidget *listView(QWidget *parent, const char *name, int left, int top, int width, int height) {
    auto *l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setGeometry(twips(left, top, width, height));
    l->header()->setSectionsClickable(true);
    return l;
}

QAction *item(QMenu *menu, const char *name, const QString &text) {
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu *menu(QMenuBar *bar, const char *name, const QString &title) {
    QMenu *m = bar->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

CViolations::CViolations(QWidget *parent)
    : RecordWindow(violationModule(), parent), PassBoxes(this) {
    setObjectName(QStringLiteral("CViolations"));
    setWindowTitle(tr("  Violations"));
    setFixedSize(twips(9780), twips(6480));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    buildMenus();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(60, 330, 9660, 5280));
    auto *violations = new QWidget;
    auto *tickets = new QWidget;
    auto *actionsTab = new QWidget;
    SSTab1->addTab(violations, tr("Violations"));
    SSTab1->addTab(tickets, tr("Tickets"));
    SSTab1->addTab(actionsTab, tr("Actions"));
    buildViolationsTab(violations);
    buildTicketsTab(tickets);
    buildActionsTab(actionsTab);
    buildCommands();
    buildAuxiliary();
    connectCommands();
    connectLinks();
    connectReports();
    Form_Load();
}

CViolations::~CViolations() = default;

void CViolations::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(0, 0, twips(9780), twips(300));
    File = menu(menuBar, "File", tr("&File"));
    newr = item(File, "newr", tr("&New Record"));
    addr = item(File, "addr", tr("&Add Record"));
    delr = item(File, "delr", tr("Void Record"));
    saver = item(File, "saver", tr("&Save Changes"));
    File->addSeparator();
    find = item(File, "find", tr("&Locate - Search"));
    rpslook = item(File, "rpslook", tr("Tax Parcel Locator"));
    File->addSeparator();
    doprint = item(File, "doprint", tr("&Print.."));
    File->addSeparator();
    Quit = item(File, "Quit", tr("&Quit"));
    options = menu(menuBar, "options", tr("&Reports"));
    const struct {
        const char *name;
        const char *text;
    } reports[] = {{"monthlyOR", "Monthly Orders to Remedy"},
                   {"monthlySW", "Monthly Stop Orders Issued"},
                   {"monthlytickets", "Monthly Appearance Tickets"},
                   {"monthlyresolves", "Monthly Violation Resolution"},
                   {"monthlypend", "Monthly Pending or Open"},
                   {nullptr, nullptr},
                   {"respending", "Resolution Pending (within 7 days)"},
                   {"respendingall", "Resolution Pending (all)"},
                   {"resopenall", "Resolution Open or Pending (all)"},
                   {"resoverdue", "Resolution Overdue"}};
    for (const auto &r : reports) {
        if (!r.name)
            options->addSeparator();
        else
            item(options, r.name, tr(r.text));
    }
    help = menu(menuBar, "help", tr("&Help"));
    dohelp = item(help, "dohelp", tr("Help.."));
    contact = item(help, "contact", tr("Contact Morvane.."));
    help->addSeparator();
    About = item(help, "About", tr("&About.."));
    // The library's pop-up menu; not in the menu bar.
    medit = new QMenu(tr("&Edit"), this);
    medit->setObjectName(QStringLiteral("medit"));
    item(medit, "loadp", tr("Add to Library"));
    medit->addSeparator();
    item(medit, "nextFile", tr("Next Library File"));
    item(medit, "prevfile", tr("Previous File"));
}

void CViolations::buildViolationsTab(QWidget *tab) {
    auto box = [this, tab](int index, int left, int top, int width, int maxLength,
                           const QString &tip) {
        Text1[size_t(index)] = textBox(tab, arrayBoxName(QStringLiteral("Text1"), index), left, top,
                                       width, maxLength, tip);
    };
    label(tab, tr("Incident #:"), 120, 150, 1000);
    box(0, 1140, 120, 1500, 15, tr(" Incident Number"));
    label(tab, tr("Status:"), 2760, 150, 700);
    Combo2 = comboBox(tab, "Combo2", 3420, 120, 1400, {tr("Pending"), tr("Open"), tr("Closed")},
                      tr(" Violation status"));
    Combo2->setEditable(false);
    Combo2->insertItem(0, QStringLiteral("<select>"));
    Combo2->setCurrentIndex(0);
    label(tab, tr("Date:"), 4920, 150, 500);
    DTPicker3 = datePicker(tab, "DTPicker3", 5400, 120, tr(" Date of Violation"));
    label(tab, tr("Resolve by Date:"), 6920, 150, 1270);
    DTPicker1 = datePicker(tab, "DTPicker1", 8200, 120, tr(" Resolve by "));
    DTPicker1->resize(twips(1380), DTPicker1->height());

    label(tab, tr("Time Observed:"), 120, 510, 1200);
    Text11 = textBox(tab, QStringLiteral("Text11"), 1320, 480, 700, 5, tr(" Time in HH:MM"));
    Combo1 = comboBox(tab, "Combo1", 2040, 480, 700, {tr("AM"), tr("PM")}, tr(" AM / PM"));
    label(tab, tr("Property Location:"), 2880, 510, 1500);
    Text7 = textBox(tab, QStringLiteral("Text7"), 4380, 480, 5100, 70,
                    tr(" Location where violation occured"));

    label(tab, tr("Section   Block     Lot "), 120, 840, 2400);
    label(tab, tr("s1       s2"), 2940, 840, 1200);
    const int widths[] = {780, 780, 600, 600, 600};
    const int limits[] = {6, 6, 4, 4, 4};
    const QString tips[] = {tr(" Section"), tr(" Block"), tr(" Lot"), tr(" Sublot 1"),
                            tr(" Sublot 2")};
    int left = 120;
    for (int i = 0; i < 5; ++i) {
        box(i + 2, left, 1080, widths[i], limits[i], tips[i]);
        left += widths[i] + 60;
    }
    finda =
        button(tab, "finda", tr("Address Locator"), 3960, 1040, 1500, tr(" Find Specific SBL  "));
    Image6 = namedLabel(tab, "Image6", {}, 5520, 1080, 420);
    pictures::show(Image6, QStringLiteral("edit-find"));

    label(tab, tr("Owner:"), 120, 1470, 700);
    Text18 = textBox(tab, QStringLiteral("Text18"), 840, 1440, 3600, 60, tr(" Owner's name"));
    label(tab, tr("Phone:"), 4560, 1470, 600);
    Text19 =
        textBox(tab, QStringLiteral("Text19"), 5160, 1440, 1500, 15, tr(" Owner's phone number "));
    label(tab, tr("Address:"), 120, 1830, 700);
    Text17 =
        textBox(tab, QStringLiteral("Text17"), 840, 1800, 5820, 80, tr("Owner's address"), 480);

    label(tab, tr("Offense:"), 120, 2370, 700);
    Text10 = textBox(tab, QStringLiteral("Text10"), 840, 2340, 4200, 0,
                     tr(" Description of offense"), 720);
    label(tab, tr("Observed:"), 5160, 2370, 800);
    Text20 = textBox(tab, QStringLiteral("Text20"), 5940, 2340, 3540, 0,
                     tr(" Description of observation of violation"), 720);

    label(tab, tr("Violation of:"), 120, 3180, 1100);
    Text12 =
        textBox(tab, QStringLiteral("Text12"), 1260, 3150, 3600, 50, tr(" Name of Violated law"));
    Text8 = textBox(tab, QStringLiteral("Text8"), 5040, 3150, 4440, 50,
                    tr(" Name of State Law Violated"));
    label(tab, tr("Sec.:"), 120, 3510, 1100);
    Text13 = textBox(tab, QStringLiteral("Text13"), 1260, 3480, 3600, 35,
                     tr(" Section of law violated"));
    label(tab, tr("State Sec.:"), 5040, 3510, 1280);
    Text4 = textBox(tab, QStringLiteral("Text4"), 6340, 3480, 3140, 35,
                    tr(" Section of State law violated"));
    label(tab, tr("Sub-Div:"), 120, 3840, 1100);
    Text14 = textBox(tab, QStringLiteral("Text14"), 1260, 3810, 3600, 35,
                     tr(" Section subdivision of law violated"));
    label(tab, tr("State Sub-Div:"), 5040, 3840, 1280);
    Text3 = textBox(tab, QStringLiteral("Text3"), 6340, 3810, 3140, 35,
                    tr(" Section subdivision of State law violated"));
    label(tab, tr("Title, Page:"), 120, 4170, 1100);
    Text15 =
        textBox(tab, QStringLiteral("Text15"), 1260, 4140, 3600, 50, tr("Title of law violated"));
    label(tab, tr("State Title, Page:"), 5040, 4170, 1280);
    Text2 = textBox(tab, QStringLiteral("Text2"), 6340, 4140, 3140, 50,
                    tr("Title of State law violated"));

    label(tab, tr("Inspector / Title / Dept:"), 120, 4530, 2000);
    Text16 = textBox(tab, QStringLiteral("Text16"), 2160, 4500, 2400, 30, tr(" Name of inspector"));
    Text21 =
        textBox(tab, QStringLiteral("Text21"), 4620, 4500, 2400, 35, tr(" Title of inspector"));
    Check2 = checkBox(tab, "Check2", tr("Stop Work Order Issued"), 7140, 4530, 2300);

    RuvoXPButton1 =
        button(tab, "RuvoXPButton1", tr("Online Codes"), 6780, 1040, 1300, tr(" Print "));
    RuvoXPButton2 = button(tab, "RuvoXPButton2", tr(" Local Codes "), 8160, 1040, 1300);
    RuvoXPButton1->hide();
    RuvoXPButton2->hide();
    Image5 = namedLabel(tab, "Image5", {}, 6060, 1080, 420);
    pictures::show(Image5, QStringLiteral("mark-location"));

    // The void banner lies over the incident.
    Image4 = namedLabel(tab, "Image4", QString(), 2400, 2000, 4200, 1500);
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    Label36 = namedLabel(tab, "Label36", tr("V  O  I  D"), 2400, 2240, 4200, 1000);
    records::markAsStamp(Label36);
    records::markAsStamp(Image4);
    Label36->setAlignment(Qt::AlignCenter);
    QFont big = Label36->font();
    big.setPointSize(36);
    big.setBold(true);
    Label36->setFont(big);
    Label36->setStyleSheet(QStringLiteral("color: red;"));
    Image4->hide();
    Label36->hide();
}

void CViolations::buildTicketsTab(QWidget *tab) {
    label(tab, tr("Appearance ticket:"), 120, 150, 2000);
    label(tab, tr("Ticket #:"), 120, 510, 1200);
    Text26 = textBox(tab, QStringLiteral("Text26"), 1380, 480, 1500, 0, tr(" Ticket Number"));
    label(tab, tr("Court Date:"), 3000, 510, 1000);
    Text1[13] =
        textBox(tab, QStringLiteral("Text1(13)"), 4020, 480, 1200, 10, tr(" Court date scheduled"));
    Image1 = namedLabel(tab, "Image1", QString(), 5280, 480, 360, 285);
    label(tab, tr("Hearing Time:"), 5760, 510, 1200);
    Text9 = textBox(tab, QStringLiteral("Text9"), 6960, 480, 700, 5, tr(" Hearing time in HH:MM"));
    Combo4 = comboBox(tab, "Combo4", 7680, 480, 700, {tr("AM"), tr("PM")}, tr(" AM/PM"));
    label(tab, tr("Judge:"), 120, 870, 1200);
    Text5 = textBox(tab, QStringLiteral("Text5"), 1380, 840, 3840, 30, tr(" Judge presiding"));
    label(tab, tr("Court / Location:"), 120, 1230, 1300);
    Text6 = textBox(tab, QStringLiteral("Text6"), 1380, 1200, 7800, 90,
                    tr(" Location of court / hearing place"), 480);
    ListView1 = records::formRecordList(tab, QStringLiteral("ListView1"), 120, 1800, 9360, 3000);
    ListView1->header()->setSectionsClickable(true);
}

void CViolations::buildActionsTab(QWidget *tab) {
    Label26 = namedLabel(tab, "Label26", QString(), 120, 120, 4400);
    namedLabel(tab, "Label28", tr("History of Actions:"), 120, 420, 2000);
    ListView2 = listView(tab, "ListView2", 120, 660, 4400, 4000);
    namedLabel(tab, "Label29", tr("Action Date:"), 4680, 450, 1200);
    DTPicker4 = datePicker(tab, "DTPicker4", 5940, 420, tr(" Date of action"));
    namedLabel(tab, "Label31", tr("Date Resolved:"), 7560, 450, 1200);
    DTPicker5 = datePicker(tab, "DTPicker5", 8100, 720, tr(" Date Resolved "));
    namedLabel(tab, "Label32", tr("Action Time:"), 4680, 810, 1200);
    Text23 =
        textBox(tab, QStringLiteral("Text23"), 5940, 780, 700, 5, tr(" Time of action in HH:MM"));
    Combo3 = comboBox(tab, "Combo3", 6660, 780, 700, {tr("AM"), tr("PM")}, tr(" AM/PM"));
    namedLabel(tab, "Label33", tr("Seq. #:"), 4680, 1170, 1200);
    Text24 =
        textBox(tab, QStringLiteral("Text24"), 5940, 1140, 700, 0, tr(" Action sequence number"));
    label(tab, tr("Inspector's Initials"), 6780, 1170, 1600);
    Text25 = textBox(tab, QStringLiteral("Text25"), 8400, 1140, 600, 3, QString());
    namedLabel(tab, "Label34", tr("Action Notes:"), 4680, 1530, 1200);
    Text22 = textBox(tab, QStringLiteral("Text22"), 4680, 1770, 4800, 0,
                     tr(" Notes from inspector "), 1800);
    Check1 =
        checkBox(tab, "Check1", tr("Resolved. Note below corrective action"), 4680, 3690, 4800);
    Check1->setToolTip(tr(" Check here when resolved"));
    Text27 = textBox(tab, QStringLiteral("Text27"), 4680, 4020, 4800, 59,
                     tr(" Note of corrective action taken"));
}

void CViolations::buildCommands() {
    const int top = 5700;
    INew = button(this, "INew", tr("&New"), 60, top, 800, tr(" Add a New Record to the Database"));
    ILocate = button(this, "ILocate", tr("&Locate"), 880, top, 800, tr(" Find a certain Record "));
    IAdd = button(this, "IAdd", tr("&Add"), 1700, top, 800,
                  tr(" Add the current screen to the database "));
    IEdit = button(this, "IEdit", tr("&Edit"), 2520, top, 800, tr(" Edit the current record "));
    ISave = button(this, "ISave", tr("&Save"), 3340, top, 800, tr(" Save Changes to this record "));
    ICancel = button(this, "ICancel", tr("&Cancel"), 4160, top, 800, tr(" Cancel "));
    iNote = button(this, "iNote", tr("Note"), 5000, top, 500, tr(" Notepad"));
    recinfod = button(this, "recinfod", tr("Info"), 5520, top, 500, tr(" Record Info "));
    iFee = button(this, "iFee", tr("Fees"), 6040, top, 500, tr(" Fee Management "));
    iLook = button(this, "iLook", tr("Hop"), 6560, top, 500, tr(" Hop back to last Permit "));
    iLook->hide();
    IDoc = button(this, "IDoc", tr("Docs"), 7080, top, 500,
                  tr(" Documents Associated with this Record "));
    IPic = button(this, "IPic", tr("Pics"), 7600, top, 500,
                  tr(" Pictures Associated with this Record "));
    records::showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
    iReset = button(this, "iReset", tr("Reset "), 8120, top, 800, tr(" Reread Entire Database"));
    iReset->hide();
    iPrint = button(this, "iPrint", tr("Print "), 8940, top, 780, tr(" Print "));
    // Below the client area until Ctrl+U brings it into view.
    iDelete = button(this, "iDelete", tr("&Delete"), 8800, 7465, 900);

    auto nav = [this](const char *name, const QString &text, int left, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left, 6120, 420, 315));
        b->setToolTip(tip);
        return b;
    };
    IMoveFirst = nav("IMoveFirst", QStringLiteral("|<"), 60, tr(" Move to the first record "));
    IMovePrev = nav("IMovePrev", QStringLiteral("<"), 500, tr(" Move to the previous record "));
    IMoveNext = nav("IMoveNext", QStringLiteral(">"), 940, tr(" Move to the next record "));
    IMoveLast = nav("IMoveLast", QStringLiteral(">|"), 1380, tr(" Move to the last record "));
    Label40 = namedLabel(this, "Label40", tr("empty database"), 6000, 6150, 3700);
    Label40->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CViolations::buildAuxiliary() {
    // Outside the client area: never used for entry.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips(10000, 0, 1200, 600));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(twips(10000, 700, 1200, 600));
    List2->addItems({tr("Inspector"), tr("Building Inspector"), tr("Asst. Building Inspector"),
                     tr("Code Enforcement Officer"), tr("Fire Inspector")});
    Text1[1] = textBox(this, QStringLiteral("Text1(1)"), 10000, 1400, 600, 0, QString());
    Image2 = namedLabel(this, "Image2", {}, 10000, 1800, 360);
    Image3 = namedLabel(this, "Image3", {}, 10000, 2100, 360);
    // The calendar picture of the expiry box, as it shows while the fields are closed and open.
    pictures::show(Image2, QStringLiteral("x-office-calendar"), QIcon::Disabled);
    pictures::show(Image3, QStringLiteral("x-office-calendar"));
    Combo9 = comboBox(this, "Combo9", 10000, 2400, 1200, {}, QString());
    Combo9->setCurrentText(QStringLiteral("<select>"));
    for (QLineEdit *pass : {Pass1, Pass2, Pass3, Pass4})
        pass->move(twips(10000), twips(2800));
}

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
        gLookupKey.clear();
        ui::Forms::unload(this);
    });
    connect(ListView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView2_ItemClick(item); });
    connect(SSTab1, &QTabWidget::currentChanged, this, &CViolations::SSTab1_Click);
    // The Resolved box and the status box react to the user's own clicks and picks only.
    connect(Check1, &QCheckBox::clicked, this, &CViolations::Check1_Click);
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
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

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
    Text18->viewport()->installEventFilter(this);
}

bool CViolations::eventFilter(QObject *watched, QEvent *event) {
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == DTPicker1) gDate1Changed = true;
        if (watched == DTPicker3) gDate3Changed = true;
        // A picker that holds no date starts from today when the user opens it.
        for (QDateEdit *picker : {DTPicker4, DTPicker5})
            if (watched == picker && picker->isEnabled() && picker->date() <= violations::kNoDate)
                setPickerDate(picker, QDate::currentDate());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        if (watched == Image1) Image1_Click();
        if (watched == Image6 && Image6->isEnabled()) Image6_Click();
        if (watched == Image5) Image5_Click();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == Text18->viewport()) {
            Text18_DblClick();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == Text1[13] && !pickingCourt_ && Text1[13]->text().trimmed().isEmpty())
            pickCourtDate();
        break;
    case QEvent::FocusOut:
        if (watched == Text1[13]) courtDateLostFocus();
        break;
    default:
        break;
    }
    return RecordWindow::eventFilter(watched, event);
}
