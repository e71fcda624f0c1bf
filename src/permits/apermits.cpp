#include "permits/apermits.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/datepicker.h"
#include "core/globals.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const records::ModuleSpec kPermitModule = [] {
    records::ModuleSpec spec{Module::Permits, FormSlot::APermits,
                             "BLDGPERM",      "PERMIT",
                             "STATUS",        "Select * from BLDGPERM order by PERMIT"};
    spec.listClickYields = true;
    return spec;
}();

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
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

QComboBox *comboBox(QWidget *parent, const QString &name, int left, int top, int width) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(twips(left, top, width, 315));
    return c;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text, int left, int top,
                    int width) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(twips(left, top, width, 255));
    return c;
}

QDateEdit *datePicker(QWidget *parent, const QString &name, int left, int top, int width) {
    auto *d = new DatePicker(parent);
    d->setObjectName(name);
    d->setGeometry(twips(left, top, width, 315));
    return d;
}

RuvoXPButton *button(QWidget *parent, const QString &name, const QString &caption, int left,
                     int top, int width, const QString &tip = {}) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(twips(left, top, width, 375));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLabel *picture(QWidget *parent, const QString &name, const QString &text, int left, int top,
                int width, int height) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

QTreeWidget *listView(QWidget *parent, const QString &name, int left, int top, int width,
                      int height) {
    auto *l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

} // namespace

APermits::APermits(QWidget *parent) : RecordWindow(kPermitModule, parent), PassBoxes(this) {
    setObjectName(QStringLiteral("APermits"));
    setWindowTitle(tr("  Building Permits"));
    setFixedSize(twips(11520), twips(8280));
    // The form was laid out for an 8-point dialog font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    ins = new db::DataControl(QStringLiteral("ins"), this);
    cont = new db::DataControl(QStringLiteral("cont"), this);

    buildMenus();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(60, 330, 11400, 6600));
    auto *detail = new QWidget;
    auto *listing = new QWidget;
    auto *insurance = new QWidget;
    auto *misc = new QWidget;
    SSTab1->addTab(detail, tr("Detail "));
    SSTab1->addTab(listing, tr("Listing "));
    SSTab1->addTab(insurance, tr("Insurance"));
    SSTab1->addTab(misc, tr("Misc"));
    buildDetailTab(detail);
    buildListTab(listing);
    buildInsuranceTab(insurance);
    buildContactsTab(misc);
    buildCommands();
    connectCommands();
    connectTabs();
    buildLinks();
    connectEditing();

    Form_Load();
}

APermits::~APermits() = default;

void APermits::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(0, 0, twips(11520), twips(300));
    auto item = [](QMenu *menu, const char *name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    File = menuBar->addMenu(tr("&File"));
    File->setObjectName(QStringLiteral("File"));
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
    options = menuBar->addMenu(tr("&Reports"));
    options->setObjectName(QStringLiteral("options"));
    buildReportsMenu();
    help = menuBar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("help"));
    About = item(help, "About", tr("&About.."));
}

