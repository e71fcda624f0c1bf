/*
 * Lays rich text out on the printer page by page and carries a print job from its start to its
 * end. PrintSetup turns margins into the edges of the shared PrintPage state, in twips from the
 * corner of the printable area; PrintRTF and PrintRTFPlain build drawRect from those edges and let
 * the printer's FormatRange fill it. Setup therefore has to come before any layout, and PrintEnd
 * after the last page. Trouble is passed on in gCancelled, which callers test before they go on
 * drawing.
 */
#include "documents/cprint.h"

#include "core/globals.h"
#include "documents/editor.h"
#include "documents/templatemerge.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/rtf/textsupport.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <utility>

namespace {

print::Printer &printer() {
    return print::Printer::instance();
}

// Built from a width and a height, so 100 to 500 is exactly 400 wide; QRect's two-point
// constructor would count one more.
QRect twipsRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// Margins of the shared globals, inches to twips.
void setupFromGlobals() {
    // Worked on in local copies, because PrintSetup takes references and the globals have to stay
    // in inches. A margin of 0.7 becomes 1008 twips.
    double left = gMarginLeft * print::kTwipsPerInch;
    double top = gMarginTop * print::kTwipsPerInch;
    double right = gMarginRight * print::kTwipsPerInch;
    double bottom = gMarginBottom * print::kTwipsPerInch;
    PrintSetup(left, top, right, bottom);
}

QString tr(const char *text) {
    return QCoreApplication::translate("PrintEngine", text);
}

// The printer's reason, for a job that did not reach the paper or the file.
void tellFailure() {
    ui::MsgBox(printer().lastError() + u'\n' + tr("Nothing was printed."), ui::vbExclamation);
}

// The box's document goes on the paper it was designed on, where the print does not pick one.
void usePaperOf(rtf::RichTextBox &box) {
    // Has to run before the setup, since PrintSetup starts the document and the paper must be
    // known by then.
    const rtf::PageSetup page = rtf::pageSetup(box.document());
    printer().setDocumentPaper(page.isSet() ? QSize(page.paperWidth, page.paperHeight) : QSize());
}

int bodyTopFor(int startPos) {
    return startPos >= 1 ? startPos : print::inchesToTwips(gMarginTop);
}

} // namespace

PrintPage &printPage() {
    static PrintPage page;
    return page;
}

void PrintSetup(double &left, double &top, double &right, double &bottom) {
    gCancelled = false;
    print::Printer &p = printer();
    if (!p.Print(QStringLiteral(" "))) {
        gCancelled = true;
        tellFailure();
        return;
    }
    PrintPage &page = printPage();
    page.offsetX = p.physicalOffsetX();
    page.offsetY = p.physicalOffsetY();
    // Edges count from the printable area, not from the paper: a left margin of 1008 with an
    // offset of 240 gives 768, and a margin smaller than the offset gives 0.
    page.leftEdge = qMax(0, int(std::lround(left)) - page.offsetX);
    page.rightEdge = p.Width() - int(std::lround(right)) - page.offsetX;
    page.bottomEdge = p.Height() - int(std::lround(bottom)) - page.offsetY;
    page.pageRect = QRect(0, 0, p.ScaleWidth(), p.ScaleHeight());
    page.bodyTop = 0;
    (void)top; // the body top is set by the caller from the top margin or its start position
}

void PrintPageStart() {}

void PrintRTF(rtf::RichTextBox &box, int startPos) {
    MergeCodes(box);
    PrintPage &page = printPage();
    // Every copy repeats the setup, because PrintEnd closed the job of the one before. gCopies
    // drops only after the printer took the job, so a failed copy is still counted in it; at 0 or
    // less nothing is printed.
    while (gCopies > 0) {
        usePaperOf(box);
        setupFromGlobals();
        if (gCancelled) return;
        PrintPageStart();
        page.bodyTop = bodyTopFor(startPos);
        page.textLength = int(box.Text().size());
        page.nextChar = 0;
        for (;;) {
            // With a footer the body stops 300 twips above bottomEdge and the band starts 100
            // above it, which leaves a gap of 200 between them.
            page.drawRect =
                twipsRect(page.leftEdge, page.bodyTop, page.rightEdge,
                          gFooterOn ? page.bottomEdge - kFooterReserve : page.bottomEdge);
            const int first = page.nextChar;
            page.nextChar = printer().FormatRange(box, first, page.drawRect, true);
            if (page.nextChar >= page.textLength) break;
            // A page that takes nothing (a picture taller than the body, a printer that failed)
            // would be followed by blank pages without end; the rest is not printed.
            if (page.nextChar <= first) break;
            PrintFooter();
            printer().NewPage();
            printer().Print(QStringLiteral(" "));
            PrintPageStart();
        }
        PrintFooter();
        if (!PrintEnd(box)) return;
        --gCopies;
    }
}

