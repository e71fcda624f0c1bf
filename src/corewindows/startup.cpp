/*
 * Runs the program's start as one fixed sequence in Main, with helpers for the single-instance
 * lock, the trace, the updater swap and the login. The start values and the lock come first, then
 * the form registrations, the program folder and the globals; splash, login, wait window and main
 * menu follow in that order. The steps pass their results on in globals: trace(), for one, hands
 * its line to WriteSessionLog through gSessionLine, and gLoggedIn tells whether the login
 * succeeded. A second copy, an unusable folder or a failed login leads to EndProgram.
 */
#include "corewindows/startup.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "core/settingsstore.h"
#include "core/sidefiles.h"
#include "core/updaterhandover.h"
#include "core/userfile.h"
#include "corewindows/dbfolder.h"
#include "corewindows/displaymode.h"
#include "corewindows/firstadminfrm.h"
#include "corewindows/frmabout.h"
#include "corewindows/initsteps.h"
#include "corewindows/menufrm.h"
#include "corewindows/placeholders.h"
#include "corewindows/pswfrm.h"
#include "corewindows/waitfrm.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/sys/durablefile.h"
#include "platform/sys/scanner.h"
#include "platform/sys/singleinstance.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <exception>
#include <memory>

namespace {

// Created on first use, so setSingleInstanceName can change the name before Main takes the lock.
QString &instanceName() {
    static QString name = QStringLiteral("kalvo");
    return name;
}

// Static, because the lock has to outlive Main, which returns while the windows are still open.
std::unique_ptr<sys::SingleInstance> &instance() {
    static std::unique_ptr<sys::SingleInstance> running;
    return running;
}

QString programFile(const char *name) {
    return appPath() + '/' + QString::fromLatin1(name);
}

// Each step is appended to the file as it happens, so after a start that broke off the last line
// shows how far it got.
void trace(const QString &line) {
    gSessionLine = line;
    WriteSessionLog();
}

// The window that a second start brings forward: the main menu, else the first window up.
void comeForward() {
    // A main menu that is loaded but hidden does not count; the search then goes on through the
    // other loaded forms.
    QWidget *window = ui::Forms::find(QStringLiteral("MenuFrm"));
    if (!window || !window->isVisible()) {
        window = nullptr;
        for (QWidget *w : ui::Forms::loadedForms())
            if (w->isVisible() && w->objectName() != QLatin1String("Preview")) {
                window = w;
                break;
            }
    }
    if (!window) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}

// The time as the old run time kept it: days since 30 December 1899 and their fraction.
double oleNow(const QDateTime &now) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // A day has 86,400,000 milliseconds, so a moment 36 hours after the epoch gives 1.5.
    return double(epoch.msecsTo(now)) / 86400000.0;
}

void setStartValues() {
    gResChanged = false;
    gQCRunning = false;
    gDupeOK = false;
    gRPSImported = false;
    gIsUserOnly = false;
    gSortOrder = 4;
    const QDateTime now = QDateTime::currentDateTime();
    gStartTime = oleNow(now);
    // Seconds since midnight with their fraction: half a second past one in the morning gives
    // 3600.5.
    gStartTimer = now.time().msecsSinceStartOfDay() / 1000.0;
    gBrowserPath.clear();
}

bool refuseSecondCopy() {
    // A lock object left from an earlier call is dropped first, so the new one does not compete
    // with it for the same name.
    instance().reset();
    instance() = std::make_unique<sys::SingleInstance>(instanceName());
    if (instance()->tryLock()) {
        // The lock object is also the context of the connection, so the connection ends when the
        // lock is released.
        QObject::connect(instance().get(), &sys::SingleInstance::comeForwardRequested,
                         instance().get(), &comeForward);
        return false;
    }
    ui::MsgBox(QCoreApplication::translate("Main", "Kalvo is already running."));
    instance()->askRunningToComeForward();
    // Pending events are handled once more, since Main ends the program as soon as this returns
    // true.
    ui::DoEvents();
    return true;
}

// Puts a delivered updater in the place of the old one. The old file is deleted first to free its
// name for the rename; when nothing was delivered, the present updater is left alone.
void swapUpdater() {
    const QString delivered = programFile("Nexvane.exe");
    const QString updater = programFile("Updater.exe");
    trace("**** Checking if " + delivered + " exists");
    if (!FileExists(delivered)) return;
    trace("**** Killing " + updater);
    KillFile(updater);
    trace("**** Killed. Renaming " + delivered + " to " + updater);
    RenameFile(delivered, updater);
}

// Tells the master computer once about a finished update. The flag file is deleted on other
// computers too, without a message, so the notice does not return at the next start.
void updateNotice() {
    const QString flag = programFile("updated.fl");
    trace("****** Checking if " + flag + " exists");
    if (!FileExists(flag)) return;
    if (gIsMaster) {
        const auto tr = [](const char *text) { return QCoreApplication::translate("Main", text); };
        ui::MsgBox(tr("Your program was recently updated. If you have mobile computers") + "\r\n" +
                   tr("or computers not having having access to the Internet, please") + "\r\n" +
                   tr("don't forget to update them manually by selecting 'Check for Updates'") +
                   "\r\n" + tr("and using the 'Local Update' option."));
    }
    KillFile(flag);
}

