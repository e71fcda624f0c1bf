#include "core/preferences.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/userprompt.h"
#include "core/vbformat.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textsupport.h"
#include "platform/sys/durablefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <cmath>
#include <optional>

namespace {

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

QString tr(const char *text) {
    return QCoreApplication::translate("ReadIniFile", text);
}

constexpr int kIniLines = 15;
constexpr int kMasterLine = 8; // line 9, counted from 0

// What each of the 15 lines holds, as the user is told when one was reset.
const char *const kIniLineNames[kIniLines] = {
    QT_TRANSLATE_NOOP("ReadIniFile", "database folder"),
    QT_TRANSLATE_NOOP("ReadIniFile", "municipality name"),
    QT_TRANSLATE_NOOP("ReadIniFile", "address"),
    QT_TRANSLATE_NOOP("ReadIniFile", "city"),
    QT_TRANSLATE_NOOP("ReadIniFile", "state"),
    QT_TRANSLATE_NOOP("ReadIniFile", "zip code"),
    QT_TRANSLATE_NOOP("ReadIniFile", "phone"),
    QT_TRANSLATE_NOOP("ReadIniFile", "backup option"),
    QT_TRANSLATE_NOOP("ReadIniFile", "master computer"),
    QT_TRANSLATE_NOOP("ReadIniFile", "hide the desktop"),
    QT_TRANSLATE_NOOP("ReadIniFile", "desktop colour"),
    QT_TRANSLATE_NOOP("ReadIniFile", "desktop picture"),
    QT_TRANSLATE_NOOP("ReadIniFile", "state law"),
    QT_TRANSLATE_NOOP("ReadIniFile", "local law"),
    QT_TRANSLATE_NOOP("ReadIniFile", "check the screen size")};

// A line that cannot be used: a blank database folder, a desktop colour that is no number.
// The other lines read as they are (numbers by Val).
bool usableIniLine(int index, const QString &line) {
    qint32 colour = 0;
    if (index == 0) return !line.trimmed().isEmpty();
    if (index == 10) return wholeNumber(line, &colour);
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

// Keeps the file as it was beside it as <name>.bak.
bool keepIniBackup(const QString &path, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return sys::writeFileDurably(path + ".bak", file.readAll(), error);
}

// The preferences file with every unusable or missing line set to its default. A new file gets
// the defaults without a word; a damaged one is kept as it was and the user told which lines.
void readPreferencesFile(const QString &path) {
    const QString file = sideFilePath(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
    const bool exists = QFileInfo(file).isFile();
    QStringList lines = exists ? readSideFile(file).value_or(QStringList()) : QStringList();
    const QStringList defaults = DefaultIniLines();
    QStringList reset;
    bool masterReset = false;
    for (int i = 0; i < kIniLines; ++i) {
        if (i < lines.size() && usableIniLine(i, lines[i])) continue;
        masterReset = masterReset || i == kMasterLine;
        if (i < lines.size())
            lines[i] = defaults[i];
        else
            lines << defaults[i];
        reset << tr("line %1 (%2)").arg(i + 1).arg(tr(kIniLineNames[i]));
    }
    applyIniLines(lines);
    if (!exists) {
        writeSideFile(file, defaults);
        return;
    }
    if (reset.isEmpty()) return;
    QString error;
    QString text = tr("These lines of the preferences file %1 could not be read and were set to "
                      "their defaults:")
                       .arg(QDir::toNativeSeparators(file)) +
                   "\r\n" + reset.join(QStringLiteral(", ")) + "\r\n";
    // The default makes a field computer a master, which logs no saved record for transfer.
    if (masterReset)
        text += tr("This computer now counts as the master computer. On a field computer, saved "
                   "records are not logged for the transfer home until the master box is cleared "
                   "in Preferences.") +
                "\r\n";
    // The file is repaired only once the old one is kept, so nothing the user had is lost.
    if (keepIniBackup(file, &error) && writeSideFile(file, lines, &error))
        text +=
            tr("The file as it was is kept as %1.").arg(QDir::toNativeSeparators(file + ".bak"));
    else
        text +=
            tr("The file could not be repaired (%1); the defaults hold for this run.").arg(error);
    userPrompt(text, ui::vbOKOnly | ui::vbExclamation, tr(" Preferences"));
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

namespace {

// The header file as RTF, read as the rich-text box loads a file (RTF, else plain text) and
// written back as the box gives it; nothing for a file that cannot be read or is neither.
std::optional<QString> headerRtf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = f.readAll();
    QTextDocument doc;
    if (rtf::isRtf(data)) {
        if (!rtf::readRtf(data, &doc)) return std::nullopt;
    } else {
        if (data.contains('\0')) return std::nullopt;
        doc.setPlainText(rtf::decodeText(data)
                             .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                             .replace(u'\r', u'\n'));
    }
    return QString::fromLatin1(rtf::writeRtf(&doc));
}

} // namespace

void ReadIniFile(QString &path) {
    readPreferencesFile(path);

    ReadNextNumbers();

    const QString title = sideFilePath(gFormsPath, "gTitle.rtf");
    if (QFileInfo(title).isFile()) {
        if (const auto rtf = headerRtf(title)) gHeaderRTF = *rtf;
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
    // A database folder that is missing is told by the check of the database folder.
    const bool folder = QFileInfo(QString(gDataPath).replace('\\', '/')).isDir();
    QString failed, error;
    for (const NumberFile &f : files) {
        if (sideFileExists(gDataPath, f.name)) continue;
        // Only the missing file leaves numbering to the program; the others keep their numbers.
        *f.global = "-1";
        if (!folder) continue;
        const QString path = sideFilePath(gDataPath, f.name);
        // A folder that cannot take the file is told once.
        if (!writeSideFile(path, {"-1"}, &error) && failed.isEmpty()) failed = path;
    }
    if (!failed.isEmpty()) reportUnwrittenFile(failed, error);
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
        // A shorter list than the one read before leaves none of that one's entries behind.
        for (int k = 1; k <= max; ++k)
            list[k].clear();
        int i = 1;
        for (const QString &line : *lines) {
            if (i > max) break;
            list[i++] = line;
        }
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
