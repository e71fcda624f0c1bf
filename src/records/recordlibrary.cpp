/*
 * Keeps the documents and pictures of a record as numbered files in two folders under gDataPath,
 * and lets the user view, step through, load and scan them. A file belongs to a record by its name
 * alone: module code, key, "~" and a number. Opening a half through IDoc_Click or IPic_Click sets
 * gLibDocs, gLibPics and gLibIndex, on which stepping and adding then depend. The file to show
 * travels to the viewer in gPassText, and gCancelled tells the caller whether loadp_Click added
 * anything.
 */
#include "records/recordlibrary.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "documents/picview.h"
#include "documents/scanprogress.h"
#include "documents/scansource.h"
#include "platform/sys/scanner.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordmodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

RecordLibrary::RecordLibrary(QString code, QWidget *window)
    : code_(std::move(code)), window_(window) {}

// Takes the module's own scan message, file filter and empty-key rule from its spec; the other
// constructor leaves these at their defaults.
RecordLibrary::RecordLibrary(const records::ModuleSpec &spec, QWidget *window)
    : code_(moduleCode(spec.module)), window_(window), scanFailure_(spec.scanFailure),
      documentFilter_(spec.documentFilter), emptyKey_(spec.emptyLibraryKey) {}

// The code is the start of every file name of the module, so changing one would cut records off
// from the files they already have. A module not listed gets an empty code.
QString RecordLibrary::moduleCode(int module) {
    switch (module) {
    case Module::Permits:
        return QStringLiteral("01");
    case Module::Inspections:
        return QStringLiteral("02");
    case Module::Affidavits:
    case Module::Fees: // affidavits and fees share a code, so equal keys share files
        return QStringLiteral("03");
    case Module::Certificates:
        return QStringLiteral("04");
    case Module::Violations:
        return QStringLiteral("05");
    case Module::Zoning:
        return QStringLiteral("08");
    case Module::FireInsDB:
        return QStringLiteral("09");
    default:
        return {};
    }
}

QString RecordLibrary::folder(bool docs) {
    return gDataPath + (docs ? QStringLiteral("/docs/") : QStringLiteral("/pics/"));
}

bool RecordLibrary::keyAllowed(const QString &key) {
    return IsPlainFileName(key);
}

// Looks for the dot in the last path part only, so a dot in a folder name doesn't count.
// "C:\scans.old\plan.v2.PDF" gives "PDF"; a name without a dot, or ending in one, gives an empty
// text.
QString RecordLibrary::extensionOf(const QString &path) {
    QString name = path;
    name.replace('\\', '/');
    name = name.mid(name.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Code "01", key "12-3" and number 4 give "0112-3~4"; the extension is added by the caller.
QString RecordLibrary::stem(const QString &code, const QString &key, int n) {
    return code + key + '~' + QString::number(n);
}

// Returns 0 when the record has no files. With "0112-3~1.pdf" and "0112-3~4.jpg" it returns 4, so
// the next file becomes 5 and the gap isn't filled. Case is ignored, and a number too large for an
// int is passed over.
int RecordLibrary::highestNumber(const QString &folder, const QString &code, const QString &key) {
    const QString prefix = code + key + '~';
    int highest = 0;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QString rest = name.mid(prefix.size());
        const qsizetype dot = rest.indexOf('.');
        bool ok = false;
        // Digits only: a longer key that starts with this one ("12-34" beside "12-3") has
        // other characters before its "~" and does not count.
        const QString digits = dot < 0 ? rest : rest.left(dot);
        const bool allDigits =
            !digits.isEmpty() &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; });
        const int n = allDigits ? digits.toInt(&ok) : 0;
        if (ok && n > highest) highest = n;
    }
    return highest;
}

QString RecordLibrary::findFile(const QString &folder, const QString &stem) {
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // The dot after the stem keeps "~1" from matching "~10.pdf". If two files share a number, the
    // first by name wins, so "~1.jpg" comes before "~1.pdf".
    for (const QString &name : names) {
        if (name.compare(stem, Qt::CaseInsensitive) == 0 ||
            name.startsWith(stem + '.', Qt::CaseInsensitive))
            return name;
    }
    return {};
}