void PrintRTFPlain(rtf::RichTextBox &box, int startPos) {
    usePaperOf(box);
    setupFromGlobals();
    if (gCancelled) return;
    PrintPageStart();
    PrintPage &page = printPage();
    page.bodyTop = bodyTopFor(startPos);
    page.textLength = int(box.Text().size());
    page.drawRect = twipsRect(page.leftEdge, page.bodyTop, page.rightEdge, page.bottomEdge);
    page.nextChar = printer().FormatRange(box, 0, page.drawRect, true);
}

void PrintFooter() {
    if (gPageNo < 1) gPageNo = 1;
    rtf::RichTextBox &footer = *ui::Forms::get<Editor>().RichTextBox3;
    footer.setText(QString());
    MergeCodes(footer);
    PrintFooterBand(footer);
    ++gPageNo;
}

void PrintFooterBand(rtf::RichTextBox &box) {
    // The printed number is the printer's own page count, not gPageNo. It is appended even when
    // gFooterOn is off and nothing is drawn.
    box.setSelStart(int(box.Text().size()));
    box.setSelText(u' ' + QString::number(printer().Page()));
    PrintPage &page = printPage();
    page.drawRect =
        twipsRect(page.leftEdge, page.bottomEdge - 100, page.rightEdge, page.bottomEdge + 160);
    if (gFooterOn) printer().FormatRange(box, 0, page.drawRect, true);
}

bool EndPrintJob() {
    print::Printer &p = printer();
    if (!p.EndDoc()) {
        gCancelled = true;
        tellFailure();
        return false;
    }
    const QString file = p.takePdfPlaceToTell();
    if (!file.isEmpty())
        ui::MsgBox(tr("The printout was saved as the PDF file") + u'\n' +
                       QDir::toNativeSeparators(file),
                   ui::vbInformation);
    return true;
}

bool PrintEnd(rtf::RichTextBox &box) {
    print::Printer &p = printer();
    // Read before the job ends and put back afterwards, on failure too, as is the release of the
    // box's layout by FormatRangeDone.
    const int orientation = p.Orientation();
    const bool ended = EndPrintJob();
    box.FormatRangeDone();
    p.setOrientation(orientation);
    return ended;
}

PrintJobName::PrintJobName(const QString &name) : prior_(printer().docName()) {
    if (!name.trimmed().isEmpty()) printer().setDocName(name.simplified());
}

PrintJobName::~PrintJobName() {
    printer().setDocName(prior_);
}

PrintRun::PrintRun(const QString &name) : name_(name), held_(printer().holdDoc()) {}

PrintRun::~PrintRun() {
    finish();
}

bool PrintRun::finish() {
    // Clearing held_ first makes a second call, such as the destructor's after an explicit
    // finish(), return true without ending anything twice. The hold is released before EndPrintJob
    // so that the job can really close.
    if (!std::exchange(held_, false)) return true;
    printer().releaseDoc();
    return EndPrintJob();
}

bool PrintDocument(rtf::RichTextBox &box, const QString &title) {
    const PrintJobName name(title);
    PrintSetup(gMarginLeft, gMarginTop, gMarginRight, gMarginBottom);
    if (!gCancelled) PrintRTF(box, 0);
    if (!gCancelled) PrintEnd(box);
    return !gCancelled;
}

void LabelNewPage() {
    printer().NewPage();
    printer().Print(QStringLiteral(" "));
}
