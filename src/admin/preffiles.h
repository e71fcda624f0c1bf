#pragma once
// Writing the preferences file Kalvo.ini and the side files the preferences dialog saves:
// def.txt and browser.txt in the program folder, the starting-number files, the inspection-code
// lists and the inspector list in the database folder. Each file is written whole through the
// durable writer (a temporary file renamed over the old one), lines ended by CR LF; the readers
// are in core/preferences.h.
#include <QString>
#include <QStringList>

// What Kalvo.ini holds, line by line.
struct IniValues {
    QString dataFolder; // line 1, as shown
    QString muniName, muniAddress, muniCity, muniState, muniZip, muniPhone;
    int backupOption = 0;
    bool master = true;
    bool hideDesktop = false;
    qint32 desktopColor = 8421440;
    QString desktopPicture; // written trimmed, "NONE" as typed
    QString stateLaw, localLaw;
    bool checkScreenSize = false;
    QString formsFolder; // line 16, written trimmed
};

// A number in print form: a blank (a minus sign for a negative number), the digits, a blank.
QString PrintNumber(qint64 value);
// The 16 lines of Kalvo.ini; lines 11 and 15 in print form.
QStringList IniFileLines(const IniValues &values);

// The starting-number files in the order permits, inspections, affidavits, certificates,
// violations.
inline constexpr const char *kStartingNumberFiles[5] = {"pnb.txt", "inb.txt", "anb.txt", "cnb.txt",
                                                        "vnb.txt"};

// Each writer tells the user when its file cannot be written (the old file then stays whole)
// and answers False.
bool WriteIniFile(const QString &path, const IniValues &values);
// The five values, each the only line of its file in the folder; stops at the first failure.
bool WriteStartingNumbers(const QString &folder, const QStringList &values);
// bins.txt or oins.txt: every entry, blank ones included, in list order.
bool WriteCodeList(const QString &folder, const QString &name, const QStringList &entries);
// The inspector list under the name it has in the folder (any case), else "Inspectors.txt".
bool WriteInspectorsList(const QString &folder, const QStringList &names);
// def.txt: database folder, backup folder, online codes link, local codes link. Errors are
// ignored, as for the reader.
void WriteDefFile(const QString &dataPath, const QString &backupPath, const QString &codesLink,
                  const QString &localCodesLink);
// browser.txt with the link (trimmed) and "T" or "F", only when the link is not blank; errors
// are ignored.
void WriteBrowserFile(const QString &link, bool useDefaultBrowser);
