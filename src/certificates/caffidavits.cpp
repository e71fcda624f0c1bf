#include "certificates/caffidavits.h"

#include "certificates/certificaterecord.h"
#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "platform/db/recordset.h"
#include "platform/ui/twips.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

using namespace records;

namespace {

const records::ModuleSpec kAffidavitModule = [] {
    records::ModuleSpec spec{Module::Affidavits, FormSlot::CAffidavits,
                             "AFFIDAVI",         "FILENO",
                             "STATUS",           "Select * from AFFIDAVI order by [AFFIN]"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.voidRowColour = records::voidedRowColour();
    spec.listClickYields = true;
    return spec;
}();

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

} // namespace

CAffidavits::CAffidavits(QWidget *parent) : CertificateBase(kAffidavitModule, parent) {
    setObjectName(QStringLiteral("CAffidavits"));
    setWindowTitle(tr("  Affidavits"));
    buildMenus();
    buildBoxes();
    buildCommands();
    connectCommands();
    Form_Load();
}

CAffidavits::~CAffidavits() = default;

void CAffidavits::setCFields() {
    LoadAffidavitFieldCatalogue();
}

void CAffidavits::buildMenus() {
    buildFileMenu();
    options = menuBar->addMenu(tr("&Reports"));
    options->setObjectName(QStringLiteral("options"));
    monthlyaffidavits = menuItem(options, "monthlyaffidavits", tr("Affidavits Obtained"));
    listSQL = menuItem(options, "listSQL", tr("List by SQL.."));
    appsmenu = menuBar->addMenu(tr("Applications"));
    appsmenu->setObjectName(QStringLiteral("appsmenu"));
    for (const char *name : {"apps", "apps1", "apps2", "apps3", "apps4", "apps5"})
        menuItem(appsmenu, name, QString())->setVisible(false);
    buildHelpMenus();
}

void CAffidavits::buildBoxes() {
    QWidget *w = this;
    formLabel(w, tr("Affidavit #:"), 120, 870, 1300);
    // Typed boxes hold no more than their columns take.
    Text9 = formTextBox(w, QStringLiteral("Text9"), 1440, 840, 1200, 8, tr(" Affidavit number"));
    buildPermitBoxes(tr(" Associated Permit"), tr("Name of Applicant:"), 30, tr(" Applican't name"),
                     50);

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
    const auto money = [w](const char *name, const QString &label, int top, const QString &tip) {
        formLabel(w, label, 5280, top + 30, 1300);
        TextBox *box = formTextBox(w, QString::fromLatin1(name), 6600, top, 1100, 0, tip);
        box->setText(tip);
        return box;
    };
    Text8 = money("Text8", tr("Orig. Permit Fee:"), 1560, tr(" Permit fee"));
    Text13 = money("Text13", tr("Estimated Cost:"), 1920, tr(" Cost estimated"));
    Text14 = money("Text14", tr("Final Cost:"), 2280, tr(" Final cost"));
    Text15 = money("Text15", tr("Additional Fee:"), 2640, tr(" Any additional fee"));

    buildParcelBoxes();
    formLabel(w, tr("Comments:"), 120, 2520, 1300);
    Text3 = formTextBox(w, QStringLiteral("Text3"), 120, 2760, 5040, 0, QString(), 600);
}

void CAffidavits::connectCommands() {
    connectSharedCommands();
    connect(iPrint, &RuvoXPButton::Click, this, &CAffidavits::doprint_Click);
    connect(doprint, &QAction::triggered, this, &CAffidavits::doprint_Click);
    connect(monthlyaffidavits, &QAction::triggered, this, &CAffidavits::monthlyaffidavits_Click);
    connect(loadp, &QAction::triggered, this, &CAffidavits::loadp_Click);
    connect(nextFile, &QAction::triggered, this, &CAffidavits::NextDoc);
    connect(prevfile, &QAction::triggered, this, &CAffidavits::PrevDoc);
    for (QWidget *c : findChildren<QWidget *>())
        c->installEventFilter(this);
    installEventFilter(this);
}

// ---- Loading and showing --------------------------------------------------------------------

void CAffidavits::Form_Load() {
    startLoading();
    setListColumns({{QStringLiteral(" Affidavit "), 920},
                    {QStringLiteral(" Applicant "), 2000},
                    {QStringLiteral(" Location "), 3600},
                    {QStringLiteral(" Date "), 1200},
                    {QStringLiteral(" Permit"), 1300}});
    reloadData();
    setBrowseMode();
    setCFields();
    gModule = Module::Affidavits;
}

QList<records::ListCell> CAffidavits::listCells() const {
    return {records::ListCell("APPLNAME"), records::ListCell("LOCN"),
            records::ListCell([](db::Recordset &rs) { return listDate(rs); }),
            records::ListCell("PERMIT")};
}

bool CAffidavits::digitsOnly(QObject *box) const {
    return box == Text8 || box == Text13 || box == Text14 || box == Text15;
}

void CAffidavits::refreshListRow(long position) {
    if (position < 1 || position > ListView1->topLevelItemCount()) return;
    records::RecordListItem *item = ListView1->topLevelItem(int(position - 1));
    item->setText(1, getdata(QStringLiteral("APPLNAME")));
    item->setText(2, getdata(QStringLiteral("LOCN")));
    item->setText(3, listDate(datPrimaryRS->Recordset()));
    item->setText(4, getdata(QStringLiteral("PERMIT")));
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
