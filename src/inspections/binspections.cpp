#include "inspections/binspections.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "inspections/inspectioncodes.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace records;

namespace {

const records::ModuleSpec kInspectionModule = [] {
    records::ModuleSpec spec{Module::Inspections,
                             FormSlot::BInspections,
                             "INSPDTL",
                             "RECNO",
                             "STATUS",
                             "Select * from INSPDTL order by [RECNO]"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.emptyLibraryKey = true;
    spec.voidRowColour = records::voidedRowColour();
    spec.listClickYields = true;
    return spec;
}();

} // namespace

BInspections::BInspections(QWidget *parent)
    : RecordWindow(kInspectionModule, parent), PassBoxes(this) {
    setObjectName(QStringLiteral("BInspections"));
    setWindowTitle(tr("  Inspections"));
    setFixedSize(twips(11520), twips(8400));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    buildMenus();
    buildUpper();
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(60, 3360, 11400, 4260));
    auto *listing = new QWidget;
    auto *complaint = new QWidget;
    SSTab1->addTab(listing, tr("Inspections "));
    SSTab1->addTab(complaint, tr("Complaint"));
    ListView1 = formRecordList(listing, QStringLiteral("ListView1"), 60, 60, 11220, 3720);
    ListView1->header()->setSectionsClickable(true);
    buildComplaintTab(complaint);
    buildCommands();
    connectCommands();

    Form_Load();
}

BInspections::~BInspections() = default;

void BInspections::closeEvent(QCloseEvent *event) {
    // Closed by its frame or by Quit: the permit it was opened on is handed back at once, before
    // a window opened next sets its own.
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

void BInspections::buildMenus() {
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
    delr = item(File, "delr", tr("Void Record"));
    saver = item(File, "saver", tr("&Save Changes"));
    File->addSeparator();
    find = item(File, "find", tr("&Locate - Search"));
    rpslook = item(File, "rpslook", tr("Tax Parcel Locator"));
    browserm = item(File, "browserm", tr("Aux Interface"));
    browserm->setVisible(false);
    File->addSeparator();
    doprint = item(File, "doprint", tr("&Print.."));
    File->addSeparator();
    Quit = item(File, "Quit", tr("&Quit"));

    options = menuBar->addMenu(tr("&Reports"));
    options->setObjectName(QStringLiteral("options"));
    monthlyinspections = item(options, "monthlyinspections", tr("Field Inspections Detailed"));
    monthlysummary = item(options, "monthlysummary", tr("Field Inspections Summary"));
    nextinsp = item(options, "nextinsp", tr("Next Inspection Report.."));
    monthlycomplaints = item(options, "monthlycomplaints", tr("Report of Complaints"));
    options->addSeparator();
    inspbyaddress = item(options, "inspbyaddress", tr("Inspections by Address"));
    complaintsbyaddress = item(options, "complaintsbyaddress", tr("Complaints by Address"));
    options->addSeparator();
    reportbytype = item(options, "reportbytype", tr("Report by Inspection.."));

    help = menuBar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("help"));
    dohelp = item(help, "dohelp", tr("Help.."));
    contact = item(help, "contact", tr("Contact Morvane.."));
    help->addSeparator();
    About = item(help, "About", tr("&About.."));

    // The pop-up menu of the library buttons.
    medit = new QMenu(tr("&Edit"), this);
    medit->setObjectName(QStringLiteral("medit"));
    loadp = item(medit, "loadp", tr("Add to Library"));
    medit->addSeparator();
    nextFile = item(medit, "nextFile", tr("Next Library File"));
    prevfile = item(medit, "prevfile", tr("Previous File"));
}

