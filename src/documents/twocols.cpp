/*
 * Collects the text of two columns in the rich text boxes of one shared form and prints the
 * columns side by side. TwoColAdd is called once per piece: the scratch box gives the piece its
 * weight, a copy goes to the end of the chosen column box, and the suffix box's content follows
 * it. PrintTwoCols then feeds both boxes to the printer page by page, each column keeping its own
 * position in its text. PrintEndTwoCols comes last, since it releases the layouts which the
 * printing used.
 */
#include "documents/twocols.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "documents/cprint.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QTextDocument>

namespace {

rtf::RichTextBox *columnBox(QWidget *parent, int left, int top) {
    auto *box = new rtf::RichTextBox(parent);
    box->setGeometry(twips(left, top, 4200, 2400));
    return box;
}

// The box's text takes the report font size.
void useReportSize(rtf::RichTextBox *box) {
    // The flag gets its earlier value back, not plain false, so a caller that had already set it
    // still finds it set.
    const bool busy = gEditorBusy;
    gEditorBusy = true;
    QFont font = box->document()->defaultFont();
    // Qt needs a point size above zero, so a report size of 0 or less becomes 9 points.
    font.setPointSizeF(gFontSize > 0 ? gFontSize : 9);
    box->document()->setDefaultFont(font);
    box->setSelFontSize(font.pointSizeF());
    gEditorBusy = busy;
}

// Appends the whole content of one box, with its formatting, at the end of another.
void appendBox(rtf::RichTextBox &from, rtf::RichTextBox &to) {
    from.setSelStart(0);
    from.setSelLength(int(from.Text().size()));
    const QString piece = from.SelRTF();
    // The insertion point goes behind the last character, so what the target already holds stays
    // in place.
    to.setSelStart(int(to.Text().size()));
    to.setSelRTF(piece);
}

} // namespace

TwoCols::TwoCols(QWidget *parent) : SmallDialog(tr("preview"), 9000, 5880, parent) {
    Label1 = label(tr("Left column"), 120, 60, 4200, 255);
    Label2 = label(tr("Right column"), 4560, 60, 4200, 255);
    RichTextBox1 = columnBox(this, 120, 360);
    RichTextBox4 = columnBox(this, 4560, 360);
    RichTextBox3 = columnBox(this, 120, 2880);
    RichTextBox2 = columnBox(this, 4560, 2880);
    Command1 = push(tr("OK"), 5880, 5340, 1335, 400);
    Command2 = push(tr("Cancel"), 7440, 5340, 1335, 400);
    connect(Command1, &RuvoXPButton::Click, this, [this] { answer(false); });
    connect(Command2, &RuvoXPButton::Click, this, [this] { answer(true); });
    // Only the suffix and scratch boxes are given the report size here; the column boxes receive
    // rich text copied out of these two.
    useReportSize(RichTextBox2);
    useReportSize(RichTextBox3);
}

void TwoColAdd(int column, QString &text, int style) {
    gCancelled = false;
    TwoCols &form = ui::Forms::get<TwoCols>();
    rtf::RichTextBox &target = column == 1 ? *form.RichTextBox1 : *form.RichTextBox4;
    rtf::RichTextBox &scratch = *form.RichTextBox3;
    // An empty piece skips the scratch box, whose text from the piece before would otherwise be
    // appended again; the suffix still follows.
    if (!text.isEmpty()) {
        scratch.setText(text);
        scratch.setSelStart(0);
        scratch.setSelLength(int(scratch.Text().size()));
        // Called for false too, so a plain piece does not depend on the weight left by a bold one
        // before it.
        scratch.setSelBold(style == 1);
        appendBox(scratch, target);
    }
    ui::DoEvents();
    rtf::RichTextBox &suffix = *form.RichTextBox2;
    if (!suffix.Text().isEmpty()) appendBox(suffix, target);
}

void PrintTwoCols(rtf::RichTextBox &left, rtf::RichTextBox &right, int startPos) {
    // The margins are held in inches and the page is laid out in twips: 0.5 inch at 1440 twips is
    // 720.
    double l = gMarginLeft * print::kTwipsPerInch, t = gMarginTop * print::kTwipsPerInch;
    double r = gMarginRight * print::kTwipsPerInch, b = gMarginBottom * print::kTwipsPerInch;
    PrintSetup(l, t, r, b);
    // PrintSetup reports failure through gCancelled; leaving here means that no page has been
    // started.
    if (gCancelled) return;
    PrintPageStart();
    print::Printer &printer = print::Printer::instance();
    PrintPage &page = printPage();
    page.bodyTop = startPos;
    // The gutter comes wholly out of the left column: with edges at 720 and 11520 the middle is
    // 6120, the left column is 6120 - 360 - 720 = 5040 wide and the right one 5400.
    const int middle = page.leftEdge + (page.rightEdge - page.leftEdge) / 2;
    const int bottom = gFooterOn ? page.bottomEdge - kFooterReserve : page.bottomEdge;
    // The progress of one column: next is the first character not yet printed. A finished column
    // is skipped on later pages while the other one goes on.
    struct Column {
        rtf::RichTextBox &box;
        QRect rect;
        int length, next = 0;
        bool done = false;
    } columns[2] = {
        {left,
         QRect(page.leftEdge, startPos, middle - kColumnGutter - page.leftEdge, bottom - startPos),
         int(left.Text().size())},
        {right, QRect(middle, startPos, page.rightEdge - middle, bottom - startPos),
         int(right.Text().size())},
    };
    for (;;) {
        for (Column &c : columns) {
            if (c.done) continue;
            page.drawRect = c.rect;
            const int first = c.next;
            c.next = printer.FormatRange(c.box, first, c.rect, true);
            // A page that takes nothing of a column (a picture taller than the body) would be
            // followed by blank pages without end; the rest of that column is not printed.
            c.done = c.next >= c.length || c.next <= first;
        }
        // Tested before NewPage, so no blank page follows the last text; the footer of that last
        // page is printed after the loop.
        if (columns[0].done && columns[1].done) break;
        PrintFooter();
        printer.NewPage();
        printer.Print(QStringLiteral(" "));
        PrintPageStart();
    }
    PrintFooter();
    EndPrintJob();
}

void PrintEndTwoCols(rtf::RichTextBox &left, rtf::RichTextBox &right) {
    print::Printer &printer = print::Printer::instance();
    if (printer.docRunning()) EndPrintJob();
    left.FormatRangeDone();
    right.FormatRangeDone();
}
