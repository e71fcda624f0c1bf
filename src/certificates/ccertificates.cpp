/*
 * Sets up the certificates window and shows one row of CERTOCCU in its boxes. The constructor
 * gives the module's spec to the shared base, takes the form, fills the type list and wires the
 * commands before the first load. Afterwards listKey and listCells supply the texts of the row
 * list, and movedbintofields those of the boxes. The list and the boxes build the number and the
 * date from the same columns with the same helpers, so a change to one has to be made in the
 * other.
 */
#include "certificates/ccertificates.h"

#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "core/vbformat.h"
#include "platform/db/recordset.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

using namespace records;

namespace {

// CERTNO is the key column, but the rows are ordered by CERTOCCN, one of the two parts the shown
// number is built from. The first list column is the number and the other four follow listCells.
const records::ModuleSpec kCertificateModule = [] {
    records::ModuleSpec spec{Module::Certificates,
                             FormSlot::CCertificates,
                             "CERTOCCU",
                             "CERTNO",
                             "STATUS",
                             "Select * from CERTOCCU order by [CERTOCCN]"};
    spec.voidRowColour = records::voidedRowColour();
    spec.listClickYields = true;
    spec.listColumns = {{QStringLiteral(" Cert "), 850},
                        {QStringLiteral(" Applicant "), 2000},
                        {QStringLiteral(" Location "), 3800},
                        {QStringLiteral(" Cert Date "), 1200},
                        {QStringLiteral(" Permit"), 1300}};
    return spec;
}();

// Works as a plain function because the member is static, which lets the cell lambdas below read
// columns without capturing the window.
constexpr auto value = &RecordWindow::fieldValue;

// The same four columns feed the date box in movedbintofields. A row without a valid date gives an
// empty cell, not today.
QString listDate(db::Recordset &rs) {
    const QDate d = certificates::shownDate(value(rs, "DATECO"), value(rs, "COMONTH"),
                                            value(rs, "CODATE"), value(rs, "COYEAR"));
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace

CCertificates::CCertificates(QWidget *parent) : CertificateBase(kCertificateModule, parent) {
    // The box names refer to the form's pointers, so the form comes before the type lines, the
    // connections and the load.
    setupForm(form);
    setStateBoxes();
    // The types of the check list when one is loaded, else the built-in ones.
    Combo1->addItems(certificates::typeLines());
    connectCommands();
    Form_Load();
}

CCertificates::~CCertificates() = default;

void CCertificates::connectCommands() {
    connectSharedCommands();
    connectPrintCommands();
    // Covers the widgets present at this moment, at any depth. The window itself is not in that
    // list and is added after the loop.
    for (QWidget *c : findChildren<QWidget *>())
        c->installEventFilter(this);
    installEventFilter(this);
}

// ---- Loading and browsing -------------------------------------------------------------------

void CCertificates::Form_Load() {
    startLoading();
    LoadCertFieldCatalogue();
    reloadData();
    setBrowseMode();
    gModule = Module::Certificates;
}

// Order matters: these texts fall under Applicant, Location, Cert Date and Permit.
QList<records::ListCell> CCertificates::listCells() const {
    return {records::ListCell("NAME"), records::ListCell("PLOCN"),
            records::ListCell([](db::Recordset &rs) { return listDate(rs); }),
            records::ListCell("PERMIT")};
}

bool CCertificates::digitsOnly(QObject *box) const {
    return box == Text14; // the fee box
}

std::optional<records::ListCell> CCertificates::listKey() const {
    // The rows show the number rebuilt from its parts, not the key column.
    return records::ListCell([](db::Recordset &rs) {
        return certificates::shownNumber(value(rs, "CERTOCCY"), value(rs, "CERTOCCN"));
    });
}

void CCertificates::movedbintofields() {
    // Loaded ahead of the empty check, so the shared catalogue is the certificates' one even when
    // there is no row to show.
    LoadCertFieldCatalogue();
    if (dbisempty()) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto data = [this](const char *column) { return getdata(QLatin1String(column)); };
    Text1[0]->setText(data("PERMIT"));
    // A row without a valid date, permit date or expiry shows today and empty boxes, never the
    // previous certificate's values (a later save would copy them into this one).
    const QDate date = certificates::shownDate(value(rs, "DATECO"), value(rs, "COMONTH"),
                                               value(rs, "CODATE"), value(rs, "COYEAR"));
    // An invalid date passed to QDateEdit changes nothing, which is why today is set explicitly.
    DTPicker3->setDate(date.isValid() ? date : QDate::currentDate());
    Text2->setText(data("NAME"));
    Text7->setText(data("PLOCN"));
    Text4->setText(data("VD3").trimmed());
    // Same two parts as in listKey, so the box and the list row show one number.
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
    // The stored type is matched against the same typeLines the box was filled from; on a
    // list-only combo box, a text outside its lines would select nothing.
    Combo1->setCurrentText(certificates::typeBoxText(data("TYPE"), certificates::typeLines()));
    const QVariant expires = value(rs, "EXPDATE");
    // A null expiry and a value that is no date both end as an invalid QDate, and so as an empty
    // box.
    const QDate e = expires.isNull() ? QDate() : expires.toDateTime().date();
    Text12->setText(e.isValid() ? e.toString(QStringLiteral("MM/dd/yyyy")) : QString());
}
