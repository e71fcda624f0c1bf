#include "core/preferences.h"

#include "core/apppath.h"
#include "core/dbfolder.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "platform/rtf/richtextbox.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

enum class IniResult { Read, Recreate, Faulty };

// The desktop colour line must hold a whole number (blank reads as 0).
bool wholeNumber(const QString &line, qint32 *out) {
    const QString t = line.trimmed();
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || std::fabs(d) > 2147483647.0) return false;
    *out = qint32(std::nearbyint(d));
    return true;
}

void applyIniLines(const QStringList &l) {
    gDataPathIni = l[0];
    gDataPath = l[0];
    gFormsPath = FormsFolderFor(gDataPath);
    gMuniName = l[1];
    gMuniAddress = l[2];
    gMuniCity = l[3];
    gMuniState = l[4];
    gMuniZip = l[5];
    gMuniPhone = l[6];
    gBackupOption = ToInt(std::nearbyint(Val(l[7]))); // a half goes to the even neighbour
    gIsMaster = Val(l[8]) != 0;
    gHideDesktop = Val(l[9]) != 0;
    wholeNumber(l[10], &gDesktopColor);
    gDesktopPicture = l[11];
    gStateLaw = l[12];
    gLocalLaw = l[13];
    gCheckScreenSize = Val(l[14]) != 0;
    if (l.size() > 15 && !l[15].trimmed().isEmpty()) gFormsPath = l[15];
}

IniResult readIni(const QString &path) {
    const auto lines = readSideFile(path);
    if (!lines || lines->isEmpty() || lines->first().trimmed().isEmpty() || lines->size() < 15)
        return IniResult::Recreate;
    qint32 colour = 0;
    if (!wholeNumber((*lines)[10], &colour)) return IniResult::Faulty;
    applyIniLines(*lines);
    return IniResult::Read;
}

// Replaces the file by the default lines, keeping a file that was there as <name>.bak.
void writeDefaultIni(const QString &path) {
    const QString existing =
        sideFilePath(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
    if (QFileInfo(existing).isFile()) {
        QFile::remove(existing + ".bak");
        QFile::copy(existing, existing + ".bak");
    }
    writeSideFile(existing, DefaultIniLines());
}

// Up to max non-blank lines into entries 1.. of the list; the number kept.
int readNonBlankLines(const QStringList &lines, QString *list, int max) {
    int i = 1;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty()) continue;
        list[i++] = line;
        if (i > max) break;
    }
    return i - 1;
}

} // namespace

QStringList DefaultIniLines() {
    return {appPath() + "/databases",
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            QString(),
            "0",
            "1",
            "0",
            "8421440",
            QString(),
            "NYS Fire Prevention & Bldg Code",
            "Building and Zoning Codes",
            "0"};
}

void ReadIniFile(QString &path) {
    bool recreated = false, redirected = false;
    for (;;) {
        const IniResult result = readIni(path);
        if (result == IniResult::Read) break;
        if (result == IniResult::Recreate && !recreated && !redirected) {
            writeDefaultIni(path);
            recreated = true;
            continue;
        }
        if (result == IniResult::Faulty && !redirected) {
            gDataPathIni = appPath();
            path = appPath() + "/Kalvo.ini";
            redirected = true;
            continue;
        }
        // The second failure: the program folder's file gets the defaults (the damaged one
        // kept beside it), and the defaults hold for this run even when it cannot be written.
        writeDefaultIni(path);
        applyIniLines(DefaultIniLines());
        break;
    }

    ReadNextNumbers();

    const QString title = sideFilePath(gFormsPath, "gTitle.rtf");
    if (QFileInfo(title).isFile()) {
        rtf::RichTextBox box;
        if (box.LoadFile(title)) gHeaderRTF = box.TextRTF();
    }

    gDataPathDef.clear();
    gBackupPath.clear();
    path = sideFilePath(appPath(), "def.txt");
    if (const auto def = readSideFile(path)) {
        const QStringList l = *def;
        gDataPathDef = l.value(0);
        gBackupPath = l.value(1);
        gCodesLink = l.value(2);
        gGISServer = l.value(3);
        gDataPathDef = gDataPath;
        gBackupPath = gBackupPath.trimmed();
    }

    path = sideFilePath(gDataPath, "imported.txt");
    gRPSImported = QFileInfo(path).isFile();
    path = sideFilePath(gDataPath, "rps.mdb");
    if (!QFileInfo(path).isFile()) gRPSImported = false;

    gSBLVersion = 13;
    path = sideFilePath(gDataPath, "sblversion.txt");
    if (const auto version = readSideFile(path); version && !version->isEmpty())
        gSBLVersion = ToInt(Val(version->first()));

    path = sideFilePath(gDataPath, "fees.txt");
    if (const auto fees = readSideFile(path)) {
        gFeeCount = readNonBlankLines(*fees, gFeeLines, 30);
        gFeesLoaded = true;
    }
    path = sideFilePath(gDataPath, "clist.txt");
    if (const auto checks = readSideFile(path)) {
        gCheckListCount = readNonBlankLines(*checks, gCheckList, 20);
        gCheckListLoaded = true;
    }
}

