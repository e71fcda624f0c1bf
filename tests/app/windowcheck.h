#pragma once
// The reach check as the program's windows need it: the caption of the program's own buttons,
// and the faults another change mends.
#include <QString>

class QWidget;

namespace kalvotest {

// Lets the check read the caption and picture of the program's own buttons (call once per test).
void readProgramButtons();
// Faults of the window on every page as it stands, one line each, less the known ones; each
// page's picture goes to KALVO_SCREENSHOTS under the name given.
QString windowFaults(QWidget &window, const QString &where);

} // namespace kalvotest
