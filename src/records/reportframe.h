#pragma once
// The report frame: every report and list of a record window is built the same way, as
// monospaced text in the print canvas (Editor's RichTextBox1) under a header template, then
// shown in the report preview. A builder fills a ReportFrame with what is its own (data control,
// statement, header template and title, header merge, row writer, totals) and runs it:
//
//   ReportFrame f;
//   f.control = &window.datPrimaryRS; f.slot = Module::Permits; f.source = "Select ...";
//   f.headerFile = "permhead.rtf"; f.title = "..."; f.mergeHeader = PlugVars;
//   f.saveView = ...; f.restoreView = ...;              // the window's view around the report
//   f.writeRow = [&](db::Recordset &rs, ReportText &out) { out.column(..., 13); ... };
//   f.writeTotals = [&](ReportText &out) { out.text("TOTAL = ...").newLine(); };
//   RunReport(f);
//
// Reports that depart from the frame compose its steps (ReportProgress, PrepareReportCanvas,
// AppendReportHeader, ShowReportPreview, ShowNoRecordsFound) themselves.
//
// Rows are counted without a 16-bit limit. The rows' text is collected in memory and put into
// the canvas sixty-five thousand characters at a time: appending column by column would cost
// a canvas change each, collecting all of it would hold a long report twice.
#include "core/money.h"
#include "records/recordmodule.h"
#include "records/waitwindow.h"

#include <QElapsedTimer>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace db {
class DataControl;
class Field;
class Recordset;
} // namespace db
namespace rtf {
class RichTextBox;
}

// Fixed-width report text. Every line ends in CR LF, as the print canvas expects. A report
// writes tens of small pieces a row: each is copied straight into room kept ahead of the text.
class ReportText {
public:
    // The text filled with blanks on the right to the width and cut to it.
    ReportText &column(const QString &text, int width);
    // The same for a field's text on the current row (ifEmpty when it has none), written
    // straight from the row. Throws as the field's read; nothing is written then.
    ReportText &column(const db::Field &field, int width, const QString &ifEmpty = QString());
    // The amount in "$##,###,###.#0", blanks in front up to the width; a wider one stays whole.
    ReportText &money(const QString &amount, int width);
    // The same for an exact amount, without going through its text.
    ReportText &money(Money amount, int width);
    ReportText &text(const QString &text);
    ReportText &newLine();
    // A line of width dashes, with the line ends before and after it.
    ReportText &rule(int width);

    const QString &str() const;
    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    bool endsWith(char16_t c) const { return size_ > 0 && text_.at(size_ - 1) == QChar(c); }
    // Emptied, keeping its room: the next piece of a long report is written into memory that is
    // already in use.
    void clear() { size_ = 0; }
    // Room for this many characters, so that a long piece grows without being copied again.
    void reserve(qsizetype characters);
    // The text handed over whole (no copy), leaving this one empty.
    QString take();

private:
    // Where the next n characters go; size_ grows by what the caller writes there.
    char16_t *room(qsizetype n) { return at_ && end_ - size_ >= n ? at_ + size_ : grow(n); }
    char16_t *grow(qsizetype n);
    // The text is text_'s first size_ characters; the rest of text_ (up to end_) is the room
    // ahead of it, written through at_. Reading str() ends the room, as the string it gives
    // may then be shared.
    mutable QString text_;
    mutable char16_t *at_ = nullptr;
    mutable qsizetype end_ = 0;
    qsizetype size_ = 0;
};

// The wait window "One moment please.." (TaskFrm) and its progress bar, 4360 twips at full
// length: each advance grows the bar by full length / rows, so the last row fills it.
class ReportProgress {
public:
    static constexpr double kFull = 4360;
    static constexpr int kEventsEveryMs = 50;

    // Shows the wait window (not modal), repaints it and processes pending events once.
    explicit ReportProgress(const QString &message = QString());
    ~ReportProgress(); // closes the wait window
    ReportProgress(const ReportProgress &) = delete;
    ReportProgress &operator=(const ReportProgress &) = delete;

    void setMessage(const QString &message);
    // Starts the bar for this many rows (step: full length / rows, the full length below 2).
    void start(long rows);
    // One row done; with processEvents, pending window events run when the bar has grown by a
    // whole twip and at most every kEventsEveryMs (so a long report neither freezes the window
    // nor spends its time there), and the bar takes its width when they do.
    void advance(bool processEvents = false);
    void close();

