/*
 * Holds the closing protocol and the widget builders of the small dialogs. A button stores its
 * answer and leaves through answer() or finish(), which mark the dialog answered and accept it;
 * the close box and Esc arrive in reject(), which first asks closeBoxAnswer() for the answer. The
 * builders place their widgets in twips and make them children of the dialog, which deletes them.
 * Two free helpers equip a line box with a focus filter or an upper-casing validator.
 */
#include "corewindows/smalldialog.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

SmallDialog::SmallDialog(const QString &caption, int widthTwips, int heightTwips, QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setFixedSize(twips(widthTwips), twips(heightTwips));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void SmallDialog::reject() {
    if (!answered_) {
        // Set ahead of the virtual call, so closeBoxAnswer() runs at most once and cannot
        // overwrite the answer a button has stored.
        answered_ = true;
        closeBoxAnswer();
    }
    QDialog::reject();
}

void SmallDialog::closeBoxAnswer() {
    gCancelled = true;
}

void SmallDialog::answer(bool cancelled) {
    gCancelled = cancelled;
    finish();
}

void SmallDialog::finish() {
    answered_ = true;
    accept();
}

QLabel *SmallDialog::label(const QString &text, int left, int top, int width, int height) {
    auto *l = new QLabel(text, this);
    l->setGeometry(twips(left, top, width, height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel *SmallDialog::picture(QStyle::StandardPixmap which, int left, int top) {
    auto *l = new QLabel(this);
    l->setPixmap(style()->standardIcon(which).pixmap(twips(480), twips(480)));
    l->setGeometry(twips(left, top, 480, 480));
    return l;
}

QPushButton *SmallDialog::command(const QString &caption, int left, int top, int width,
                                  int height) {
    auto *b = new QPushButton(caption, this);
    b->setGeometry(twips(left, top, width, height));
    // Qt makes push buttons in a dialog auto-default; with that off, Enter goes to the button a
    // dialog picks with setDefault.
    b->setAutoDefault(false);
    return b;
}

RuvoXPButton *SmallDialog::push(const QString &caption, int left, int top, int width, int height,
                                const QString &tip) {
    auto *b = new RuvoXPButton(caption, this);
    b->setGeometry(twips(left, top, width, height));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

namespace {

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override {
        if (ev->type() == QEvent::FocusIn)
            if (auto *box = qobject_cast<QLineEdit *>(obj))
                // After the focus change, or the click that brought it would clear the selection.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
};

// A validator that also converts: validate() rewrites the text in place, so "ab1" becomes "AB1".
// With printableOnly_ a character outside 0x20 to 0x7E makes the input Invalid, and the line box
// refuses that edit.
class UpperCaseValidator : public QValidator {
public:
    UpperCaseValidator(bool printableOnly, QObject *parent)
        : QValidator(parent), printableOnly_(printableOnly) {}
    State validate(QString &input, int &) const override {
        input = input.toUpper();
        if (printableOnly_)
            for (const QChar c : std::as_const(input))
                if (c.unicode() < 0x20 || c.unicode() > 0x7E) return Invalid;
        return Acceptable;
    }

private:
    bool printableOnly_;
};

} // namespace

void selectTextOnFocus(QLineEdit *box) {
    // The box is the filter's parent, so both go together.
    box->installEventFilter(new SelectAllOnFocus(box));
}

void upperCaseWhileTyping(QLineEdit *box, bool printableOnly) {
    box->setValidator(new UpperCaseValidator(printableOnly, box));
}
