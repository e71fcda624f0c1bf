#include "fire/finspections.h"

#include "controls/pictures.h"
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
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/surroundingparcels.h"
#include "records/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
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

// The Text1 boxes of the General tab: tab 0, left, top, width, most characters, tooltip.
struct BoxPlace {
    int index, tab, left, top, width, max;
    const char *tip;
};
constexpr BoxPlace kBoxes[] = {
    {0, 0, 1200, 720, 4200, 80, " Property Location  "},
    {2, 0, 120, 360, 700, 6, " Section"},
    {3, 0, 840, 360, 700, 6, " Block"},
    {4, 0, 1560, 360, 700, 4, " Lot"},
    {5, 0, 2280, 360, 500, 4, " Sublot 1"},
    {6, 0, 2800, 360, 500, 4, " Sublot 2"},
    {7, 0, 7350, 3600, 1300, 10, " Total Bldg Fee "},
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
    {29, 0, 7350, 3930, 1300, 10, " Total Collected "},
    {30, 0, 7350, 4260, 1300, 10, " Total Receivable "},
    {35, 0, 5400, 2400, 700, 5, " Stories "},
    {36, 0, 7120, 2400, 900, 10, " Area of Usable Space"},
};

// The visit boxes of the Inspections tab, each with its caption to the left: index, caption,
// caption left and width, box left, top, width, most characters, tooltip. The occupant's boxes
// lie in the " Occupant " frame, the others on the page itself.
struct VisitBox {
    int index;
    const char *caption;
    int captionLeft, captionWidth, left, top, width, max;
    const char *tip;
};
// Below the visit list: three columns of four rows, then the dates and fees beside the
// occupant frame; the visit buttons in the last row.
constexpr int kVisitRow0 = 1680, kVisitPitch = 345, kVisitBlock = kVisitRow0 + 4 * kVisitPitch;
constexpr int visitRow(int n) {
    return kVisitRow0 + n * kVisitPitch;
}
constexpr int blockRow(int n) {
    return kVisitBlock + n * kVisitPitch;
}
constexpr VisitBox kVisitBoxes[] = {
    {1, QT_TRANSLATE_NOOP("FInspections", "Cert. Number:"), 120, 1350, 1500, visitRow(0), 1250, 20,
     " Fire Inspection Cert number assigned "},
    {20, QT_TRANSLATE_NOOP("FInspections", "Building:"), 120, 1350, 1500, visitRow(1), 1250, 20,
     " Building Designation "},
    {21, QT_TRANSLATE_NOOP("FInspections", "Floor:"), 120, 1350, 1500, visitRow(2), 1250, 5,
     " Floor "},
    {22, QT_TRANSLATE_NOOP("FInspections", "Unit ID:"), 120, 1350, 1500, visitRow(3), 1250, 10,
     " Unit ID "},
    {28, QT_TRANSLATE_NOOP("FInspections", "Inspector:"), 2850, 1100, 3980, visitRow(2), 1750, 20,
     " Assigned Inspector "},
    {41, QT_TRANSLATE_NOOP("FInspections", "Class:"), 2850, 1100, 3980, visitRow(3), 1750, 10,
     " Class "},
    {44, QT_TRANSLATE_NOOP("FInspections", "Max Occupancy:"), 5880, 1520, 7420, visitRow(2), 1970,
     5, " Max Occupancy "},
    {34, QT_TRANSLATE_NOOP("FInspections", "Inspection Date:"), 120, 1500, 1650, blockRow(0), 1100,
     10, " Date Inspection Conducted or Scheduled  "},
    {37, QT_TRANSLATE_NOOP("FInspections", "Next Inspection:"), 120, 1500, 1650, blockRow(1), 1100,
     10, " Date of Next Scheduled Inspection "},
    {43, QT_TRANSLATE_NOOP("FInspections", "Date Paid:"), 120, 1500, 1650, blockRow(2), 1100, 10,
     " Date Paid "},
    {39, QT_TRANSLATE_NOOP("FInspections", "Usable Area:"), 120, 1500, 1650, blockRow(3), 1000, 10,
     " Area of Usable Space"},
    {40, QT_TRANSLATE_NOOP("FInspections", "Fee SQF:"), 2750, 850, 3600, blockRow(3), 650, 10,
     " Fee SQF "},
    {31, QT_TRANSLATE_NOOP("FInspections", "Total Fee:"), 120, 1500, 1650, blockRow(4), 1000, 10,
     " Total Fee "},
    {32, QT_TRANSLATE_NOOP("FInspections", "Fee Paid:"), 2750, 850, 3600, blockRow(4), 650, 10,
     " Fee Paid "},
    {33, QT_TRANSLATE_NOOP("FInspections", "Balance Due:"), 120, 1500, 1650, blockRow(5), 1000, 10,
     " Balance Due"},
};
// The occupant frame's boxes, placed inside the frame.
constexpr VisitBox kOccupantBoxes[] = {
    {24, QT_TRANSLATE_NOOP("FInspections", "Name:"), 120, 900, 1050, 900, 3450, 40, " Name"},
    {25, QT_TRANSLATE_NOOP("FInspections", "Address:"), 120, 900, 1050, 1245, 3450, 80,
     " Address "},
    {26, QT_TRANSLATE_NOOP("FInspections", "Phone:"), 120, 900, 1050, 1590, 3450, 20, " Phone "},
    {27, QT_TRANSLATE_NOOP("FInspections", "Email:"), 120, 900, 1050, 1935, 3450, 40, " Email "},
    {38, QT_TRANSLATE_NOOP("FInspections", "24/7 Emergency Phone:"), 120, 2200, 2350, 2280, 2150,
     20, " 24/7 Emergency Phone "},
};

