#pragma once
// The printer object: one process-wide printer over QPrinter, measured in twips (1440 per
// inch). A document starts with the first output (StartDoc, Print) and ends with EndDoc; each
// document is one job. With a CUPS queue configured the document is drawn as PDF and handed to
// the queue as one named job when it ends (whether the queue takes it is checked before and
// after); with none (and in tests) each job is written as a PDF file.
//
// Output setting (registry store, HKEY_LOCAL_MACHINE "SOFTWARE\vede\ZAZO2006\Printer"):
//   "Device"  – the CUPS queue's name; empty: the default queue, when there is one, else PDF;
//               "PDF": always write PDF files.
//   "PdfPath" – a file ending in ".pdf" (every job replaces it) or a folder (each job gets a
//               new file "kalvo-<date>-<time>-<n>.pdf"); empty: the user's documents folder.
// usePdf()/useDevice() override the setting for the rest of the run (tests call usePdf).
//
// Paper: what the print asks for (setPaperSize, or a paper picked in the set-up dialog), else
// the queue's default paper; PDF files without a queue are Letter.
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace rtf {
class RichTextBox;
}

namespace print {

enum Orientation { vbPRORPortrait = 1, vbPRORLandscape = 2 };

class Printer {
public:
    static Printer &instance();

    // Output choice (see above). usePdf writes every job as PDF to path (file or folder).
    void usePdf(const QString &path);
    void useDevice(const QString &deviceName);
    // Forgets the overrides and reads the setting again at the next job.
    void reset();
    bool isPdf() const;
    // The queue the next job goes to, or "PDF"; a queue that cannot be used by its name.
    QString DeviceName() const;
    // The PDF files written by the jobs of this run, oldest first.
    QStringList jobFiles() const;
    // The file of the PDF job that just ended when the settings chose its place (not usePdf
    // or the set-up dialog) and no earlier job of the run went to that folder; else empty.
    // Answers once per job: the user is told once where printouts go.
    QString takePdfPlaceToTell();

    // The paper the following documents ask for; an invalid size: the default paper.
    void setPaperSize(const QPageSize &paper);
    // The name of the following jobs, as the queue lists them; empty: "Kalvo".
    void setDocName(const QString &name);
    QString docName() const;

    // Document and pages. StartDoc does nothing when a document is running. Each answers false
    // (with lastError()) when the printer cannot be prepared or written, or when its queue is
    // missing or refuses jobs; EndDoc also when the queue did not take the job.
    bool StartDoc();
    bool NewPage();
    bool EndDoc();
    void KillDoc(); // abandons the running document
    bool docRunning() const;
    int Page() const; // page number in the running document, 1 on its first page; 0 when none
    // Prints the following documents as one job: while held, EndDoc ends only the document's
    // part, the next output begins a new page of the same job and Page() counts from 1 again
    // there. Not held (false) on a queue that makes copies of the job: copies of a whole run
    // would come out in another order than copies of each document. releaseDoc() stops the
    // holding; the EndDoc that follows ends the job.
    bool holdDoc();
    void releaseDoc();
    // Prints text at CurrentX, CurrentY in the current font (starting the document when none
    // is running) and moves CurrentY to the next line. Print(" ") just makes sure a page exists.
    bool Print(const QString &text = {});
    int CurrentX = 0; // twips
    int CurrentY = 0;
    QString FontName = QStringLiteral("Courier New");
    double FontSize = 10;

    // Geometry in twips of the paper and orientation in use (also when the printer could not
    // be set up: then the paper asked for, else Letter).
    int Width() const; // physical page
    int Height() const;
    int ScaleWidth() const; // printable area
    int ScaleHeight() const;
    int physicalOffsetX() const; // printable area's offset from the paper's edge
    int physicalOffsetY() const;

    // The paper of the next document (twips, from the document printed; empty: the printer's
    // own, Letter for PDF), until it ends; the orientation stays the printer's and the paper
    // picked in the set-up dialog wins. A document already begun with nothing on it yet is
    // begun again on that paper.
    void setDocumentPaper(const QSize &twips);

    int Orientation() const; // vbPRORPortrait / vbPRORLandscape; kept across documents
    void setOrientation(int orientation);
    int Copies() const;
    void setCopies(int copies);

    // Font families the printer offers (the installed fonts; PDF and CUPS use the same).
    QStringList Fonts() const;
    int FontCount() const;

    // The running document's painter in device pixels, origin at the top left of the printable
    // area (twips x logicalDpiX / 1440); nullptr when no document runs.
    QPainter *painter();
    QPrinter &qprinter();

    // Lays the box's text out from character first into drawTwips on the current page (see
    // RichTextBox::FormatRange); starts the document when none runs. Returns the first
    // character that did not fit, or first when the printer cannot be prepared.
    int FormatRange(rtf::RichTextBox &box, int first, const QRect &drawTwips, bool render = true);

    // The print set-up dialog (printer, copies, orientation). True on OK; the choice then
    // holds for the following jobs. Tests and the dialogs layer replace the dialog by a hook.
    using SetupHook = std::function<bool(QWidget *parent, QPrinter &printer)>;
    bool showSetupDialog(QWidget *parent);
    void setSetupDialogHook(SetupHook hook);

    QString lastError() const;

private:
    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;
    struct Private;
    std::unique_ptr<Private> d;
};

// Twips and inches.
inline constexpr int kTwipsPerInch = 1440;
inline int inchesToTwips(double inches) {
    return int(inches * kTwipsPerInch + (inches < 0 ? -0.5 : 0.5));
}

} // namespace print