void ReadNextNumbers() {
    struct NumberFile {
        const char *name;
        QString *global;
    };
    const NumberFile files[] = {{"pnb.txt", &gPermitNB},
                                {"inb.txt", &gInspNB},
                                {"anb.txt", &gAffidNB},
                                {"cnb.txt", &gCertNB},
                                {"vnb.txt", &gViolNB}};
    bool missing = false;
    for (const NumberFile &f : files)
        missing = missing || !sideFileExists(gDataPath, f.name);
    if (missing) {
        for (const NumberFile &f : files) {
            // A folder that cannot take the files leaves numbering to the program.
            if (!writeSideFile(sideFilePath(gDataPath, f.name), {"-1"})) *f.global = "-1";
        }
    }
    for (const NumberFile &f : files) {
        const auto lines = readSideFile(sideFilePath(gDataPath, f.name));
        if (lines && !lines->isEmpty()) *f.global = lines->first().trimmed();
    }
}

void ReadInspectorsList() {
    for (int i = 1; i <= 50; ++i)
        gInspectors[i].clear();
    const QString path = sideFilePath(gDataPath, "Inspectors.txt");
    const auto lines = readSideFile(path);
    if (!lines) {
        writeSideFile(path, {QString()});
        return;
    }
    readNonBlankLines(*lines, gInspectors, 50);
}

void ReadInspectionCodes() {
    const auto readList = [](const char *name, QString *list, int max) {
        const auto lines = readSideFile(sideFilePath(gDataPath, name));
        if (!lines) {
            gBldgInspCodes[1] = "01 Missing File";
            gOtherInspCodes[1] = "01 Missing File";
            return false;
        }
        int i = 1;
        for (const QString &line : *lines) {
            if (i > max) break;
            list[i++] = line;
        }
        if (i <= max) list[i].clear();
        return true;
    };
    if (readList("bins.txt", gBldgInspCodes, 99)) readList("oins.txt", gOtherInspCodes, 30);
}

QString InspCodeText(QString &code) {
    const QString fallback = "UNK " + code;
    if (code.isEmpty()) code = "99";
    if (code == "*") {
        code = "Complaint";
        return code;
    }
    code = code.trimmed();
    const QString upper = code.toUpper();
    static const struct {
        const char *code;
        const char *text;
    } categories[] = {{"MA", "Maintenance/Upkeep"},
                      {"SA", "Safety"},
                      {"OT", "Others"},
                      {"QU", "Quality of life"}};
    for (const auto &c : categories) {
        if (upper == QLatin1String(c.code)) {
            code = QString::fromLatin1(c.text);
            return code;
        }
    }
    if (!code.isEmpty() && code.at(0) < QChar('A')) {
        const double value = Val(code);
        for (int i = 1; i <= 98; ++i) {
            if (Val(gBldgInspCodes[i].left(2).trimmed()) == value) {
                code = gBldgInspCodes[i].mid(2).trimmed();
                return code;
            }
        }
    } else {
        for (int i = 1; i <= 26; ++i) {
            if (gOtherInspCodes[i].left(2).trimmed().toUpper() == upper) {
                code = gOtherInspCodes[i].mid(2).trimmed();
                return code;
            }
        }
    }
    return fallback;
}

void ReadBrowserFile() {
    const auto lines = readSideFile(sideFilePath(appPath(), "browser.txt"));
    if (!lines) return;
    gBrowserPath = lines->value(0);
    gUseOwnBrowser = lines->value(1).trimmed() == "F" ? "F" : "T";
}
