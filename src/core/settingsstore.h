#pragma once
// Named text values kept between runs: in the registry store shared with the updater, or one
// file per value in the program folder's "settings" folder when w7.txt says "1".
#include "platform/sys/registry.h"

#include <QString>

// Root keys of the registry store: sys::Registry::LocalMachine and its companions.
using RegRoot = sys::Registry::Root;
// The key every setting lives under.
inline const QString kSettingsKey = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Settings");

// gSettingsInFiles := the first line of the program folder's w7.txt, trimmed, is "1".
void ReadW7Flag();
// The value, or the default when the store has none or an empty one (the default is stored).
QString ReadSetting(const QString &appName, const QString &section, const QString &name,
                    const QString &defaultValue);
void WriteSetting(const QString &appName, const QString &section, const QString &name,
                  const QString &value);
// Removes a value from the store (a consumed one-time setting); a missing value is no error.
void DeleteSetting(const QString &name);
// Reads one value into value; False (value empty) when the key or value is missing. A number
// value reads as its signed 32-bit decimal text.
bool RegReadValue(RegRoot root, const QString &keyPath, const QString &name, QString &value);
// Writes one text value; an empty value is written (and handed back) as one blank.
bool RegWriteValue(RegRoot root, const QString &keyPath, const QString &name, QString &value);
// The file-mode halves.
QString ReadSettingFile(const QString &name, const QString &defaultValue);
void WriteSettingFile(const QString &name, const QString &value);
