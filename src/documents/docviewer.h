#pragma once
// The display area of the document and picture viewer: shows a PDF document page by page or a
// picture (from a file or the clipboard), zooms, fits, turns pages, rotates and prints, and
// tells of zoom and page changes.
#include <QImage>
#include <QScrollArea>
#include <memory>

class QLabel;
class QPdfDocument;

class DocViewer : public QScrollArea {
    Q_OBJECT

public:
    explicit DocViewer(QWidget *parent = nullptr);
    ~DocViewer() override;

    void CloseDocument();
    // Shows a PDF document (by its content) or a picture; false, with the area empty, when the
    // file cannot be read as either.
    bool DisplayFromFile(const QString &path);
    // Shows the picture on the clipboard; false when it holds none.
    bool DisplayFromClipboard();
    bool DisplayPicture(const QImage &picture);
    bool isEmpty() const;
    bool isPdf() const;

    void ZoomIn();
    void ZoomOut();
    void ZoomActualSize();
    // Fits the page into the area, and keeps it fitted while the area changes size.
    void ZoomFitControl();
    double ZoomFactor() const { return zoom_; } // 1.0 = 100 %

    void DisplayFirstPage();
    void DisplayPreviousPage();
    void DisplayNextPage();
    void DisplayLastPage();
    int CurrentPage() const { return isEmpty() ? 0 : page_ + 1; } // 1-based, 0 when empty
    int PageCount() const;

    // Turns the view by that many degrees more (clockwise), on every page.
    void Rotate90() { rotate(90); }
    void Rotate180() { rotate(180); }
    void Rotate270() { rotate(270); }
    int Rotation() const { return rotation_; }

    // The current page as shown at 100 %, turned as shown; null when empty.
    QImage PageImage() const;
    // Prints every page, turned as shown, as one job named after the file on the printer the
    // settings name: a picture fills the paper inside half-inch margins at its proportions, a
    // document's page keeps its size where it fits. True when the pages were printed; a
    // failure is told (gCancelled set).
    bool PrintDocument();

    // With this on, the mouse wheel zooms instead of scrolling.
    bool MouseWheelZoom = true;

signals:
    void ZoomChanged();
    void PageChanged();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void opened(); // a new document or picture: fit, draw, tell
    void rotate(int degrees);
    void goToPage(int page);
    bool setZoom(double zoom); // true when it changed (and the page was drawn again)
    double fitZoom() const;
    QSizeF pageSize() const; // unturned page at 100 %, in pixels
    QImage renderPage(int page, double scale) const;
    void refresh();

    QLabel *surface_;
    std::unique_ptr<QPdfDocument> pdf_;
    QString name_; // the file shown, for the print job
    QImage picture_;
    int page_ = 0;
    int rotation_ = 0;
    double zoom_ = 1.0;
    bool fit_ = false;
};