void APermits::buildDetailTab(QWidget *tab) {
    auto box = [&](int index, int left, int top, int width, int maxLength, const QString &tip,
                   int height = 285) {
        Text1[size_t(index)] = textBox(tab, arrayBoxName(QStringLiteral("Text1"), index), left, top,
                                       width, maxLength, tip, height);
        return Text1[size_t(index)];
    };

    label(tab, tr("Permit #:"), 120, 150, 900);
    box(1, 1020, 120, 1560, 20, tr(" Permit number assigned"));
    Label28 = picture(tab, QStringLiteral("Label28"), QString(), 1020, 420, 1560, 90);
    Label28->setAutoFillBackground(true);
    Image5 = picture(tab, QStringLiteral("Image5"), {}, 2640, 120, 285, 285);
    pictures::show(Image5, QStringLiteral("emblem-important"));
    Image5->setToolTip(tr(" Record Info "));
    Image5->hide();
    label(tab, tr("PermitType:"), 3000, 150, 960);
    Combo1 = comboBox(tab, QStringLiteral("Combo1"), 3960, 120, 1700);
    label(tab, tr("Permit Use:"), 5760, 150, 960);
    Combo2 = comboBox(tab, QStringLiteral("Combo2"), 6720, 120, 1800);
    label(tab, tr("File Date:"), 8640, 150, 840);
    DTPicker1 = datePicker(tab, QStringLiteral("DTPicker1"), 9480, 120, 1560);
    DTPicker1->setToolTip(tr(" Date of filing"));
    // Its lowest date stands for "no date" and shows blank: the placeholder while searching.
    DTPicker1->setSpecialValueText(QStringLiteral(" "));

    label(tab, tr("Expiration Date:"), 120, 630, 1320);
    box(13, 1440, 600, 1140, 10, tr(" Date permit expired"));
    Image1 = picture(tab, QStringLiteral("Image1"), QString(), 2610, 600, 300, 285);
    // The calendar picture of the expiry box, as it shows while the fields are closed and open.
    Image2 = picture(tab, QStringLiteral("Image2"), {}, 0, 0, 300, 285);
    Image3 = picture(tab, QStringLiteral("Image3"), {}, 0, 0, 300, 285);
    pictures::show(Image2, QStringLiteral("x-office-calendar"), QIcon::Disabled);
    pictures::show(Image3, QStringLiteral("x-office-calendar"));
    Image2->hide();
    Image3->hide();
    label(tab, tr("Co-Fee:"), 3000, 630, 700);
    box(10, 3700, 600, 1000, 10, tr(" Co fee"));
    label(tab, tr("Permit Fee:"), 4800, 630, 960);
    box(11, 5760, 600, 1100, 10, tr(" Permit's fee"));
    label(tab, tr("Appx. Cost:"), 6960, 630, 960);
    box(12, 7920, 600, 1200, 12, tr(" Approximate cost"));
    label(tab, tr("Zoned:"), 9240, 630, 600);
    box(9, 9840, 600, 1200, 10, tr(" Zone"));

    label(tab, tr("Section    Block       Lot"), 1020, 930, 2400);
    label(tab, tr("s1       s2"), 3480, 930, 1200);
    label(tab, tr("SBL:"), 120, 1230, 840);
    box(2, 1020, 1200, 780, 6, tr(" Section"));
    box(3, 1830, 1200, 780, 6, tr(" Block"));
    box(4, 2640, 1200, 780, 4, tr(" Lot"));
    box(5, 3480, 1200, 600, 4, tr(" Sublot 1"));
    box(6, 4110, 1200, 600, 4, tr(" Sublot 2"));
    iSBLLoc = button(tab, QStringLiteral("iSBLLoc"), QStringLiteral("..."), 4740, 1170, 420);
    Image6 = picture(tab, QStringLiteral("Image6"), {}, 5190, 1200, 420, 285);
    pictures::show(Image6, QStringLiteral("edit-find"));
    label(tab, tr("File:"), 5760, 1230, 480);
    box(7, 6240, 1200, 840, 6, tr(" Renewal number"));
    label(tab, tr("Permit/Ren. Date:"), 7200, 1230, 1440);
    box(8, 8640, 1200, 1140, 0, tr(" Date of renewal"));
    label(tab, tr("Ren. fee:"), 9840, 930, 960);
    Text2 = textBox(tab, QStringLiteral("Text2"), 9840, 1200, 1200, 0, tr(" Renewal fee"));

    // The renewal fee box fills the space above the lot and unit boxes, so their label sits
    // on their own row, to their left.
    label(tab, tr("Property Location:"), 120, 1680, 1500);
    box(34, 1620, 1650, 2700, 70, tr(" Location of Property "));
    label(tab, tr("Bldg. Dim."), 4440, 1680, 900);
    box(40, 5340, 1650, 1100, 15, tr(" Dimension of building"));
    label(tab, tr("Lot Dim."), 6540, 1680, 780);
    box(41, 7320, 1650, 1100, 15, tr(" Dimension of lot"));
    label(tab, tr("Lot/Unit: No"), 8520, 1680, 1140);
    box(62, 9660, 1650, 360, 1, tr(" Lot of unit"));
    label(tab, QStringLiteral(":"), 10050, 1680, 120);
    box(63, 10200, 1650, 840, 5, tr(" Unit of lot"));

    label(tab, tr("Stories:"), 120, 2130, 700);
    box(35, 840, 2100, 540, 3, tr(" Number of stories"));
    label(tab, tr("Families:"), 1500, 2130, 780);
    box(36, 2280, 2100, 540, 4, tr(" Number of families"));
    label(tab, tr("Bedrms:"), 2940, 2130, 720);
    box(37, 3660, 2100, 540, 5, tr(" Number of bedrooms"));
    label(tab, tr("Bath:"), 4320, 2130, 480);
    box(38, 4800, 2100, 540, 5, tr(" Number of bathrooms"));
    label(tab, tr("Heat Plant:"), 5460, 2130, 960);
    Combo3 = comboBox(tab, QStringLiteral("Combo3"), 6420, 2100, 1900);
    // Built-in choices; the list files of the database folder replace the first two.
    Combo1->addItems({tr("New"), tr("Addition"), tr("Alteration"), tr("Demolition"), tr("Repair"),
                      tr("Operating"), tr("Event"), tr("Tree"), tr("Banner")});
    Combo2->addItems({tr("Dwelling"), tr("Commercial"), tr("Res Multi"), tr("IG Pool"),
                      tr("AG Pool"), tr("Deck"), tr("Shed"), tr("Sewer"), tr("Driveway"),
                      tr("Garage"), tr("Solid Fuel Device"), tr("Elevator"), tr("Alarm"),
                      tr("Electric"), tr("Haz Occup"), tr("Haz Proc"), tr("Haz Stor"),
                      tr("Assembly"), tr("Pot Haz")});
    Combo3->addItems({tr("H.W. Boiler"), tr("H.A. Furnace"), tr("Electric"), tr("Solar Hot Water"),
                      tr("Geo Thermal System"), tr("Photovoltaic Panels"), tr("Solid Fuel"),
                      tr("Wind"), tr("HydroElectric")});
    label(tab, tr("Use Classification"), 8400, 1980, 1500);
    Text4 = textBox(tab, QStringLiteral("Text4"), 8400, 2220, 1320, 14, QString());
    label(tab, tr("Const. Type"), 9780, 1980, 1200);
    Text5 = textBox(tab, QStringLiteral("Text5"), 9780, 2220, 1260, 15, QString());

    Check1 = checkBox(tab, QStringLiteral("Check1"), tr("Variance Approved"), 120, 2580, 2200);
    Check1->setToolTip(tr(" Check for variance if approved"));
    Check2 = checkBox(tab, QStringLiteral("Check2"), tr("Building is Green Compliant / Certified"),
                      2400, 2580, 3800);
    Check3 = checkBox(tab, QStringLiteral("Check3"), tr("Permit Closed"), 6300, 2580, 1800);

    // Owner, architect and builder side by side: name, address, phone, e-mail, cell.
    const QString general = tr(" General Purpose Field ");
    const struct {
        const char *title;
        int name, address, phone, email, cell;
    } parties[] = {{"Owner:", 18, 17, 19, 14, 23},
                   {"Architect:", 20, 22, 21, 15, 24},
                   {"Builder/Contractor:", 26, 28, 27, 16, 25}};
    for (int i = 0; i < 3; ++i) {
        const int left = 120 + i * 3720;
        label(tab, tr(parties[i].title), left, 2940, 1700);
        box(parties[i].name, left, 3180, 3600, 40, general);
        label(tab, tr("Address:"), left, 3480, 900);
        box(parties[i].address, left, 3720, 3600, 70, general, 540);
        label(tab, tr("Phone:"), left, 4320, 600);
        box(parties[i].phone, left + 600, 4290, 1380, 20, general);
        box(parties[i].cell, left + 2040, 4290, 1560, 20, general);
        label(tab, tr("e-mail:"), left, 4650, 600);
        box(parties[i].email, left + 600, 4620, 3000, 30, general);
    }

    label(tab, tr("Comments:"), 120, 4980, 1000);
    box(42, 120, 5220, 11040, 0, tr(" Comments"), 900);

    // Carriers of the type, use and heat-plant columns; the combos show them.
    box(32, 0, 0, 300, 10, tr(" Dwelling or non-dwelling "))->hide();
    box(33, 0, 0, 300, 15, tr(" Use of permit"))->hide();
    box(39, 0, 0, 300, 30, tr(" Heat Plant description"))->hide();

    // The void banner and its stamp lie over the record.
    Image4 = picture(tab, QStringLiteral("Image4"), QString(), 3600, 2880, 4200, 1500);
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    Label14 = picture(tab, QStringLiteral("Label14"), tr("V  O  I  D"), 3600, 3120, 4200, 1000);
    QFont big = Label14->font();
    big.setPointSize(36);
    big.setBold(true);
    Label14->setFont(big);
    Label14->setStyleSheet(QStringLiteral("color: red;"));
    for (QLabel *stamp : {Image4, Label14})
        records::markAsStamp(stamp);
    Image4->hide();
    Label14->hide();
}

