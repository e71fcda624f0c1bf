#pragma once
// The fire window as a user meets it on screen: what a page shows that no user can reach or read,
// and clicks and key presses at the controls' places.
#include "controls/ruvoxpbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace firetest {

inline QString nameOf(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) + ' ' +
                                           w->property("text").toString()
                                     : w->objectName();
}

// The caption a control shows, without its access-key marks; empty when it has none.
inline QString captionOf(const QWidget *w) {
    QString text;
    if (const auto *l = qobject_cast<const QLabel *>(w)) text = l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) text = b->text();
    if (const auto *b = qobject_cast<const RuvoXPButton *>(w)) text = b->Caption();
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove('&')
        .replace('\x01', '&');
}

// What is wrong on the page for a user: controls out of the page, covered at their centre, or
// with a cut caption. Only the visible, enabled controls count; a frame counts as its content.
inline QStringList screenFaults(QWidget *page) {
    QStringList faults;
    const QRect pageRect(page->mapToGlobal(QPoint(0, 0)), page->size());
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page) || !w->isEnabled() || w->isWindow()) continue;
        // Parts of composite controls (a list's viewport, a combo's line edit) are theirs.
        if (w->parentWidget() != page && !w->parentWidget()->inherits("QGroupBox")) continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!pageRect.contains(r)) faults << nameOf(w) + QStringLiteral(" lies outside its page");
        const QPoint centre = r.center();
        QWidget *hit = QApplication::widgetAt(centre);
        if (hit != w && !w->isAncestorOf(hit))
            faults << nameOf(w) + QStringLiteral(" is covered by ") +
                          (hit ? nameOf(hit) : QStringLiteral("nothing"));
        const QString caption = captionOf(w);
        const auto *label = qobject_cast<QLabel *>(w);
        if (label && label->wordWrap()) {
            if (label->heightForWidth(w->width()) > w->height())
                faults << nameOf(w) + QStringLiteral(" cuts its caption \"") + caption + '"';
        } else if (!caption.isEmpty()) {
            const int needed =
                w->fontMetrics().horizontalAdvance(caption) + (qobject_cast<QLabel *>(w) ? 0 : 20);
            if (needed > w->width())
                faults << nameOf(w) + QStringLiteral(" cuts its caption \"") + caption +
                              QStringLiteral("\" (%1 of %2 pixels)").arg(w->width()).arg(needed);
        }
    }
    return faults;
}

// A mouse click where the user would click: at the control's centre, on whatever lies there.
inline void clickAt(QWidget *control) {
    ASSERT_TRUE(control->isVisible() && control->isEnabled()) << nameOf(control).toStdString();
    const QPoint centre = control->mapToGlobal(control->rect().center());
    QWidget *hit = QApplication::widgetAt(centre);
    ASSERT_TRUE(hit == control || control->isAncestorOf(hit))
        << nameOf(control).toStdString() << " cannot be reached";
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(centre));
}

inline void typeInto(QWidget *box, const QString &text) {
    clickAt(box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Expects the page to hold nothing out of reach in the state named.
inline void expectReachable(QWidget *page, const char *state) {
    QApplication::processEvents();
    const QStringList faults = screenFaults(page);
    EXPECT_TRUE(faults.isEmpty()) << state << ": " << faults.join("; ").toStdString();
}

// Shows the window and gives it the focus, as the window a user works in.
inline void showActive(QWidget &window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace firetest
