#include "zoning/zpermits.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/datepicker.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/menucommands.h"
#include "core/vbformat.h"
#include "platform/db/datacontrol.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

using records::formButton;
using records::formComboBox;
using records::formLabel;
using records::formPicture;

namespace {

records::ModuleSpec zoningModule() {
    return {Module::Zoning, FormSlot::ZPermits, "ZONEDAT",
            "ZNPERMIT",     "ZSTATUS",          "Select * from ZONEDAT order by BLDGPRM"};
}

// The longest text a box takes from the keyboard: its column's width, or the box's own limit.
int typingLimit(int box) {
    switch (box) {
    case 4:
        return 4;
    case 61:
        return 5;
    case 56:
        return 50;
    default:
        break;
    }
    LoadZoningFieldCatalogue();
    for (int i = 1; i <= gFieldCount; ++i)
        if (gFieldBox[i] == box) return gFieldWidth[i] > 0 ? gFieldWidth[i] : 0;
    return 0;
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

QGroupBox *frame(QWidget *parent, const char *name, const QString &title, int left, int top,
                 int width, int height) {
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(twips(left, top, width, height));
    return f;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, int left, int top,
                    int width) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(twips(left, top, width, 255));
    return c;
}

QDateEdit *datePicker(QWidget *parent, const char *name, int left, int top, const QString &tip) {
    auto *d = new DatePicker(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setGeometry(twips(left, top, 1400, 315));
    d->setToolTip(tip);
    return d;
}

} // namespace

int ZPermits::sortDescending = 0;

ZPermits::ZPermits(QWidget *parent) : RecordWindow(zoningModule(), parent), PassBoxes(this) {
    setObjectName(QStringLiteral("ZPermits"));
    setWindowTitle(tr(" Zoning Permits"));
    setFixedSize(twips(10005), twips(6990 + 300));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    buildMenus();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(0, 330, 10005, 5955));
    QWidget *tabs[5];
    const char *titles[] = {"Applicant", "Property", "Structure", "Listing", "Misc"};
    for (int i = 0; i < 5; ++i) {
        tabs[i] = new QWidget;
        SSTab1->addTab(tabs[i], tr(titles[i]));
    }
    buildApplicantTab(tabs[0]);
    buildPropertyTab(tabs[1]);
    buildStructureTab(tabs[2]);
    ListView3 = records::formRecordList(tabs[3], QStringLiteral("ListView3"), 60, 60, 9800, 5400);
    ListView3->header()->setSectionsClickable(true);
    buildMiscTab(tabs[4]);
    buildCommands();
    buildAuxiliary();
    connectCommands();
    connectLinks();
    connectPrinting();
    Form_Load();
}

ZPermits::~ZPermits() = default;