void BInspections::buildUpper() {
    QWidget *w = this;
    formLabel(w, tr("Permit #:"), 120, 870, 1300);
    Text1[0] =
        formTextBox(w, QStringLiteral("Text1(0)"), 1440, 840, 1500, 20, tr(" Associated Permit"));
    formLabel(w, tr("I C N"), 3060, 870, 500);
    Text8 = formTextBox(w, QStringLiteral("Text8"), 3600, 840, 1100, 8,
                        tr(" Inspection number sequence"));
    Image5 = formPicture(w, QStringLiteral("Image5"), {}, 4740, 840, 285, 285);
    pictures::show(Image5, QStringLiteral("emblem-important"));
    Image5->hide();
    formLabel(w, tr("Owner:"), 120, 1230, 1420);
    Text2 = formTextBox(w, QStringLiteral("Text2"), 1560, 1200, 3140, 0, tr(" Owner's name"));
    formLabel(w, tr("Property Location:"), 120, 1590, 1420);
    Text7 =
        formTextBox(w, QStringLiteral("Text7"), 1560, 1560, 3140, 0, tr(" Location of property"));
    for (TextBox *box : {Text2, Text7})
        box->setAutoFillBackground(true);

    formLabel(w, tr("Inspection Category:"), 4920, 870, 1600);
    Combo1 = formComboBox(w, QStringLiteral("Combo1"), 6540, 840, 1700);
    Combo1->setToolTip(tr(" Inspection category"));
    Combo1->addItems(
        {QStringLiteral("BLDG"), QStringLiteral("OTHER"), QStringLiteral("COMPLAINT")});
    formLabel(w, tr("Inspection Type:"), 4920, 1230, 1600);
    Combo2 = formComboBox(w, QStringLiteral("Combo2"), 6540, 1200, 2700);
    Combo2->setToolTip(tr(" Inspection type"));
    formLabel(w, tr("Inspection Date:"), 4920, 1590, 1600);
    DTPicker2 = formDatePicker(w, QStringLiteral("DTPicker2"), 6540, 1560, 1500);
    DTPicker2->setToolTip(tr(" Date of inspection"));
    formLabel(w, tr("Inspector Initials:"), 8160, 1590, 1500);
    Text9 = formTextBox(w, QStringLiteral("Text9"), 9660, 1560, 600, 3, tr(" Inspector's initial"));
    formLabel(w, tr("Inspection Results:"), 4920, 1950, 1600);
    Combo3 = formComboBox(w, QStringLiteral("Combo3"), 6540, 1920, 1500);
    Combo3->setToolTip(tr(" Result of inspection"));
    Combo3->addItems({QStringLiteral("Failed"), QStringLiteral("Passed"),
                      QStringLiteral("Incomplete"), QStringLiteral("Exempt"),
                      QStringLiteral("Resolved"), QStringLiteral("Open")});
    formLabel(w, tr("Next Inspection:"), 8160, 1950, 1500);
    DTPicker3 = formDatePicker(w, QStringLiteral("DTPicker3"), 9660, 1920, 1500);
    DTPicker3->setToolTip(tr(" Date of inspection"));
    // "No next inspection" is its lowest date, shown blank rather than as 01/01/1910.
    DTPicker3->setMinimumDate(inspections::kNoNextInspection);
    DTPicker3->setSpecialValueText(QStringLiteral(" "));
    formLabel(w, tr("Comments:"), 120, 1950, 1300);
    Text10 = formTextBox(w, QStringLiteral("Text10"), 120, 2220, 11160, 0,
                         tr(" Inspector's comments"), 900);

    Image4 = formPicture(w, QStringLiteral("Image4"), QString(), 3600, 1200, 4200, 1500);
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    Label14 = formPicture(w, QStringLiteral("Label14"), tr("V  O  I  D"), 3600, 1440, 4200, 1000);
    records::markAsStamp(Label14);
    records::markAsStamp(Image4);
    QFont big = Label14->font();
    big.setPointSize(36);
    big.setBold(true);
    Label14->setFont(big);
    Label14->setStyleSheet(QStringLiteral("color: red;"));
    Image4->hide();
    Label14->hide();

    Image2 = formPicture(w, QStringLiteral("Image2"), {}, 11100, 3180, 300, 285);
    pictures::show(Image2, QStringLiteral("view-list"));
    Image2->setToolTip(tr(" Show or hide the list"));
    Combo9 = formComboBox(w, QStringLiteral("Combo9"), 6600, 7740, 1740);
    Combo9->setEditable(false);
    Combo9->hide();

    // Hidden carriers between the procedures and the other windows.
    Text14 = formTextBox(w, QStringLiteral("Text14"), 0, 0, 300, 20, QString());
    Text17 = formTextBox(w, QStringLiteral("Text17"), 0, 0, 300, 0, QString());
    Text14->hide();
    Text17->hide();
}