    double step() const { return step_; }
    double position() const { return position_; }

private:
    // The bar's length in whole twips, the full length at most.
    static int wholeTwips(double width) { return int(std::lround(std::min(width, kFull))); }
    void setBar(double width);
    std::optional<records::WaitWindow> wait_;
    double step_ = kFull, position_ = 0;
    int twips_ = -1;            // the bar's length in whole twips
    int shownWidth_ = -1;       // and in the pixels shown
    QElapsedTimer sinceEvents_; // since pending events last ran
};

struct ReportFrame {
    // The data control the report runs on, its connection string and statement.
    db::DataControl *control = nullptr;
    QString connection;
    QString source;
    // The slot of gRecSource that holds the statement while the report runs (a record window's
    // module number); it gets its former statement back at the end. 0: no slot is used.
    int slot = 0;

    // The header template in the forms folder, the title merged for "%sh" and the merge of the
    // body after the header text is in it.
    QString headerFile;
    QString title;
    std::function<void(rtf::RichTextBox &)> mergeHeader;
    // A report that prints nothing without its header: one that cannot be read is told as a
    // form that could not be read, before anything moves (gCancelled True).
    bool headerRequired = false;

    // The window's view (record source, current row, count) around the report; either may be
    // empty.
    std::function<void()> saveView;
    std::function<void()> restoreView;

    // Voided rows are passed over; by default those whose STATUS is not blank (a module's own
    // test comes from its ModuleSpec::voidTest()).
    bool skipVoided = true;
    records::VoidTest voidTest;
    // Pending window events run after each row.
    bool processEventsPerRow = false;
    // The wait window reads "Reading database.." from the first row on.
    bool tellsReading = false;

    // Writes one row that was not passed over; the frame moves on to the next row.
    std::function<void(db::Recordset &, ReportText &)> writeRow;
    // Writes the totals after the CR LF that ends the rows.
    std::function<void(ReportText &)> writeTotals;

    // Runs right after opening with the number of rows found (0 included).
    std::function<void(long rows)> opened;
};

// Runs the frame. False (gCancelled True) when the statement found no row or could not be
// opened, or a required header could not be read; the canvas is then untouched and nothing is
// previewed. True when the preview shows the report (gCancelled False).
bool RunReport(const ReportFrame &frame);

// While it lives, the canvas body lays nothing out: a shown preview would otherwise lay out each
// piece of a report as it comes in (and again as the next one comes). Its layout starts again,
// lazily from the top, when the hold ends; its vertical scroll bar stays shown meanwhile.
class CanvasLayoutHold {
public:
    CanvasLayoutHold();
    ~CanvasLayoutHold();
    CanvasLayoutHold(const CanvasLayoutHold &) = delete;
    CanvasLayoutHold &operator=(const CanvasLayoutHold &) = delete;

private:
    QSizeF page_;
    Qt::ScrollBarPolicy scrollPolicy_ = Qt::ScrollBarAsNeeded;
};

// The end of a report's rows in the held canvas: the caret to the top while the canvas is held
// (so that the preview does not lay the report out once more for it), then the window's view
// back (the events it may run are then not where the preview lays its pages out in the
// background), then the hold released.
void ReleaseReportCanvas(std::optional<CanvasLayoutHold> &hold,
                         const std::function<void()> &restoreView);

// Empties the three canvas boxes, puts the caret of each at 0 and gives the body and the header
// box "Courier New" at gFontSize.
void PrepareReportCanvas();
// The title into gPassText; the header template (gFormsPath) into the header box; its plain
// text and CR LF at the end of the body; merge(body) so that "%sh" shows the title. A template
// that cannot be loaded is named to the user and leaves the first body line empty.
void AppendReportHeader(const QString &headerFile, const QString &title,
                        const std::function<void(rtf::RichTextBox &)> &merge);
// Tells the section headers of a report that could not be read (one message for all of them),
// as AppendReportHeader tells its header; the report goes on without those headings.
void TellUnreadableSectionHeaders(const QStringList &paths);
// Puts the report text at the end of the body; a text handed over is left empty (cleared).
void AppendReportText(const ReportText &text);
void AppendReportText(ReportText &&text);
// The canvas takes a long report's text a piece at a time, so that it is not held twice
// (collected and in the canvas): called after each row, this puts the text into the canvas once
// it has grown to a piece, where a row ends (the text is then left empty).
void AppendReportPiece(ReportText &out);
// Caret of the body to 0, the canvas shown (not modal) as the report preview.
void ShowReportPreview();
// "No records meet the criteria." with the caption " Record(s) not Found"; gCancelled True.
void ShowNoRecordsFound();
