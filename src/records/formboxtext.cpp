/*
 * Finds controls by object name at run time and then asks for their class, so a window can read
 * and fill another without knowing its type. The names must match exactly, array members in the
 * shape arrayBoxName builds.
 */
#include "records/formboxtext.h"

#include "records/textbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

QString arrayBoxName(const QString &base, int index) {
    return base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

bool boxTakesTyping(QWidget &form, const QString &name) {
    auto *box = form.findChild<QWidget *>(name);
    if (!box || !box->isEnabled()) return false;
    if (auto *line = qobject_cast<QLineEdit *>(box)) return !line->isReadOnly();
    if (auto *text = qobject_cast<QPlainTextEdit *>(box)) return !text->isReadOnly();
    // Other controls, such as a combo box, have no read-only test here: being enabled is enough.
    return true;
}

QString FormBoxText(QWidget &form, const QString &name) {
    QObject *box = form.findChild<QObject *>(name);
    if (auto *line = qobject_cast<QLineEdit *>(box)) return line->text();
    // TextBox is tried before QPlainTextEdit so that its own text() is used wherever a box is
    // both.
    if (auto *text = qobject_cast<TextBox *>(box)) return text->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(box)) return text->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(box)) return label->text();
    if (auto *combo = qobject_cast<QComboBox *>(box)) return combo->currentText();
    return {};
}

void SetFormBoxText(QWidget &form, const QString &name, const QString &text) {
    // A missing box gives null, and qobject_cast of null is null again, so every branch below is
    // skipped.
    QObject *box = form.findChild<QObject *>(name);
    if (auto *line = qobject_cast<QLineEdit *>(box)) line->setText(text);
    if (auto *edit = qobject_cast<TextBox *>(box))
        edit->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->setPlainText(text);
    if (auto *label = qobject_cast<QLabel *>(box)) label->setText(text);
    // An editable combo box takes the text as it is; a fixed one selects the entry with that text
    // and keeps its choice when there is none.
    if (auto *combo = qobject_cast<QComboBox *>(box)) combo->setCurrentText(text);
}