void APermits::buildListTab(QWidget *tab) {
    Label68 = label(tab, tr("Listing "), 120, 120, 3000);
    Label68->setObjectName(QStringLiteral("Label68"));
    ListView1 = records::formRecordList(tab, QStringLiteral("ListView1"), 120, 420, 11100, 5700);
    ListView1->header()->setSectionsClickable(true);
}

namespace {

// A drop-down list that starts on "<select>".
QComboBox *choiceList(QWidget *parent, const QString &name, int left, int top, int width,
                      const QStringList &items) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItem(QStringLiteral("<select>"));
    c->addItems(items);
    c->setGeometry(twips(left, top, width, 315));
    return c;
}

// A date box laid over the text part of its picker; the picker's drop-down button stays free.
TextBox *dateOverPicker(QWidget *tab, QDateEdit *&picker, const QString &boxName,
                        const QString &pickerName, int left, int top) {
    picker = datePicker(tab, pickerName, left, top, 1600);
    picker->setMinimumDate(QDate(1900, 1, 1));
    picker->setMaximumDate(QDate(2298, 12, 31));
    // The box lies over the picker's own text and leaves its drop-down button free; a child of
    // the picker, so the two are one control on the page.
    TextBox *box = textBox(picker, boxName, 0, 0, 1280, 10, QString(), 315);
    box->setText(QStringLiteral("N/A"));
    box->raise();
    return box;
}

} // namespace