void ZPermits::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(0, 0, twips(10005), twips(300));
    File = menu(menuBar, "File", tr("&File"));
    newr = item(File, "newr", tr("&New Record"));
    addr = item(File, "addr", tr("&Add Record"));
    delr = item(File, "delr", tr("&Void Record"));
    saver = item(File, "saver", tr("&Save Changes"));
    File->addSeparator();
    find = item(File, "find", tr("&Locate - Search"));
    rpslook = item(File, "rpslook", tr("Tax Parcel Locator"));
    File->addSeparator();
    doprint = item(File, "doprint", tr("&Print.."));
    printreceipt = item(File, "printreceipt", tr("Print Receipt"));
    browserm = item(File, "browserm", tr("Aux Interface"));
    browserm->setVisible(false);
    File->addSeparator();
    Quit = item(File, "Quit", tr("&Quit"));

    options = menu(menuBar, "options", tr("&Reports"));
    item(options, "monthlynumber", tr("Zoning Permits by Month"));
    options->addSeparator();
    item(options, "exppermits", tr("Report of Expired Zoning Permits"));
    item(options, "expiringsoon", tr("Report of Anticipated Expiring Zoning Permits"));
    item(options, "lettersofexppermits", tr("Print Labels for Anticipated Expiring Zoning Permits"))
        ->setVisible(false);
    options->addSeparator();
    item(options, "reportfu", tr("Report of Permits requiring a Follow-Up"));
    item(options, "listSQL", tr("List by SQL.."))->setVisible(false);

    // Hidden in the design and never shown: the applications list and the hops have no action.
    QMenu *apps = menu(menuBar, "appsmenu", tr("Applications"));
    apps->addSeparator();
    for (int i = 1; i <= 5; ++i)
        item(apps, "apps", QStringLiteral("apps%1").arg(i))->setVisible(false);
    apps->menuAction()->setVisible(false);
    help = menu(menuBar, "help", tr("&Help"));
    dohelp = item(help, "dohelp", tr("Help.."));
    contact = item(help, "contact", tr("Contact Morvane.."));
    help->addSeparator();
    About = item(help, "About", tr("&About.."));

    QMenu *hop = menu(menuBar, "hop", QStringLiteral("hop"));
    item(hop, "doins", tr("Inspections"));
    item(hop, "doaffi", tr("Affidavits"));
    item(hop, "docerts", tr("Certificates"));
    item(hop, "doviol", tr("Violations"));
    hop->menuAction()->setVisible(false);

    // The library's pop-up menu; not in the menu bar.
    medit = new QMenu(tr("&Edit"), this);
    medit->setObjectName(QStringLiteral("medit"));
    item(medit, "loadp", tr("Add to Library.."));
    medit->addSeparator();
    item(medit, "nextFile", tr("Next Library File"));
    item(medit, "prevfile", tr("Previous File"));
}

namespace {

struct BoxPlace {
    int box, left, top, width;
    const char *label; // beside it, on its left; null for none
    int height = 285;
    int labelWidth = 1280; // the room its caption takes, ending just left of the box
};

} // namespace

// Each box as the catalogue names it, with its typing limit.
static TextBox *placeBox(std::array<TextBox *, 63> &boxes, QWidget *parent, const BoxPlace &p) {
    if (p.label)
        formLabel(parent, QObject::tr(p.label), p.left - 20 - p.labelWidth, p.top + 30,
                  p.labelWidth);
    TextBox *box =
        records::formTextBox(parent, arrayBoxName(QStringLiteral("Text1"), p.box), p.left, p.top,
                             p.width, typingLimit(p.box), QString(), p.height);
    boxes[size_t(p.box)] = box;
    return box;
}

