/*
 * Turns one packed `buttons` number into a Qt message box and turns the clicked button back into a
 * classic answer number. Both box functions build a Yielding first, then either take a queued
 * answer from TestHooks or show a real Qt dialog. answersOf fixes the button order that the
 * default-button index relies on, and neutralAnswer supplies the result wherever no button was
 * chosen.
 */
#include "platform/ui/msgbox.h"

#include "platform/ui/events.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

QString titleOr(const QString &title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

QMessageBox::StandardButton buttonOf(int answer) {
    switch (answer) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon iconOf(int buttons) {
    // The icon sits in bits 4 to 6, apart from the button set and default button. For vbYesNo +
    // vbQuestion + vbDefaultButton2, 4 + 32 + 256 = 292, and 292 & 0x70 gives 32, the question
    // icon.
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QList<int> answersOf(int buttons) {
    switch (buttons & 0x7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    // Plain OK and the unassigned values 6 and 7 all give a single OK button, so the list is never
    // empty and neutralAnswer can safely call first().
    default:
        return {vbOK};
    }
}

int neutralAnswer(int buttons) {
    const QList<int> answers = answersOf(buttons);
    // The order matters: Yes/No/Cancel holds both answers and must give Cancel, not No.
    if (answers.contains(vbCancel)) return vbCancel;
    if (answers.contains(vbNo)) return vbNo;
    return answers.first(); // OK, or Abort of Abort/Retry/Ignore
}

int MsgBox(const QString &prompt, int buttons, const QString &title) {
    Yielding yielding; // the box's own event loop
    const QString caption = titleOr(title);
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::MsgBox;
        q.prompt = prompt;
        q.title = caption;
        q.buttons = buttons;
        if (std::optional<int> answer = TestHooks::takeMsgBox(q)) return *answer;
        return neutralAnswer(buttons);
    }

    QMessageBox box(iconOf(buttons), caption, prompt, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<int> answers = answersOf(buttons);
    for (int a : answers)
        box.addButton(buttonOf(a));
    // Zero-based index into the answers: 292 >> 8 is 1, which for Yes/No picks No. An index past
    // the last button, such as vbDefaultButton2 on an OK box, sets no default.
    const int defaultIndex = (buttons >> 8) & 0x3;
    if (defaultIndex < answers.size()) box.setDefaultButton(buttonOf(answers[defaultIndex]));
    // Must follow the addButton loop, because box.button() finds only buttons already added.
    box.setEscapeButton(box.button(buttonOf(neutralAnswer(buttons))));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // Compares button pointers to get back from Qt's button to the answer number; with no clicked
    // button the neutral answer is returned.
    for (int a : answers)
        if (clicked && clicked == box.button(buttonOf(a))) return a;
    return neutralAnswer(buttons);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 bool *ok) {
    Yielding yielding;
    const QString caption = titleOr(title);
    if (TestHooks::active()) {
        Asked q;
        q.kind = Asked::InputBox;
        q.prompt = prompt;
        q.title = caption;
        q.defaultText = defaultText;
        const std::optional<std::optional<QString>> answer = TestHooks::takeText(q);
        // The outer optional is empty when nothing was queued, the inner one when a cancel was
        // queued. Both count as Cancel, while a queued empty text is still accepted.
        const bool accepted = answer && answer->has_value();
        if (ok) *ok = accepted;
        return accepted ? **answer : QString();
    }
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                               QLineEdit::Normal, defaultText, &accepted);
    // `ok` is written on Cancel too, so a caller need not initialise it.
    if (ok) *ok = accepted;
    return accepted ? text : QString();
}

} // namespace ui
