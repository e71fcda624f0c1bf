/*
 * Sets up the affidavits window and shows one row of AFFIDAVI in its boxes. The constructor hands
 * the module's spec to the shared base, then takes the form, fills the type list, wires the
 * commands and only then loads. From there listCells supplies the texts of the row list and
 * movedbintofields those of the boxes. Both get the date through affidavitDate, so they agree on
 * it, except that a row with no valid date is blank in the list and shows today in the box.
 */
#include "certificates/caffidavits.h"

#include "certificates/certificaterecord.h"
#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "platform/db/recordset.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

using namespace records;

namespace {

// The number is kept twice: FILENO is the column AFFIExists searches, while the list order and the
// number on screen use AFFIN.
const records::ModuleSpec kAffidavitModule = [] {
    records::ModuleSpec spec{Module::Affidavits, FormSlot::CAffidavits,
                             "AFFIDAVI",         "FILENO",
                             "STATUS",           "Select * from AFFIDAVI order by [AFFIN]"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.voidRowColour = records::voidedRowColour();
    spec.listClickYields = true;
    spec.listColumns = {{QStringLiteral(" Affidavit "), 920},
                        {QStringLiteral(" Applicant "), 2000},
                        {QStringLiteral(" Location "), 3600},
                        {QStringLiteral(" Date "), 1200},
                        {QStringLiteral(" Permit"), 1300}};
    return spec;
}();

// A pointer to a static member, so value(rs, "PERMIT") reads a column without a window at hand;
// the free functions here depend on that.
constexpr auto value = &RecordWindow::fieldValue;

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
    // Text9, Combo1 and the other boxes are names for the form's pointers, so no line before this
    // one may use them.
    setupForm(form);
    setStateBoxes();
    // The same lines the stored codes are read back by.
    Combo1->addItems(certificates::applicantTypeLines());
    connectCommands();
    Form_Load();
}

CAffidavits::~CAffidavits() = default;

void CAffidavits::setCFields() {
    LoadAffidavitFieldCatalogue();
}

void CAffidavits::connectCommands() {
    connectSharedCommands();
    connect(iPrint, &RuvoXPButton::Click, this, &CAffidavits::doprint_Click);
    connect(doprint, &QAction::triggered, this, &CAffidavits::doprint_Click);
    connect(monthlyaffidavits, &QAction::triggered, this, &CAffidavits::monthlyaffidavits_Click);
    // Only the widgets that exist now get the filter; one created later needs its own call. The
    // window is not among its own children, hence the separate call after the loop.
    for (QWidget *c : findChildren<QWidget *>())
        c->installEventFilter(this);
    installEventFilter(this);
}

// ---- Loading and showing --------------------------------------------------------------------

void CAffidavits::Form_Load() {
    startLoading();
    reloadData();
    setBrowseMode();
    setCFields();
    gModule = Module::Affidavits;
}

// These cells must keep the order of the spec's listColumns from Applicant on; the number column
// before them is not given here.
QList<records::ListCell> CAffidavits::listCells() const {
    return {records::ListCell("APPLNAME"), records::ListCell("LOCN"),
            records::ListCell([](db::Recordset &rs) { return listDate(rs); }),
            records::ListCell("PERMIT")};
}

bool CAffidavits::digitsOnly(QObject *box) const {
    return box == Text8 || box == Text13 || box == Text14 || box == Text15;
}

void CAffidavits::movedbintofields() {
    // With no rows the boxes keep what they held.
    if (dbisempty()) return;
    setCFields();
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto data = [this](const char *column) { return getdata(QLatin1String(column)); };
    Text1[0]->setText(data("PERMIT"));
    const QDate date = affidavitDate(rs);
    // QDateEdit ignores an invalid date, so without the fallback the box would keep the previous
    // row's date.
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