void ZPermits::buildApplicantTab(QWidget *tab) {
    formLabel(tab, tr("Zone Permit #:"), 120, 120, 1100);
    placeBox(Text1, tab, {1, 120, 510, 1080, nullptr})->setToolTip(tr(" Permit Number "));
    Label28 = formPicture(tab, QStringLiteral("Label28"), QString(), 120, 360, 1080, 135);
    Label28->setAutoFillBackground(true);
    formLabel(tab, tr("Section    Block       Lot"), 1320, 240, 2000);
    formLabel(tab, tr("s1       s2"), 3480, 240, 1000);
    const int lefts[] = {1320, 2040, 2760, 3480, 4020};
    const int widths[] = {660, 660, 660, 480, 480};
    for (int i = 0; i < 5; ++i)
        placeBox(Text1, tab, {i + 2, lefts[i], 510, widths[i], nullptr});
    Image6 = formPicture(tab, QStringLiteral("Image6"), {}, 4560, 510, 420, 285);
    pictures::show(Image6, QStringLiteral("edit-find"));
    iSBLLoc = formButton(tab, QStringLiteral("iSBLLoc"), tr("SBL Locator"), 5040, 480, 1100);
    iSBLLoc->hide();
    Image7 = formPicture(tab, QStringLiteral("Image7"), {}, 6200, 510, 420, 285);
    pictures::show(Image7, QStringLiteral("mark-location"));
    Combo9 = formComboBox(tab, QStringLiteral("Combo9"), 6660, 480, 2000);
    Combo9->setCurrentText(tr("<select GIS provider>"));
    Combo9->hide();
    placeBox(Text1, tab, {7, 1500, 900, 5000, "Property Location:", 285, 1370});
    placeBox(Text1, tab, {60, 7800, 900, 2000, "Subdivision:"});

    formLabel(tab, tr("File Date:"), 120, 1290, 900);
    DTPicker3 = datePicker(tab, "DTPicker3", 1000, 1260, tr(" Filing Date"));
    formLabel(tab, tr("Permit Date:"), 2520, 1290, 1000);
    placeBox(Text1, tab, {62, 3500, 1260, 1100, nullptr});
    DTPicker1 = datePicker(tab, "DTPicker1", 4620, 1260, tr(" Date of Issue "));
    DTPicker1->setFixedWidth(twips(300)); // the calendar button beside box 62
    formLabel(tab, tr("Expiration Date:"), 5040, 1290, 1300);
    placeBox(Text1, tab, {21, 6360, 1260, 1100, nullptr});
    Image1 = formPicture(tab, QStringLiteral("Image1"), {}, 7500, 1260, 360, 285);
    pictures::show(Image1, QStringLiteral("x-office-calendar"));
    formLabel(tab, tr("Total Fee:"), 7920, 1290, 900);
    placeBox(Text1, tab, {57, 8760, 1260, 1000, nullptr});
    formLabel(tab, tr("Follow-up required by:"), 120, 1680, 1800);
    Combo[5] = formComboBox(tab, QStringLiteral("Combo5"), 1900, 1650, 3000);
    Combo[5]->addItems({tr("Planning Commision"), tr("Zoning Hearing Board"),
                        tr("Board of Supervisors"), tr("Board of Adjustments"), tr("Town Council"),
                        tr("Code Enforcement Office"), tr("Building Department"),
                        tr("Town Hall")});
    Label14 = formPicture(tab, QStringLiteral("Label14"), tr("V  O  I  D"), 5200, 1650, 1800, 315);
    Label14->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Image4 = formPicture(tab, QStringLiteral("Image4"), {}, 7080, 1650, 600, 315);
    pictures::show(Image4, QLatin1String(pictures::kVoid));

    struct Party {
        const char *frameName, *title, *checkName, *checkText;
        int name, address, email, phone, top;
    } parties[] = {
        {"Frame1", " Applicant ", "Check4", "Same as owner info below", 8, 9, 11, 10, 2040},
        {"Frame2", " Owner ", "Check1", "Same as applicant info above", 12, 13, 15, 14, 3180},
        {"Frame4", " Builder / Contractor ", "Check2", "Same as applicant info above", 16, 17, 19,
         18, 4320},
    };
    for (const Party &p : parties) {
        QGroupBox *f = frame(tab, p.frameName, tr(p.title), 60, p.top, 9800, 1100);
        placeBox(Text1, f, {p.name, 1400, 240, 3200, "Name:"});
        placeBox(Text1, f, {p.phone, 5400, 240, 1600, "Phone:", 285, 700});
        placeBox(Text1, f, {p.address, 1400, 600, 3200, "Address:"});
        placeBox(Text1, f, {p.email, 5400, 600, 1600, "Email:", 285, 700});
        QCheckBox *c = checkBox(f, p.checkName, tr(p.checkText), 7080, 240, 2640);
        if (p.name == 8) Check4 = c;
        if (p.name == 12) Check1 = c;
        if (p.name == 16) {
            Check2 = c;
            placeBox(Text1, f, {20, 8700, 600, 1000, "Emp. ID:", 285, 900});
        }
    }

    iReset = formButton(tab, QStringLiteral("iReset"), tr("Reset "), 6200, 120, 900,
                        tr(" Reread the entire database"));
    iReset->hide();
    iPrint = formButton(tab, QStringLiteral("iPrint"), tr("Print "), 7140, 120, 900,
                        tr(" Print Current Permit "));
    IDoc = formButton(tab, QStringLiteral("IDoc"), tr("Docs"), 8100, 120, 800,
                      tr(" Documents Associated with this Record "));
    IPic = formButton(tab, QStringLiteral("IPic"), tr("Pics"), 8940, 120, 800,
                      tr(" Pictures Associated with this Record "));
}

