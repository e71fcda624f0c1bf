/*
 * Carries out the main menu's commands as free functions, with the MenuFrm handlers at the end
 * passing each click on to one of them. Windows are reached by form name or class through
 * ui::Forms, and external programs and side files are looked for in the program folder. Dialogs
 * answer through shared globals: a command presets gCancelled or gCoordAction, shows the dialog
 * modally and reads the value afterwards. Two steps that belong to other libraries are callbacks
 * held in one Links object, and they are skipped while unset.
 */
#include "corewindows/menucommands.h"

#include "core/updaterhandover.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/dataaccesslink.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settingsstore.h"
#include "core/sidefiles.h"
#include "core/updaterhandover.h"
#include "corewindows/backupdatabases.h"
#include "corewindows/browse.h"
#include "corewindows/dbfolder.h"
#include "corewindows/exitapp.h"
#include "corewindows/fieldtransfer.h"
#include "corewindows/frmabout.h"
#include "corewindows/menufrm.h"
#include "corewindows/oldsbl.h"
#include "corewindows/taskfrm.h"
#include "corewindows/updatenotice.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/shell.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QUrl>
#include <cmath>

namespace {

// Gives the free functions here a translation context of their own, "MenuCommands", since they
// have no QObject class to take one from.
QString tr(const char *text) {
    return QCoreApplication::translate("MenuCommands", text);
}

struct Links {
    std::function<void()> appInfoReport;
    std::function<void()> syncSBL;
};

// The object is made on the first call, so a library may install its callback at any point of
// start-up without depending on the order in which static objects are built.
Links &links() {
    static Links l;
    return l;
}

QString programFile(const char *name) {
    return sideFilePath(appPath(), QLatin1String(name));
}

QWidget &form(const char *name) {
    return ui::Forms::byName(QLatin1String(name));
}

// A menu that is not found is passed over, so the commands that call this also run without it.
void hideMainMenu() {
    if (QWidget *menu = ui::Forms::find(QStringLiteral("MenuFrm"))) menu->hide();
}

// Installs a copy of the database `from` as `to`: every connection to `to` is closed first and
// the file it replaces is kept as to.bak. Throws db::Error; `to` is then as it was.
void replaceDatabase(const QString &from, const QString &to) {
    db::copyDatabase(from, to, to + QStringLiteral(".bak"));
}

// Compares the paths with links and ".." resolved. A file that does not exist has an empty
// canonical path, so two missing files do not count as the same one.
bool sameFile(const QString &a, const QString &b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// A decimal-degree coordinate as typed, or nullopt when it is not a number within the bound.
std::optional<QString> coordinate(const QString &text, double bound) {
    const QString t = text.trimmed();
    bool ok = false;
    // The C locale keeps the point as decimal separator whatever the user's settings are.
    const double value = QLocale::c().toDouble(t, &ok);
    // "nan" and "inf" can parse as numbers, and a NaN would pass the bound test because every
    // comparison with it is false, hence the isfinite test. With bound 90, "-90" is accepted and
    // "90.5" refused.
    if (!ok || !std::isfinite(value) || std::fabs(value) > bound) return std::nullopt;
    // The trimmed text goes back rather than the parsed value, so the digits stay exactly as
    // typed.
    return t;
}

} // namespace

void setAppInfoReport(std::function<void()> writeReport) {
    links().appInfoReport = std::move(writeReport);
}
void setSyncSBL(std::function<void()> sync) {
    links().syncSBL = std::move(sync);
}

void RepairAttempt() {
    const QString repair = programFile("Mendly.exe");
    if (!QFileInfo(repair).isFile()) {
        ui::MsgBox(tr("No repair program is installed: %1 cannot be found.")
                       .arg(QDir::toNativeSeparators(repair)),
                   ui::vbOKOnly | ui::vbInformation, tr(" Repair Attempt"));
        return;
    }
    sys::Shell::startProgram(repair);
}

void ShowApplicationInfo() {
    // The report is rewritten before the file is loaded; with no callback installed, whatever
    // appinfo.txt is already there gets shown.
    if (links().appInfoReport) links().appInfoReport();
    const QString path = programFile("appinfo.txt");
    QWidget &editor = form("Editor");
    auto *box = editor.findChild<rtf::RichTextBox *>(QStringLiteral("RichTextBox1"));
    // A window without a RichTextBox1, such as a placeholder, is still shown. When loading fails,
    // the editor is unloaded before the message, so it does not stay loaded unseen.
    if (box && !box->LoadFile(path)) {
        ui::Forms::unload(&editor);
        ui::MsgBox(tr("The application information ") + path + tr(" cannot be read."),
                   ui::vbExclamation);
        return;
    }
    ui::Forms::showModal(editor);
}

void ShowHelpFile() {
    ShowHelp(ui::Forms::find(QStringLiteral("MenuFrm")), programFile("tov.chm"), 0);
}

void ShowContactPage() {
    const QString page = programFile("contact.htm");
    if (!FileExists(page)) return;
    gBrowserPath = page;
    ui::Forms::showModal(ui::Forms::get<browse>());
}

void ShowAboutBox() {
    frmAbout &about = ui::Forms::get<frmAbout>();
    about.resize(about.width(), twips(3480));
    // A braced list in a range-for needs a single element type, so the controls are cast to
    // QWidget pointers.
    for (QWidget *w : {static_cast<QWidget *>(about.Command1), static_cast<QWidget *>(about.Label2),
                       static_cast<QWidget *>(about.Label3), static_cast<QWidget *>(about.Label5),
                       static_cast<QWidget *>(about.Image3)})
        w->setVisible(true);
    ui::Forms::showModal(about);
}

void OpenSBLRepository() {
    hideMainMenu();
    ui::Forms::show(form("sblfrm"));
}

void ConvertDB() {
    sys::Shell::startProgram(programFile("converter.exe"));
    EndProgram();
}

void CheckForUpdates() {
    // Preset to true, so a notice that closes without clearing the flag counts as a refusal.
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::get<updatenotice>());
    if (gCancelled) return;
    if (!StartUpdater(appPath())) {
        ui::MsgBox(tr("The update program ") + UpdaterProgram(appPath()) +
                       tr(" cannot be started."),
                   ui::vbExclamation);
        return;
    }
    EndProgram();
}

