#include "platform/print/printer.h"

#include "platform/print/cupsqueue.h"

#include "platform/rtf/richtextbox.h"
#include "platform/sys/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cmath>
#include <utility>

namespace print {

namespace {

const QString kPrinterKey = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Printer");

QString setting(const QString &name) {
    const auto v = sys::Registry::read(sys::Registry::LocalMachine, kPrinterKey, name);
    return v ? v->text.trimmed() : QString();
}

int toTwips(qreal points) {
    return int(std::lround(points * 20.0));
}

} // namespace

struct Printer::Private {
    // The document is drawn on this printer, always as PDF: a file of its own, or the spool
    // file handed to the queue.
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<QPainter> painter;
    SetupHook hook;
    QString error;
    QStringList jobs;
    QStringList toldFolders; // where the user was told printouts go
    QString placeToTell;
    int page = 0;
    int copies = 1;
    // Output: the override (usePdf/useDevice/set-up dialog) or the setting.
    bool overridden = false;
    QString device;
    QString pdfPath;
    QPageSize paper; // asked for; invalid: the default
    QString docName;
    // What configure() found.
    bool pdf = true;
    QString queue;     // the queue of the next job
    QString shownName; // DeviceName()
    QString spoolFile; // the running job's PDF on its way to the queue
    bool configured = false;
    QPageSize documentPaper; // of the next document; invalid: none given
    bool drawn = false;      // something was put on the running document
    bool held = false;       // EndDoc ends a part of the job (holdDoc)
    bool partEnded = false;  // a part ended; the next output starts a new page

    bool configure();
    void layOut(const QPageSize &size, const QMarginsF &minimum);
    QString nextPdfFile() const;
    bool pickedFile = false; // the PDF file was named in the set-up dialog
    bool submit();
};

void Printer::Private::layOut(const QPageSize &size, const QMarginsF &minimum) {
    const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(size, orientation, minimum, QPageLayout::Point, minimum));
}

bool Printer::Private::configure() {
    if (painter) return true;
    error.clear();
    if (!overridden) {
        device = setting(QStringLiteral("Device"));
        pdfPath = setting(QStringLiteral("PdfPath"));
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    queue.clear();
    // The paper the print asks for wins over the one its document was designed on.
    const QPageSize asked = paper.isValid() ? paper : documentPaper;
    QPrinterInfo info;
    if (device.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0) {
        info =
            device.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(device);
        if (info.isNull() && !device.isEmpty()) {
            error = QStringLiteral("The printer \"%1\" is not available.").arg(device);
            shownName = device;
            pdf = false;
            layOut(asked.isValid() ? asked : QPageSize(QPageSize::Letter), {});
            configured = false;
            return false;
        }
    }
    pdf = info.isNull();
    if (pdf) {
        shownName = QStringLiteral("PDF");
        layOut(asked.isValid() ? asked : QPageSize(QPageSize::Letter), {});
    } else {
        queue = shownName = info.printerName();
        QPageSize size = asked.isValid() ? asked : info.defaultPageSize();
        if (!size.isValid()) size = QPageSize(QPageSize::Letter);
        // The queue's own printer knows the margins its device cannot print in.
        QPrinter probe(info, QPrinter::HighResolution);
        probe.setPageSize(size);
        layOut(size, probe.pageLayout().minimumMargins());
    }
    configured = true;
    return true;
}

QString Printer::Private::nextPdfFile() const {
    QString path = pdfPath;
    if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        const QString file = QFileInfo(path).absoluteFilePath();
        // A file named in the dialog holds for the session, but a later job never replaces
        // what an earlier one wrote there: it goes beside it as "<name>-2.pdf", and so on.
        if (!pickedFile || !jobs.contains(file)) return file;
        const QString stem = file.left(file.size() - 4);
        for (int n = 2;; ++n) {
            const QString next = QStringLiteral("%1-%2.pdf").arg(stem).arg(n);
            if (!QFileInfo::exists(next) && !jobs.contains(next)) return next;
        }
    }
    QDir dir(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = int(jobs.size()) + 1;; ++n) {
        const QString file =
            dir.absoluteFilePath(QStringLiteral("kalvo-%1-%2.pdf").arg(stamp).arg(n));
        if (!QFileInfo::exists(file)) return file;
    }
}