void APermits::buildInsuranceTab(QWidget *tab) {
    Label70 = label(tab, QString(), 120, 120, 3000);
    Label70->setObjectName(QStringLiteral("Label70"));
    label(tab, tr("Cert #:"), 120, 510, 1500);
    Text10 = textBox(tab, QStringLiteral("Text10"), 1680, 480, 3000, 30, QString());
    label(tab, tr("Carrier:"), 120, 870, 1500);
    Text6 = textBox(tab, QStringLiteral("Text6"), 1680, 840, 3000, 30, QString());
    label(tab, tr("Effective Date:"), 120, 1230, 1500);
    Text13 = dateOverPicker(tab, DTPicker2, QStringLiteral("Text13"), QStringLiteral("DTPicker2"),
                            1680, 1200);
    label(tab, tr("Expiration Date:"), 3360, 1230, 1400);
    Text14 = dateOverPicker(tab, DTPicker3, QStringLiteral("Text14"), QStringLiteral("DTPicker3"),
                            4800, 1200);
    label(tab, tr("Insurance Type:"), 120, 1620, 1500);
    Combo4 = choiceList(tab, QStringLiteral("Combo4"), 1680, 1590, 3000,
                        {tr("General Liability"), tr("Auto Liability"), tr("Umbrella Liability"),
                         tr("Fire Insurance"), tr("Disability"), tr("Workers Compensation"),
                         tr("Injury"), tr("Exempt")});
    label(tab, tr("Address:"), 120, 2010, 1500);
    Text7 = textBox(tab, QStringLiteral("Text7"), 1680, 1980, 4720, 80, QString());
    label(tab, tr("Phone:"), 120, 2370, 1500);
    Text8 = textBox(tab, QStringLiteral("Text8"), 1680, 2340, 2000, 16, QString());
    label(tab, tr("Certificate Holder:"), 120, 2730, 1500);
    Text9 = textBox(tab, QStringLiteral("Text9"), 1680, 2700, 3000, 30, QString());
    label(tab, tr("Associated Project/Code:"), 120, 3090, 2000);
    Text11 = textBox(tab, QStringLiteral("Text11"), 2160, 3060, 2520, 30, QString());
    label(tab, tr("(if Exempt, reason for exemption)"), 2160, 3360, 2700);
    label(tab,
          tr("Notes, Special Provisions, Operation description, Endorsements, Limitations, "
             "etc.:"),
          120, 3660, 6300);
    Text12 = textBox(tab, QStringLiteral("Text12"), 120, 3930, 6280, 0, QString(), 1300);

    Label43 = label(tab, tr("Associated Insurances for Permit "), 6600, 120, 2600);
    Label43->setObjectName(QStringLiteral("Label43"));
    Label54 = label(tab, QString(), 9200, 120, 2000);
    Label54->setObjectName(QStringLiteral("Label54"));
    ListView2 = listView(tab, QStringLiteral("ListView2"), 6600, 420, 4620, 4800);

    iNewIns = button(tab, QStringLiteral("iNewIns"), tr("New Insurance"), 120, 5460, 1700);
    iAddIns = button(tab, QStringLiteral("iAddIns"), tr("Add Insurance"), 1900, 5460, 1700);
    iEditIns = button(tab, QStringLiteral("iEditIns"), tr("Edit Insurance"), 3680, 5460, 1700);
    iSaveIns = button(tab, QStringLiteral("iSaveIns"), tr("Save Insurance"), 5460, 5460, 1700);
    iCancelIns = button(tab, QStringLiteral("iCancelIns"), tr("Cancel"), 7240, 5460, 1200);
    iInsPrint = button(tab, QStringLiteral("iInsPrint"), tr("Print "), 8520, 5460, 1200);
}

