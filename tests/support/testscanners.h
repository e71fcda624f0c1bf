#pragma once
// SANE's virtual test scanners ("test:0", "test:1") for one test. Every test program reads SANE's
// configuration from a private folder of its own run (the test main sets SANE_CONFIG_DIR), which
// holds nothing, so no scanner of the machine is ever found; this writes the test backend's
// configuration there, with the given lines of test.conf ("mode Color", "br_x 25.4"), and
// takes it away again at the end. SANE reads its configuration when its session starts: the
// scanner layer's session is reset at both ends.
#include "platform/sys/scanner.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <dlfcn.h>

namespace kalvotest {

class TestScanners {
public:
    explicit TestScanners(const QStringList &settings = {}) {
        // The test backend stays loaded for the whole run, so that what it leaves behind (the
        // buffer of a page cancelled midway) is reported under its name, which the leak
        // checker's suppressions know, rather than under a library no longer loaded.
        static void *const backend = dlopen(KALVO_SANE_TEST_BACKEND, RTLD_NOW | RTLD_NODELETE);
        (void)backend;
        sys::Scanner::reset();
        write(QStringLiteral("dll.conf"), "test\n");
        write(QStringLiteral("test.conf"),
              (QStringList{QStringLiteral("number_of_devices 2")} + settings).join('\n').toUtf8() +
                  '\n');
    }
    ~TestScanners() {
        sys::Scanner::reset();
        QFile::remove(path(QStringLiteral("dll.conf")));
        QFile::remove(path(QStringLiteral("test.conf")));
    }
    TestScanners(const TestScanners &) = delete;
    TestScanners &operator=(const TestScanners &) = delete;

private:
    static QString path(const QString &name) {
        return QDir(qEnvironmentVariable("SANE_CONFIG_DIR")).filePath(name);
    }
    static void write(const QString &name, const QByteArray &text) {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly)) f.write(text);
    }
};

} // namespace kalvotest
