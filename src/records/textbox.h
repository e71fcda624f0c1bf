#pragma once
// The text box of the record windows: one line or several, with a typing limit that binds
// only what the user types (a value the window puts in is shown whole, as stored).
#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr, bool multiLine = false);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);

    // Most characters the user may type; 0 = no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    bool multiLine() const { return multiLine_; }

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Characters that may still be typed in place of the selection.
    int room() const;
    int maxLength_ = 0;
    bool multiLine_;
};
