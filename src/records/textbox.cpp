#include "records/textbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>

TextBox::TextBox(QWidget *parent, bool multiLine) : QPlainTextEdit(parent), multiLine_(multiLine) {
    setTabChangesFocus(true);
    setCursorWidth(0); // until the box has the focus
    if (!multiLine_) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void TextBox::setText(const QString &text) {
    if (text != toPlainText()) setPlainText(text);
}

int TextBox::room() const {
    if (maxLength_ <= 0) return INT_MAX;
    const QTextCursor c = textCursor();
    return maxLength_ - (int(toPlainText().size()) - (c.selectionEnd() - c.selectionStart()));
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
    const QString typed = enter ? QStringLiteral("\n") : e->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() == false && !enter) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if (!typed.isEmpty() && int(typed.size()) > room()) {
        QApplication::beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::insertFromMimeData(const QMimeData *source) {
    QString text = source->text();
    if (!multiLine_)
        text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
    const int left = room();
    if (left <= 0) return;
    if (int(text.size()) > left) text.truncate(left);
    insertPlainText(text);
}
