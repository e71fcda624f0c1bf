/*
 * Shows one PDF document or one picture in a scroll area, and prints it. Opening either goes
 * through CloseDocument first, so pdf_ and picture_ are never both set, and then through opened(),
 * which fits, draws and tells. Zooming, turning and paging change zoom_, rotation_ or page_ and
 * end in refresh(), which renders the current page anew into the label surface_. Printing renders
 * the pages separately, at its own scale, and borrows the page edges and the job handling of the
 * print engine.
 */
#include "documents/docviewer.h"

#include "core/globals.h"
#include "documents/cprint.h"
#include "platform/print/printer.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTransform>
#include <QWheelEvent>

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 16.0;
constexpr int kMaxSide = 12000;   // pixels of a rendered page, whatever the zoom
constexpr double kPrintDpi = 150; // PDF pages are rendered at this resolution for printing
constexpr double kPictureMargin = 720; // twips all round a printed picture

bool looksLikePdf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// Shrinks both sides by the same factor: 24000 x 6000 is twice over the limit and becomes 12000 x
// 3000. A side that rounds to 0 is raised to 1, so the image is never empty.
QSize bounded(QSizeF size) {
    const double over = std::max(size.width(), size.height()) / kMaxSide;
    if (over > 1) size /= over;
    return size.toSize().expandedTo(QSize(1, 1));
}

} // namespace

DocViewer::DocViewer(QWidget *parent) : QScrollArea(parent), surface_(new QLabel) {
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    surface_->setObjectName(QStringLiteral("surface"));
    setWidget(surface_);
}

// Defined here because the header only declares QPdfDocument, and unique_ptr needs the full type
// to delete it.
DocViewer::~DocViewer() = default;

// zoom_ and fit_ are left alone, so the next document opens at the zoom or the fitting in use.
void DocViewer::CloseDocument() {
    pdf_.reset();
    name_.clear();
    picture_ = {};
    page_ = 0;
    rotation_ = 0;
    refresh();
    emit PageChanged();
}

bool DocViewer::DisplayFromFile(const QString &path) {
    if (!looksLikePdf(path)) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        if (!DisplayPicture(reader.read())) return false;
        // Set after DisplayPicture, whose CloseDocument would clear it again.
        name_ = QFileInfo(path).fileName();
        return true;
    }
    CloseDocument();
    // Loaded into a local first: pdf_ is set only for a document that was read and has at least
    // one page, and the other methods count on that.
    auto pdf = std::make_unique<QPdfDocument>();
    if (pdf->load(path) != QPdfDocument::Error::None || pdf->pageCount() < 1) return false;
    pdf_ = std::move(pdf);
    name_ = QFileInfo(path).fileName();
    opened();
    return true;
}

bool DocViewer::DisplayFromClipboard() {
    return DisplayPicture(QGuiApplication::clipboard()->image());
}

bool DocViewer::DisplayPicture(const QImage &picture) {
    CloseDocument();
    if (picture.isNull()) return false;
    picture_ = picture;
    opened();
    return true;
}

void DocViewer::opened() {
    // Assigned directly instead of through setZoom, which draws nothing when the zoom stays the
    // same; a new page has to be drawn in any case.
    if (fit_) zoom_ = fitZoom();
    refresh();
    emit PageChanged();
    emit ZoomChanged();
}

bool DocViewer::isEmpty() const {
    return !pdf_ && picture_.isNull();
}
bool DocViewer::isPdf() const {
    return bool(pdf_);
}

int DocViewer::PageCount() const {
    if (pdf_) return pdf_->pageCount();
    return picture_.isNull() ? 0 : 1;
}

void DocViewer::ZoomIn() {
    // Switched off first, or the next resize would fit the page again and undo the user's zoom.
    fit_ = false;
    setZoom(zoom_ * kZoomStep);
}

void DocViewer::ZoomOut() {
    fit_ = false;
    setZoom(zoom_ / kZoomStep);
}

void DocViewer::ZoomActualSize() {
    fit_ = false;
    setZoom(1.0);
}

void DocViewer::ZoomFitControl() {
    fit_ = true;
    setZoom(fitZoom());
}

void DocViewer::DisplayFirstPage() {
    goToPage(0);
}
void DocViewer::DisplayPreviousPage() {
    goToPage(page_ - 1);
}
void DocViewer::DisplayNextPage() {
    goToPage(page_ + 1);
}
void DocViewer::DisplayLastPage() {
    goToPage(PageCount() - 1);
}

QImage DocViewer::PageImage() const {
    if (isEmpty()) return {};
    return renderPage(page_, 1.0).transformed(QTransform().rotate(rotation_));
}

