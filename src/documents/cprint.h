#pragma once
// The print engine: lays a rich-text box out page by page onto the printer, with margins from
// the shared globals (inches), an optional footer band with the page number, one job per copy.
// Results travel through the globals: gCancelled (the printer could not be prepared or did not
// take the job), gCopies (counted down to 0), gPageNo (raised by every footer). A job that
// fails is told to the user with the printer's reason and "Nothing was printed."; a PDF file
// whose place the settings chose is told once per folder.
#include <QRect>
#include <QString>

namespace rtf {
class RichTextBox;
}

// Page state shared by every print routine (labels and two-column lists reuse it). Twips.
struct PrintPage {
    int offsetX = 0, offsetY = 0; // the printable area's offset from the paper's edge
    int leftEdge = 0, rightEdge = 0, bottomEdge = 0;
    int bodyTop = 0;
    QRect pageRect; // the printable area
    QRect drawRect; // the area rendered next
    int textLength = 0;
    int nextChar = 0; // the first character the last layout did not fit
};
PrintPage &printPage();

// The space a footer band keeps free at the bottom of every page body.
inline constexpr int kFooterReserve = 300;

// Prepares the printer page for margins in twips: starts the document and fills the page
// state. gCancelled is set (and the user told) when the printer cannot be prepared.
void PrintSetup(double &left, double &top, double &right, double &bottom);
// Called before the body of every page is rendered; a hook that does nothing.
void PrintPageStart();
// Merges the standard codes into the box once, then prints gCopies copies (each its own job)
// with page breaks and, when gFooterOn, the footer band. The body starts startPos twips down
// on every page when it is 1 or more, else at the top margin.
void PrintRTF(rtf::RichTextBox &box, int startPos);
// Renders the first page's worth of the box onto the current page: no merge, copies, footer
// or end of the job (the caller ends it with PrintEnd).
void PrintRTFPlain(rtf::RichTextBox &box, int startPos);
// Draws the footer of the current page (the canvas's footer box) and raises gPageNo.
void PrintFooter();
// Appends the job's page number to the box and, when gFooterOn, renders it in the footer band.
void PrintFooterBand(rtf::RichTextBox &box);
// Ends the running job. False (gCancelled set, the user told) when the printer did not take
// it; a PDF file whose place the settings chose is told.
bool EndPrintJob();
// Ends the print job; the orientation stays as it was. False (gCancelled set, the user told)
// when the printer did not take the job.
bool PrintEnd(rtf::RichTextBox &box);
// The whole print of a document: PrintSetup on the margin globals, then PrintRTF from the top
// and PrintEnd, each job named title (the queue lists it so). False (nothing printed, the user
// told) when the printer could not be prepared or did not take a job.
bool PrintDocument(rtf::RichTextBox &box, const QString &title = {});
// Names the print jobs started while it lives, as the queue lists them (an empty name keeps
// the one in use); the former name comes back at its end.
class PrintJobName {
public:
    explicit PrintJobName(const QString &name);
    ~PrintJobName();
    PrintJobName(const PrintJobName &) = delete;
    PrintJobName &operator=(const PrintJobName &) = delete;

private:
    QString prior_;
};
// Prints the documents printed while it lives (each copy of each, with its own page numbers) as
// one job named name, each on new pages after the one before; where the printer cannot hold a
// job open (see Printer::holdDoc) each stays a job of its own. finish() ends the job as
// EndPrintJob does; a run not finished is finished at its end.
class PrintRun {
public:
    explicit PrintRun(const QString &name);
    ~PrintRun();
    PrintRun(const PrintRun &) = delete;
    PrintRun &operator=(const PrintRun &) = delete;
    bool finish();
    // The documents go into the run's one job (their own job names do not apply).
    bool oneJob() const { return held_; }

private:
    PrintJobName name_;
    bool held_;
};
// Moves a label job to a new sheet.
void LabelNewPage();