void OpenPreferences() {
    hideMainMenu();
    ui::Forms::show(form("PrefFrm"));
}

void ImportTaxParcels() {
    ui::Forms::show(form("rps"));
}

void ViewImportedParcels() {
    TaskFrm &wait = ui::Forms::get<TaskFrm>();
    ui::Forms::show(wait);
    // Painted at once, because making and loading the viewer may keep the event loop from getting
    // to it.
    wait.repaint();
    ui::DoEvents();
    ui::Forms::showModal(form("viewRPS"));
    // The viewer lets the wait window go once it has loaded; it never outlives the viewer.
    if (ui::Forms::isLoaded(QStringLiteral("TaskFrm")))
        ui::Forms::unload(QStringLiteral("TaskFrm"));
}

void SynchronizeSBLRepository() {
    if (!mayChangeDatabases()) return;
    // A repository at 18 or above skips the conversion and goes straight to the synchronisation at
    // the end.
    if (gSBLVersion < 18) {
        gCancelled = true;
        ui::Forms::showModal(ui::Forms::get<oldSBL>());
        if (gCancelled) return;

        // A conversion that did not complete leaves nothing to install.
        ConvertRepository();
        // The flag is false when ConvertRepository starts, as the test after the dialog ensured,
        // so true here comes from the conversion.
        if (gCancelled) return;
        if (ui::Forms::isLoaded(QStringLiteral("mdb"))) ui::Forms::unload(QStringLiteral("mdb"));
        ui::DoEvents();
        WaitSeconds(1);

        const QString converted = programFile("sbl18.mdb");
        const QString programCopy = programFile("sbl.mdb");
        const QString repository = sideFilePath(gDataPath, QStringLiteral("sbl.mdb"));
        try {
            replaceDatabase(converted, programCopy);
            ui::DoEvents();
            WaitSeconds(1);
            // When the data folder is the program folder, both paths name one file and the second
            // copy would put the database onto itself. The test comes after the first copy, when
            // programCopy exists; a repository still missing from the data folder compares as
            // different and is created.
            if (!sameFile(programCopy, repository)) replaceDatabase(programCopy, repository);
            ui::DoEvents();
        } catch (const db::Error &e) {
            // gSBLVersion stays below 18 on this path, so the next call offers the conversion
            // again, and the synchronisation is not run.
            gCancelled = true;
            gAnswer = ui::MsgBox(tr("The converted SBL repository could not be put in place.") +
                                     '\n' + e.description(),
                                 ui::vbCritical + ui::vbOKOnly, tr(" SBL Conversion"));
            return;
        }
        // The repository now has the 18-field layout: this run uses it, and so does the next
        // start even when this one never reaches the exit.
        gSBLVersion = 18;
        WriteSBLVersionFile();
    }
    if (links().syncSBL) links().syncSBL();
}

