/*
 * Writes preferences and lists as small text files in which a value is known by its line number.
 * The functions build the lines and leave the writing to writeSideFile. Those that return a bool
 * pass on a failure; the writers of def.txt and browser.txt drop it.
 */
#include "admin/preffiles.h"

#include "core/apppath.h"
#include "core/sidefiles.h"

// The sign takes the first place and a blank closes the text: 42 gives " 42 " and -7 gives "-7 ".
QString PrintNumber(qint64 value) {
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
           QString::number(value < 0 ? -value : value) + QLatin1Char(' ');
}

QStringList IniFileLines(const IniValues &v) {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return {v.dataFolder,
            v.muniName,
            v.muniAddress,
            v.muniCity,
            v.muniState,
            v.muniZip,
            v.muniPhone,
            QString::number(v.backupOption),
            flag(v.master),
            flag(v.hideDesktop),
            PrintNumber(v.desktopColor),
            v.desktopPicture.trimmed(),
            v.stateLaw,
            v.localLaw,
            PrintNumber(v.checkScreenSize ? 1 : 0),
            v.formsFolder.trimmed()};
}

bool WriteIniFile(const QString &path, const IniValues &values) {
    return writeSideFile(path, IniFileLines(values));
}

bool WriteStartingNumbers(const QString &folder, const QStringList &values) {
    // A list shorter than five gives empty values for the rest. A failure ends the loop, and files
    // already written stay.
    for (int i = 0; i < 5; ++i)
        if (!writeSideFile(sideFilePath(folder, QLatin1String(kStartingNumberFiles[i])),
                           {values.value(i)}))
            return false;
    return true;
}

bool WriteCodeList(const QString &folder, const QString &name, const QStringList &entries) {
    return writeSideFile(sideFilePath(folder, name), entries);
}

bool WriteInspectorsList(const QString &folder, const QStringList &names) {
    return writeSideFile(sideFilePath(folder, QStringLiteral("Inspectors.txt")), names);
}

void WriteDefFile(const QString &dataPath, const QString &backupPath, const QString &codesLink,
                  const QString &localCodesLink) {
    QString ignored;
    writeSideFile(sideFilePath(appPath(), QStringLiteral("def.txt")),
                  {dataPath, backupPath, codesLink, localCodesLink}, &ignored);
}

void WriteBrowserFile(const QString &link, bool useDefaultBrowser) {
    const QString l = link.trimmed();
    // A blank link leaves an existing browser.txt as it is.
    if (l.isEmpty()) return;
    QString ignored;
    writeSideFile(sideFilePath(appPath(), QStringLiteral("browser.txt")),
                  {l, useDefaultBrowser ? QStringLiteral("T") : QStringLiteral("F")}, &ignored);
}
