#include "records/reportframe.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/taskfrm.h"
#include "corewindows/winhelpers.h"
#include "documents/editor.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Characters of report text collected before they go into the canvas.
constexpr qsizetype kCanvasPiece = 1 << 16;

QString tr(const char *text) {
    return QCoreApplication::translate("ReportFrame", text);
}

void setReportFont(rtf::RichTextBox &box) {
    const QString family = QStringLiteral("Courier New");
    const double size = gFontSize > 0 ? gFontSize : 9;
    QFont font(family);
    font.setPointSizeF(size);
    // Report text is Latin letters, digits and signs in a fixed-pitch face: it needs no shaping
    // (no ligatures, no kerning), which is most of what laying out and printing it costs.
    font.setStyleStrategy(QFont::PreferNoShaping);
    box.document()->setDefaultFont(font);
    box.setSelFontName(family);
    box.setSelFontSize(size);
}

} // namespace

// ---- ReportText ----------------------------------------------------------------------------

namespace {

// n blanks or dashes at `to`, copied from a run of them: a report line's tens of them go in a
// copy or two rather than a character at a time.
void fillRun(char16_t *to, qsizetype n, char16_t c) {
    constexpr qsizetype kRun = 128;
    static const auto runOf = [](char16_t fill) {
        std::array<char16_t, kRun> run;
        run.fill(fill);
        return run;
    };
    static const std::array<char16_t, kRun> blanks = runOf(u' '), dashes = runOf(u'-');
    const char16_t *from = c == u'-' ? dashes.data() : blanks.data();
    for (; n > 0; n -= kRun, to += kRun)
        std::memcpy(to, from, size_t(std::min(n, kRun)) * sizeof(char16_t));
}

} // namespace

char16_t *ReportText::grow(qsizetype n) {
    // Within its capacity the string only takes its new length; beyond it, Qt grows it by a
    // share of its length, so that the room is given again only now and then.
    text_.resize(std::max(size_ + n, text_.capacity()));
    at_ = reinterpret_cast<char16_t *>(text_.data());
    end_ = text_.size();
    return at_ + size_;
}

const QString &ReportText::str() const {
    if (text_.size() != size_) text_.truncate(size_);
    at_ = nullptr;
    end_ = size_;
    return text_;
}

void ReportText::reserve(qsizetype characters) {
    if (characters <= text_.capacity()) return;
    text_.truncate(size_);
    text_.reserve(characters);
    at_ = nullptr;
    end_ = size_;
}

QString ReportText::take() {
    str();
    size_ = 0;
    end_ = 0;
    return std::exchange(text_, QString());
}

ReportText &ReportText::column(const QString &text, int width) {
    // Filled with blanks and cut to the width, straight into the report text.
    if (width <= 0) return *this;
    const qsizetype kept = qMin<qsizetype>(text.size(), width);
    char16_t *to = room(width);
    std::copy_n(QStringView(text).utf16(), kept, to);
    fillRun(to + kept, width - kept, u' ');
    size_ += width;
    return *this;
}

ReportText &ReportText::column(const db::Field &field, int width, const QString &ifEmpty) {
    if (width <= 0) return *this;
    char16_t *to = room(width);
    const qsizetype kept = field.writeText(to, width);
    if (kept == 0 && !ifEmpty.isEmpty()) return column(ifEmpty, width);
    fillRun(to + kept, width - kept, u' ');
    size_ += width;
    return *this;
}

ReportText &ReportText::money(const QString &amount, int width) {
    const QString dollars = FormatDollars(amount);
    if (width > dollars.size()) {
        fillRun(room(width - dollars.size()), width - dollars.size(), u' ');
        size_ += width - dollars.size();
    }
    return text(dollars);
}

ReportText &ReportText::money(Money amount, int width) {
    // As FormatDollars gives the amount's text: cents rounded half away from zero, no whole
    // digits below a dollar, no sign on what rounds to nothing.
    const qint64 units = amount.units();
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    const quint64 cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    // Written backwards into a buffer of its own and copied in at once.
    char16_t buffer[40];
    char16_t *at = std::end(buffer);
    *--at = char16_t(u'0' + cents % 10);
    *--at = char16_t(u'0' + cents % 100 / 10);
    *--at = u'.';
    int n = 0;
    for (quint64 whole = cents / 100; whole > 0; whole /= 10, ++n) {
        if (n > 0 && n % 3 == 0) *--at = u',';
        *--at = char16_t(u'0' + whole % 10);
    }
    *--at = u'$';
    if (units < 0 && cents > 0) *--at = u'-';
    const qsizetype size = std::end(buffer) - at;
    const qsizetype blanks = width > size ? width - size : 0;
    char16_t *to = room(blanks + size);
    fillRun(to, blanks, u' ');
    std::copy_n(at, size, to + blanks);
    size_ += blanks + size;
    return *this;
}

