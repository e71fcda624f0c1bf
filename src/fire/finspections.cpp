#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/datepicker.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/menucommands.h"
#include "core/sidefiles.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "fire/firechecklist.h"
#include "fire/firevisit.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/editorpad.h"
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
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

records::ModuleSpec fireModule() {
    records::ModuleSpec spec{Module::FireInsDB, FormSlot::FInspections,
                             "FPARCEL",         "FSBL",
                             "FSTATUS",         "Select * from FPARCEL order by [FSEQ]"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.scanFailure = QT_TRANSLATE_NOOP("RecordLibrary", "Scanning aborted.");
    spec.documentFilter = QT_TRANSLATE_NOOP("RecordLibrary", "Files (*.pdf)|*.pdf|All Files|*.*");
    // Visits without a certificate number keep their files under "09~".
    spec.emptyLibraryKey = true;
    return spec;
}

// The Text1 boxes: tab (0 General, 1 Inspections), left, top, width, most characters, tooltip.
struct BoxPlace {
    int index, tab, left, top, width, max;
    const char *tip;
};
constexpr BoxPlace kBoxes[] = {
    {0, 0, 1200, 720, 4200, 80, " Property Location  "},
    {1, 1, 1200, 2700, 1500, 20, " Fire Inspection Cert number assigned "},
    {2, 0, 120, 360, 700, 6, " Section"},
    {3, 0, 840, 360, 700, 6, " Block"},
    {4, 0, 1560, 360, 700, 4, " Lot"},
    {5, 0, 2280, 360, 500, 4, " Sublot 1"},
    {6, 0, 2800, 360, 500, 4, " Sublot 2"},
    {7, 0, 7200, 3600, 1300, 10, " Total Bldg Fee "},
    {8, 0, 1200, 1200, 3000, 40, " Name "},
    {9, 0, 1200, 1500, 3000, 80, " Address "},
    {10, 0, 1200, 1800, 1400, 20, " Phone"},
    {11, 0, 2700, 1800, 1500, 40, " Email "},
    {12, 0, 5400, 1200, 3000, 40, " Name"},
    {13, 0, 5400, 1500, 3000, 80, " Address "},
    {14, 0, 5400, 1800, 1400, 20, " Phone "},
    {15, 0, 6900, 1800, 1500, 40, " Email "},
    {16, 0, 1200, 2400, 3000, 40, " Name"},
    {17, 0, 1200, 2700, 3000, 80, " Address "},
    {18, 0, 1200, 3000, 1400, 20, " Phone"},
    {19, 0, 2700, 3000, 1500, 40, " Email  "},
    {20, 1, 120, 2700, 1000, 20, " Building Designation "},
    {21, 1, 120, 3000, 1000, 5, " Floor "},
    {22, 1, 120, 3300, 1000, 10, " Unit ID "},
    {24, 1, 3000, 2700, 3000, 40, " Name"},
    {25, 1, 3000, 3000, 3000, 80, " Address "},
    {26, 1, 3000, 3300, 1400, 20, " Phone "},
    {27, 1, 4500, 3300, 1500, 40, " Email "},
    {28, 1, 6200, 2700, 1500, 20, " Assigned Inspector "},
    {29, 0, 7200, 3900, 1300, 10, " Total Collected "},
    {30, 0, 7200, 4200, 1300, 10, " Total Receivable "},
    {31, 1, 6200, 3000, 1000, 10, " Total Fee "},
    {32, 1, 6200, 3300, 1000, 10, " Fee Paid "},
    {33, 1, 6200, 3600, 1000, 10, " Balance Due"},
    {34, 1, 1200, 3000, 1500, 10, " Date Inspection Conducted or Scheduled  "},
    {35, 0, 5400, 2400, 700, 5, " Stories "},
    {36, 0, 6900, 2400, 1000, 10, " Area of Usable Space"},
    {37, 1, 1200, 3300, 1500, 10, " Date of Next Scheduled Inspection "},
    {38, 1, 3000, 3600, 1400, 20, " 24/7 Emergency Phone "},
    {39, 1, 7300, 3000, 1000, 10, " Area of Usable Space"},
    {40, 1, 7300, 3300, 1000, 10, " Fee SQF "},
    {41, 1, 7300, 3600, 1000, 10, " Class "},
    {42, 1, 120, 3900, 6000, 120, " Comments"},
    {43, 1, 7300, 2700, 1000, 10, " Date Paid "},
    {44, 1, 120, 3600, 1000, 5, " Max Occupancy "},
};

QCheckBox *checkBox(QWidget *parent, int n, const QString &text, int left, int top, int width) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QStringLiteral("Check%1").arg(n));
    c->setGeometry(twips(left, top, width, 255));
    return c;
}