void ZPermits::buildPropertyTab(QWidget *tab) {
    const struct {
        int index;
        const char *label;
        int top;
        QStringList items;
    } combos[] = {
        {1,
         "Type/Improvement:",
         120,
         {tr("New Structure"), tr("Addition"), tr("Replacement"), tr("Alteration"),
          tr("Demolition")}},
        {2,
         "Proposed Use:",
         480,
         {tr("Accessory"), tr("Residential"), tr("Res. One Family"), tr("Res. Two Family"),
          tr("Res. Multi Family"), tr("Res. Apartments"), tr("Res. Town House"),
          tr("Non-Residential"), tr("Non-Res. Hotel/Motel"), tr("Non-Res. Resort"),
          tr("Non-Res. Retail/Store"), tr("Non-Res. Religious"), tr("Non-Res. Bar/Restaurant"),
          tr("Non-Res. Service"), tr("Non-Res. Bank"), tr("Non-Res. Entertainment"),
          tr("Non-Res. Office")}},
        {3,
         "Accesory / Structure:",
         840,
         {tr("Deck / Patio"), tr("Attached Garage"), tr("Detached Garage"), tr("Driveway"),
          tr("Shed"), tr("Fence"), tr("AG Pool"), tr("IG Pool"), tr("Boat Landing"),
          tr("Ham/Radio Tower")}},
        {4,
         "Current Zoning:",
         1200,
         {tr("Agricultural"), tr("Residential"), tr("Agricultural Residential"),
          tr("Rural Residential"), tr("Suburban Residential"), tr("Historical"), tr("Commercial"),
          tr("Industrial"), tr("Floodplain")}},
    };
    for (const auto &c : combos) {
        formLabel(tab, tr(c.label), 120, c.top + 30, 1700);
        Combo[size_t(c.index)] =
            formComboBox(tab, QStringLiteral("Combo%1").arg(c.index), 1860, c.top, 3000);
        Combo[size_t(c.index)]->addItems(c.items);
        Combo[size_t(c.index)]->setCurrentIndex(-1);
    }
    placeBox(Text1, tab, {22, 6400, 120, 1500, "Cost of project:"});
    placeBox(Text1, tab, {23, 6400, 480, 1500, "Value after project:", 285, 1420});
    formLabel(tab, tr("If changes, describe current use and proposed changes:"), 120, 1600, 4600);
    placeBox(Text1, tab, {24, 120, 1860, 4700, nullptr, 700});
    formLabel(tab, tr("Restrictions, Variances (if approved, date and number):"), 5000, 1600, 4800);
    placeBox(Text1, tab, {25, 5000, 1860, 4860, nullptr, 700});
    formLabel(tab, tr("General Notes:"), 120, 2640, 1600);
    placeBox(Text1, tab, {58, 120, 2880, 4700, nullptr, 700});
    Check3 =
        checkBox(tab, "Check3", tr("Site Plan / Drawings submitted and on file"), 5000, 2880, 4000);

    QGroupBox *lot = frame(tab, "Frame5", tr(" Lot Info "), 60, 3660, 9800, 1900);
    const BoxPlace lotBoxes[] = {
        {26, 1400, 240, 900, "Lot Width:"},       {27, 3600, 240, 900, "Depth:"},
        {28, 1400, 600, 900, "Lot Area:"},        {29, 3600, 600, 900, "Acres:"},
        {30, 6400, 240, 900, "Structures Area:"}, {34, 6400, 600, 900, "Improved Area:"},
        {31, 1400, 960, 900, "Lot Coverage:"},    {32, 3600, 960, 900, "Improved Cov.:"},
        {59, 6400, 960, 1600, "Map No:"},
    };
    for (const BoxPlace &p : lotBoxes)
        placeBox(Text1, lot, p);
    Image5 = formPicture(lot, QStringLiteral("Image5"), {}, 8400, 240, 600, 285);
    pictures::show(Image5, QStringLiteral("accessories-calculator"));
    Image5->setToolTip(tr(" Calculate values for me "));
    formLabel(lot,
              tr("These values can be auto calculated for you by clicking the calculator icon"),
              120, 1400, 7000);
    auto *command1 = formButton(tab, QStringLiteral("Command1"), tr("Command1"), 8400, 3300, 1200);
    command1->hide();
}