QCheckBox *checkBox(QWidget *parent, int n, const QString &text, int left, int top, int width) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QStringLiteral("Check%1").arg(n));
    c->setGeometry(twips(left, top, width, 255));
    // As wide as its box and caption: a click anywhere on it ticks it, and none is cut.
    c->resize(c->sizeHint().width(), c->height());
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
    setFixedSize(twips(9780), twips(8600));
    ins = new db::DataControl(QStringLiteral("ins"), this);
    buildMenus();
    buildReportMenu();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(60, 330, 9660, 7280));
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
    SSTab2->setGeometry(twips(60, 330, 9660, 7280));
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
        Text1[std::size_t(b.index)] =
            records::formTextBox(tab, arrayBoxName(QStringLiteral("Text1"), b.index), b.left, b.top,
                                 b.width, b.max, tr(b.tip));
    }
    records::formLabel(tab, tr("Location:"), 120, 750, 1000);
    records::formLabel(tab, tr(" Applicant "), 120, 1230, 1000);
    records::formLabel(tab, tr(" Owner "), 4400, 1230, 1000);
    QLabel *builder = records::formLabel(tab, tr(" Builder / Agent "), 120, 2430, 1050);
    builder->setWordWrap(true); // over two lines beside the name and address boxes
    builder->resize(builder->width(), twips(510));
    Check[5] = checkBox(tab, 5, tr("Same as owner below"), 1200, 2100, 2400);
    Check[1] = checkBox(tab, 1, tr("Same as applicant info above"), 5400, 2100, 3000);
    Check[2] = checkBox(tab, 2, tr("Same as applicant info above"), 1200, 3300, 3000);
    records::formLabel(tab, tr("Structure Type:"), 4400, 2730, 1380);
    Combo6 = records::formComboBox(tab, QStringLiteral("Combo6"), 5800, 2700, 2700);
    Combo6->addItem(QString::fromLatin1(fire::kNoStructure));
    records::formLabel(tab, tr("Stories:"), 4400, 2430, 900);
    records::formLabel(tab, tr("Total Area:"), 6150, 2430, 950);
    records::formLabel(tab, tr("SQF"), 8070, 2430, 400);
    records::formLabel(tab, tr("File Date:"), 120, 3660, 1000);
    DTPicker3 = records::formDatePicker(tab, QStringLiteral("DTPicker3"), 1200, 3630, 1500);
    records::formLabel(tab, tr("Appl/Cert.#"), 120, 3990, 1100);
    Text6 = records::formTextBox(tab, QStringLiteral("Text6"), 1250, 3960, 1450, 0, {});
    records::formLabel(tab, tr("File #"), 2800, 3990, 600);
    Text7 = records::formTextBox(tab, QStringLiteral("Text7"), 3400, 3960, 1500, 0, {});
    Check[3] = checkBox(tab, 3, tr("New Construction"), 120, 4650, 2000);
    Check[8] = checkBox(tab, 8, tr("Limit Inspections by Unit ID"), 2200, 4650, 2800);
    records::formLabel(tab, tr("Unit ID:"), 5150, 4680, 700);
    Text8 = records::formTextBox(tab, QStringLiteral("Text8"), 5850, 4650, 1200, 0, {});
    records::formLabel(tab, tr("Total Fees for this parcel:"), 5000, 3630, 2300);
    records::formLabel(tab, tr("Total Collected:"), 5000, 3960, 2300);
    records::formLabel(tab, tr("Receivable:"), 5000, 4290, 2300);
    Image5 = records::formPicture(tab, QStringLiteral("Image5"), {}, 8700, 3600, 400, 300);
    pictures::show(Image5, QStringLiteral("accessories-calculator"));
    Image5->setToolTip(tr(" Calculate values for me "));
    Label41 = new QLabel(tab);
    Label41->setObjectName(QStringLiteral("Label41"));
    Label41->setAutoFillBackground(true);
    Label41->setGeometry(twips(3500, 360, 4000, 285));
    // The void banner at the top right: the stamp and its words beside it.
    Image4 = records::formPicture(tab, QStringLiteral("Image4"), {}, 7600, 330, 500, 330);
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    Label14 = new QLabel(tr("V  O  I  D"), tab);
    records::markAsStamp(Label14);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setGeometry(twips(8150, 330, 1300, 330));
    Label14->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Image4->setVisible(false);
    Label14->setVisible(false);
    image7 = records::formButton(tab, QStringLiteral("image7"), {}, 3400, 330, 400);
    pictures::show(image7, QStringLiteral("edit-find"));
    Image8 = records::formPicture(tab, QStringLiteral("Image8"), {}, 7200, 4650, 400, 300);
    pictures::show(Image8, QStringLiteral("mark-location"));
    Image8->setToolTip(tr(" Tag and Map "));
    finda = records::formButton(tab, QStringLiteral("finda"), tr("Address Locator"), 7350, 5040,
                                1950, tr(" Find Specific SBL  "));
    iReset = records::formButton(tab, QStringLiteral("iReset"), tr("Reset "), 120, 5040, 1000,
                                 tr(" Reread Entire Database"));
    iPrint = records::formButton(tab, QStringLiteral("iPrint"), tr("Print "), 1200, 5040, 1000,
                                 tr(" Print"));
    // The administrator's delete button waits below the page, out of reach, until Ctrl+U.
    iDelete = records::formButton(tab, QStringLiteral("iDelete"), tr("&Delete"), 540, 7700, 1000);
    iDelete->setVisible(false);
}

