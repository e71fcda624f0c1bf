#pragma once
// The program's command line: --help and --version are answered on the terminal without a
// display; --home names the program folder.
#include <QString>

struct StartOptions {
    QString home; // the --home folder, absolute; empty when not given
};

// Reads the arguments. --help, --version and a wrong argument are answered here and end the
// process (exit code 0, or 2 for a wrong argument).
StartOptions readCommandLine(int argc, char **argv);
