#pragma once
// The text box of the record windows: one line or several, with a typing limit that binds
// only what the user types (a value the window puts in is shown whole, as stored).
//
// A key costs the same however long the text: the text layout redoes the whole paragraph a
// key falls in, so a many-line box holds a long paragraph as pieces of a bounded length, each
// piece after the first marked as continuing the one before. text() joins them again; only
// the box's display breaks a line where a piece ends.
#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(bool multiLine READ multiLine WRITE setMultiLine)
public:
    explicit TextBox(QWidget *parent = nullptr, bool multiLine = false);

    // The text, with no break where a long paragraph is held in pieces (toPlainText() has one).
    QString text() const;
    void setText(const QString &text);

    // Longest piece of a paragraph the box holds at once.
    static constexpr int kPieceLength = 1024;

    // Most characters the user may type; 0 = no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    bool multiLine() const { return multiLine_; }
    // One line: no wrapping and no scroll bars; several: wrapped at the box's width.
    void setMultiLine(bool multiLine);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Characters that may still be typed in place of the selection.
    int room() const;
    // The text between two document positions, without the breaks between pieces.
    QString textBetween(int from, int to) const;
    // Cuts the paragraph pieces at and after the block holding position into bounded ones.
    void cutIntoPieces(int position, int added);
    // Every paragraph break in the range is a real one (typed or pasted).
    void markRealBreaks(int from, int to);
    int maxLength_ = 0;
    bool multiLine_;
};
