/*
 * Keeps named text values in one of two stores, chosen by gSettingsInFiles: the registry key, or
 * one file per value. ReadW7Flag sets that flag and has to run before the first read, write or
 * delete, since each of these looks at it afresh and nothing moves values between the stores. Both
 * stores hold an empty value as one blank, because a read takes an empty value for a missing one
 * and puts the default in its place.
 */
#include "core/settingsstore.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/syshelpers.h"

#include <QDir>
#include <QFile>

namespace {

// A value longer than this reads as missing, as the old store's buffer allowed.
constexpr qsizetype kMaxValueLength = 1023;

// First line of a side file, without its line end; nullopt when it cannot be read.
std::optional<QString> firstLine(const QString &path) {
    const auto lines = readSideFile(path);
    if (!lines) return std::nullopt;
    // A file without lines gives an empty string, not nullopt; ReadSettingFile takes both as
    // missing.
    return lines->isEmpty() ? QString() : lines->first();
}

QString settingFile(const QString &name) {
    return sideFilePath(appPath() + QStringLiteral("/settings"), name);
}

} // namespace

void ReadW7Flag() {
    gSettingsInFiles = false;
    const auto line = firstLine(sideFilePath(appPath(), QStringLiteral("w7.txt")));
    if (line && line->trimmed() == QLatin1String("1")) gSettingsInFiles = true;
}

QString ReadSetting(const QString &, const QString &, const QString &name,
                    const QString &defaultValue) {
    if (gSettingsInFiles) return ReadSettingFile(name, defaultValue);
    QString result;
    RegReadValue(sys::Registry::LocalMachine, kSettingsKey, name, result);
    if (result.isEmpty()) {
        result = defaultValue;
        // RegWriteValue changes result in place, so an empty default is returned as one blank,
        // just as ReadSettingFile returns it.
        RegWriteValue(sys::Registry::LocalMachine, kSettingsKey, name, result);
    }
    return result;
}

void WriteSetting(const QString &, const QString &, const QString &name, const QString &value) {
    if (gSettingsInFiles) {
        WriteSettingFile(name, value);
        return;
    }
    // A copy, since RegWriteValue may change its argument.
    QString v = value;
    RegWriteValue(sys::Registry::LocalMachine, kSettingsKey, name, v);
}

void DeleteSetting(const QString &name) {
    if (gSettingsInFiles)
        QFile::remove(settingFile(name));
    else
        sys::Registry::remove(sys::Registry::LocalMachine, kSettingsKey, name);
}

bool RegReadValue(RegRoot root, const QString &keyPath, const QString &name, QString &value) {
    const auto stored = sys::Registry::read(root, keyPath, name);
    // The extra one leaves room for a stored end null: 1023 characters plus the null make 1024 and
    // pass, while 1024 without a null are refused after the chop below.
    if (!stored || stored->text.size() > kMaxValueLength + 1) {
        value.clear();
        return false;
    }
    switch (stored->type) {
    case sys::Registry::String:
        value = stored->text;
        if (value.endsWith(QChar(0))) value.chop(1);
        if (value.size() > kMaxValueLength) {
            value.clear();
            return false;
        }
        break;
    case sys::Registry::Dword:
        // The cast makes 0xFFFFFFFF read as -1, not 4294967295.
        value = QString::number(qint32(stored->dword));
        break;
    }
    return true;
}

bool RegWriteValue(RegRoot root, const QString &keyPath, const QString &name, QString &value) {
    if (value.isEmpty()) value = QStringLiteral(" ");
    return sys::Registry::writeString(root, keyPath, name, value);
}

QString ReadSettingFile(const QString &name, const QString &defaultValue) {
    const QString path = settingFile(name);
    if (FileExists(path)) {
        const auto line = firstLine(path);
        if (line && !line->isEmpty()) return *line;
    }
    // Missing or empty: the default is stored, as the registry mode does.
    QString value = defaultValue.isEmpty() ? QStringLiteral(" ") : defaultValue;
    WriteSettingFile(name, value);
    return value;
}

void WriteSettingFile(const QString &name, const QString &value) {
    QDir().mkpath(appPath() + QStringLiteral("/settings"));
    writeSideFile(settingFile(name), {value.isEmpty() ? QStringLiteral(" ") : value});
}