void BInspections::buildComplaintTab(QWidget *tab) {
    formLabel(tab, tr("Multi-purpose Search and Complaint Recording"), 120, 60, 5000);
    formLabel(tab, tr("Enter information below for complaints:"), 120, 330, 5000);
    const auto box = [tab](TextBox *&member, const char *name, const QString &caption, int left,
                           int top, int width, int limit, int height = 285) {
        formLabel(tab, caption, left, top - 240, width);
        member =
            formTextBox(tab, QString::fromLatin1(name), left, top, width, limit, QString(), height);
    };
    box(Text3, "Text3", tr("Complainant Name:"), 120, 840, 3600, 40);
    box(Text4, "Text4", tr("Complainant Phone:"), 3840, 840, 1800, 20);
    box(Text5, "Text5", tr("Complainant Address:"), 120, 1380, 3600, 70, 540);
    box(Text6, "Text6", tr("Investigator Assigned:"), 3840, 1380, 1800, 40);
    box(Text12, "Text12", tr("Possible Owner:"), 120, 2220, 3600, 40);
    box(Text15, "Text15", tr("Phone if known:"), 3840, 2220, 1800, 20);
    box(Text11, "Text11", tr("Subject Property Location:"), 120, 2760, 3600, 70);
    formLabel(tab, tr("Report Date:"), 3840, 2520, 1500);
    DTPicker1 = formDatePicker(tab, QStringLiteral("DTPicker1"), 3840, 2760, 1500);
    box(Text16, "Text16", tr("Resolved Date:"), 5460, 2760, 1300, 10);
    box(Text13, "Text13", tr("Nature of Complaint:"), 5820, 840, 5400, 0, 1560);

    formLabel(tab, tr("Section   Block     Lot"), 120, 3180, 2400);
    formLabel(tab, tr("s1       s2"), 2640, 3180, 1200);
    const char *tips[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    const int limits[] = {6, 6, 4, 4, 4};
    for (int i = 2; i <= 6; ++i)
        Text1[size_t(i)] =
            formTextBox(tab, arrayBoxName(QStringLiteral("Text1"), i), 120 + (i - 2) * 660, 3420,
                        630, limits[i - 2], tr(tips[i - 2]));
    finda = formButton(tab, QStringLiteral("finda"), tr("Address Locator"), 3540, 3390, 1500,
                       tr(" Find Specific SBL  "));
    image6 = formButton(tab, QStringLiteral("image6"), QStringLiteral("RPS"), 5100, 3390, 500);
    QLabel *hint = formLabel(tab,
                             tr("Use Locate by SBL for properties which do not have permits "
                                "issued or for any preliminary inspection work."),
                             6960, 2520, 4300);
    hint->setWordWrap(true);
    hint->setFixedHeight(twips(540));
    formLabel(tab, tr("Use address locator to assist in finding properties"), 6960, 3060, 4300);
    RuvoXPButton1 =
        formButton(tab, QStringLiteral("RuvoXPButton1"), tr("Exit Complaint"), 9600, 3390, 1500);
}

void BInspections::buildCommands() {
    QWidget *w = this;
    const int top = 360;
    ILocate = formButton(w, QStringLiteral("ILocate"), tr("&Locate"), 120, top, 1000,
                         tr(" Find a certain Record "));
    INew = formButton(w, QStringLiteral("INew"), tr("&New"), 1160, top, 1000,
                      tr(" Add a New Record to the Database"));
    IAdd = formButton(w, QStringLiteral("IAdd"), tr("&Add"), 2200, top, 1000,
                      tr(" Add the current screen to the database "));
    IEdit = formButton(w, QStringLiteral("IEdit"), tr("&Edit"), 3240, top, 1000,
                       tr(" Edit the current record "));
    ISave = formButton(w, QStringLiteral("ISave"), tr("&Save"), 4280, top, 1000,
                       tr(" Save Changes to this record "));
    ICancel =
        formButton(w, QStringLiteral("ICancel"), tr("&Cancel"), 5320, top, 1000, tr(" Cancel "));
    iLook = formButton(w, QStringLiteral("iLook"), QStringLiteral("P"), 6480, top, 420,
                       tr(" Hop to Permits"));
    recinfod = formButton(w, QStringLiteral("recinfod"), QStringLiteral("i"), 6940, top, 420,
                          tr(" Record Info "));
    iNote =
        formButton(w, QStringLiteral("iNote"), QStringLiteral("N"), 7400, top, 420, tr(" Notepad"));
    IDoc = formButton(w, QStringLiteral("IDoc"), QStringLiteral("D"), 7860, top, 420,
                      tr(" Documents Associated with this Record "));
    IPic = formButton(w, QStringLiteral("IPic"), QStringLiteral("Pic"), 8320, top, 420,
                      tr(" Pictures Associated with this Record "));
    iFee = formButton(w, QStringLiteral("iFee"), QStringLiteral("$"), 8780, top, 420,
                      tr(" Fee Management "));
    showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
    pictures::show(iLook, QStringLiteral("go-jump"));
    iReset = formButton(w, QStringLiteral("iReset"), tr("Reset "), 9360, top, 960,
                        tr(" Reread Entire Database"));
    iReset->hide();
    iPrint = formButton(w, QStringLiteral("iPrint"), tr("Print "), 10380, top, 960, tr(" Print"));
    // Outside the visible area until an administrator's Ctrl+U, and hidden as well.
    IDelete = formButton(w, QStringLiteral("IDelete"), tr("&Delete"), 6120, 7395, 1000);
    IDelete->hide();

    const auto nav = [w](const char *name, const QString &text, int left, const QString &tip) {
        auto *b = new QPushButton(text, w);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left, 7740, 420, 315));
        b->setToolTip(tip);
        return b;
    };
    IMoveFirst = nav("IMoveFirst", QStringLiteral("|<"), 120, tr(" Move to the first record "));
    IMovePrev = nav("IMovePrev", QStringLiteral("<"), 560, tr(" Move to the previous record "));
    IMoveNext = nav("IMoveNext", QStringLiteral(">"), 1000, tr(" Move to the next record "));
    IMoveLast = nav("IMoveLast", QStringLiteral(">|"), 1440, tr(" Move to the last record "));
    Label40 =
        formPicture(w, QStringLiteral("Label40"), tr("empty database"), 2000, 7770, 4400, 285);
}