QPushButton *moveButton(QWidget *parent, const char *name, const QString &text, int left,
                        const QString &tip) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left, 60, 400, 375));
    b->setToolTip(tip);
    return b;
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

FInspections::FInspections(QWidget *parent) : RecordWindow(fireModule(), parent), PassBoxes(this) {
    setObjectName(QStringLiteral("FInspections"));
    setWindowTitle(tr("  Fire Inspections"));
    setFixedSize(twips(9780), twips(6900));
    ins = new db::DataControl(QStringLiteral("ins"), this);
    buildMenus();
    buildReportMenu();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(60, 330, 9660, 5280));
    QWidget *tabs[4];
    const QString titles[] = {tr("General"), tr("Inspections"), tr("Checklist"), tr("Listing")};
    for (int i = 0; i < 4; ++i)
        SSTab1->addTab(tabs[i] = new QWidget, titles[i]);
    buildGeneralTab(tabs[0]);
    buildVisitTab(tabs[1]);
    buildChecklistTab(tabs[2]);
    buildListingTab(tabs[3]);
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->setGeometry(twips(60, 330, 9660, 5280));
    auto *editTab = new QWidget;
    SSTab2->addTab(editTab, tr("Edit Checklist"));
    buildChecklistEditor(editTab);
    SSTab2->setVisible(false);
    buildFrame();
    connectCommands();
    connectVisitCommands();
    connectSmallCommands();
    Form_Load();
}

FInspections::~FInspections() = default;

void FInspections::buildMenus() {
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
    printreceipt = item(File, "printreceipt", tr("Print Receipt.."));
    File->addSeparator();
    Quit = item(File, "Quit", tr("&Quit"));
    options = menu(menuBar, "options", tr("&Reports"));
    monthly = item(options, "monthly", tr("Monthly Inspection Report.."));
    listsql = item(options, "listsql", tr("List by SQL.."));
    medit = menu(menuBar, "medit", tr("&Edit"));
    loadp = item(medit, "loadp", tr("Add to Library"));
    medit->addSeparator();
    nextFile = item(medit, "nextFile", tr("Next Library File"));
    prevfile = item(medit, "prevfile", tr("Previous File"));
    help = menu(menuBar, "help", tr("&Help"));
    dohelp = item(help, "dohelp", tr("Help.."));
    contact = item(help, "contact", tr("Contact Morvane.."));
    help->addSeparator();
    About = item(help, "About", tr("&About.."));
}