void ZPermits::buildStructureTab(QWidget *tab) {
    QGroupBox *structure = frame(tab, "Frame7", tr("Structure Detail "), 60, 60, 4900, 2700);
    formLabel(structure, tr("Structure Type:"), 120, 270, 1280);
    Combo[6] = formComboBox(structure, QStringLiteral("Combo6"), 1400, 240, 1800);
    Combo[6]->addItems({tr("Stone"), tr("Brick"), tr("Cinder Blocks"), tr("Frame"), tr("Stucco"),
                        tr("Concrete"), tr("Metal"), tr("Combo")});
    const BoxPlace structureBoxes[] = {
        {35, 1560, 600, 700, "Number of Stories:", 285, 1420},
        {61, 3900, 600, 700, "Struct. Height:"},
        {36, 1560, 960, 900, "Usable Floor Area:", 285, 1420},
        {37, 3900, 960, 700, "Number of Units:"},
        {38, 1560, 1320, 900, "Load per floor:", 285, 1420},
        {40, 3900, 1320, 700, "Bedrooms:"},
        {39, 1560, 1680, 1300, "Sign Dimension:", 285, 1420},
        {41, 3900, 1680, 700, "Bathrooms:", 285, 900},
    };
    for (const BoxPlace &p : structureBoxes)
        placeBox(Text1, structure, p);
    Check11 = checkBox(structure, "Check11", tr("Lighted Sign"), 1400, 2100, 1600);

    QGroupBox *foundation = frame(tab, "Frame6", tr(" Foundation "), 5040, 60, 4820, 1600);
    formLabel(foundation, tr("Material:"), 120, 270, 1000);
    Combo[7] = formComboBox(foundation, QStringLiteral("Combo7"), 1400, 240, 1700);
    Combo[7]->addItems({tr("Concrete"), tr("Block"), tr("Prefab")});
    formLabel(foundation, tr("Type:"), 120, 630, 1000);
    Combo[8] = formComboBox(foundation, QStringLiteral("Combo8"), 1400, 600, 1800);
    Combo[8]->addItems(
        {tr("Piers"), tr("Full Foundation"), tr("Crawl Space"), tr("Floating Slab")});
    for (int c : {6, 7, 8})
        Combo[size_t(c)]->setCurrentIndex(-1);
    placeBox(Text1, foundation, {42, 4200, 240, 500, "Footer Depth:", 285, 1060});
    placeBox(Text1, foundation, {43, 1400, 960, 3200, "Other:"});

    QGroupBox *setbacks = frame(tab, "Frame8", tr(" Setbacks "), 5040, 1720, 4820, 1400);
    const BoxPlace setbackBoxes[] = {
        {44, 1400, 240, 700, "Front:"},     {45, 3900, 240, 700, "Rear:"},
        {47, 1400, 600, 700, "Left Side:"}, {46, 3900, 600, 700, "Right Side:"},
        {48, 1400, 960, 3200, "Other:"},
    };
    for (const BoxPlace &p : setbackBoxes)
        placeBox(Text1, setbacks, p);

    QGroupBox *utility = frame(tab, "Frame9", tr(" Utility "), 60, 2820, 4900, 1800);
    // Each supply: its box and its "Public" / "Private" pair.
    const struct {
        int box;
        const char *label;
        int publicOption, privateOption;
    } supplies[] = {
        {49, "Water:", 1, 2}, {50, "Sewage:", 4, 3}, {51, "Electric:", 6, 5}, {52, "Gas:", 8, 7}};
    int top = 240;
    for (const auto &s : supplies) {
        placeBox(Text1, utility, {s.box, 1400, top, 1500, s.label});
        auto *pair = new QWidget(utility);
        pair->setGeometry(twips(3000, top, 1800, 285));
        auto *group = new QButtonGroup(pair);
        for (auto [index, text, left] : {std::tuple{s.publicOption, "Public", 0},
                                         std::tuple{s.privateOption, "Private", 850}}) {
            auto *o = new QRadioButton(tr(text), pair);
            o->setObjectName(QStringLiteral("Option%1").arg(index));
            o->setGeometry(twips(left, 0, left ? 950 : 850, 285));
            group->addButton(o);
            Option[size_t(index)] = o;
        }
        top += 360;
    }

    QGroupBox *misc = frame(tab, "Frame10", tr(" Misc. "), 5040, 3180, 4820, 1440);
    const BoxPlace miscBoxes[] = {
        {53, 1400, 240, 600, "Off-street parking:", 285, 1340},
        {54, 3900, 240, 600, "Off-street loading:", 285, 1340},
        {55, 1400, 600, 600, "Driveway Width:"},
        {56, 1400, 960, 3200, "Other:"},
    };
    for (const BoxPlace &p : miscBoxes)
        placeBox(Text1, misc, p);
}