void FInspections::buildVisitTab(QWidget *tab) {
    ListView1 = records::formListView(tab, QStringLiteral("ListView1"), 120, 90, 9270, 1500);
    setupListColumns(ListView1, {{tr("SEQ"), 10},
                                 {tr(" Bldg "), 1200},
                                 {tr(" Floor "), 780},
                                 {tr(" Unit ID "), 920},
                                 {tr(" Date "), 1090},
                                 {tr(" Status "), 1200},
                                 {tr(" Type "), 1600},
                                 {tr(" Result "), 1200},
                                 {tr(" Inspector "), 1200}});
    auto *occupant = new QGroupBox(tr(" Occupant "), tab);
    occupant->setObjectName(QStringLiteral("occupantFrame"));
    occupant->setGeometry(twips(4750, kVisitBlock - 60, 4640, 3270));
    const auto place = [this](QWidget *parent, const VisitBox &b) {
        records::formLabel(parent, tr(b.caption), b.captionLeft, b.top + 30, b.captionWidth);
        Text1[std::size_t(b.index)] =
            records::formTextBox(parent, arrayBoxName(QStringLiteral("Text1"), b.index), b.left,
                                 b.top, b.width, b.max, tr(b.tip));
    };
    for (const VisitBox &b : kVisitBoxes)
        place(tab, b);
    for (const VisitBox &b : kOccupantBoxes)
        place(occupant, b);
    records::formLabel(tab, tr("Comments:"), 120, blockRow(6) + 30, 1500);
    Text1[42] = records::formTextBox(tab, arrayBoxName(QStringLiteral("Text1"), 42), 1650,
                                     blockRow(6), 2950, 120, tr(" Comments"), 600);
    // Box 23 is not used; a hidden box keeps every index filled.
    Text1[23] =
        records::formTextBox(tab, arrayBoxName(QStringLiteral("Text1"), 23), 0, 0, 10, 0, {});
    Text1[23]->setVisible(false);
    const auto combo = [tab](const char *name, const QString &caption, int captionLeft,
                             int captionWidth, int left, int top, int width) {
        records::formLabel(tab, caption, captionLeft, top + 30, captionWidth);
        return records::formComboBox(tab, QString::fromLatin1(name), left, top, width);
    };
    Combo4 = combo("Combo4", tr("Status:"), 2850, 1100, 3980, visitRow(0), 1750);
    Combo2 = combo("Combo2", tr("Result:"), 2850, 1100, 3980, visitRow(1), 1750);
    Combo1 = combo("Combo1", tr("Type:"), 5880, 1520, 7420, visitRow(0), 1970);
    Combo3 = combo("Combo3", tr("Proposed Use:"), 5880, 1520, 7420, visitRow(1), 1970);
    Combo3->setToolTip(tr(" Select Proposed Use"));
    records::formLabel(tab, tr("Appointment:"), 5880, visitRow(3) + 30, 1520);
    DTPicker5 = new QTimeEdit(tab);
    DTPicker5->setObjectName(QStringLiteral("DTPicker5"));
    DTPicker5->setGeometry(twips(7420, visitRow(3), 1970, 315));
    DTPicker5->setDisplayFormat(QStringLiteral("hh:mm AP"));
    // Each date box has its picker beside it; a pick writes the date into the box.
    DTPicker1 = records::formDatePicker(tab, QStringLiteral("DTPicker1"), 2800, blockRow(0), 1500);
    DTPicker2 = records::formDatePicker(tab, QStringLiteral("DTPicker2"), 2800, blockRow(1), 1500);
    DTPicker4 = records::formDatePicker(tab, QStringLiteral("DTPicker4"), 2800, blockRow(2), 1500);
    Combo1->addItems(fire::visitTypes(QString()));
    Combo2->addItems(fire::visitResults());
    Combo3->addItems(fire::visitUses());
    Combo4->addItems(fire::visitStatuses());
    Check[4] = checkBox(occupant, 4, tr("Same as owner from prev. tab"), 120, 270, 4400);
    Check[7] = checkBox(occupant, 7, tr("Same as applicant from prev. tab"), 120, 570, 4400);
    Check[9] = checkBox(occupant, 9, tr("Has Sprinkler"), 120, 2650, 2100);
    Check[10] = checkBox(occupant, 10, tr("Has Fire Alarm"), 2300, 2650, 2200);
    Check[11] = checkBox(occupant, 11, tr("Has Knox Box"), 120, 2950, 2100);
    Image3 = records::formPicture(tab, QStringLiteral("Image3"), {}, 4300, blockRow(3), 300, 285);
    pictures::show(Image3, QStringLiteral("accessories-calculator"));
    Image3->setToolTip(tr(" Calculate values for me "));
    // The void banner below the comments: the stamp and its words beside it.
    Image6 =
        records::formPicture(tab, QStringLiteral("Image6"), {}, 1650, blockRow(6) + 700, 600, 330);
    pictures::show(Image6, QLatin1String(pictures::kVoid));
    Label43 = new QLabel(tr("V  O  I  D"), tab);
    Label43->setObjectName(QStringLiteral("Label43"));
    Label43->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label43->setGeometry(twips(2350, blockRow(6) + 700, 1500, 330));
    Image6->setVisible(false);
    Label43->setVisible(false);
    const int buttons = kVisitBlock + 3300;
    const auto button = [tab, buttons](const char *name, const QString &caption, int left,
                                       int width, const QString &tip = {}) {
        return records::formButton(tab, QString::fromLatin1(name), caption, left, buttons, width,
                                   tip);
    };
    iNewIns = button("iNewIns", tr("New Inspection"), 120, 1750);
    iAddIns = button("iAddIns", tr("Add Inspection"), 1920, 1750);
    iEditIns = button("iEditIns", tr("Edit Inspection"), 3720, 1750);
    iSaveIns = button("iSaveIns", tr("Save Inspection"), 5520, 1750);
    iCancelIns = button("iCancelIns", tr("Cancel"), 7320, 950);
    iInsPrint = button("iInsPrint", tr("Print "), 8320, 950, tr(" Print"));
    // The library and fee buttons beside the balance.
    const auto small = [tab](const char *name, const QString &caption, int left,
                             const QString &tip) {
        return records::formButton(tab, QString::fromLatin1(name), caption, left, blockRow(5) - 45,
                                   450, tip);
    };
    IPic = small("IPic", {}, 2750, tr(" Pictures Associated with this Record "));
    IDoc = small("IDoc", {}, 3250, tr(" Documents Associated with this Record "));
    iFee = small("iFee", {}, 3750, tr(" Fee Management "));
}

void FInspections::buildListingTab(QWidget *tab) {
    ListView3 = records::formRecordList(tab, QStringLiteral("ListView3"), 120, 120, 9400, 4400);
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
    Frame3->setGeometry(twips(60, 7670, 9660, 900));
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
    iNote = button("iNote", {}, 7600, tr(" Notepad"));
    recinfod = button("recinfod", {}, 8550, tr(" Record Info "));
    records::showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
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
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView3, iReset});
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