ReportText &ReportText::text(const QString &text) {
    std::copy_n(QStringView(text).utf16(), text.size(), room(text.size()));
    size_ += text.size();
    return *this;
}

ReportText &ReportText::newLine() {
    char16_t *to = room(2);
    to[0] = u'\r';
    to[1] = u'\n';
    size_ += 2;
    return *this;
}

ReportText &ReportText::rule(int width) {
    newLine();
    if (width > 0) {
        fillRun(room(width), width, u'-');
        size_ += width;
    }
    return newLine();
}

// ---- ReportProgress ------------------------------------------------------------------------

ReportProgress::ReportProgress(const QString &message) {
    wait_.emplace();
    if (TaskFrm *task = ui::Forms::loaded<TaskFrm>()) SetTopMost(task);
    if (!message.isEmpty()) wait_->setMessage(message);
    ui::DoEvents();
    sinceEvents_.start();
}

ReportProgress::~ReportProgress() {
    close();
}

void ReportProgress::setMessage(const QString &message) {
    if (wait_) wait_->setMessage(message);
}

void ReportProgress::start(long rows) {
    step_ = rows < 2 ? kFull : kFull / double(rows);
    position_ = 0;
    twips_ = -1;
    shownWidth_ = -1;
    setBar(0);
}

void ReportProgress::advance(bool processEvents) {
    position_ += step_;
    if (!processEvents) {
        setBar(position_);
        return;
    }
    const int twips = wholeTwips(position_);
    if (twips == twips_) return;
    twips_ = twips;
    // Window events run only here, so the bar, drawn only then, is given its width then: a long
    // report would otherwise resize it hundreds of times unseen.
    if (sinceEvents_.elapsed() >= kEventsEveryMs) {
        setBar(position_);
        ui::DoEvents();
        sinceEvents_.start();
    }
}

void ReportProgress::setBar(double width) {
    twips_ = wholeTwips(width);
    // The bar grows by whole pixels: a step that leaves it as wide as it is shows nothing new.
    const int shown = TaskFrm::progressPixels(twips_);
    if (shown == shownWidth_ || !wait_) return;
    shownWidth_ = shown;
    wait_->setProgress(twips_);
}

void ReportProgress::close() {
    wait_.reset();
}

// ---- The canvas steps ----------------------------------------------------------------------

namespace {

// A preview not shown yet gets the sizes it will show with now, while its body holds no report:
// its show then changes no size, and the report is laid out once, at the width it shows with
// (each width the show went through would lay its first page out again).
void settleUnshownSize(Editor &canvas, rtf::RichTextBox &body) {
    if (canvas.isVisible()) return;
    canvas.ensurePolished();
    if (body.layout()) body.layout()->activate();
    QTextEdit *edit = body.editor();
    for (QWidget *w :
         {static_cast<QWidget *>(&body), static_cast<QWidget *>(edit), edit->viewport()}) {
        if (!w->testAttribute(Qt::WA_PendingResizeEvent)) continue;
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(w->size(), QSize());
        QCoreApplication::sendEvent(w, &resized);
    }
}

// Text longer than this fills more than the body shows in any font it is given.
constexpr int kMoreThanAScreen = 64 * 1024;

// Laying the text out has the scroll area place its viewport again; a preview not shown yet
// keeps that as a resize to come, which its show would answer by laying the report out once
// more at the width it was just laid out at. Such a resize changes nothing (the text laid out at
// the viewport's width, the scroll bars measured for its size) and is dropped; any other comes.
void dropSameWidthResize(QTextEdit &edit) {
    QWidget *viewport = edit.viewport();
    if (edit.isVisible() || !viewport->testAttribute(Qt::WA_PendingResizeEvent)) return;
    const QSizeF page = edit.document()->pageSize();
    if (edit.lineWrapMode() == QTextEdit::WidgetWidth && !page.isNull() &&
        qFuzzyCompare(page.width(), qreal(viewport->width())) &&
        edit.verticalScrollBar()->pageStep() == viewport->height() &&
        edit.horizontalScrollBar()->pageStep() == viewport->width())
        viewport->setAttribute(Qt::WA_PendingResizeEvent, false);
}

} // namespace

