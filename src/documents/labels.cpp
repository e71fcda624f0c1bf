#include "documents/labels.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/query.h"
#include "documents/templatemerge.h"
#include "documents/valueformat.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"

#include <QDir>
#include <QPageSize>

#include <cmath>

QString labelsFolder() {
    return QDir(appPath()).filePath(QStringLiteral("labels"));
}

void setBuiltInStock() {
    gLabelsAcross = 3;
    gLabelsDown = 10;
    gLabelHeight = 1;
    gLabelWidth = 2.63;
    gLabelTop = 0.6;
    gLabelLeft = 0.2;
    gLabelGapX = 0.125;
    gLabelGapY = 0;
}

QString builtInLabelTemplate() {
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                          "\\pard\\f0\\fs20 %nm\\par %ad\\par %zp\\par \\par }");
}

void LabelCell(int &column, int &row, rtf::RichTextBox &box) {
    MergeCodes(box);
    PrintPage &page = printPage();
    const double inch = print::kTwipsPerInch;
    const int x =
        int(std::lround(page.leftEdge + gMarginLeft * inch + (column - 1) * gLabelWidth * inch +
                        (column - 1) * gLabelGapX * inch));
    const int y = int(std::lround(page.bodyTop + gMarginTop * inch +
                                  (row - 1) * gLabelHeight * inch + (row - 1) * gLabelGapY * inch));
    // The label's text is short; nothing clips it to its cell.
    page.drawRect = QRect(x, y, page.rightEdge - x, page.bottomEdge - y);
    page.textLength = int(box.Text().size());
    page.nextChar = print::Printer::instance().FormatRange(box, 0, page.drawRect, true);
}

QSize labelStockPaper() {
    // The grid's extent from the sheet's top left corner; the stocks of the catalogue are US
    // sheets, so Letter is tried first.
    const double width =
        gLabelLeft + gLabelsAcross * gLabelWidth + qMax(0, gLabelsAcross - 1) * gLabelGapX;
    const double height =
        gLabelTop + gLabelsDown * gLabelHeight + qMax(0, gLabelsDown - 1) * gLabelGapY;
    for (const QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::A4, QPageSize::Legal}) {
        const QSizeF inches = QPageSize(id).size(QPageSize::Inch);
        if (width <= inches.width() + 0.005 && height <= inches.height() + 0.005)
            return QPageSize(id).sizePoints() * 20;
    }
    return {};
}

bool LabelSheet::start() {
    gMarginLeft = gLabelLeft;
    gMarginTop = gLabelTop;
    // The offsets go in as they are: the sheet origin is added per cell.
    double left = gLabelLeft, top = gLabelTop, right = 0, bottom = 0;
    const PrintJobName name(QStringLiteral("Mailing labels"));
    // A sheet goes on its stock's paper, whatever the queue's default is.
    print::Printer::instance().setDocumentPaper(labelStockPaper());
    PrintSetup(left, top, right, bottom);
    if (gCancelled) return false;
    // A start cell typed outside the sheet would print off the paper: it is kept on the grid.
    column = gLabelJob ? 1 : qBound(1, gLabelCol, qMax(1, gLabelsAcross));
    row = gLabelJob ? 1 : qBound(1, gLabelRow, qMax(1, gLabelsDown));
    return true;
}

void LabelSheet::print(const QString &name, const QString &address) {
    // A new sheet only when there is a label for it, so a full last sheet is not followed by
    // an empty one.
    if (row > gLabelsDown) {
        LabelNewPage();
        column = 1;
        row = 1;
    }
    gTemplateFile = QStringLiteral("lab.rtf");
    ui::Forms::get<query>().DoMemoForm();
    QString street = address;
    SplitNameAddress(name, street);
    LabelCell(column, row, *ui::Forms::get<Editor>().RichTextBox1);
    if (++column > gLabelsAcross) {
        column = 1;
        ++row;
    }
}

void LabelSheet::endRun() {
    gLabelCol = column;
    gLabelRow = row;
    if (!gCancelled) finish();
}

bool LabelSheet::finish() {
    const bool printed = PrintEnd(*ui::Forms::get<Editor>().RichTextBox1);
    ui::SetMousePointer(ui::vbDefault);
    return printed;
}

bool PrintLabelSheet(const QList<MailingLabel> &labels) {
    LabelSheet sheet;
    if (!sheet.start()) return false;
    for (const MailingLabel &label : labels)
        sheet.print(label.name, label.address);
    return sheet.finish();
}
