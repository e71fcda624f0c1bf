/*
 * Runs the three kinds of transfer behind one small progress window. The web and drive updates
 * share a path: read the installed v.dat, bring the other side's list in as s.dat, let
 * BuildFetchQueue compare the two, ask the user, then hand the files to an Installer through
 * installQueue. The send goes the other way and copies the components named in v.dat to the chosen
 * folder. Failures travel as UpdateError to report(). The flag updDone decides whether the window
 * may be closed; it is false while files are being staged, installed or sent.
 */
#include "updater/frmupdate.h"

#include "platform/sys/durablefile.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "updater/downloader.h"
#include "updater/installer.h"
#include "updater/updatererror.h"
#include "updater/updaterstate.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace updater {

namespace {

const QString kUpdateAvailable = QStringLiteral("Update Available");

// v.dat describes what is installed here; s.dat is the working copy of the list it is compared
// with.
QString vDat() {
    return updaterFile(QStringLiteral("v.dat"));
}
QString sDat() {
    return updaterFile(QStringLiteral("s.dat"));
}

void writeOrRaise(const QString &path, const QByteArray &bytes) {
    QString why;
    // Cleared first, so that a code left by an earlier call cannot pass for the reason of this
    // failure.
    errno = 0;
    if (!sys::writeFileDurably(path, bytes, &why)) {
        // Copied at once, because later calls may overwrite errno.
        const int error = errno;
        raiseWriteError(path, error, why);
    }
}

// A new installation (or one whose manifest could not be read) holds the version this updater
// was built with, the program's own.
void ensureManifest() {
    if (!QFileInfo::exists(vDat())) writeOrRaise(vDat(), QByteArrayLiteral(KALVO_VERSION));
}

// Raises when the file cannot be opened, so an empty result means an empty file.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UpdateError(UpdateError::FileNotFound, QStringLiteral("File not found: ") + path);
    return file.readAll();
}

// The update list of the server or the drive; one holding control bytes or versions that are no
// numbers is no update list (a damaged file, something else in its place), and is said as such.
Manifest readUpdateList(const QString &path, bool lenient) {
    const UpdateError unreadable(UpdateError::UnreadableList,
                                 QStringLiteral("The update list could not be read"));
    // The cast to uchar matters: where char is signed, a byte such as 0xC3 from UTF-8 text would
    // be negative and count as a control byte. With it, 0x00 and 0x7F are refused, while tab, line
    // ends and everything from 0x80 up pass.
    for (const char c : fileBytes(path))
        if ((uchar(c) < 0x20 && c != '\t' && c != '\r' && c != '\n') || uchar(c) == 0x7F)
            throw unreadable;
    try {
        return ReadManifest(path, updaterFolder(), lenient);
    } catch (const UpdateError &e) {
        // These two kinds mean a version that did not parse. They become UnreadableList so that
        // report() speaks of a damaged list; other errors pass through unchanged.
        if (e.kind != UpdateError::TypeMismatch && e.kind != UpdateError::Overflow) throw;
        throw unreadable;
    }
}

// Built anew on each call, since gMainExePath can change when the user picks another program file.
QStringList allowedFolders() {
    return {updaterFolder(), folderOf(gMainExePath)};
}

} // namespace

// Loops on DoEvents until the time is up, so 2 seconds ends once the timer reaches 2000 ms. User
// input is handled meanwhile, which is why closing has to be guarded by updDone. Under the test
// hooks the wait is only noted.
void waitSeconds(double seconds) {
    if (ui::TestHooks::active() && ui::TestHooks::instantWaits()) {
        ui::TestHooks::noteWait(seconds);
        return;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000)
        ui::DoEvents();
}

// Either kind of slash counts as a separator. An empty name gives the folder with a closing slash:
// "D:/kit" and "" become "D:/kit/", the form the callers of checkedTargetPath use for their base.
QString joinPath(const QString &folder, const QString &name) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// One list for the whole process, not one per window. installQueue replaces it after a successful
// install, so a failed run leaves the earlier content.
QStringList &frmUpdate::verifiedTargets() {
    static QStringList targets;
    return targets;
}

frmUpdate::frmUpdate(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("   Kalvo updater"));
    // Customised hints with only the title leave the close button out of the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *fraStatus = new QGroupBox(this);
    auto *frame = new QVBoxLayout(fraStatus);
    lblStatus = new QLabel(QStringLiteral("Checking for eligibility..."), fraStatus);
    barStatus = new QProgressBar(fraStatus);
    barStatus->setRange(0, 100);
    barStatus->setValue(0);
    frame->addWidget(lblStatus);
    frame->addWidget(barStatus);
    layout->addWidget(fraStatus);
    staBar = new QStatusBar(this);
    staBar->setSizeGripEnabled(false);
    panel1 = new QLabel(staBar);
    panel2 = new QLabel(staBar);
    staBar->addWidget(panel1, 1);
    staBar->addWidget(panel2, 1);
    layout->addWidget(staBar);
    setFixedSize(420, 150);
}