void ZPermits::buildMiscTab(QWidget *tab) {
    QLabel *intro =
        formLabel(tab,
                  tr("The miscellaneous tab can be used to track other information or contacts "
                     "related to the permit or project, for example contractors, emergency contact "
                     "for project site, etc."),
                  120, 30, 9700);
    intro->setWordWrap(true);
    intro->setFixedHeight(twips(450));
    formLabel(tab, tr("Associated Contacts for Permit "), 120, 465, 2400);
    Label92 = formPicture(tab, QStringLiteral("Label92"), QString(), 2520, 465, 1800, 255);
    Label93 = formPicture(tab, QStringLiteral("Label93"), QString(), 8000, 465, 1800, 255);
    ListView1 = records::formListView(tab, QStringLiteral("ListView1"), 60, 720, 9800, 2000);
    const BoxPlace contactBoxes[] = {
        {18, 1400, 2820, 3000, "Contact:"},
        {20, 5900, 2820, 1600, "Phone:"},
        {19, 1400, 3180, 3000, "Address:"},
        {17, 5900, 3180, 1600, "Emergency Phone:"},
        {16, 2000, 3540, 2400, "Associated Project/Code:"},
    };
    const int labelWidths[] = {1280, 1280, 1280, 1440, 1860};
    const int limits[] = {30, 16, 80, 30, 30};
    TextBox **boxes[] = {&Text18, &Text20, &Text19, &Text17, &Text16};
    for (int i = 0; i < 5; ++i) {
        const BoxPlace &p = contactBoxes[i];
        formLabel(tab, tr(p.label), p.left - 20 - labelWidths[i], p.top + 30, labelWidths[i]);
        *boxes[i] = records::formTextBox(tab, QStringLiteral("Text%1").arg(p.box), p.left, p.top,
                                         p.width, limits[i], QString());
    }
    formLabel(tab, tr("Contact Type:"), 4600, 3570, 1200);
    Combo10 = formComboBox(tab, QStringLiteral("Combo10"), 5900, 3540, 1600);
    Combo10->addItems(
        {tr("Contractor"), tr("Site Manager"), tr("Site Emergency"), tr("Security"), tr("Others")});
    Combo10->setCurrentText(QStringLiteral("<select>"));
    formLabel(tab,
              tr("Notes, Special Provisions, Operation description, Endorsements, Limitations, "
                 "etc.:"),
              120, 3900, 8000);
    Text15 =
        records::formTextBox(tab, QStringLiteral("Text15"), 120, 4140, 9700, 0, QString(), 800);
    const struct {
        RuvoXPButton **button;
        const char *name, *caption;
    } buttons[] = {{&iNewContact, "iNewContact", "New Contact"},
                   {&iAddContact, "iAddContact", "Add Contact"},
                   {&iEditContact, "iEditContact", "Edit Contact"},
                   {&iSaveContact, "iSaveContact", "Save Contact"},
                   {&iCancelContact, "iCancelContact", "Cancel"},
                   {&finda, "finda", "Contact Locator"}};
    int left = 120;
    for (const auto &b : buttons) {
        *b.button = formButton(tab, QString::fromLatin1(b.name), tr(b.caption), left, 5040, 1400);
        left += 1500;
    }
    cont = new db::DataControl(QStringLiteral("cont"), this);
}