void FInspections::buildGeneralTab(QWidget *tab) {
    records::formLabel(tab, tr("Section   Block     Lot"), 120, 120, 2200);
    records::formLabel(tab, tr("s1       s2"), 2280, 120, 1000);
    for (const BoxPlace &b : kBoxes) {
        if (b.tab != 0) continue;
        Text1[std::size_t(b.index)] = records::formTextBox(
            tab, QStringLiteral("Text1_%1").arg(b.index), b.left, b.top, b.width, b.max, tr(b.tip));
    }
    records::formLabel(tab, tr("Location:"), 120, 750, 1000);
    records::formLabel(tab, tr(" Applicant "), 120, 1230, 1000);
    records::formLabel(tab, tr(" Owner "), 4400, 1230, 1000);
    records::formLabel(tab, tr(" Builder / Agent "), 15, 2430, 1180);
    Check[5] = checkBox(tab, 5, tr("Same as owner below"), 1200, 2100, 2400);
    Check[1] = checkBox(tab, 1, tr("Same as applicant info above"), 5400, 2100, 3000);
    Check[2] = checkBox(tab, 2, tr("Same as applicant info above"), 1200, 3300, 3000);
    records::formLabel(tab, tr("Structure Type:"), 4260, 2730, 1130);
    Combo6 = records::formComboBox(tab, QStringLiteral("Combo6"), 5400, 2700, 3000);
    Combo6->addItem(QString::fromLatin1(fire::kNoStructure));
    records::formLabel(tab, tr("Stories:"), 4400, 2430, 900);
    records::formLabel(tab, tr("Total Area:"), 6115, 2430, 780);
    records::formLabel(tab, tr("SQF"), 7950, 2430, 400);
    records::formLabel(tab, tr("File Date:"), 120, 3660, 1000);
    DTPicker3 = records::formDatePicker(tab, QStringLiteral("DTPicker3"), 1200, 3630, 1500);
    records::formLabel(tab, tr("Appl/Cert.#"), 120, 3990, 1000);
    Text6 = records::formTextBox(tab, QStringLiteral("Text6"), 1200, 3960, 1500, 0, {});
    records::formLabel(tab, tr("File #"), 2800, 3990, 600);
    Text7 = records::formTextBox(tab, QStringLiteral("Text7"), 3400, 3960, 1500, 0, {});
    Check[3] = checkBox(tab, 3, tr("New Construction"), 120, 4320, 1800);
    Check[8] = checkBox(tab, 8, tr("Limit Inspections by Unit ID"), 2000, 4320, 2600);
    records::formLabel(tab, tr("Unit ID:"), 4650, 4350, 700);
    Text8 = records::formTextBox(tab, QStringLiteral("Text8"), 5400, 4320, 800, 0, {});
    records::formLabel(tab, tr("Total Fees for this parcel:"), 5000, 3630, 2100);
    records::formLabel(tab, tr("Total Collected:"), 5000, 3930, 2100);
    records::formLabel(tab, tr("Receivable:"), 6250, 4230, 900);
    Image5 = records::formPicture(tab, QStringLiteral("Image5"), tr("="), 8600, 3600, 400, 300);
    Image5->setToolTip(tr(" Calculate values for me "));
    Label41 = new QLabel(tab);
    Label41->setObjectName(QStringLiteral("Label41"));
    Label41->setAutoFillBackground(true);
    Label41->setGeometry(twips(3500, 360, 4000, 285));
    Image4 = records::formPicture(tab, QStringLiteral("Image4"), {}, 7600, 300, 1800, 400);
    Label14 = new QLabel(tr("V  O  I  D"), tab);
    records::markAsStamp(Label14);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setGeometry(twips(7600, 300, 1800, 400));
    Label14->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Image4->setVisible(false);
    Label14->setVisible(false);
    image7 = records::formButton(tab, QStringLiteral("image7"), tr("?"), 3400, 330, 400);
    Image8 = records::formPicture(tab, QStringLiteral("Image8"), tr("Map"), 8600, 4320, 600, 300);
    Image8->setToolTip(tr(" Tag and Map "));
    finda = records::formButton(tab, QStringLiteral("finda"), tr("Address Locator"), 7000, 4650,
                                1500, tr(" Find Specific SBL  "));
    iReset = records::formButton(tab, QStringLiteral("iReset"), tr("Reset "), 120, 4650, 1000,
                                 tr(" Reread Entire Database"));
    iPrint = records::formButton(tab, QStringLiteral("iPrint"), tr("Print "), 1200, 4650, 1000,
                                 tr(" Print"));
    iDelete = records::formButton(tab, QStringLiteral("iDelete"), tr("&Delete"), 540, 7700, 1000);
}

