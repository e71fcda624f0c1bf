// The inspection window's printouts: the inspection report of the permit, the record of a
// complaint and the detail of an inspection, each a template of the forms folder merged and then
// shown in the editor pad or printed, and the window's own merge of the current row.
#include "inspections/binspections.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/notepadfrm.h"
#include "documents/plugvars.h"
#include "documents/templatemerge.h"
#include "inspections/inspectionprint.h"
#include "inspections/inspectionscreen.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "records/cataloguemerge.h"
#include "records/reportframe.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QElapsedTimer>
#include <QTreeWidget>

using namespace inspections;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The first rich text box of the shared editor form is the page being built; a second box of the
// same form serves as scratch space for headings.
rtf::RichTextBox &body() {
    return *ui::Forms::get<Editor>().RichTextBox1;
}

// Reads the current row without moving the recordset. The values are given by position, so their
// order must match the fields of PrintedInspection. A column that cannot be read raises an error,
// which the callers pass over.
PrintedInspection printed(db::Recordset &rs) {
    const auto text = [&rs](const char *column) { return rs.Fields(QLatin1String(column)).text(); };
    return {text("INSPCATEG"),
            text("INSPTYPE"),
            storedDate(rs.Fields(QStringLiteral("DATEINSP")).Value()),
            text("INSPRESULT"),
            text("INSPINIT"),
            text("INSPCOMM1")};
}

// The permit's codes of a template from the permit table; a permit that is not there merges
// its codes empty.
void mergePermit(rtf::RichTextBox &box, const QString &permit) {
    mdb &data = mdb::get();
    // Set before the lookup, so that a lookup that fails and is passed over counts as a permit not
    // found.
    gCancelled = true;
    RecordWindow::passOver([&] { data.ValidatePermit(permit); });
    if (!gCancelled) {
        // This is the general merge of the documents module, not the window's own PlugVars, which
        // merges the inspection row.
        PlugVars(box);
        return;
    }
    LoadPermitFieldCatalogue();
    records::MergeCatalogueRow(box, nullptr);
}

// The finished document: handed to the editor pad, or printed on the default printer.
void outputDocument(rtf::RichTextBox &box, const QString &jobName, double waitFirst,
                    double atLeast) {
    if (gPreviewEdit) {
        ShowInEditorPad(box);
        return;
    }
    // Started before the first wait, so that wait counts towards the minimum time. With atLeast at
    // 2 and 0.5 seconds already gone, 1.5 seconds remain; with atLeast at 0 the remainder is not
    // positive and nothing is added.
    QElapsedTimer shown;
    shown.start();
    records::WaitWindow wait;
    wait.setMessage(QObject::tr("Printing to default printer..."));
    wait.setProgress(0);
    ui::DoEvents();
    if (waitFirst > 0) WaitSeconds(waitFirst);
    PrintDocument(box, jobName);
    const double left = atLeast - double(shown.elapsed()) / 1000.0;
    if (left > 0) WaitSeconds(left);
}

} // namespace

void BInspections::doprint_Click() {
    gCurrentKey = Text1[0]->text().trimmed();
    gLookupKey = gCurrentKey;
    // The names are filled from index 1, and the count must agree with them before the chooser is
    // shown.
    gPrintTypeCount = 4;
    gPrintTypes[1] = QStringLiteral("Inspection Report");
    gPrintTypes[2] = QStringLiteral("Checklist");
    gPrintTypes[3] = QStringLiteral("Record of Complaint");
    gPrintTypes[4] = QStringLiteral("Detail of Inspection");
    ui::Forms::show(ui::Forms::byName(QStringLiteral("PrintFrm")));
}

// Merges the codes from the row the data control stands on, so the inspection catalogue has to be
// loaded before the merge.
void BInspections::PlugVars(rtf::RichTextBox &box) {
    LoadInspectionFieldCatalogue();
    records::MergeCurrentRecord(box, *datPrimaryRS);
}

// Starts again at the first row on each call, so one recordset serves both sections of the report.
// The category must be passed in upper case, as the row's own is raised before comparing. The
// lines are appended together at the end: an error midway adds nothing, while a category without
// rows still gets its blank line.
void BInspections::appendInspectionRows(db::Recordset &rs, const QString &category) {
    QString lines;
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
            const PrintedInspection row = printed(rs);
            if (row.category.toUpper() == category) lines += inspectionReportRow(row);
        }
    }
    AppendToEditor(lines + kCrLf);
    ListView1->show();
}

