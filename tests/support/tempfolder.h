#pragma once
// A fresh temporary folder per test; removed when the test ends.
#include "support/qtprint.h"

#include <QString>
#include <QTemporaryDir>

namespace kalvotest {

class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    // Full path of a file inside the folder.
    QString file(const QString &name) const { return dir_.filePath(name); }
    // Writes text (UTF-8) to a file inside the folder, creating subfolders; returns its path.
    QString write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir dir_;
};

// Path of a fixture file kept beside the tests of the calling folder.
QString fixture(const char *fixturesDir, const QString &name);

} // namespace kalvotest
