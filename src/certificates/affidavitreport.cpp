// The affidavits window's report menu: "Affidavits Obtained" lists the valid affidavits of a
// month or a year under the merged header affimonthly.rtf, on the window's own data control,
// which gets its rows and record back afterwards.
#include "certificates/affidavitreport.h"

#include "certificates/caffidavits.h"
#include "certificates/certificaterecord.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/monthselect.h"
#include "corewindows/perioddialog.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "records/cataloguemerge.h"
#include "records/reportframe.h"
#include "records/textbox.h"

#include <QLineEdit>

namespace certificates {

namespace {

QString field(db::Recordset &rs, const char *column) {
    return rs.Fields(QLatin1String(column)).text();
}

QVariant fieldValue(db::Recordset &rs, const char *column) {
    return rs.Fields(QLatin1String(column)).Value();
}

// A parcel part left blank (or stored as a blank) reads as "0".
QString part(db::Recordset &rs, const char *column) {
    const QString text = field(rs, column).trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

QString affidavitReportSource(int month, int year) {
    // No leading zero: 2005 gives 5, the form writeAffidavitRow puts into AFFIYEAR.
    const QString year2 = QString::number(year % 100);
    if (month == 13)
        return QStringLiteral("Select * from AFFIDAVI where [AFFIYEAR] = ") + year2 +
               QStringLiteral(" order by [AFFIN]");
    return QStringLiteral("Select * from AFFIDAVI where [AFFIMONTH] = ") + QString::number(month) +
           QStringLiteral(" and [AFFIYEAR] = ") + year2 + QStringLiteral(" order by [AFFIN]");
}

QString affidavitPeriodWords(int month, int year) {
    // The range test also guards the array index. Month 13 has no name, so its text is two blanks
    // and the year.
    const QString name = month >= 1 && month <= 12 ? gMonthNames[month].toUpper() : QString();
    return name + QStringLiteral("  ") + QString::number(year);
}

// Both lines use the widths 13 and 21, so the date stands under the number and the permit under
// the applicant.
void writeAffidavitLines(db::Recordset &rs, ReportText &out) {
    const QString location = field(rs, "LOCN");
    out.column(field(rs, "FILENO"), 13).column(field(rs, "APPLNAME"), 21);
    // Exactly 38 characters still fit; a longer location becomes 38 and three dots, 41 in all. It
    // ends its line, so the extra width shifts nothing.
    if (location.size() > 38)
        out.text(location.left(38) + QStringLiteral("..."));
    else
        out.column(location, 38);
    out.newLine();
    // An invalid date still passes an empty text through the 13-wide column, which holds the
    // permit's place.
    const QDate date = shownDate(fieldValue(rs, "DATEAFFI"), fieldValue(rs, "AFFIMONTH"),
                                 fieldValue(rs, "AFFIDATE"), fieldValue(rs, "AFFIYEAR"));
    out.column(date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(), 13)
        .column(field(rs, "PERMIT"), 21);
    // All four parts are appended even when blank: block 4, lot 7 and no sublots add "-4-7-0-0" to
    // the section, so TrimSBL gets each part in its position.
    QString parcel = sectionText(field(rs, "SEC").trimmed(), field(rs, "SUD").trimmed());
    for (const char *column : {"BLK", "LOT", "LOD", "SUB"})
        parcel += u'-' + part(rs, column);
    out.text(TrimSBL(std::move(parcel))).newLine();
}

} // namespace certificates

void CAffidavits::monthlyaffidavits_Click() {
    // Set before the picker opens, so the report goes on only if the flag has been cleared by the
    // time domonth returns.
    gCancelled = true;
    ui::Forms::get<MonthSelect>().domonth(this);
    if (gCancelled) return;
    // An empty Pass1 has the value 0, which buildAffidavitReport turns away as no month picked.
    buildAffidavitReport(ToInt(Val(Pass1->text())), PeriodYear(Pass2->text()));
}

void CAffidavits::buildAffidavitReport(int month, int year) {
    // Both early returns below leave the flag true.
    gCancelled = true;
    if (month < 1 || month > 13) {
        // No month picked: nothing meets the criteria.
        ShowNoRecordsFound();
        return;
    }
    // The header is checked first: a template that cannot be read is told by its name, and
    // nothing is built or shown.
    if (!records::LoadFormTemplate(*ui::Forms::get<Editor>().RichTextBox2,
                                   QStringLiteral("affimonthly.rtf")))
        return;
    gReportPeriod = certificates::affidavitPeriodWords(month, year);
    gCurrentKey = Text9->text().trimmed();

    ReportFrame f;
    f.control = datPrimaryRS;
    f.connection = gConnStr[Module::Affidavits];
    f.source = certificates::affidavitReportSource(month, year);
    f.slot = Module::Affidavits;
    // Has to name the template checked above, or that check says nothing about the header used.
    f.headerFile = QStringLiteral("affimonthly.rtf");
    f.title = QStringLiteral("AFFIDAVITS FOR ") + gReportPeriod;
    // PlugFormVars reads datPrimaryRS, the control this report runs on, so the codes take the row
    // current when the header is merged.
    f.mergeHeader = [this](rtf::RichTextBox &box) { PlugFormVars(box); };
    f.saveView = [this] { keepPosition(); };
    f.restoreView = [this] { restorePosition(); };
    f.voidTest = moduleSpec().voidTest();
    // Both lambdas hold this local by reference, so they must not be called after this function
    // returns. It counts the rows given to writeRow, not those the query found.
    long listed = 0;
    f.writeRow = [&listed](db::Recordset &rs, ReportText &out) {
        certificates::writeAffidavitLines(rs, out);
        ++listed;
    };
    f.writeTotals = [&listed](ReportText &out) {
        out.text(QStringLiteral("----------")).newLine();
        out.text(QStringLiteral("TOTAL = ") + QString::number(listed)).newLine();
    };
    RunReport(f);
}