void APermits::buildContactsTab(QWidget *tab) {
    Label67 = label(tab, QString(), 120, 120, 3000);
    Label67->setObjectName(QStringLiteral("Label67"));
    Label55 = label(tab,
                    tr("The miscellaneous tab can be used to track other information or contacts "
                       "related to the permit or project, for example contractors, emergency "
                       "contact for project site, etc."),
                    120, 420, 6300);
    Label55->setObjectName(QStringLiteral("Label55"));
    Label55->setWordWrap(true);
    Label55->resize(Label55->width(), twips(510));
    label(tab, tr("Contact:"), 120, 1050, 1500);
    Text18 = textBox(tab, QStringLiteral("Text18"), 1680, 1020, 3000, 30, QString());
    finda = button(tab, QStringLiteral("finda"), tr("Contact Locator"), 4800, 990, 1600);
    label(tab, tr("Contact Type:"), 120, 1410, 1500);
    Combo5 = choiceList(tab, QStringLiteral("Combo5"), 1680, 1380, 3000,
                        {tr("Applicant"), tr("Contractor"), tr("Site Manager"),
                         tr("Site Emergency"), tr("Security"), tr("Others")});
    label(tab, tr("Address:"), 120, 1800, 1500);
    Text19 = textBox(tab, QStringLiteral("Text19"), 1680, 1770, 4720, 80, QString());
    label(tab, tr("Phone:"), 120, 2160, 1500);
    Text20 = textBox(tab, QStringLiteral("Text20"), 1680, 2130, 2000, 16, QString());
    label(tab, tr("Emergency Phone:"), 120, 2520, 1500);
    Text17 = textBox(tab, QStringLiteral("Text17"), 1680, 2490, 3000, 30, QString());
    label(tab, tr("Associated Project/Code:"), 120, 2880, 2000);
    Text16 = textBox(tab, QStringLiteral("Text16"), 2160, 2850, 2520, 30, QString());
    label(tab,
          tr("Notes, Special Provisions, Operation description, Endorsements, Limitations, "
             "etc.:"),
          120, 3240, 6300);
    Text15 = textBox(tab, QStringLiteral("Text15"), 120, 3510, 6280, 0, QString(), 1700);

    Label59 = label(tab, tr("Associated Contacts for Permit "), 6600, 120, 2600);
    Label59->setObjectName(QStringLiteral("Label59"));
    Label66 = label(tab, QString(), 9200, 120, 2000);
    Label66->setObjectName(QStringLiteral("Label66"));
    ListView3 = listView(tab, QStringLiteral("ListView3"), 6600, 420, 4620, 4800);

    iNewContact = button(tab, QStringLiteral("iNewContact"), tr("New Contact"), 120, 5460, 1700);
    iAddContact = button(tab, QStringLiteral("iAddContact"), tr("Add Contact"), 1900, 5460, 1700);
    iEditContact =
        button(tab, QStringLiteral("iEditContact"), tr("Edit Contact"), 3680, 5460, 1700);
    iSaveContact =
        button(tab, QStringLiteral("iSaveContact"), tr("Save Contact"), 5460, 5460, 1700);
    iCancelContact = button(tab, QStringLiteral("iCancelContact"), tr("Cancel"), 7240, 5460, 1200);
}

