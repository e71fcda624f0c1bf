#include "records/textbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TextBox::TextBox(QWidget *parent, bool multiLine) : QPlainTextEdit(parent), multiLine_(true) {
    setTabChangesFocus(true);
    setCursorWidth(0); // until the box has the focus
    setMultiLine(multiLine);
}

void TextBox::setMultiLine(bool multiLine) {
    if (multiLine == multiLine_) return;
    multiLine_ = multiLine;
    setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const Qt::ScrollBarPolicy bars = multiLine ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
}

namespace {

// Block-format mark of a piece that continues the paragraph of the block before it.
constexpr int kContinues = QTextFormat::UserProperty + 1;

bool continues(const QTextBlock &block) {
    return block.blockFormat().boolProperty(kContinues);
}

} // namespace

QString TextBox::text() const {
    return textBetween(0, document()->characterCount() - 1);
}

QString TextBox::textBetween(int from, int to) const {
    // toPlainText() gives each position one character: a break between blocks is a "\n".
    const QString plain = toPlainText();
    QString out;
    out.reserve(to - from);
    int at = from;
    for (QTextBlock b = document()->findBlock(from).next(); b.isValid() && b.position() <= to;
         b = b.next()) {
        if (!continues(b)) continue;
        const int cut = b.position() - 1; // the break before the piece
        if (cut < from) continue;
        out += QStringView(plain).mid(at, cut - at);
        at = cut + 1;
    }
    if (to > at) out += QStringView(plain).mid(at, to - at);
    return out;
}

void TextBox::setText(const QString &text) {
    if (text == this->text()) return;
    setPlainText(text);
    cutIntoPieces(0, int(text.size()));
}

void TextBox::cutIntoPieces(int position, int added) {
    if (!multiLine_) return;
    QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock b = doc->findBlock(position); b.isValid();) {
        const bool atLast = b == last;
        while (b.length() - 1 > kPieceLength) {
            // Cut after the last space of the piece's second half, else at its length.
            const QString text = b.text();
            const qsizetype space = text.lastIndexOf(QLatin1Char(' '), kPieceLength - 1);
            const int at = space >= kPieceLength / 2 ? int(space) + 1 : kPieceLength;
            QTextCursor c(b);
            c.setPosition(b.position() + at);
            QTextBlockFormat piece = b.blockFormat();
            piece.setProperty(kContinues, true);
            // One step of undo with the key or the paste that made the piece too long.
            c.joinPreviousEditBlock();
            c.insertBlock(piece);
            c.endEditBlock();
            b = c.block();
        }
        if (atLast) break;
        b = b.next();
    }
}

void TextBox::markRealBreaks(int from, int to) {
    QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(to);
    for (QTextBlock b = doc->findBlock(from).next(); b.isValid(); b = b.next()) {
        if (continues(b)) {
            QTextCursor c(b);
            QTextBlockFormat real = b.blockFormat();
            real.clearProperty(kContinues);
            c.joinPreviousEditBlock();
            c.setBlockFormat(real);
            c.endEditBlock();
        }
        if (b == last) break;
    }
}

int TextBox::room() const {
    if (maxLength_ <= 0) return INT_MAX;
    const QTextCursor c = textCursor();
    return maxLength_ - (int(text().size()) - (c.selectionEnd() - c.selectionStart()));
}

bool TextBox::event(QEvent *e) {
    // The text control claims Enter before shortcuts are tried; a one-line box lets it through
    // to the default button's shortcut.
    if (e->type() == QEvent::ShortcutOverride && !multiLine_) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            e->ignore();
            return true;
        }
    }
    const bool handled = QPlainTextEdit::event(e);
    // A one-line box reached with Tab holds its text selected, as a one-line edit does, so
    // typing replaces the value instead of adding to it.
    if (e->type() == QEvent::FocusIn && !multiLine_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) selectAll();
    }
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
    case QEvent::Hide:
    case QEvent::Show:
        // Only the box with the focus shows a text cursor, whatever order the window locks,
        // unlocks and moves the focus in (a box locked while it had the focus never gets it
        // back to put its cursor away).
        setCursorWidth(hasFocus() && isEnabled() && !isReadOnly() ? 1 : 0);
        break;
    default:
        break;
    }
    return handled;
}

void TextBox::keyPressEvent(QKeyEvent *e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !multiLine_) {
        // A one-line box leaves Enter to the window's default button.
        e->ignore();
        return;
    }
    // A key held with Ctrl, Alt or Meta is a command (select all, copy, paste), never typing,
    // whatever text the key event carries.
    if (!enter && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const QString typed = enter ? QStringLiteral("\n") : e->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() == false && !enter) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if (!typed.isEmpty() && int(typed.size()) > room()) {
        QApplication::beep();
        return;
    }
    const int before = textCursor().selectionStart();
    QPlainTextEdit::keyPressEvent(e);
    if (!multiLine_ || typed.isEmpty()) return;
    const int after = textCursor().position();
    // A typed line break starts a paragraph of its own, even inside a piece of one.
    if (enter) markRealBreaks(before, after);
    cutIntoPieces(before, after - before);
}

void TextBox::insertFromMimeData(const QMimeData *source) {
    QString text = source->text();
    if (!multiLine_)
        text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
    const int left = room();
    if (left <= 0) return;
    if (int(text.size()) > left) text.truncate(left);
    const int before = textCursor().selectionStart();
    insertPlainText(text);
    const int after = textCursor().position();
    markRealBreaks(before, after);
    cutIntoPieces(before, after - before);
}

QMimeData *TextBox::createMimeDataFromSelection() const {
    const QTextCursor c = textCursor();
    auto *data = new QMimeData;
    data->setText(textBetween(c.selectionStart(), c.selectionEnd()));
    return data;
}
