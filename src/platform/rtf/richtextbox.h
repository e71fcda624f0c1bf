#pragma once
// The rich-text box: a QTextEdit holding one QTextDocument, with the members forms and the
// print engine call. Character positions are those of Text(): every paragraph end counts as
// one character ("\n"), a picture as one, so SelStart, Find and FormatRange agree.
//
// The Sel* formatting properties are tri-state: nullopt means "undefined", a selection that
// mixes the attribute. Setting nullopt changes nothing and answers false, so the toggle
// `box.setSelBold(negate(box.SelBold()))` leaves a mixed selection as it is.
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QTextEdit;
class QTextDocument;
class QPainter;
class QImage;

namespace rtf {

enum FileType { rtfRTF = 0, rtfText = 1 };
enum Alignment { rtfLeft = 0, rtfRight = 1, rtfCenter = 2 };
enum FindOption { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };

// The message of a file whose content the box cannot read.
inline constexpr const char *kUnrecognizableFormat = "Unrecognizable format.";

// Negation that keeps "undefined" undefined (Not Null is Null).
inline std::optional<bool> negate(std::optional<bool> v) {
    return v ? std::optional<bool>(!*v) : std::nullopt;
}

class RichTextBox : public QWidget {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    QTextEdit *editor() const;
    QTextDocument *document() const;
    // The box when w is the box or its editing area (for "the focused control is a rich-text
    // box" tests); else nullptr.
    static RichTextBox *owning(QWidget *w);

    // Whole document as RTF. Setting a text that is not RTF puts it in as plain text.
    QString TextRTF() const;
    void setTextRTF(const QString &rtf);
    // Plain text; paragraphs end in "\n". Setting it takes "\r\n", "\r" and "\n" as paragraph
    // ends and keeps the box's default font.
    QString Text() const;
    void setText(const QString &text);

    int SelStart() const;
    void setSelStart(int start); // collapses the selection, clamped to the text
    int SelLength() const;
    void setSelLength(int length); // from SelStart, clamped
    QString SelText() const;
    // Replaces the selection with plain text in the formatting of the selection's first
    // character; the caret ends after it.
    void setSelText(const QString &text);
    // setSelStart at the end of the text, then setSelText; the end is found without building
    // Text(), and a text handed over whole (moved in) is not copied on the way.
    void appendText(QString text);
    // appendText for lines of plain text (a report's): they go in gathered into paragraphs of up
    // to kLinesPerParagraph lines, held apart by line breaks (U+2028), when the paragraph at the
    // end spaces and breaks its lines alike (no space before or after, first-line indent, page
    // break or keep rule, list or table); else as appendText. Text(), SelText, positions and
    // printed lines and pages are those of appendText; the document holds a fraction of the
    // paragraphs, which is what a long report costs to put in. The last line end of the text
    // ends a paragraph.
    static constexpr int kLinesPerParagraph = 32;
    void appendLines(QString text);
    QString SelRTF() const;
    // Replaces the selection with an RTF value (with its formatting); a value that is not RTF
    // goes in as plain text, like setSelText.
    void setSelRTF(const QString &rtf);

    // Finds text from start (to end, exclusive; -1 = the end of the text) without regard to case
    // unless rtfMatchCase; matches across formatting changes. Selects the match (unless
    // rtfNoHighlight) and returns its position, or -1.
    int Find(const QString &text, int start = 0, int end = -1, int options = 0);

    std::optional<bool> SelBold() const;
    bool setSelBold(std::optional<bool> on);
    std::optional<bool> SelItalic() const;
    bool setSelItalic(std::optional<bool> on);
    std::optional<bool> SelUnderline() const;
    bool setSelUnderline(std::optional<bool> on);
    std::optional<bool> SelStrikethru() const;
    bool setSelStrikethru(std::optional<bool> on);
    std::optional<QColor> SelColor() const;
    bool setSelColor(std::optional<QColor> color);
    std::optional<QString> SelFontName() const;
    bool setSelFontName(std::optional<QString> family);
    std::optional<double> SelFontSize() const; // points
    bool setSelFontSize(std::optional<double> points);
    std::optional<int> SelAlignment() const; // rtfLeft, rtfRight, rtfCenter
    bool setSelAlignment(std::optional<int> alignment);

    // Loads a file: RTF when it is RTF, else plain text (UTF-8, or Windows-1252 when it is not
    // valid UTF-8). A file that cannot be read or is not text leaves the box unchanged and
    // answers false with lastError() (kUnrecognizableFormat for content that is not text).
    bool LoadFile(const QString &path, int fileType = rtfRTF);
    // Saves the document (RTF, or plain text with rtfText) through a temporary file, so a
    // failed write leaves the old file whole. False with lastError() when it cannot be written.
    bool SaveFile(const QString &path, int fileType = rtfRTF);
    QString lastError() const;

    // Inserts a picture (BMP, PNG or JPEG file) at the selection. False when it cannot be read.
    bool InsertPicture(const QString &path);
    void InsertImage(const QImage &image);

    bool CanUndo() const;
    void Undo();
    void Cut();
    void Copy();
    void Paste();
    bool Locked() const;
    void setLocked(bool locked);

    // Lays the text out from character `first` into drawTwips (twips from the top left of the
    // printable area of the painter's device) on one page, draws it when render is set, and
    // returns the first character that did not fit (Text().length() when all did). While text
    // is left the answer is always beyond `first` (a unit taller than the rectangle is cut), so
    // a page loop ends. Table rows move to the next page whole when they fit on one; a page
    // break (\page) ends the page. The layout is kept between calls until FormatRangeDone()
    // or a change of the text or the width.
    int FormatRange(QPainter *painter, int first, const QRect &drawTwips, bool render = true);
    void FormatRangeDone();

signals:
    void Change();    // the text or its formatting changed
    void SelChange(); // the selection or the caret moved

private:
    // Appends at the end of the text through insert, which puts length characters in at the
    // caret; a long text is laid out lazily.
    void appendAtEnd(qsizetype length, const std::function<void()> &insert);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace rtf