// A close can still be requested without a button, for example from the keyboard, so it is ignored
// while files are on the move.
void frmUpdate::closeEvent(QCloseEvent *event) {
    if (!updDone) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape reaches a dialog through reject(), not as a close event, so it needs the same guard.
void frmUpdate::reject() {
    if (updDone) QDialog::reject();
}

// Purely visual: sweeps the bar from 1 to 100 and measures nothing.
void frmUpdate::FillProgressBar() {
    for (int i = 1; i <= 100; ++i) {
        barStatus->setValue(i);
        ui::DoEvents();
    }
}

void frmUpdate::DownloadFile(const QUrl &base, const QString &name, const QString &path,
                             const QString &status) {
    lblStatus->setText(status);
    // Progress reports bring the window back if it has been hidden. Callers read the file at path
    // straight after this call, so the fetch must be finished when it returns.
    fetchFile(base, name, path, [this](int percent) {
        if (!isVisible()) show();
        barStatus->setValue(percent);
    });
}

bool frmUpdate::HardCopy(const QString &source, const QString &target, const QString &status) {
    // The source is read whole into memory before the target is touched, so a source that cannot
    // be opened leaves the old target as it was.
    const QByteArray bytes = fileBytes(source);
    lblStatus->setText(status);
    writeOrRaise(target, bytes);
    barStatus->setValue(100);
    ui::DoEvents();
    // The pause applies to each file: ten files take at least ten seconds.
    waitSeconds(1);
    return true;
}

// targets must run parallel to queue.items, as installTargets builds it: item i goes to
// targets[i]. If a fetch or the install raises, the Installer's destructor clears the staging
// folder and the caller's catch block unlocks the window through report().
void frmUpdate::installQueue(const FetchQueue &queue, const QStringList &targets,
                             const QByteArray &manifest,
                             const std::function<void(const FetchItem &, const QString &)> &fetch) {
    updDone = false;
    Installer installer;
    for (qsizetype i = 0; i < queue.items.size(); ++i) {
        const FetchItem &item = queue.items[i];
        // stagePath registers the file before it is fetched, so one that never arrives is still
        // noticed when the Installer verifies.
        fetch(item, installer.stagePath(item.name, targets[i], item.sha256));
        ui::DoEvents();
    }
    barStatus->setValue(0);
    lblStatus->setText(QStringLiteral("Updating application..."));
    waitSeconds(1);
    ui::DoEvents();
    lblStatus->setText(QStringLiteral("Updating components..."));
    installer.install(vDat(), manifest);
    // Reached only when install() has not raised, so the list and the flags below describe a
    // completed update. With an empty queue just the manifest is written, and gFilesTransferred
    // stays false.
    verifiedTargets() = installer.verifiedTargets();
    gUpdateInstalled = true;
    gFilesTransferred = !queue.items.isEmpty();
}

// Needs Version, Latest and their texts to be set already. The numbers choose the wording: a
// higher Latest offers a new program version, otherwise only components are mentioned. The texts
// are just for display.
bool frmUpdate::askToUpdate() {
    const QString prompt =
        Version < Latest
            ? QStringLiteral("There is an update available for the Quintara") + "\r\n" +
                  " from version " + sVersion + " to version " + sLatest + "\r\n\r\n" +
                  "Do you want to update your program now?"
            : QStringLiteral("There is an update available for the component(s) of the "
                             "Quintara.\r\n\r\nDo you want to update the components now?");
    return ui::MsgBox(prompt, ui::vbYesNo | ui::vbInformation, kUpdateAvailable) == ui::vbYes;
}

// Every queued file must land inside the updater's or the main program's folder.
QStringList frmUpdate::installTargets(const FetchQueue &queue, bool web) const {
    QStringList targets;
    for (const FetchItem &item : queue.items) {
        // The main program goes to the file the user located, which may have another name or
        // folder than the manifest gives. The comparison ignores case.
        if (web && item.name.toUpper() == QLatin1String("KALVO.EXE"))
            targets.append(gMainExePath);
        else
            targets.append(checkedTargetPath(item.base, item.target, allowedFolders()));
    }
    return targets;
}

void frmUpdate::finish() {
    lblStatus->setText(QStringLiteral("Finalizing..."));
}

void frmUpdate::startUpdate() {
    ui::Forms::show(*this);
    gFilesTransferred = false;
    ui::DoEvents();
    // Nothing is being written yet, so the window may be closed during the checks; installQueue
    // locks it later.
    updDone = true;
    lblStatus->setText(QStringLiteral("Getting software information..."));
}

void frmUpdate::closeWithFullBar() {
    updDone = true;
    finish();
    FillProgressBar();
    ui::DoEvents();
    ui::Forms::unload(this);
}

// Turns an error into one message box. The tests run from specific to general, and whatever none
// of them takes ends in the numbered message, which is also put on the clipboard.
void frmUpdate::report(const UpdateError &error, bool web) {
    // The error may have come while the window was locked, so it is unlocked before anything else.
    updDone = true;
    if (error.kind == UpdateError::InsecureAddress) {
        ui::MsgBox(QStringLiteral("The update server address (UpdateBaseURL) must begin with "
                                  "https://.\r\nNo update was done."),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error Connecting"));
        return;
    }
    if (error.kind == UpdateError::UnreadableList) {
        ui::MsgBox(QStringLiteral("The update list could not be read: it is damaged or is no "
                                  "update list.\r\nNo update was done. Please try this operation "
                                  "again later."),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error Updating"));
        return;
    }
    // Only the web update has this text; in a drive transfer a refused write goes on to the
    // numbered message.
    if (web && error.kind == UpdateError::FileAccess) {
        ui::MsgBox(QStringLiteral("An file access error occured. Make sure you are logged in \r\n"
                                  "as the local machine administrator. Update cannot \r\n"
                                  "be done unless you are the administrator"));
        return;
    }
    if (error.kind == UpdateError::TypeMismatch || (web && error.kind == UpdateError::Connection)) {
        ui::MsgBox(QStringLiteral("The program encountered difficulties with the Internet\r\n"
                                  "connection. Please try this operation again later."),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error Connecting"));
        return;
    }
    const QString number = QString::number(int(error.kind));
    ui::MsgBox(QStringLiteral("Error #") + number + " (" + error.text + ") was encountered\r\n" +
                   "during the update process.\r\n\r\nThis data has been copied to your ClipBoard",
               ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error Updating"));
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(QStringLiteral("Error #") + number + " - " + error.text + ".");
    }
}

// The web update. Reading the lists, choosing targets and asking all come before the first
// component is fetched, so an error or a No up to that point leaves the installed components
// alone.
void frmUpdate::doUpdate() {
    startUpdate();
    try {
        Manifest installed;
        // Normally one pass. On a TypeMismatch the manifest is deleted and the next pass writes a
        // new one from the built version; other errors leave the loop for report().
        for (;;) {
            ensureManifest();
            try {
                installed = ReadManifest(vDat(), updaterFolder(), true);
                break;
            } catch (const UpdateError &e) {
                if (e.kind != UpdateError::TypeMismatch) throw;
                // An unreadable installed manifest starts over as the built version.
                QFile::remove(vDat());
            }
        }
        sVersion = installed.versionText;
        Version = installed.version;
        panel1->setText(QStringLiteral("Current Version is ") + sVersion);

        lblStatus->setText(QStringLiteral("Checking for available updates..."));
        const QUrl base = updateBaseUrl();
        // Clears the list of an earlier run, so that what is read below was downloaded by this
        // one.
        if (QFileInfo::exists(sDat())) QFile::remove(sDat());
        ui::DoEvents();
        waitSeconds(2);
        DownloadFile(base, QStringLiteral("v.dat"), sDat(), QStringLiteral("Checking version..."));
        ui::DoEvents();
        waitSeconds(1);
        ui::DoEvents();
        // The raw bytes are kept because they are installed as the new v.dat unchanged, not
        // rebuilt from the parsed form.
        const QByteArray serverManifest = fileBytes(sDat());
        const Manifest newer = readUpdateList(sDat(), true);
        sLatest = newer.versionText;
        Latest = newer.version;
        const FetchQueue queue = BuildFetchQueue(installed, newer);
        panel2->setText(QStringLiteral("Latest Version is ") + sLatest);
        // Worked out before the question, so an error over a target path comes before the user has
        // agreed to anything.
        const QStringList targets = installTargets(queue, true);

        if (!queue.offered) {
            ui::MsgBox(
                QStringLiteral("You currently have the latest version of the Quintara\r\n"
                               "and it's components. Please check back again in the future."),
                ui::vbOKOnly | ui::vbInformation, QStringLiteral("No Update Available"));
        } else if (askToUpdate()) {
            installQueue(queue, targets, serverManifest,
                         [&](const FetchItem &item, const QString &stage) {
                             DownloadFile(base, item.name, stage,
                                          QStringLiteral("Downloading ") + item.name + "...");
                         });
            lblStatus->setText(QStringLiteral("Update process completed."));
            panel1->setText(QStringLiteral("Current Version is ") + sLatest);
            updDone = true;
            // Written last, after the install has returned; a No or a failed install never gets
            // here.
            writeOrRaise(updaterFile(QStringLiteral("updated.fl")), QByteArrayLiteral("True\r\n"));
        }
    } catch (const UpdateError &e) {
        report(e, true);
    }
    // All outcomes meet here: updated, declined, up to date or failed.
    updDone = true;
    waitSeconds(1);
    finish();
    waitSeconds(2);
    ui::DoEvents();
    ui::Forms::unload(this);
}

// The send. It compares no versions: every named entry of the own manifest is copied to
// gDestFolder, whatever is there already.
void frmUpdate::storeupdates() {
    ui::Forms::show(*this);
    ui::DoEvents();
    updDone = true;
    lblStatus->setText(QStringLiteral("Getting software information..."));
    FillProgressBar();
    try {
        if (!QFileInfo::exists(vDat())) writeOrRaise(vDat(), QByteArray());
        const Manifest own = ReadManifest(vDat(), updaterFolder());
        sLatest = own.versionText;
        Latest = own.version;
        panel2->setText(QStringLiteral("Transfer Init"));
        // Locked from the first copy until the manifest is on the drive.
        updDone = false;
        for (const ManifestEntry &entry : own.entries) {
            if (entry.name.isEmpty()) continue;
            // Each component is read where it is installed; the main program where it was
            // located.
            const QString source =
                entry.name.toUpper() == QLatin1String("KALVO.EXE")
                    ? gMainExePath
                    : checkedTargetPath(entry.base, entry.target, allowedFolders());
            // The drive holds every component under its name, where the receive looks for it.
            const QString target =
                checkedTargetPath(joinPath(gDestFolder, QString()), entry.name, {gDestFolder});
            HardCopy(source, target, QStringLiteral("Uploading ") + source + "...");
            ui::DoEvents();
        }
        barStatus->setValue(0);
        waitSeconds(1);
        ui::DoEvents();
        // The manifest goes last. The receive dialog looks for v.dat in the folder, so a send to
        // an empty folder that breaks off halfway is not accepted there as an update.
        HardCopy(vDat(), joinPath(gDestFolder, QStringLiteral("v.dat")),
                 QStringLiteral("Recording components..."));
        lblStatus->setText(QStringLiteral("Upload process completed."));
        panel1->setText(QStringLiteral("Transfer Done"));
        updDone = true;
        FillProgressBar();
        waitSeconds(2);
    } catch (const UpdateError &e) {
        report(e, false);
    }
    closeWithFullBar();
}

// The receive. It follows doUpdate with the drive in place of the server, but an installed
// manifest that cannot be read ends the run through report() instead of being started over.
void frmUpdate::loadUpdates() {
    startUpdate();
    try {
        ensureManifest();
        const Manifest installed = ReadManifest(vDat(), updaterFolder());
        sVersion = installed.versionText;
        Version = installed.version;
        panel1->setText(QStringLiteral("Current Version is ") + sVersion);
        lblStatus->setText(QStringLiteral("Checking for available updates..."));
        waitSeconds(2);
        // The list is copied here first; both the parsing and the bytes installed later come from
        // this copy, not from the drive again.
        HardCopy(joinPath(gSourceFolder, QStringLiteral("v.dat")), sDat(),
                 QStringLiteral("Checking version..."));
        FillProgressBar();
        const QByteArray driveManifest = fileBytes(sDat());
        const Manifest newer = readUpdateList(sDat(), false);
        const FetchQueue queue = BuildFetchQueue(installed, newer);
        sLatest = newer.versionText;
        Latest = newer.version;
        panel2->setText(QStringLiteral("Latest Version is ") + sLatest);
        const QStringList targets = installTargets(queue, false);
        if (!queue.offered) {
            ui::MsgBox(QStringLiteral("You currently have the latest version of the Quintara\r\n"
                                      "and it's components. At this time, no update is necessary."),
                       ui::vbOKOnly | ui::vbInformation, QStringLiteral("No Update Available"));
        } else if (askToUpdate()) {
            installQueue(queue, targets, driveManifest,
                         [this](const FetchItem &item, const QString &stage) {
                             // Files lie directly in the source folder under their entry names,
                             // the layout storeupdates writes, whatever their final targets are.
                             const QString source = checkedTargetPath(
                                 joinPath(gSourceFolder, QString()), item.name, {gSourceFolder});
                             HardCopy(source, stage,
                                      QStringLiteral("Downloading ") + item.name + "...");
                         });
            FillProgressBar();
            lblStatus->setText(QStringLiteral("Update process completed."));
            panel1->setText(QStringLiteral("Current Version is ") + sLatest);
            updDone = true;
        }
    } catch (const UpdateError &e) {
        report(e, false);
    }
    closeWithFullBar();
}

} // namespace updater