// Hands the finished spool file to the queue as one job.
bool Printer::Private::submit() {
    const QString file = std::exchange(spoolFile, QString());
    QString answer;
    const int job = cupsqueue::submit(queue, file, printer.docName(),
                                      printer.pageLayout().pageSize(), copies, answer);
    QFile::remove(file);
    if (job > 0) return true;
    error = answer.isEmpty()
                ? QStringLiteral("The printer \"%1\" did not take the print job.").arg(queue)
                : QStringLiteral("The printer \"%1\" did not take the print job: %2")
                      .arg(queue, answer);
    return false;
}

Printer::Printer() : d(std::make_unique<Private>()) {}
Printer::~Printer() = default;

Printer &Printer::instance() {
    static Printer printer;
    return printer;
}

void Printer::usePdf(const QString &path) {
    d->pickedFile = false;
    d->overridden = true;
    d->device = QStringLiteral("PDF");
    d->pdfPath = path;
    d->configured = false;
}

void Printer::useDevice(const QString &deviceName) {
    d->pickedFile = false;
    d->overridden = true;
    d->device = deviceName;
    d->configured = false;
}

void Printer::reset() {
    d->pickedFile = false;
    d->overridden = false;
    d->device.clear();
    d->pdfPath.clear();
    d->paper = QPageSize();
    d->docName.clear();
    d->configured = false;
}

bool Printer::isPdf() const {
    if (!d->configured) d->configure();
    return d->pdf;
}

QString Printer::DeviceName() const {
    if (!d->configured) d->configure();
    return d->shownName;
}

QStringList Printer::jobFiles() const {
    return d->jobs;
}

QString Printer::takePdfPlaceToTell() {
    return std::exchange(d->placeToTell, QString());
}

void Printer::setPaperSize(const QPageSize &paper) {
    d->paper = paper;
    if (!d->painter) d->configured = false;
}

void Printer::setDocName(const QString &name) {
    d->docName = name;
}

QString Printer::docName() const {
    return d->docName;
}

bool Printer::StartDoc() {
    if (d->painter && d->partEnded) {
        if (!d->printer.newPage()) {
            d->error = QStringLiteral("A new page cannot be started.");
            return false;
        }
        d->partEnded = false;
        d->page = 1;
        return true;
    }
    if (d->painter) return true;
    if (!d->configure()) return false;
    d->placeToTell.clear();
    QString file;
    if (d->pdf) {
        file = d->nextPdfFile();
        const QString folder = QFileInfo(file).absolutePath();
        // A folder the settings name is never made: a mistyped name would grow a new tree.
        // The desktop's own documents folder (and a place given by usePdf) is made.
        const bool named = !d->overridden && !d->pdfPath.isEmpty();
        if (named && !QFileInfo(folder).isDir()) {
            d->error = QStringLiteral("The folder \"%1\" for PDF printouts does not exist.")
                           .arg(QDir::toNativeSeparators(folder));
            return false;
        }
        QDir().mkpath(folder);
    } else {
        // A queue that refuses jobs is told before anything is drawn.
        const cupsqueue::QueueState state = cupsqueue::state(d->queue);
        if (!state.exists) {
            d->error = QStringLiteral("The printer \"%1\" is not available.").arg(d->queue);
            return false;
        }
        if (!state.accepting) {
            d->error = state.reason.isEmpty()
                           ? QStringLiteral("The printer \"%1\" is not accepting print jobs.")
                                 .arg(d->queue)
                           : QStringLiteral("The printer \"%1\" is not accepting print jobs: %2")
                                 .arg(d->queue, state.reason);
            return false;
        }
        QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("kalvo-job-XXXXXX.pdf")));
        spool.setAutoRemove(false);
        if (spool.open()) file = spool.fileName();
        spool.close();
    }
    d->printer.setOutputFileName(file);
    d->printer.setDocName(d->docName.isEmpty() ? QStringLiteral("Kalvo") : d->docName);
    auto painter = std::make_unique<QPainter>();
    if (file.isEmpty() || !painter->begin(&d->printer)) {
        if (!d->pdf) QFile::remove(file);
        d->error = d->pdf ? QStringLiteral("The file \"%1\" cannot be written.").arg(file)
                          : QStringLiteral("The printer cannot be prepared.");
        return false;
    }
    d->painter = std::move(painter);
    d->page = 1;
    d->drawn = false;
    if (d->pdf)
        d->jobs.append(file);
    else
        d->spoolFile = file;
    return true;
}

