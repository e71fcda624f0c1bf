// The Reports menu of the certificates window: the certificates issued in a month or a year,
// of every type or of occupancy only, listed on the window's own data control through the
// report frame under the header certmonthly.rtf; the window shows its row again afterwards.
#include "certificates/ccertificates.h"

#include "certificates/certificatereports.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/monthselect.h"
#include "corewindows/perioddialog.h"
#include "platform/db/datacontrol.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "records/reportframe.h"
#include "records/textbox.h"

#include <QLineEdit>

#include <optional>

using namespace certificates;

namespace {

const QString kHeaderFile = QStringLiteral("certmonthly.rtf");

} // namespace

void CCertificates::monthlycerts_Click() {
    gCancelled = true;
    ui::Forms::get<MonthSelect>().domonth(this);
    if (gCancelled) return;
    buildCertificateReport(ToInt(Val(Pass1->text())), PeriodYear(Pass2->text()),
                           CertificatesIssued);
}

void CCertificates::monthlyco_Click() {
    gCancelled = true;
    ui::Forms::get<MonthSelect>().domonth(this);
    if (gCancelled) return;
    buildCertificateReport(ToInt(Val(Pass1->text())), PeriodYear(Pass2->text()), OccupancyIssued);
}

void CCertificates::buildCertificateReport(int month, int year, int kind) {
    gReportPeriod = reportPeriod(month, year);
    ReportFrame f;
    f.control = datPrimaryRS;
    f.connection = gConnStr[Module::Certificates];
    f.source = reportSource(kind, month, year);
    f.slot = Module::Certificates;
    f.saveView = [this] { keepPosition(); };
    f.restoreView = [this] { restorePosition(); };
    f.voidTest = moduleSpec().voidTest();
    f.processEventsPerRow = true;
    f.headerFile = kHeaderFile;
    // A listing without its header prints nothing.
    f.headerRequired = true;
    f.title = QStringLiteral("CERTIFICATES ISSUED FOR ") + gReportPeriod;
    f.mergeHeader = [this](rtf::RichTextBox &box) {
        gCurrentKey = Text8->text().trimmed();
        LoadCertFieldCatalogue();
        PlugFormVars(box);
    };
    f.tellsReading = true;
    reportCounts = CertificateCounts();
    std::optional<CertificateColumns> columns;
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        if (!columns) columns.emplace(rs);
        writeCertificateEntry(columns->read(rs), out);
    };
    f.writeTotals = [this](ReportText &out) {
        out.text(QStringLiteral("----------")).newLine().text(reportCounts.totals()).newLine();
    };
    RunReport(f);
}

void CCertificates::writeCertificateEntry(const CertificateEntry &entry, ReportText &out) {
    certificates::writeCertificateEntry(out, entry, reportCounts.count(entry.type));
}
