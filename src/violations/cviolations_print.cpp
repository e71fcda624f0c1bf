// Printing from the violations window: the three printout types of the tab in front, the notice
// picked (a template of the forms folder merged with the stored incident and, for the follow-up
// and resolution notices, its current action), printed or handed to the editor pad, and the
// owner's mailing label from the screen.
#include "violations/cviolations.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labelfrm.h"
#include "documents/labels.h"
#include "documents/notepadfrm.h"
#include "documents/printfrm.h"
#include "documents/templatemerge.h"
#include "documents/valueformat.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"
#include "records/formprint.h"
#include "records/textbox.h"
#include "records/waitwindow.h"
#include "violations/violationprintouts.h"
#include "violations/violationtables.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <vector>

using namespace violations;

namespace {

// A column of the current row as a notice shows it: "" for Null, no row or a column that
// cannot be read; a date column as "mm/dd/yyyy".
QString noticeValue(db::Recordset *rs, const char *column) {
    try {
        return records::mergedValue(rs, QString::fromLatin1(column));
    } catch (const db::Error &) {
        return {};
    }
}

// "%C", "%$C" and "%@C" for every column of the list, in its order. A column none of whose
// codes the text holds is not read: no code of it can be merged later (a code is never found
// across a value merged before), and a listing whose header names few columns reads only
// those from each page of its rows.
void mergeColumns(rtf::RichTextBox &box, db::Recordset *rs, std::span<const ColumnEntry> columns) {
    const QString text = box.Text();
    // Every code starts with "%": only the places of one are looked at for the codes.
    std::vector<qsizetype> marks;
    for (qsizetype at = text.indexOf(u'%'); at >= 0; at = text.indexOf(u'%', at + 1))
        marks.push_back(at);
    const auto holds = [&](const QString &code) {
        return std::any_of(marks.cbegin(), marks.cend(), [&](qsizetype at) {
            return QStringView(text).sliced(at).startsWith(code, Qt::CaseInsensitive);
        });
    };
    static const char *const kPrefixes[] = {"%", "%$", "%@"};
    for (const ColumnEntry &c : columns) {
        if (marks.empty()) break;
        const QString name = QString::fromLatin1(c.name);
        QStringList codes;
        for (const char *prefix : kPrefixes)
            codes << QString::fromLatin1(prefix) + name;
        if (std::none_of(codes.cbegin(), codes.cend(), holds)) continue;
        const QString value = noticeValue(rs, c.name);
        for (const QString &code : codes)
            ReplaceCodes(code, QString(value), mergeAsIs, box);
    }
}

void emptyBox(rtf::RichTextBox &box) {
    box.setText(QString());
    box.setSelStart(0);
}

} // namespace

// ---- Offering the printouts ------------------------------------------------------------------

void CViolations::doprint_Click() {
    gCancelled = false;
    const QStringList types = printoutTypes(printContext);
    for (int i = 0; i < types.size(); ++i)
        gPrintTypes[i + 1] = types[i];
    gPrintTypeCount = int(types.size());
    gLabelJob = false;
    ui::Forms::showModal(ui::Forms::get<PrintFrm>());
    if (gCancelled) return;

    if (gPrintType.left(3).toUpper() != QLatin1String("LAB")) {
        gCurrentKey = getdata(QStringLiteral("RECNO"));
        gLookupKey = gCurrentKey;
        printNotice();
        return;
    }
    ui::Forms::showModal(ui::Forms::get<LabelFrm>());
    if (gCancelled) return;
    gTemplateFile = QStringLiteral("lab.rtf");
    printOwnerLabel();
}

// ---- The notices -------------------------------------------------------------------------------

void CViolations::printNotice() {
    // The copies asked in the print dialog; loading the canvas sets one copy.
    const int copies = gCopies;
    Editor &canvas = ui::Forms::get<Editor>();
    emptyBox(*canvas.RichTextBox1);
    emptyBox(*canvas.RichTextBox3);
    loadNotice();
    if (gCancelled) return;

    rtf::RichTextBox &body = *canvas.RichTextBox1;
    // A preview is handed over in a file of its own in the private temporary folder; a print
    // the printer did not take is told with its reason.
    records::previewOrPrint(body, tr("Incident %1").arg(gCurrentKey),
                            {.copies = copies, .dropHandOver = true});
}

void CViolations::loadNotice() {
    const Notice notice = noticeFor(gPrintType);
    const QString path = notice.file.isEmpty() ? QString() : sideFilePath(gFormsPath, notice.file);
    QString address = getdata(QStringLiteral("ADDR1"));
    SplitNameAddress(getdata(QStringLiteral("NAME1")), address);

    rtf::RichTextBox &body = *ui::Forms::get<Editor>().RichTextBox1;
    bool loaded = !path.isEmpty() && QFileInfo(path).isFile() && body.LoadFile(path);
    if (loaded) {
        try {
            PlugFormVars(body);
        } catch (const std::exception &) {
            loaded = false;
        }
    }
    if (!loaded) {
        emptyBox(body);
        gAnswer = ui::MsgBox(tr("The form ") + QDir::toNativeSeparators(path) + u'\n' +
                                 tr("cannot be located."),
                             ui::vbCritical, tr(" Missing Form"));
        gCancelled = true;
        return;
    }
    if (notice.mergesAction()) {
        if (actionCount < 1) {
            emptyBox(body);
            ui::MsgBox(tr("No action for follow-up or resolution."), ui::vbOKOnly);
            gCancelled = true;
            return;
        }
        PlugActionVars(body);
    }
    gCancelled = false;
}

// ---- The merges --------------------------------------------------------------------------------

void CViolations::PlugFormVars(rtf::RichTextBox &box) {
    MergeDateCodes(box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%nm"), QString(gNameLine), mergeAsIs, box);
    // Only at a line end, so that a column code beginning with the same letters is left.
    ReplaceCodesAtLineEnd(QStringLiteral("%ad"), gAddressLine, box);
    ReplaceCodes(QStringLiteral("%al"), QString(gAddressLine), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%zp"), QString(gCityLine), mergeAsIs, box);

    db::Recordset *rs = datPrimaryRS->hasOpenRecordset() ? &datPrimaryRS->Recordset() : nullptr;
    gRS = rs;
    QString key = QStringLiteral("0-0-0-0-0-0-0-0");
    try {
        if (rs && !rs->isBOF() && !rs->isEOF()) key = currentSBL(*rs);
    } catch (const std::exception &) {
    }
    ReplaceCodes(QStringLiteral("%sbl"), mysbl2SBL(key), mergeAsIs, box);
    // The incident's own columns, whatever catalogue another window loaded since.
    mergeColumns(box, rs, incidentColumns());
}

void CViolations::PlugActionVars(rtf::RichTextBox &box) {
    db::DataControl &control = mdb::get().data4;
    mergeColumns(box, control.hasOpenRecordset() ? &control.Recordset() : nullptr, actionColumns());
}

// ---- The owner's mailing label -----------------------------------------------------------------

void CViolations::printOwnerLabel() {
    // The owner as the screen shows it, in the cell picked in the label dialog.
    PrintLabelSheet({{Text18->text(), Text17->text()}});
}