void FInspections::buildVisitTab(QWidget *tab) {
    ListView1 = records::formListView(tab, QStringLiteral("ListView1"), 120, 120, 9400, 2400);
    setupListColumns(ListView1, {{tr("SEQ"), 10},
                                 {tr(" Bldg "), 1200},
                                 {tr(" Floor "), 780},
                                 {tr(" Unit ID "), 920},
                                 {tr(" Date "), 1090},
                                 {tr(" Status "), 1200},
                                 {tr(" Type "), 1600},
                                 {tr(" Result "), 1200},
                                 {tr(" Inspector "), 1200}});
    for (const BoxPlace &b : kBoxes) {
        if (b.tab != 1) continue;
        Text1[std::size_t(b.index)] = records::formTextBox(
            tab, QStringLiteral("Text1_%1").arg(b.index), b.left, b.top, b.width, b.max, tr(b.tip));
    }
    // Box 23 is not used; a hidden box keeps every index filled.
    Text1[23] = records::formTextBox(tab, QStringLiteral("Text1_23"), 0, 0, 10, 0, {});
    Text1[23]->setVisible(false);
    Combo1 = records::formComboBox(tab, QStringLiteral("Combo1"), 1200, 4300, 1800);
    Combo2 = records::formComboBox(tab, QStringLiteral("Combo2"), 3100, 4300, 1500);
    Combo3 = records::formComboBox(tab, QStringLiteral("Combo3"), 4700, 4300, 1800);
    Combo3->setToolTip(tr(" Select Proposed Use"));
    Combo4 = records::formComboBox(tab, QStringLiteral("Combo4"), 6600, 4300, 1500);
    DTPicker1 = records::formDatePicker(tab, QStringLiteral("DTPicker1"), 120, 4650, 1500);
    DTPicker2 = records::formDatePicker(tab, QStringLiteral("DTPicker2"), 1700, 4650, 1500);
    DTPicker4 = records::formDatePicker(tab, QStringLiteral("DTPicker4"), 3300, 4650, 1500);
    records::formLabel(tab, tr("Conducted"), 120, 4420, 1500);
    records::formLabel(tab, tr("Next"), 1700, 4420, 1500);
    records::formLabel(tab, tr("Paid"), 3300, 4420, 1500);
    records::formLabel(tab, tr("Appointment"), 4900, 4420, 1500);
    DTPicker5 = new QTimeEdit(tab);
    DTPicker5->setObjectName(QStringLiteral("DTPicker5"));
    DTPicker5->setGeometry(twips(4900, 4650, 1500, 285));
    DTPicker5->setDisplayFormat(QStringLiteral("hh:mm AP"));
    Combo1->addItems(fire::visitTypes(QString()));
    Combo2->addItems(fire::visitResults());
    Combo3->addItems(fire::visitUses());
    Combo4->addItems(fire::visitStatuses());
    Check[4] = checkBox(tab, 4, tr("Same as owner from prev. tab"), 3000, 2450, 2500);
    Check[7] = checkBox(tab, 7, tr("Same as applicant from prev. tab"), 5600, 2450, 2600);
    Check[9] = checkBox(tab, 9, tr("Has Sprinkler"), 120, 4950, 1400);
    Check[10] = checkBox(tab, 10, tr("Has Fire Alarm"), 1600, 4950, 1400);
    Check[11] = checkBox(tab, 11, tr("Has Knox Box"), 3100, 4950, 1400);
    Image3 = records::formPicture(tab, QStringLiteral("Image3"), tr("="), 8400, 3000, 400, 300);
    Image3->setToolTip(tr(" Calculate values for me "));
    Image6 = records::formPicture(tab, QStringLiteral("Image6"), {}, 7600, 4600, 1800, 400);
    Label43 = new QLabel(tr("V  O  I  D"), tab);
    Label43->setObjectName(QStringLiteral("Label43"));
    Label43->setGeometry(twips(7600, 4600, 1800, 400));
    Image6->setVisible(false);
    Label43->setVisible(false);
    iNewIns = records::formButton(tab, QStringLiteral("iNewIns"), tr("New"), 6600, 4950, 600,
                                  tr(" Start a new inspection "));
    iAddIns = records::formButton(tab, QStringLiteral("iAddIns"), tr("Add"), 6600, 5250, 600,
                                  tr(" Add this inspection "));
    iEditIns = records::formButton(tab, QStringLiteral("iEditIns"), tr("Edit"), 7250, 4950, 600,
                                   tr(" Edit this inspection "));
    iSaveIns = records::formButton(tab, QStringLiteral("iSaveIns"), tr("Save"), 7250, 5250, 600,
                                   tr(" Save this inspection "));
    iCancelIns = records::formButton(tab, QStringLiteral("iCancelIns"), tr("Cancel"), 7900, 5250,
                                     800, tr(" Cancel "));
    iInsPrint = records::formButton(tab, QStringLiteral("iInsPrint"), tr("Print "), 8200, 4950,
                                    1000, tr(" Print"));
    IPic = records::formButton(tab, QStringLiteral("IPic"), tr("Pic"), 4600, 4950, 600,
                               tr(" Pictures Associated with this Record "));
    IDoc = records::formButton(tab, QStringLiteral("IDoc"), tr("Doc"), 5250, 4950, 600,
                               tr(" Documents Associated with this Record "));
    iFee = records::formButton(tab, QStringLiteral("iFee"), tr("$"), 5900, 4950, 600,
                               tr(" Fee Management "));
}

void FInspections::buildListingTab(QWidget *tab) {
    ListView3 = records::formListView(tab, QStringLiteral("ListView3"), 120, 120, 9400, 4400);
    setupListColumns(ListView3, {{tr("SEQ"), 10},
                                 {tr(" SBL "), 1500},
                                 {tr(" File Date "), 1100},
                                 {tr(" Appl. "), 1900},
                                 {tr(" Unit ID "), 800},
                                 {tr(" Location "), 3000},
                                 {tr(" Phone "), 1500}});
    RuvoXPButton1 = records::formButton(tab, QStringLiteral("RuvoXPButton1"), tr("Reset/Refresh "),
                                        120, 4600, 1500, tr(" Reread the entire database"));
}