// A new installation without a first account in its settings asks for its first administrator;
// a user file that exists, readable or not, is never replaced here.
void askFirstAdministrator() {
    if (gUserCount > 0 || QFileInfo::exists(UserFilePath())) return;
    ui::SetMousePointer(ui::vbDefault);
    // Preset, so a window that closes without storing an answer counts as cancelled and ends the
    // program.
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::get<FirstAdminFrm>());
    ui::Forms::unload<FirstAdminFrm>();
    if (gCancelled) EndProgram();
}

void login() {
    askFirstAdministrator();
    PswFrm &dialog = ui::Forms::get<PswFrm>();
    ui::Forms::show(dialog);
    // The dialog can be destroyed by the events handled below. The guarded pointer then turns null
    // and the loop ends, where a plain reference would be left dangling.
    QPointer<PswFrm> guard(&dialog);
    // The dialog's own events run while start-up waits for it to close.
    while (guard && guard->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // That the window is gone says nothing about the outcome; gLoggedIn alone decides.
    if (!gLoggedIn) EndProgram();
}

} // namespace

void setSingleInstanceName(const QString &name) {
    instance().reset();
    instanceName() = name;
}

void WriteSessionLog() {
    appendSideLine(programFile("session.log"), gSessionLine);
}

void Main(const QList<FormRegistration> &moduleForms) {
    QApplication::setFont(ui::formFont());
    setStartValues();
    // Comes before any file is touched, so a second copy neither deletes the session.log of the
    // running one nor clears away its temporary files.
    if (refuseSecondCopy()) EndProgram();

    registerCoreForms();
    for (FormRegistration registration : moduleForms)
        if (registration) registration();

    // A new installation's folder is laid out before anything reads it.
    if (QString error; !prepareAppFolder(appPath(), &error)) {
        ui::MsgBox(QCoreApplication::translate("Main", "The program folder %1 cannot be used: %2")
                       .arg(QDir::toNativeSeparators(appPath()), error),
                   ui::vbOKOnly | ui::vbCritical);
        EndProgram();
    }

    // The trace covers a single run, so the old file goes before the first trace() below.
    KillFile(programFile("session.log"));
    ReadW7Flag();
    // From here on relative file names resolve against the program folder, wherever the program
    // was started from.
    QDir::setCurrent(appPath());
    for (int i = 1; i <= 10; ++i)
        gFormOpen[i] = false;
    InitGlobals();
    // Scanners take a while to be found: the search runs meanwhile, so the picture viewer
    // knows at once whether to offer a scan.
    sys::Scanner::discover();
    // A write or a database replacement that a kill or a power cut interrupted left its
    // temporary file behind.
    for (const QString &folder :
         {appPath(), appPath() + QStringLiteral("/settings"), gDataPath, gFormsPath}) {
        sys::removeLeftoverTempFiles(folder);
        db::removeLeftoverCopies(folder);
    }

    trace("* checking fins.mdb");
    gHaveFireDb = FileExists(sideFilePath(gDataPath, QStringLiteral("fins.mdb")));
    ui::SetMousePointer(ui::vbHourglass);
    trace("*** GetBrowser");
    DeferDefaultBrowser();
    trace("*** Back from GetBrowser");

    frmAbout &splash = ui::Forms::get<frmAbout>();
    // Start-up unloads the splash itself further down, so the window needs no button here.
    splash.Command1->hide();
    ui::Forms::show(splash);
    WaitSeconds(2);
    // Stands ahead of PrepareUpdater so that a delivered updater already bears its final name when
    // that step runs.
    swapUpdater();
    const QString runonce = programFile("runonce.bat");
    trace("***** Checking if " + runonce + " exists");
    // The updater has run it already.
    if (FileExists(runonce)) KillFile(runonce);
    PrepareUpdater(appPath());
    updateNotice();
    trace("******* Going to GetUserID");
    GetNetworkUserName();
    ui::Forms::unload<frmAbout>();
    ui::SetMousePointer(ui::vbDefault);
    ui::SetMousePointer(ui::vbHourglass);

    // Comes back only with a user logged in, which SetMenusByRights below depends on.
    login();
    ui::SetMousePointer(ui::vbHourglass);
    ui::DoEvents();
    gFontSize = 9.0;
    waitfrm &wait = ui::Forms::get<waitfrm>();
    ui::Forms::show(wait);
    wait.repaint();
    WaitSeconds(1);
    gLookupKey.clear();
    ApplyDesktopCover();

    // From here on a failing step is passed over.
    const QString browserFile = programFile("browser.txt");
    trace("******** Checking if " + browserFile + " exists");
    // Only exceptions derived from std::exception are passed over here and below; one of another
    // type would still leave Main.
    try {
        if (FileExists(browserFile)) ReadBrowserFile();
    } catch (const std::exception &) {
    }
    gEditorBusy = false;
    trace("****** Going to set menus");
    try {
        SetMenusByRights();
    } catch (const std::exception &) {
    }
    ui::Forms::unload<waitfrm>();
    ui::SetMousePointer(ui::vbDefault);
    trace("******* Going to Main Menu");
    ui::Forms::show(ui::Forms::get<MenuFrm>());
    ui::DoEvents();
    ui::DoEvents();
}
