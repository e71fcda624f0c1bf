#pragma once
// The reach check as the program's windows need it: it reads the caption of the program's own
// buttons.
#include <QString>

class QWidget;

namespace kalvotest {

// Lets the check read the caption and picture of the program's own buttons (call once per test).
void readProgramButtons();
// Faults of the window on every page as it stands, one line each (empty when none); each page's
// picture goes to KALVO_SCREENSHOTS under the name given.
QString windowFaults(QWidget &window, const QString &where);

} // namespace kalvotest
