#include "core/settingsstore.h"

#include "core/globals.h"

void ReadW7Flag() {
    gSettingsInFiles = false;
}

QString ReadSetting(const QString &, const QString &, const QString &,
                    const QString &defaultValue) {
    return defaultValue;
}

void WriteSetting(const QString &, const QString &, const QString &, const QString &) {}

bool RegReadValue(RegRoot, const QString &, const QString &, QString &value) {
    value.clear();
    return false;
}

bool RegWriteValue(RegRoot, const QString &, const QString &, QString &value) {
    if (value.isEmpty()) value = QStringLiteral(" ");
    return false;
}

QString ReadSettingFile(const QString &, const QString &defaultValue) {
    return defaultValue;
}

void WriteSettingFile(const QString &, const QString &) {}