void BInspections::PrintInspRep() {
    PrepareReportCanvas();
    rtf::RichTextBox &doc = body();
    // Each heading template is loaded here and its text is then appended to the document, which
    // leaves the merged part of the page untouched.
    rtf::RichTextBox &heading = *ui::Forms::get<Editor>().RichTextBox2;
    if (!records::LoadFormTemplate(doc, QStringLiteral("insprep.rtf"))) return;
    gCurrentKey = Text1[0]->text().trimmed();
    mergePermit(doc, gCurrentKey);
    // Measured after the merge, since replacing codes changes the length of the text.
    doc.setSelStart(int(doc.Text().size()));
    if (!records::LoadFormTemplate(heading, QStringLiteral("inspbhead.rtf"))) return;
    AppendToEditor(heading.Text() + kCrLf);

    // The permit's inspections, else those of the parcel, read apart from the window's own
    // rows, so the record shown stays where it was.
    db::Recordset rows;
    const auto open = [&](const QString &sql) {
        rows.Open(sql, gConnStr[Module::Inspections]);
        return rows.RecordCount();
    };
    // The parcel is searched when the permit gives fewer than one row; a permit with three rows
    // never reaches the second query. An error in either query makes the result false, and both
    // sections are then left blank.
    const bool read = passOver([&] {
        if (open(QStringLiteral("Select * from INSPDTL where [PERMIT] = ") +
                 db::quote(gCurrentKey) + QStringLiteral(" order by [PERMIT]")) < 1) {
            QString condition;
            QString sql = QStringLiteral("Select * from INSPDTL where ") +
                          SBL2SQL(sblBoxesOf(Text1), condition);
            // Removes a trailing joiner together with the space before it, four characters in all,
            // so that the order clause can follow the last condition.
            if (sql.endsWith(QLatin1String("AND"))) sql.chop(4);
            open(sql + QStringLiteral(" order by [RECNO]"));
        }
    });
    const auto section = [&](const QString &letter) {
        if (read)
            passOver([&] { appendInspectionRows(rows, letter); });
        else
            AppendToEditor(kCrLf);
    };
    section(QStringLiteral("B"));
    // The scratch box still holds the first heading and is emptied before the second is loaded.
    heading.setText(QString());
    heading.setSelStart(0);
    if (!records::LoadFormTemplate(heading, QStringLiteral("inspohead.rtf"))) return;
    AppendToEditor(heading.Text() + kCrLf);
    doc.setSelStart(int(doc.Text().size()));
    section(QStringLiteral("O"));
    outputDocument(doc, QObject::tr("Inspections of permit %1").arg(gCurrentKey), 1, 0);
}

void BInspections::PrintComplaint() {
    Editor &canvas = ui::Forms::get<Editor>();
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        box->setText(QString());
        box->setSelStart(0);
    }
    gCurrentKey = Text1[0]->text().trimmed();
    rtf::RichTextBox &doc = *canvas.RichTextBox1;
    if (!records::LoadFormTemplate(doc, QStringLiteral("complaint.rtf"))) return;
    PlugVars(doc);
    doc.setSelStart(int(doc.Text().size()));
    // No wait before printing, but the message stays up for at least two seconds; the other two
    // printouts wait one second first and set no minimum.
    outputDocument(doc, QObject::tr("Complaint %1").arg(gCurrentKey), 0, 2);
}

void BInspections::PrintInspDetail() {
    PrepareReportCanvas();
    rtf::RichTextBox &doc = body();
    if (!records::LoadFormTemplate(doc, QStringLiteral("insprepd.rtf"))) return;
    gCurrentKey = Text1[0]->text().trimmed();
    mergePermit(doc, gCurrentKey);
    doc.setSelStart(int(doc.Text().size()));
    PrintedInspection row;
    // The row is assigned once all its columns are read, so a failure leaves it as it was
    // constructed, never half filled, and the detail is still printed.
    passOver([&] { row = printed(datPrimaryRS->Recordset()); });
    AppendToEditor(inspectionDetailText(row));
    outputDocument(doc, QObject::tr("Inspection of permit %1").arg(gCurrentKey), 1, 0);
}