CanvasLayoutHold::CanvasLayoutHold() {
    Editor &canvas = ui::Forms::get<Editor>();
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    // The scroll bar is there from the start, so that its coming with the first laid-out page
    // does not narrow the page and have it laid out once more.
    QTextEdit *edit = body.editor();
    scrollPolicy_ = edit->verticalScrollBarPolicy();
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    settleUnshownSize(canvas, body);
    // The preview's window is made now rather than at its show: laying the text out asks the
    // body for its screen's resolution for every piece of every line, which a window not made
    // yet answers by searching the screens for where it would be.
    canvas.winId();
    // A hidden scroll area places its bars only when it next lays out its children; that is
    // done now, so that the page width given back at the end is the viewport's with the bar.
    if (!edit->isVisible()) {
        QResizeEvent same(edit->size(), edit->size());
        QCoreApplication::sendEvent(edit, &same);
    }
    QTextDocument *doc = body.document();
    page_ = doc->pageSize();
    // The editor lays its text out at the viewport's width: a page kept any wider would be
    // narrowed by it right after the hold, laying the report out twice.
    if (!page_.isNull() && edit->lineWrapMode() == QTextEdit::WidgetWidth &&
        edit->viewport()->width() > 0)
        page_.setWidth(edit->viewport()->width());
    if (!page_.isNull()) doc->setPageSize(QSizeF(0, 0));
}

CanvasLayoutHold::~CanvasLayoutHold() {
    rtf::RichTextBox &body = *ui::Forms::get<Editor>().RichTextBox1;
    // A preview resized meanwhile has set its own page size.
    QTextDocument *doc = body.document();
    if (!page_.isNull() && doc->pageSize().isNull()) doc->setPageSize(page_);
    // A report longer than the body shows keeps the scroll bar it needs: given back the choice
    // now, before the lazy layout has measured the text, the body would drop the bar, widen the
    // page and lay the report out again, then narrow it again as the bar came back.
    QTextEdit *edit = body.editor();
    if (doc->characterCount() < kMoreThanAScreen) edit->setVerticalScrollBarPolicy(scrollPolicy_);
    dropSameWidthResize(*edit);
}

void ReleaseReportCanvas(std::optional<CanvasLayoutHold> &hold,
                         const std::function<void()> &restoreView) {
    ui::Forms::get<Editor>().RichTextBox1->setSelStart(0);
    if (restoreView) restoreView();
    hold.reset();
}

void PrepareReportCanvas() {
    Editor &canvas = ui::Forms::get<Editor>();
    // A new report starts on page 1: a page code in its header must not count on from the
    // pages an earlier printout left behind.
    gPageNo = 1;
    // The former report goes at once (taking it out block by block costs as much as putting it
    // in); setText then gives the empty box its plain formatting as always.
    for (rtf::RichTextBox *box : {canvas.RichTextBox3, canvas.RichTextBox1, canvas.RichTextBox2}) {
        box->document()->clear();
        box->setText(QString());
    }
    canvas.reportName.clear();
    setReportFont(*canvas.RichTextBox1);
    setReportFont(*canvas.RichTextBox2);
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3})
        box->setSelStart(0);
    settleUnshownSize(canvas, *canvas.RichTextBox1);
}

namespace {

// The header's text and CR LF at the end of the body, then the body's merge.
void appendHeaderText(const QString &text, const QString &title,
                      const std::function<void(rtf::RichTextBox &)> &merge) {
    Editor &canvas = ui::Forms::get<Editor>();
    gPassText = title;
    canvas.reportName = title.simplified();
    AppendToEditor(text + kCrLf);
    if (merge) merge(*canvas.RichTextBox1);
    canvas.RichTextBox1->setSelStart(int(canvas.RichTextBox1->Text().size()));
}

} // namespace

void AppendReportHeader(const QString &headerFile, const QString &title,
                        const std::function<void(rtf::RichTextBox &)> &merge) {
    rtf::RichTextBox &header = *ui::Forms::get<Editor>().RichTextBox2;
    const QString headerPath = sideFilePath(gFormsPath, headerFile);
    // A frame that names no header file has none; a named one that cannot be read is told.
    if (headerFile.isEmpty()) {
        header.setText(QString());
    } else if (!header.LoadFile(headerPath)) {
        header.setText(QString());
        ui::MsgBox(tr("The report header %1 cannot be read, so the report has no title or column "
                      "headings.")
                       .arg(QDir::toNativeSeparators(headerPath)),
                   ui::vbOKOnly | ui::vbExclamation, tr(" Report header"));
    }
    appendHeaderText(header.Text(), title, merge);
}