// Both texts are checked before the address is built: "42.5" and "-73.25" end it with
// "gps.htm?txtLat=42.5&txtLong=-73.25&txtZoom=17". Percent-encoding matters for a typed plus sign,
// which can be read as a blank in a query: "+42.5" becomes "%2B42.5".
QString MapLookupUrl(const QString &latitude, const QString &longitude) {
    const auto lat = coordinate(latitude, 90);
    const auto lon = coordinate(longitude, 180);
    if (!lat || !lon) return {};
    QString site =
        ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"), QStringLiteral("MapSite"),
                    QStringLiteral("https://www.morvane.example/"))
            .trimmed();
    if (!site.endsWith('/')) site += '/';
    return site + QStringLiteral("gps.htm?txtLat=") +
           QString::fromLatin1(QUrl::toPercentEncoding(*lat)) + QStringLiteral("&txtLong=") +
           QString::fromLatin1(QUrl::toPercentEncoding(*lon)) + QStringLiteral("&txtZoom=17");
}

void CoordinatesLookup() {
    QWidget &dialog = form("ccalc");
    if (QWidget *tag = dialog.findChild<QWidget *>(QStringLiteral("Command2"))) tag->hide();
    // Cleared first, so a 2 left by an earlier lookup is not taken for this dialog's answer.
    gCoordAction = 0;
    ui::Forms::showModal(dialog);
    if (gCoordAction != 2) return;
    const QString url = MapLookupUrl(gLatitude, gLongitude);
    if (url.isEmpty()) {
        ui::MsgBox(tr("The coordinates ") + gLatitude + ", " + gLongitude +
                       tr(" are not a latitude and longitude in decimal degrees."),
                   ui::vbExclamation);
        return;
    }
    LaunchWithViewer(url);
}

void OpenFeeWindow() {
    QWidget &fees = form("feesfrm");
    // The entries go to vPass1 to vPass4 in order: three are emptied and the fourth gets the
    // all-zero parcel text, which replaces whatever an already loaded fee window held. Boxes that
    // are not found are skipped.
    const QString handOver[] = {QString(), QString(), QString(), QStringLiteral("0-0-0-0-0-0-0-0")};
    for (int i = 0; i < 4; ++i)
        if (auto *box = fees.findChild<QLineEdit *>(QStringLiteral("vPass%1").arg(i + 1)))
            box->setText(handOver[i]);
    ui::Forms::show(fees);
    hideMainMenu();
}

void ResetDatabases() {
    // Replacing the databases is an administrator's right, whatever the menu showed.
    if (!mayAdminister()) return;
    // Only a dialog that clears the flag leads to the completion message; closing it any other way
    // ends silently.
    gCancelled = true;
    ui::Forms::showModal(form("MaintR"));
    if (!gCancelled) ui::MsgBox(tr("Reset operation completed."));
}

// ---- The main menu's handlers ----------------------------------------------------------------

void MenuFrm::ExitApp() {
    // Set before the exit procedure runs, so code called during it already sees the flag. The "::"
    // below is needed: a plain ExitApp() would find this member and recurse without end.
    exiting_ = true;
    ::ExitApp();
}

void MenuFrm::backr_Click() {
    // The two backup commands differ only in this option: 0 here, 1 in backupto_Click.
    int option = 0;
    BackupDatabases(option);
}
void MenuFrm::backupto_Click() {
    int option = 1;
    BackupDatabases(option);
}
void MenuFrm::repair_Click() {
    RepairAttempt();
}
void MenuFrm::hittheroad_Click() {
    SendDatabases();
}
void MenuFrm::remotein_Click() {
    ReceiveDatabases();
}
void MenuFrm::doappinfo_Click() {
    ShowApplicationInfo();
}
void MenuFrm::dohelp_Click() {
    ShowHelpFile();
}
void MenuFrm::contact_Click() {
    ShowContactPage();
}
void MenuFrm::About_Click() {
    ShowAboutBox();
}
void MenuFrm::dosbl_Click() {
    OpenSBLRepository();
}
void MenuFrm::convert_Click() {
    ConvertDB();
}
void MenuFrm::checkupdates_Click() {
    CheckForUpdates();
}
void MenuFrm::defaults_Click() {
    OpenPreferences();
}
void MenuFrm::updateparcel_Click() {
    ImportTaxParcels();
}
void MenuFrm::viewparcel_Click() {
    ViewImportedParcels();
}
void MenuFrm::syncSBL_Click() {
    SynchronizeSBLRepository();
}
void MenuFrm::maplookup_Click() {
    CoordinatesLookup();
}
void MenuFrm::iFee_Click() {
    OpenFeeWindow();
}
// No rights check is made here; ResetDatabases does it, so other callers are covered too.
void MenuFrm::Image1_DblClick() {
    ResetDatabases();
}
