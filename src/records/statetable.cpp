/*
 * Carries out one cell of a state table on a live window. applyCell finds the control by object
 * name, lets enabledAfter settle the acts that concern the enabled flag, and handles visibility,
 * caption and default flag itself. Nothing is remembered between calls, so when several rows set
 * the same property of one control, the last one applied wins.
 */
#include "records/statetable.h"

#include "controls/ruvoxpbutton.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace records {

// The -1 sends applyCell on to its own switch. With listed = 3 the OnWhenListed cell gives 1, or 0
// for a read-only user; a count of 0 or -1 gives 0 for everyone.
int enabledAfter(const Cell &cell, const StateContext &ctx) {
    switch (cell.act) {
    case Act::On:
        return 1;
    case Act::Off:
        return 0;
    case Act::OnUnlessUser:
        return ctx.userOnly ? 0 : 1;
    case Act::OnWhenListed:
        return ctx.listed > 0 && !ctx.userOnly ? 1 : 0;
    case Act::OnWhenLookup:
        return ctx.lookup && !ctx.userOnly ? 1 : 0;
    default:
        return -1;
    }
}

namespace {

QObject *findControl(QWidget &window, const char *name) {
    const QString n = QString::fromLatin1(name);
    // findChild searches only below the window, so the window's own name is compared first.
    if (window.objectName() == n) return &window;
    // Menus first: a menu and its action share the name.
    if (auto *menu = window.findChild<QMenu *>(n)) return menu;
    if (auto *w = window.findChild<QWidget *>(n)) return w;
    return window.findChild<QAction *>(n);
}

void setEnabled(QObject *control, bool enabled) {
    // A QMenu is also a QWidget, so it must be tested before the widget branch; its menu action is
    // what carries the state of its entry.
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->menuAction()->setEnabled(enabled);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(enabled);
    else if (auto *w = qobject_cast<QWidget *>(control))
        w->setEnabled(enabled);
}

void setVisible(QObject *control, bool visible) {
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->menuAction()->setVisible(visible);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setVisible(visible);
    else if (auto *w = qobject_cast<QWidget *>(control))
        w->setVisible(visible);
}

void setCaption(QObject *control, const QString &text) {
    if (auto *b = qobject_cast<RuvoXPButton *>(control))
        b->setCaption(text);
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(text);
    else if (auto *ab = qobject_cast<QAbstractButton *>(control))
        ab->setText(text);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setText(text);
}

} // namespace

bool applyCell(QWidget &window, const char *name, const Cell &cell, const StateContext &ctx) {
    QObject *control = findControl(window, name);
    if (!control) return false;
    if (const int enabled = enabledAfter(cell, ctx); enabled >= 0) {
        setEnabled(control, enabled == 1);
        return true;
    }
    switch (cell.act) {
    case Act::Show:
    case Act::Hide:
        setVisible(control, cell.act == Act::Show);
        break;
    case Act::ShowWhenLookup:
        setVisible(control, ctx.lookup);
        break;
    case Act::Caption:
        setCaption(control, QString::fromUtf8(cell.text));
        break;
    case Act::Default:
    case Act::NotDefault:
        if (auto *b = qobject_cast<RuvoXPButton *>(control))
            b->setDefault(cell.act == Act::Default);
        break;
    // Keep ends here and still answers true, because the result tells only whether the control
    // exists.
    default:
        break;
    }
    return true;
}

} // namespace records
