#pragma once
// The boxes of another window by their names, for the hand-overs between record windows: a
// window that is not built yet is a stand-in without those boxes, and is left alone.
#include <QString>

class QWidget;

// The name of a box of a control array, as every window names its arrays and every writer of
// another window's boxes addresses them: "Text1(12)".
QString arrayBoxName(const QString &base, int index);
// True when the form's box by that name is there and takes typing (enabled, not read-only).
bool boxTakesTyping(QWidget &form, const QString &name);

// The text of a form's box by its name (a line, a text box, a label or a combo box's text); ""
// when it has none.
QString FormBoxText(QWidget &form, const QString &name);
// Puts text into a form's box by its name (a combo box gets it as its text); a form without that
// box is left alone.
void SetFormBoxText(QWidget &form, const QString &name, const QString &text);