void FInspections::buildFrame() {
    Frame3 = new QWidget(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(twips(60, 5700, 9660, 1100));
    IMoveFirst = moveButton(Frame3, "IMoveFirst", QStringLiteral("|<"), 120,
                            tr(" Move to the first record "));
    IMovePrev = moveButton(Frame3, "IMovePrev", QStringLiteral("<"), 540,
                           tr(" Move to the previous record "));
    IMoveNext =
        moveButton(Frame3, "IMoveNext", QStringLiteral(">"), 960, tr(" Move to the next record "));
    IMoveLast = moveButton(Frame3, "IMoveLast", QStringLiteral(">|"), 1380,
                           tr(" Move to the last record "));
    const auto button = [this](const char *name, const QString &caption, int left,
                               const QString &tip) {
        return records::formButton(Frame3, QString::fromLatin1(name), caption, left, 60, 900, tip);
    };
    INew = button("INew", tr("&New"), 1900, tr(" Add a New Record to the Database"));
    ILocate = button("ILocate", tr("&Locate"), 2850, tr(" Find a certain Record "));
    IAdd = button("IAdd", tr("&Add"), 3800, tr(" Add the current screen to the database "));
    IEdit = button("IEdit", tr("&Edit"), 4750, tr(" Edit the current record "));
    ISave = button("ISave", tr("&Save"), 5700, tr(" Save Changes to this record "));
    ICancel = button("ICancel", tr("&Cancel"), 6650, tr(" Cancel "));
    iNote = button("iNote", tr("Note"), 7600, tr(" Notepad"));
    recinfod = button("recinfod", tr("Info"), 8550, tr(" Record Info "));
    Label40 = new QLabel(Frame3);
    Label40->setObjectName(QStringLiteral("Label40"));
    Label40->setGeometry(twips(120, 540, 4000, 285));
}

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
    connect(mexit, &RuvoXPButton::Click, Quit, &QAction::trigger);
    connect(IMoveFirst, &QPushButton::clicked, this, &FInspections::IMoveFirst_Click);
    connect(IMovePrev, &QPushButton::clicked, this, &FInspections::IMovePrev_Click);
    connect(IMoveNext, &QPushButton::clicked, this, &FInspections::IMoveNext_Click);
    connect(IMoveLast, &QPushButton::clicked, this, &FInspections::IMoveLast_Click);
    connect(ListView3, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *it) { ListView3_ItemClick(it); });
    connect(ListView3->header(), &QHeaderView::sectionClicked, this,
            &FInspections::ListView3_ColumnClick);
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
    for (int box : {8, 12, 16, 24})
        Text1[std::size_t(box)]->installEventFilter(this);
}

void FInspections::Form_Load() {
    gModule = Module::FireInsDB;
    if (gConnStr[Module::FireInsDB].isEmpty())
        gConnStr[Module::FireInsDB] =
            db::Connection::connectionStringFor(sideFilePath(gDataPath, QStringLiteral("fdb.mdb")));
    datPrimaryRS->setConnectionString(gConnStr[Module::FireInsDB]);
    gRecSource[Module::FireInsDB] = QString::fromLatin1(moduleSpec().wholeSource);
    gCopies = 1;
    image7->setVisible(gRPSImported);
    rpslook->setVisible(gRPSImported);
    loadChecklist();
    checklistPage = 1;
    checklistPages = fire::checklistPages(gFireGroupCount);
    editGroup = 0;
    groupsAdded = false;
    if (gFireMode2) {
        SSTab2->setVisible(true);
        SSTab1->setVisible(false);
        Frame3->setVisible(false);
        for (QMenu *m : {File, options, help})
            m->menuAction()->setEnabled(false);
        return;
    }
    if (const auto types = readSideFile(sideFilePath(gDataPath, QStringLiteral("fistruct.txt")))) {
        Combo6->clear();
        Combo6->addItem(QString::fromLatin1(fire::kNoStructure));
        Combo6->addItems(*types);
    }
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
    iNewIns->setEnabled(!dbisempty() && !gIsUserOnly);
    SSTab1->setCurrentIndex(0);
}

void FInspections::Form_Activate() {
    RecordWindow::Form_Activate();
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

void FInspections::closeEvent(QCloseEvent *event) {
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

bool FInspections::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        if (gIsAdmin) iDelete->move(twips(4875), twips(330));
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
        return records::showSurroundingParcels(datPrimaryRS->Recordset(), parcelKey);
    default:
        return false;
    }
}

void FInspections::keyPressEvent(QKeyEvent *event) {
    if (event->modifiers() == Qt::ControlModifier && ctrlKey(event->key())) return;
    RecordWindow::keyPressEvent(event);
}

bool FInspections::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Image3 && Image3->isEnabled()) Image3_Click();
        if (watched == Image5 && Image5->isEnabled()) Image5_Click();
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int box : {8, 12, 16, 24})
            if (watched == Text1[std::size_t(box)]) Text1_DblClick(box);
    return RecordWindow::eventFilter(watched, event);
}
