#include "platform/print/printer.h"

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
#include <cmath>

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
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<QPainter> painter;
    SetupHook hook;
    QString error;
    QStringList jobs;
    int page = 0;
    int copies = 1;
    // Output: the override (usePdf/useDevice/set-up dialog) or the setting.
    bool overridden = false;
    QString device;
    QString pdfPath;
    bool pdf = true;
    bool configured = false;
    bool paperChosen = false; // the set-up dialog picked the paper
    QPageSize documentPaper;  // of the next document; invalid: none given
    bool drawn = false;       // something was put on the running document

    bool configure();
    QString nextPdfFile() const;
};

bool Printer::Private::configure() {
    if (painter) return true;
    error.clear();
    if (!overridden) {
        device = setting(QStringLiteral("Device"));
        pdfPath = setting(QStringLiteral("PdfPath"));
    }
    QString name;
    if (device.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        pdf = true;
    } else if (device.isEmpty()) {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        pdf = def.isNull();
        name = def.printerName();
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(device);
        if (info.isNull()) {
            error = QStringLiteral("The printer \"%1\" is not available.").arg(device);
            configured = false;
            return false;
        }
        pdf = false;
        name = info.printerName();
    }
    const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
    if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (!paperChosen)
            printer.setPageSize(documentPaper.isValid() ? documentPaper
                                                        : QPageSize(QPageSize::Letter));
        printer.setFullPage(false);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    } else {
        if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != name) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(name);
        }
        if (!paperChosen && documentPaper.isValid()) printer.setPageSize(documentPaper);
        printer.setFullPage(false);
        printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
    }
    printer.setPageOrientation(orientation);
    configured = true;
    return true;
}

QString Printer::Private::nextPdfFile() const {
    QString path = pdfPath;
    if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return QFileInfo(path).absoluteFilePath();
    QDir dir(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = int(jobs.size()) + 1;; ++n) {
        const QString file =
            dir.absoluteFilePath(QStringLiteral("kalvo-%1-%2.pdf").arg(stamp).arg(n));
        if (!QFileInfo::exists(file)) return file;
    }
}

Printer::Printer() : d(std::make_unique<Private>()) {}
Printer::~Printer() = default;

Printer &Printer::instance() {
    static Printer printer;
    return printer;
}

void Printer::usePdf(const QString &path) {
    d->overridden = true;
    d->device = QStringLiteral("PDF");
    d->pdfPath = path;
    d->configured = false;
}

void Printer::useDevice(const QString &deviceName) {
    d->overridden = true;
    d->device = deviceName;
    d->configured = false;
}

void Printer::reset() {
    d->overridden = false;
    d->device.clear();
    d->pdfPath.clear();
    d->configured = false;
}

bool Printer::isPdf() const {
    if (!d->configured) d->configure();
    return d->pdf;
}

QString Printer::DeviceName() const {
    if (!d->configured) d->configure();
    return d->pdf ? QStringLiteral("PDF") : d->printer.printerName();
}

QStringList Printer::jobFiles() const {
    return d->jobs;
}

bool Printer::StartDoc() {
    if (d->painter) return true;
    if (!d->configure()) return false;
    QString file;
    if (d->pdf) {
        file = d->nextPdfFile();
        QDir().mkpath(QFileInfo(file).absolutePath());
        d->printer.setOutputFileName(file);
    } else {
        d->printer.setOutputFileName(QString());
        d->printer.setCopyCount(d->copies);
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&d->printer)) {
        d->error = d->pdf ? QStringLiteral("The file \"%1\" cannot be written.").arg(file)
                          : QStringLiteral("The printer cannot be prepared.");
        return false;
    }
    d->painter = std::move(painter);
    d->page = 1;
    d->drawn = false;
    if (d->pdf) d->jobs.append(file);
    return true;
}

bool Printer::NewPage() {
    if (!d->painter) return StartDoc();
    if (!d->printer.newPage()) {
        d->error = QStringLiteral("A new page cannot be started.");
        return false;
    }
    ++d->page;
    return true;
}

bool Printer::EndDoc() {
    if (!d->painter) return true;
    const bool ok = d->painter->end();
    d->painter.reset();
    d->page = 0;
    d->configured = false;
    d->documentPaper = QPageSize();
    CurrentX = CurrentY = 0;
    if (!ok) d->error = QStringLiteral("The document could not be finished.");
    return ok;
}

void Printer::KillDoc() {
    if (!d->painter) return;
    d->printer.abort();
    d->painter->end();
    d->painter.reset();
    d->page = 0;
    d->configured = false;
    d->documentPaper = QPageSize();
    if (d->pdf && !d->jobs.isEmpty()) QFile::remove(d->jobs.takeLast());
}

bool Printer::docRunning() const {
    return bool(d->painter);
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
    if (!d->painter || d->drawn || d->page != 1 || d->paperChosen || !paper.isValid() ||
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
    bool ok;
    if (d->hook) {
        ok = d->hook(parent, d->printer);
    } else {
        QPrintDialog dialog(&d->printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (!ok) return false;
    d->overridden = true;
    if (d->printer.outputFormat() == QPrinter::PdfFormat) {
        d->device = QStringLiteral("PDF");
        if (!d->printer.outputFileName().isEmpty()) d->pdfPath = d->printer.outputFileName();
    } else {
        d->device = d->printer.printerName();
    }
    d->copies = qMax(1, d->printer.copyCount());
    d->paperChosen = true;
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
