#pragma once
// What a clerk with a mouse meets on a shown window: every visible control lies inside its
// window and its page, overlaps no other control, shows its whole caption, and (when enabled) is
// what a click at its centre reaches; a picture button has a picture or a caption. Also the
// clicks and keys a user gives, at a control's place on the screen.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QWidget;

namespace kalvotest {

// A control class the check does not know by its Qt base (a custom button): its caption (empty
// for none), where its caption is drawn in its own coordinates, and whether it shows a picture.
struct CustomCaption {
    QString text;
    QRect drawn;
    bool picture = false;
};
using CaptionReader = std::function<std::optional<CustomCaption>(const QWidget &)>;
void setCaptionReader(CaptionReader reader);

// The faults of a shown window as it stands, one line each ("Text1[3]: covered by Label5").
// A fault whose line contains one of the known texts is left out (cases another change mends).
QStringList reachFaults(QWidget &window, const QStringList &known = {});
// The same for every page of every tab control of the window in turn (the current page first,
// and the window's current page set back at the end), each line prefixed with the page caption.
// With KALVO_SCREENSHOTS naming a folder, a picture of each page goes there under the name given.
QStringList reachFaultsOnEveryPage(QWidget &window, const QStringList &known = {},
                                   const QString &shotName = {});

// The window shown, raised, active and exposed, and events settled; false when it closed itself.
bool showForUser(QWidget &window);
// A click (the left button unless told) at the centre of the control, given to the widget a click
// there reaches; false (and nothing clicked) when the control is disabled or the click would reach
// neither it nor one of its children.
bool clickAt(QWidget *control, Qt::MouseButton button = Qt::LeftButton);
// Keys typed into the box after a click into it.
bool typeInto(QWidget *box, const QString &text);
// A menu command chosen with the mouse: the menu bar's title, then the command in its menu.
bool chooseMenu(QWidget &window, const QString &menuTitle, const QString &command);
// A command of the window's menu bar chosen with the mouse: its menu's title, then the command.
bool chooseAction(QWidget &window, QAction *action);
// Replaces the text of a box as a user does: a click into it, the whole text selected from its
// end with Shift+Home, and the new text typed.
bool retype(QWidget *box, const QString &text);
// An entry of a drop-down list picked with the mouse: the list opened by a click, then a click
// on the entry (the first entry for an empty text).
bool pick(QComboBox *list, const QString &entry);
// A name for a control in fault lines: its object name, else its class and caption.
QString describe(const QWidget *w);

} // namespace kalvotest