bool Printer::NewPage() {
    if (!d->painter || d->partEnded) return StartDoc();
    if (!d->printer.newPage()) {
        d->error = QStringLiteral("A new page cannot be started.");
        return false;
    }
    ++d->page;
    return true;
}

bool Printer::EndDoc() {
    if (!d->painter) return true;
    CurrentX = CurrentY = 0;
    if (d->held) {
        d->partEnded = true;
        return true;
    }
    d->partEnded = false;
    bool ok = d->painter->end();
    d->painter.reset();
    d->page = 0;
    d->configured = false;
    d->documentPaper = QPageSize();
    if (!ok) {
        d->error = QStringLiteral("The document could not be finished.");
        if (!d->pdf) QFile::remove(std::exchange(d->spoolFile, QString()));
        return false;
    }
    if (!d->pdf) return d->submit();
    // Told once per folder, when the settings chose it: a user who named the file knows it.
    const QString file = d->jobs.last();
    const QString folder = QFileInfo(file).absolutePath();
    // A dialog's file taken by an earlier job: the user is told the new name.
    if (d->pickedFile &&
        QFileInfo(file).absoluteFilePath() != QFileInfo(d->pdfPath).absoluteFilePath()) {
        d->placeToTell = file;
    } else if (!d->overridden && !d->toldFolders.contains(folder)) {
        d->toldFolders.append(folder);
        d->placeToTell = file;
    }
    return true;
}

void Printer::KillDoc() {
    if (!d->painter) return;
    d->partEnded = false;
    d->printer.abort();
    d->painter->end();
    d->painter.reset();
    d->page = 0;
    d->configured = false;
    d->documentPaper = QPageSize();
    if (d->pdf && !d->jobs.isEmpty()) QFile::remove(d->jobs.takeLast());
    if (!d->pdf) QFile::remove(std::exchange(d->spoolFile, QString()));
}

bool Printer::docRunning() const {
    return d->painter && !d->partEnded;
}

bool Printer::holdDoc() {
    if (!d->configured) d->configure();
    d->held = d->pdf || d->copies <= 1;
    return d->held;
}

void Printer::releaseDoc() {
    d->held = false;
}
int Printer::Page() const {
    return d->page;
}

bool Printer::Print(const QString &text) {
    if (!StartDoc()) return false;
    QFont font(FontName);
    font.setPointSizeF(FontSize > 0 ? FontSize : 10);
    const qreal sx = d->printer.logicalDpiX() / 1440.0;
    const qreal sy = d->printer.logicalDpiY() / 1440.0;
    d->painter->setFont(font);
    const QFontMetricsF fm(font, &d->printer);
    if (!text.trimmed().isEmpty()) {
        d->drawn = true;
        d->painter->setPen(Qt::black);
        d->painter->drawText(QPointF(CurrentX * sx, CurrentY * sy + fm.ascent()), text);
    }
    CurrentX = 0;
    CurrentY += int(std::lround(fm.height() / sy));
    return true;
}

int Printer::Width() const {
    if (!d->configured) d->configure();
    return toTwips(d->printer.pageLayout().fullRect(QPageLayout::Point).width());
}

int Printer::Height() const {
    if (!d->configured) d->configure();
    return toTwips(d->printer.pageLayout().fullRect(QPageLayout::Point).height());
}

int Printer::ScaleWidth() const {
    if (!d->configured) d->configure();
    return toTwips(d->printer.pageLayout().paintRect(QPageLayout::Point).width());
}

int Printer::ScaleHeight() const {
    if (!d->configured) d->configure();
    return toTwips(d->printer.pageLayout().paintRect(QPageLayout::Point).height());
}

int Printer::physicalOffsetX() const {
    if (!d->configured) d->configure();
    return toTwips(d->printer.pageLayout().paintRect(QPageLayout::Point).left());
}

int Printer::physicalOffsetY() const {
    if (!d->configured) d->configure();
    return toTwips(d->printer.pageLayout().paintRect(QPageLayout::Point).top());
}

void Printer::setDocumentPaper(const QSize &twips) {
    QPageSize paper;
    if (twips.width() > 0 && twips.height() > 0)
        paper = QPageSize(QSizeF(qMin(twips.width(), twips.height()) / 20.0,
                                 qMax(twips.width(), twips.height()) / 20.0),
                          QPageSize::Point);
    d->documentPaper = paper;
    if (!d->painter) d->configured = false; // the geometry answers for the new paper
    if (!d->painter || d->drawn || d->page != 1 || d->paper.isValid() || !paper.isValid() ||
        d->printer.pageLayout().pageSize().isEquivalentTo(paper))
        return;
    KillDoc();
    d->documentPaper = paper;
    StartDoc();
}