// The key becomes part of a file name, so the public commands pass through here before touching
// the folders. An empty key is accepted only where the module's spec allows it.
bool RecordLibrary::checkKey(const QString &key) {
    if (keyAllowed(key) || (emptyKey_ && key.isEmpty())) return true;
    if (key.trimmed().isEmpty())
        ui::MsgBox(tr("There is no record number to keep library files for."), ui::vbExclamation,
                   tr(" Record Library"));
    else
        ui::MsgBox(tr("The record number \"") + key +
                       tr("\" cannot name a library file: it holds a path separator, \"..\", a "
                          "wildcard or a control character."),
                   ui::vbExclamation, tr(" Record Library"));
    return false;
}

bool RecordLibrary::makeFolder(const QString &path) {
    if (QFileInfo(path).isDir() || QDir().mkpath(path)) return true;
    ui::MsgBox(tr("The library folder ") + path + tr(" cannot be made."), ui::vbCritical,
               tr(" Record Library"));
    return false;
}

void RecordLibrary::IDoc_Click(const QString &key) {
    showHalf(key, true);
}

void RecordLibrary::IPic_Click(const QString &key) {
    showHalf(key, false);
}

// The half is chosen before the checks, so it stays chosen even when the key is refused or the
// folder can't be made.
void RecordLibrary::showHalf(const QString &key, bool docs) {
    gLibDocs = docs;
    gLibPics = !docs;
    if (!docs) gPicFile = key;
    if (!checkKey(key) || !makeFolder(folder(docs))) return;
    gLibIndex = 1;
    showLibFile(key, gLibIndex);
}

// With files 1 and 2, stepping on from 2 looks for 3, finds nothing and sets the index to 0; the
// next step shows file 1 again.
void RecordLibrary::NextDoc(const QString &key) {
    if (!checkKey(key)) return;
    ++gLibIndex;
    showLibFile(key, gLibIndex);
}

void RecordLibrary::PrevDoc(const QString &key) {
    if (!checkKey(key)) return;
    // Never goes below 1: from file 1 it shows file 1 again, and from the empty viewer, where the
    // index is 0, it also goes to 1.
    gLibIndex = std::max(gLibIndex - 1, 1);
    showLibFile(key, gLibIndex);
}

void RecordLibrary::showLibFile(const QString &key, int n) {
    gLibFile = folder(gLibDocs);
    const QString name = findFile(gLibFile, stem(code_, key, n));
    if (!name.isEmpty()) {
        gPassText = gLibFile + name;
        gPicFile = key;
    } else {
        // The end of the record's files: the viewer opens empty and stepping starts over.
        gPassText.clear();
        gLibIndex = 0;
    }
    // Called in both cases; an empty gPassText is how the viewer learns that there is nothing to
    // show.
    ui::Forms::get<PicView>().showp();
}

void RecordLibrary::loadp_Click(const QString &key) {
    // Assumed cancelled until a file is really in the library, so each early return, a closed file
    // dialog or a failed copy needs no handling of its own.
    gCancelled = true;
    // A read-only user adds nothing, whichever way the command was reached.
    if (gIsUserOnly || !checkKey(key)) return;
    // gLibAdded chooses the source: set, the page comes from a scanner; otherwise the user picks a
    // file.
    if (gLibAdded) {
        scanToLibrary(key);
        return;
    }
    ui::FileDialogOptions options;
    if (gLibPics) {
        options.title = tr("Load a picture");
        options.filter = pictureFileFilter();
    } else {
        options.title = tr("Load a File");
        options.filter = tr(documentFilter_);
    }
    const std::optional<QString> picked = ui::openFileName(window_, options);
    if (!picked || picked->isEmpty()) return;
    gCancelled = !addToLibrary(key, *picked);
}