bool DocViewer::PrintDocument() {
    if (isEmpty()) return false;
    // Through the printer settings and the print engine's job, as every other printout.
    const PrintJobName name(name_.isEmpty() ? tr("Picture") : name_);
    // A picture keeps a margin all round; a document's pages bring their own.
    double margin = pdf_ ? 0 : kPictureMargin;
    double left = margin, top = margin, right = margin, bottom = margin;
    PrintSetup(left, top, right, bottom);
    if (gCancelled) return false;
    print::Printer &printer = print::Printer::instance();
    const PrintPage &page = printPage();
    // The edges can reach past the printable area when the margin is 0, as it is for a document,
    // so the rectangle is cut down to pageRect.
    const QRect area = QRect(QPoint(page.leftEdge, qMax(0, int(margin) - page.offsetY)),
                             QPoint(page.rightEdge, page.bottomEdge))
                           .intersected(page.pageRect);
    // Layout is in twips while the painter works in device dots: at 600 dpi the factor is 0.4167,
    // and 720 twips become 300 dots.
    const double toDevice = printer.qprinter().logicalDpiX() / double(print::kTwipsPerInch);
    for (int n = 0; n < PageCount(); ++n) {
        // PrintSetup has already started the first page, so only later ones ask for a new one.
        if (n > 0 && !printer.NewPage()) break;
        QPainter *painter = printer.painter();
        if (!painter) break;
        const double scale = pdf_ ? kPrintDpi / logicalDpiX() : 1.0;
        const QImage image = renderPage(n, scale).transformed(QTransform().rotate(rotation_));
        // A picture fills the area at its own proportions; a document's page keeps its size,
        // made smaller where it does not fit. Either is centred.
        QSizeF size = QSizeF(image.size()) * (1440.0 / (pdf_ ? kPrintDpi : 96.0));
        if (!pdf_ || size.width() > area.width() || size.height() > area.height())
            size.scale(QSizeF(area.size()), Qt::KeepAspectRatio);
        const QPointF at(area.left() + (area.width() - size.width()) / 2,
                         area.top() + (area.height() - size.height()) / 2);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(at * toDevice, size * toDevice), image);
    }
    // The loop leaves early when a page or a painter is refused. The page count then falls short,
    // and the job is dropped rather than ended half printed.
    if (!printer.docRunning() || printer.Page() != PageCount()) {
        printer.KillDoc();
        return false;
    }
    return EndPrintJob();
}

void DocViewer::resizeEvent(QResizeEvent *e) {
    QScrollArea::resizeEvent(e);
    // No loop arises from scroll bars coming and going, as fitZoom measures the area without them.
    if (fit_ && !isEmpty()) setZoom(fitZoom());
}

void DocViewer::wheelEvent(QWheelEvent *e) {
    if (!MouseWheelZoom) {
        QScrollArea::wheelEvent(e);
        return;
    }
    if (e->angleDelta().y() > 0)
        ZoomIn();
    else if (e->angleDelta().y() < 0)
        ZoomOut();
    e->accept();
}

void DocViewer::rotate(int degrees) {
    if (isEmpty()) return;
    // Stays at 0, 90, 180 or 270: 270 and another 180 make 450, which becomes 90.
    rotation_ = (rotation_ + degrees) % 360;
    if (!(fit_ && setZoom(fitZoom()))) refresh();
}

void DocViewer::goToPage(int page) {
    // "Next" on the last of 5 pages asks for index 5, gets 4 and changes nothing. An empty viewer
    // always ends at 0.
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (page == page_) return;
    page_ = page;
    // Pages may differ in size, so a fitted view needs a new zoom. setZoom returns true when it
    // has drawn already; only otherwise is refresh() called here.
    if (!(fit_ && setZoom(fitZoom()))) refresh();
    emit PageChanged();
}

bool DocViewer::setZoom(double zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (qFuzzyCompare(zoom, zoom_)) return false;
    zoom_ = zoom;
    refresh();
    emit ZoomChanged();
    return true;
}

double DocViewer::fitZoom() const {
    QSizeF page = pageSize();
    if (page.isEmpty()) return 1.0;
    // A quarter turn swaps width and height before the comparison. A page of 800 x 1000 in an area
    // of 400 x 600 gives the smaller of 0.5 and 0.6, so all of it fits.
    if (rotation_ % 180) page.transpose();
    const QSize area = maximumViewportSize();
    return std::min(area.width() / page.width(), area.height() / page.height());
}

QSizeF DocViewer::pageSize() const {
    if (pdf_) return pdf_->pagePointSize(page_) * logicalDpiX() / 72.0;
    return picture_.size();
}

QImage DocViewer::renderPage(int page, double scale) const {
    if (pdf_) {
        const QSizeF points = pdf_->pagePointSize(page);
        // A page 612 points wide is 816 pixels at 96 dpi; with the print scale of 150 / 96 it is
        // 1275, which is 8.5 inches at 150 dpi.
        QImage image = pdf_->render(page, bounded(points * logicalDpiX() / 72.0 * scale));
        // Pages without a background of their own print and show on white.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The temporary painter ends with this statement, so nothing is painting on flat when it
        // is returned.
        QPainter(&flat).drawImage(0, 0, image);
        return flat;
    }
    if (qFuzzyCompare(scale, 1.0)) return picture_;
    return picture_.scaled(bounded(QSizeF(picture_.size()) * scale), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
}

void DocViewer::refresh() {
    if (isEmpty()) {
        surface_->clear();
        surface_->resize(0, 0);
        return;
    }
    const QImage image = renderPage(page_, zoom_).transformed(QTransform().rotate(rotation_));
    surface_->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not size the label itself, and a quarter turn or a new zoom changes the
    // image's size.
    surface_->resize(image.size());
}
