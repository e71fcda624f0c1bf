#pragma once
// The four hidden hand-over boxes Pass1 to Pass4 of a window that the period and date-range
// pickers answer into. A window that can be such a caller derives from PassBoxes as well as
// from its widget class and passes itself to the constructor:
//   class APermits : public QWidget, public PassBoxes {
//       APermits() : PassBoxes(this) { ... }
//   };
// The boxes are hidden children of the window, named "Pass1" to "Pass4".
#include <QString>
#include <array>
#include <initializer_list>

class QLineEdit;
class QWidget;

class PassBoxes {
public:
    explicit PassBoxes(QWidget *window);
    virtual ~PassBoxes() = default;

    QLineEdit *Pass1, *Pass2, *Pass3, *Pass4;
    // Box n (1 to 4).
    QLineEdit *pass(int n) const;
    // The choice a picker's list handed over in box n: empty when the list was left untouched.
    QString picked(int n) const;
};

// A picker list's answer as a choice: an untouched list answers "<select>" (its built-in
// entries) or an empty text (entries read from a file); both mean that nothing was picked.
QString pickedChoice(const QString &answer);

// The hand-over boxes of a window, or null when it has none (or is gone).
PassBoxes *passBoxesOf(QWidget *window);
// Writes the texts into Pass1, Pass2, ... of the window, in that order; false (and nothing
// written) when the window has no hand-over boxes.
bool writePassBoxes(QWidget *window, std::initializer_list<QString> texts);