void APermits::buildCommands() {
    const int top = 7020;
    INew = button(this, QStringLiteral("INew"), tr("&New"), 60, top, 900);
    ILocate = button(this, QStringLiteral("ILocate"), tr("&Locate"), 990, top, 900);
    IAdd = button(this, QStringLiteral("IAdd"), tr("&Add"), 1920, top, 900);
    IEdit = button(this, QStringLiteral("IEdit"), tr("&Edit"), 2850, top, 900);
    ISave = button(this, QStringLiteral("ISave"), tr("&Save"), 3780, top, 900);
    ICancel = button(this, QStringLiteral("ICancel"), tr("&Cancel"), 4710, top, 900);
    iPrint = button(this, QStringLiteral("iPrint"), tr("&Print"), 5640, top, 900);
    iFee = button(this, QStringLiteral("iFee"), tr("Fees"), 6570, top, 900);
    iReset = button(this, QStringLiteral("iReset"), tr("Reread"), 7500, top, 900,
                    tr(" Reread the entire database"));
    iReset->hide();
    iDelete = button(this, QStringLiteral("iDelete"), tr("Delete"), 8430, top, 900);
    iDelete->hide();

    const int top2 = 7500;
    IDoc = button(this, QStringLiteral("IDoc"), tr("Docs"), 60, top2, 900);
    IPic = button(this, QStringLiteral("IPic"), tr("Pics"), 990, top2, 900);
    iLook = button(this, QStringLiteral("iLook"), tr("Insp."), 1920, top2, 900);
    iNote = button(this, QStringLiteral("iNote"), tr("Note"), 2850, top2, 900);
    recinfod =
        button(this, QStringLiteral("recinfod"), tr("Info"), 3780, top2, 900, tr(" Record Info "));
    iCertInfo = button(this, QStringLiteral("iCertInfo"), tr("C.O."), 4710, top2, 900);
    records::showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
    RuvoXPButton1 = button(this, QStringLiteral("RuvoXPButton1"), tr("Reread"), 5640, top2, 900,
                           tr(" Reread the entire database"));
    buildListButton();

    auto nav = [this](const char *name, const QString &text, int left) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left, 7020, 480, 375));
        return b;
    };
    IMoveFirst = nav("IMoveFirst", QStringLiteral("|<"), 9480);
    IMovePrev = nav("IMovePrev", QStringLiteral("<"), 9960);
    IMoveNext = nav("IMoveNext", QStringLiteral(">"), 10440);
    IMoveLast = nav("IMoveLast", QStringLiteral(">|"), 10920);
    Label40 = label(this, QString(), 8400, 7560, 3000);
    Label40->setObjectName(QStringLiteral("Label40"));
    Label40->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void APermits::connectCommands() {
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView1, iReset});
    connect(iReset, &RuvoXPButton::Click, this, &APermits::iReset_Click);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &APermits::iReset_Click);
    connect(INew, &RuvoXPButton::Click, this, &APermits::INew_Click);
    connect(newr, &QAction::triggered, this, &APermits::INew_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &APermits::IEdit_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &APermits::ICancel_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &APermits::showRecordInfo);
    connect(Quit, &QAction::triggered, this, [this] { ui::Forms::unload(this); });
}
