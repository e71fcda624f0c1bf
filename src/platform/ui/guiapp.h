#pragma once
// The graphical application of a program. Without a display Qt ends the process with a
// plug-in message and a core dump; a desktop program says in one line that it needs one.
#include <QApplication>
#include <memory>

namespace ui {

// Creates the QApplication. When no display can be opened, writes "<program>: cannot open
// the display ..." to the error output and ends the process with exit code 1.
std::unique_ptr<QApplication> openDisplay(int &argc, char **argv, const char *program);

} // namespace ui