namespace {

// The error number of a failed copy, as the file system of old reported it.
int copyErrorNumber(const QString &source, const QString &target) {
    // Worked out after the failure from what is on disk, the source first, so a missing source
    // gives 53 even if the folder is missing too.
    if (!QFileInfo(source).isFile()) return 53;                  // file not found
    if (!QFileInfo(QFileInfo(target).path()).isDir()) return 76; // path not found
    return 75;                                                   // path/file access error
}

} // namespace

// Copies the source into the half now chosen and leaves it where it was. Afterwards gLibIndex and
// gPassText point at the new file, so stepping goes on from there.
bool RecordLibrary::addToLibrary(const QString &key, const QString &source) {
    gLibFile = folder(gLibDocs);
    if (!checkKey(key) || !makeFolder(gLibFile)) return false;
    const QString extension = extensionOf(source);
    const auto target = [&](int n) {
        return gLibFile + stem(code_, key, n) + (extension.isEmpty() ? QString() : '.' + extension);
    };
    // The next number after the highest present; a number whose file appears meanwhile (or
    // differs only in case) is passed over, so no library file is ever replaced.
    int n = highestNumber(gLibFile, code_, key) + 1;
    bool copied = false;
    for (int tries = 0; tries < 100; ++tries, ++n) {
        // findFile ignores the extension, so number 5 counts as taken by "~5.jpg" even when a PDF
        // is being added.
        if (!findFile(gLibFile, stem(code_, key, n)).isEmpty()) continue;
        gLibIndex = n;
        gPassText = target(n);
        copied = QFile::copy(source, gPassText);
        // QFile::copy refuses an existing target, so a failure with the target present means the
        // number was just taken and the next one is tried. A failure with no target has another
        // cause, which a new number wouldn't cure, and ends the loop.
        if (copied || !QFileInfo::exists(gPassText)) break;
    }
    if (!copied) {
        ui::MsgBox(source + QStringLiteral("->") + gPassText + '\n' + tr("Error ") +
                       QString::number(copyErrorNumber(source, gPassText)) +
                       tr(" occured during copying the file. ") + '\n' +
                       tr("The file may fail to copy into the library."),
                   ui::vbCritical, tr(" File copy failed"));
        return false;
    }
    if (gLibAdded)
        ui::MsgBox(tr("Scanned image added to collection."), ui::vbInformation,
                   tr(" Image Added to Library"));
    else
        ui::MsgBox(source + tr(" added to collection."), ui::vbInformation,
                   tr(" File Added to Library"));
    return true;
}

// Reached from loadp_Click, which has already set gCancelled; it is cleared only when the scanned
// page has been added.
void RecordLibrary::scanToLibrary(const QString &key) {
    QList<sys::ScanDevice> devices;
    {
        // The inner block ends the busy cursor before a message or the choice of scanner appears.
        ui::BusyCursor busy; // the search for scanners may still be under way
        devices = sys::Scanner::devices();
    }
    if (devices.isEmpty()) {
        ui::MsgBox(tr(scanFailure_) + '\n' + ScanProgress::reason(sys::ScanStatus::NoScanner));
        return;
    }
    // Cancel in the choice of the scanner ends the command: nothing is scanned or added.
    const std::optional<sys::ScanSettings> settings = ScanSource::pick(window_, devices);
    if (!settings) return;
    // The page goes to a private temporary bitmap, written whole or not at all, and removed once
    // it is in the library.
    const QString scan = sys::uniqueTempFile(QStringLiteral("scanXXXXXX.bmp"));
    QString detail;
    // Without a temporary file name the scanner isn't started, and the failure is reported like
    // any other scan that couldn't be written.
    const sys::ScanStatus status = scan.isEmpty()
                                       ? sys::ScanStatus::NotWritten
                                       : ScanProgress::scan(window_, *settings, scan, &detail);
    if (status == sys::ScanStatus::Done)
        gCancelled = !addToLibrary(key, scan);
    else
        ui::MsgBox(tr(scanFailure_) + '\n' + ScanProgress::reason(status, detail));
    // Also reached after a failed scan or copy, so no temporary page is left behind then either.
    if (!scan.isEmpty()) QFile::remove(scan);
}