void TellUnreadableSectionHeaders(const QStringList &paths) {
    ui::MsgBox(tr("The report section headers %1 cannot be read, so those sections have no "
                  "headings.")
                   .arg(paths.join(QStringLiteral(", "))),
               ui::vbOKOnly | ui::vbExclamation, tr(" Report header"));
}

void AppendReportText(const ReportText &text) {
    // Report lines, which the body takes in paragraphs of several lines.
    if (!text.isEmpty()) ui::Forms::get<Editor>().RichTextBox1->appendLines(text.str());
}

void AppendReportText(ReportText &&text) {
    // The body changes the text's line ends in place: handed over, it is not copied for that.
    if (!text.isEmpty()) ui::Forms::get<Editor>().RichTextBox1->appendLines(text.take());
}

void AppendReportPiece(ReportText &out) {
    // A long report's piece gets its whole room at once (it ends after the row that takes it past
    // kCanvasPiece) rather than being copied as it grows; a short one takes what it needs.
    if (out.size() >= kCanvasPiece / 16) out.reserve(kCanvasPiece + kCanvasPiece / 8);
    if (out.size() >= kCanvasPiece && !out.endsWith(u'\r')) AppendReportText(std::move(out));
}

void ShowReportPreview() {
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.RichTextBox1->setSelStart(0);
    dropSameWidthResize(*canvas.RichTextBox1->editor());
    ui::Forms::show(canvas);
}

void ShowNoRecordsFound() {
    ui::MsgBox(tr("No records meet the criteria."), ui::vbInformation, tr(" Record(s) not Found"));
    gCancelled = true;
}

// ---- The frame -----------------------------------------------------------------------------

bool RunReport(const ReportFrame &frame) {
    // A required header is read once, here, before anything moves.
    std::optional<QString> headerText;
    if (frame.headerRequired) {
        rtf::RichTextBox &header = *ui::Forms::get<Editor>().RichTextBox2;
        if (!records::LoadFormTemplate(header, frame.headerFile)) {
            gCancelled = true;
            return false;
        }
        headerText = header.Text();
    }
    const QString priorSource = frame.slot > 0 ? gRecSource[frame.slot] : QString();
    if (frame.slot > 0) gRecSource[frame.slot] = frame.source;
    auto restore = [&] {
        if (frame.restoreView) frame.restoreView();
        if (frame.slot > 0) gRecSource[frame.slot] = priorSource;
    };

    ReportProgress wait;
    if (frame.saveView) frame.saveView();

    db::DataControl &control = *frame.control;
    long rows = 0;
    try {
        control.setConnectionString(frame.connection);
        control.setRecordSource(frame.source);
        // Each row is read once, in order: from the query itself.
        control.Recordset().readOnceForward();
        control.Refresh();
        rows = control.Recordset().RecordCount();
        if (rows > 0) control.Recordset().MoveFirst();
    } catch (const db::Error &) {
        // The data control's error event has shown the error; the window gets its view back.
        wait.close();
        gCancelled = true;
        restore();
        return false;
    }
    if (frame.opened) frame.opened(rows);
    if (rows < 1) {
        wait.close();
        ShowNoRecordsFound();
        restore();
        return false;
    }

    gCancelled = false;
    if (frame.tellsReading) wait.setMessage(tr("Reading database.."));
    wait.start(rows);
    PrepareReportCanvas();
    // Held from the header on: laid out once, at the end, rather than at each code merged.
    std::optional<CanvasLayoutHold> hold(std::in_place);
    if (headerText)
        appendHeaderText(*headerText, frame.title, frame.mergeHeader);
    else
        AppendReportHeader(frame.headerFile, frame.title, frame.mergeHeader);

    db::Recordset &rs = control.Recordset();
    ReportText out;
    std::optional<db::Field> voidColumn; // found by name at the first row
    try {
        for (long i = 1; i <= rows && !rs.isEOF(); ++i) {
            if (frame.skipVoided && !voidColumn)
                voidColumn = rs.Fields(QString::fromLatin1(frame.voidTest.column));
            const bool voided = frame.skipVoided && frame.voidTest.passedOver(voidColumn->text());
            if (!voided && frame.writeRow) {
                gRS = &rs;
                frame.writeRow(rs, out);
            }
            AppendReportPiece(out);
            rs.MoveNext();
            wait.advance(frame.processEventsPerRow);
        }
    } catch (const db::Error &) {
        // A row that cannot be read ends the rows; what was written is still shown.
    }
    out.newLine();
    if (frame.writeTotals) frame.writeTotals(out);
    AppendReportText(std::move(out));
    ReleaseReportCanvas(hold, restore);
    wait.close();
    gCancelled = false; // the header merge may have left it set
    ShowReportPreview();
    return true;
}