int Printer::Orientation() const {
    return d->printer.pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape
                                                                           : vbPRORPortrait;
}

void Printer::setOrientation(int orientation) {
    d->printer.setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
}

int Printer::Copies() const {
    return d->copies;
}
void Printer::setCopies(int copies) {
    d->copies = qMax(1, copies);
}

QStringList Printer::Fonts() const {
    return QFontDatabase::families();
}
int Printer::FontCount() const {
    return int(Fonts().size());
}

QPainter *Printer::painter() {
    d->drawn = d->drawn || d->painter;
    return d->painter.get();
}
QPrinter &Printer::qprinter() {
    return d->printer;
}

int Printer::FormatRange(rtf::RichTextBox &box, int first, const QRect &drawTwips, bool render) {
    if (!StartDoc()) return first;
    d->drawn = true;
    return box.FormatRange(d->painter.get(), first, drawTwips, render);
}

bool Printer::showSetupDialog(QWidget *parent) {
    if (d->painter) return false; // not while a document is being printed
    d->configure();
    // The dialog works on a printer of its own: it lists the CUPS queues and offers a PDF file.
    // It is given what it shows: the queue in use, or a named PDF file; else (no queue, or a
    // missing one) the desktop's default printer, where the dialog opens. A queue is shown on
    // its default paper, a PDF file on the paper in use. "" stands for a PDF file.
    QPrinter choice(QPrinter::HighResolution);
    QPageSize shownPaper = d->printer.pageLayout().pageSize();
    QString shownPrinter;
    const bool namedFile = d->pdfPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    QPrinterInfo opened;
    if (!d->pdf) opened = QPrinterInfo::printerInfo(d->queue);
    if (opened.isNull() && !(d->pdf && namedFile)) opened = QPrinterInfo::defaultPrinter();
    if (!opened.isNull()) {
        shownPrinter = opened.printerName();
        if (opened.defaultPageSize().isValid()) shownPaper = opened.defaultPageSize();
    }
    if (shownPrinter.isEmpty()) {
        choice.setOutputFormat(QPrinter::PdfFormat);
        if (namedFile) choice.setOutputFileName(d->pdfPath);
    } else {
        choice.setPrinterName(shownPrinter);
    }
    choice.setPageSize(shownPaper);
    choice.setPageOrientation(d->printer.pageLayout().orientation());
    choice.setCopyCount(d->copies);
    bool ok;
    if (d->hook) {
        ok = d->hook(parent, choice);
    } else {
        QPrintDialog dialog(&choice, parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (!ok) return false;
    d->overridden = true;
    if (choice.outputFormat() == QPrinter::PdfFormat || choice.printerName().isEmpty()) {
        d->device = QStringLiteral("PDF");
        if (!choice.outputFileName().isEmpty()) d->pdfPath = choice.outputFileName();
        d->pickedFile = d->pdfPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    } else {
        d->device = choice.printerName();
        d->pickedFile = false;
    }
    d->copies = qMax(1, choice.copyCount());
    // Paper left as the dialog showed it is no choice: the queue's own default and the paper
    // a document asks for apply. The dialog shows a queue on that queue's default paper (also
    // after moving to it), a PDF file on the paper it was given.
    const QString picked =
        choice.outputFormat() == QPrinter::PdfFormat ? QString() : choice.printerName();
    const QPrinterInfo pickedInfo = QPrinterInfo::printerInfo(picked);
    QPageSize shown = shownPaper;
    if (!picked.isEmpty() && !pickedInfo.isNull() && pickedInfo.defaultPageSize().isValid())
        shown = pickedInfo.defaultPageSize();
    else if (picked != shownPrinter)
        shown = QPageSize(QPageSize::Letter);
    const QPageSize chosen = choice.pageLayout().pageSize();
    d->paper = chosen.isEquivalentTo(shown) ? QPageSize() : chosen;
    d->printer.setPageOrientation(choice.pageLayout().orientation());
    d->configured = false;
    return true;
}

void Printer::setSetupDialogHook(SetupHook hook) {
    d->hook = std::move(hook);
}
QString Printer::lastError() const {
    return d->error;
}

} // namespace print