void ZPermits::buildCommands() {
    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(twips(0, 6255 + 300, 10005, 690));
    const int top = 180;
    INew = formButton(Frame3, QStringLiteral("INew"), tr("&New"), 1900, top, 900,
                      tr(" Add a New Record to the Database"));
    ILocate = formButton(Frame3, QStringLiteral("ILocate"), tr("&Locate"), 2840, top, 900,
                         tr(" Find a certain Record "));
    IAdd = formButton(Frame3, QStringLiteral("IAdd"), tr("&Add"), 3780, top, 900,
                      tr(" Add the current screen to the database "));
    IEdit = formButton(Frame3, QStringLiteral("IEdit"), tr("&Edit"), 4720, top, 900,
                       tr(" Edit the current record "));
    ISave = formButton(Frame3, QStringLiteral("ISave"), tr("&Save"), 5660, top, 900,
                       tr(" Save Changes to this record "));
    ICancel = formButton(Frame3, QStringLiteral("ICancel"), tr("&Cancel"), 6600, top, 900,
                         tr(" Cancel "));
    iNote = formButton(Frame3, QStringLiteral("iNote"), tr("Note"), 7540, top, 600, tr(" Notepad"));
    recinfod = formButton(Frame3, QStringLiteral("recinfod"), tr("Info"), 8180, top, 600,
                          tr(" Record Info "));
    records::showToolPictures(iNote, recinfod, IDoc, IPic, nullptr);
    auto nav = [this](const char *name, const QString &text, int left, const QString &tip) {
        auto *b = new QPushButton(text, Frame3);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left, top, 420, 375));
        b->setToolTip(tip);
        return b;
    };
    IMoveFirst = nav("IMoveFirst", QStringLiteral("|<"), 60, tr(" Move to the first record "));
    IMovePrev = nav("IMovePrev", QStringLiteral("<"), 500, tr(" Move to the previous record "));
    IMoveNext = nav("IMoveNext", QStringLiteral(">"), 940, tr(" Move to the next record "));
    IMoveLast = nav("IMoveLast", QStringLiteral(">|"), 1380, tr(" Move to the last record "));
    Label40 = formPicture(this, QStringLiteral("Label40"), tr("empty database"), 6000, 6255 + 60,
                          3900, 240);
    Label40->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Below the client area until Ctrl+U brings it into view.
    iDelete = formButton(this, QStringLiteral("iDelete"), tr("&Delete"), 4185, 7800, 900);
}

void ZPermits::buildAuxiliary() {
    // Outside the client area: never used for entry.
    Text1[0] = records::formTextBox(this, QStringLiteral("Text1(0)"), 10200, 0, 600, 0, QString());
    Text1[33] =
        records::formTextBox(this, QStringLiteral("Text1(33)"), 10200, 400, 600, 0, QString());
    Image2 = formPicture(this, QStringLiteral("Image2"), {}, 10200, 800, 360, 285);
    Image3 = formPicture(this, QStringLiteral("Image3"), {}, 10200, 1200, 360, 285);
    // The calendar picture of the expiry box, as it shows while the fields are closed and open.
    pictures::show(Image2, QStringLiteral("x-office-calendar"), QIcon::Disabled);
    pictures::show(Image3, QStringLiteral("x-office-calendar"));
    for (QLineEdit *pass : {Pass1, Pass2, Pass3, Pass4})
        pass->move(twips(10200), twips(1600));
}

