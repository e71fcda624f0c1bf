#pragma once
// What the fuzz targets share: one QApplication on the offscreen platform, the test hooks
// answering every box and dialog at once (so no input waits for a click), a scratch program
// folder, and a check that stops the run when a property does not hold (libFuzzer then keeps
// the input as a crash file).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Once, from LLVMFuzzerInitialize: the application, the hooks, the scratch folder as the
// program folder.
void start();
// The scratch folder (a fresh temporary folder of this run).
QString scratch();
void writeFile(const QString &path, const QByteArray &data);
// After each input: the events it posted delivered and what its boxes were asked forgotten,
// so a long run piles up nothing (and no leak check is set off by them).
void endInput();
// Prints what does not hold and aborts.
[[noreturn]] void fail(const char *what, const QString &detail = {});
inline void check(bool holds, const char *what, const QString &detail = {}) {
    if (!holds) fail(what, detail);
}

} // namespace fuzz