void ZPermits::connectCommands() {
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView3, iReset});
    connect(iReset, &RuvoXPButton::Click, this, &ZPermits::iReset_Click);
    connect(INew, &RuvoXPButton::Click, this, &ZPermits::INew_Click);
    connect(newr, &QAction::triggered, this, &ZPermits::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &ZPermits::IAdd_Click);
    connect(addr, &QAction::triggered, this, &ZPermits::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &ZPermits::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &ZPermits::ISave_Click);
    connect(saver, &QAction::triggered, this, &ZPermits::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &ZPermits::ICancel_Click);
    connect(recinfod, &RuvoXPButton::Click, this, [this] { showRecordInfo(); });
    connect(ILocate, &RuvoXPButton::Click, this, &ZPermits::ILocate_Click);
    connect(find, &QAction::triggered, this, &ZPermits::ILocate_Click);
    connect(delr, &QAction::triggered, this, &ZPermits::delr_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &ZPermits::iDelete_Click);
    connect(iSBLLoc, &RuvoXPButton::Click, this, &ZPermits::iSBLLoc_Click);
    connect(iNote, &RuvoXPButton::Click, this, &ZPermits::iNote_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &ZPermits::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &ZPermits::IPic_Click);
    connect(findChild<QAction *>(QStringLiteral("loadp")), &QAction::triggered, this,
            &ZPermits::loadp_Click);
    connect(findChild<QAction *>(QStringLiteral("nextFile")), &QAction::triggered, this,
            &ZPermits::NextDoc);
    connect(findChild<QAction *>(QStringLiteral("prevfile")), &QAction::triggered, this,
            &ZPermits::PrevDoc);
    // The tax-parcel locator, opened as the lookup opens it with empty parcel boxes.
    connect(rpslook, &QAction::triggered, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc"))); });
    connect(About, &QAction::triggered, this, &ShowAboutBox);
    connect(Quit, &QAction::triggered, this, [this] { ui::Forms::unload(this); });
    connect(SSTab1, &QTabWidget::currentChanged, this, &ZPermits::SSTab1_Click);
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    connect(iNewContact, &RuvoXPButton::Click, this, &ZPermits::iNewContact_Click);
    connect(iAddContact, &RuvoXPButton::Click, this, &ZPermits::iAddContact_Click);
    connect(iEditContact, &RuvoXPButton::Click, this, &ZPermits::iEditContact_Click);
    connect(iSaveContact, &RuvoXPButton::Click, this, &ZPermits::iSaveContact_Click);
    connect(iCancelContact, &RuvoXPButton::Click, this, &ZPermits::iCancelContact_Click);
    connect(finda, &RuvoXPButton::Click, this,
            [] { ui::Forms::showModal(ui::Forms::byName(QStringLiteral("conloc"))); });
    // The contacts table has no error event of its own.
    connect(cont, &db::DataControl::Error, this,
            [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });
    for (QCheckBox *same : {Check1, Check2, Check4})
        connect(same, &QCheckBox::clicked, this, [this, same] { sameAs(same); });
    // The permit date as box 62 keeps it, whenever the user sets the picker.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (settingDate_) return;
        gDate1Changed = true;
        Text1[62]->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
    });
    connect(DTPicker3, &QDateEdit::dateChanged, this, [this] {
        if (!settingDate_) gDate3Changed = true;
    });

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
    for (int box : {8, 12, 16, 21, 57})
        Text1[size_t(box)]->viewport()->installEventFilter(this);
}

bool ZPermits::eventFilter(QObject *watched, QEvent *event) {
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if ((watched == Text1[21] || watched == Text1[21]->viewport()) && Text1[21]->isEnabled())
            pickExpiryDate();
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) break;
        if (watched == Image6 && Image6->isEnabled()) Image6_Click();
        if (watched == Image5) Image5_Click();
        if (watched == Image7) Image7_Click();
        if (watched == Image1) Image1_Click();
        break;
    case QEvent::MouseButtonDblClick:
        for (int box : {8, 12, 16, 57})
            if (watched == Text1[size_t(box)] || watched == Text1[size_t(box)]->viewport()) {
                Text1_DblClick(box);
                return true;
            }
        break;
    case QEvent::FocusIn:
        if (watched == Text1[21] && !pickingExpiry_ && Text1[21]->text().trimmed().isEmpty() &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            pickExpiryDate();
        break;
    case QEvent::FocusOut:
        // A box that holds no date is emptied when it is left.
        for (int box : {21, 62})
            if (watched == Text1[size_t(box)] && !IsDate(Text1[size_t(box)]->text().trimmed()))
                Text1[size_t(box)]->setText(QString());
        break;
    default:
        break;
    }
    return RecordWindow::eventFilter(watched, event);
}
