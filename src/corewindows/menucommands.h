#pragma once
// The main menu's commands besides the launchers, backup, field transfer and exit: repair,
// reports, help, the administration windows, the tax-roll commands, the updater, the
// coordinates lookup, the fee window and the database reset. Each is a procedure of its own,
// so it runs without the menu; windows of later modules are opened by name (ui::Forms), and a
// placeholder stands in until the module registers the real one.
#include <QString>
#include <functional>

// Procedures of libraries built on the core, installed when those libraries register their
// forms; unset, the command's step does nothing.
// The administration's WriteAppInfoReport: rewrites the program folder's appinfo.txt.
void setAppInfoReport(std::function<void()> writeReport);
// The tax-roll import window's syncSBL: the repository from the imported tax parcels.
void setSyncSBL(std::function<void()> sync);

// "&Repair Attempt..": starts the program folder's Mendly.exe; without one it says that no
// repair program is installed; a failure to start is passed over.
void RepairAttempt();
// "Application Info": writes appinfo.txt and shows it in the print canvas Editor, modal.
void ShowApplicationInfo();
// "Help..": the program folder's tov.chm at its default page.
void ShowHelpFile();
// "Contact Morvane..": the program folder's contact.htm in the browser window, when it exists.
void ShowContactPage();
// "&About..": the about box with its OK button and about lines, modal.
void ShowAboutBox();
// "SBL Repository": hides the main menu and shows the parcel repository window sblfrm.
void OpenSBLRepository();
// "Convert DB": starts the program folder's converter.exe (a failure is passed over) and ends
// the program at once, without the exit procedure.
void ConvertDB();
// "Check for updates..": after the update notice, starts the program folder's Updater.exe and
// ends the program at once. An updater that cannot be started is reported; the program goes on.
void CheckForUpdates();
// "&Preferences Settings..": hides the main menu and shows the preferences dialog PrefFrm.
void OpenPreferences();
// "Import Tax Parcels": the tax-roll import window rps, modeless.
void ImportTaxParcels();
// "View Imported Parcels": the wait window, then the tax-roll viewer viewRPS, modal.
void ViewImportedParcels();
// "Synchronize SBL Repository": converts a 13-field repository first (after the old-repository
// dialog), installs the converted file, then synchronises from the imported tax parcels.
void SynchronizeSBLRepository();
// "Coordinates lookup..": the coordinates dialog ccalc without its Tag button; its Map answer
// opens the map page at the coordinates. Coordinates that are not numbers are refused.
void CoordinatesLookup();
// The map page's address for decimal-degree coordinates, or empty when either is not a number
// in range (latitude -90..90, longitude -180..180).
QString MapLookupUrl(const QString &latitude, const QString &longitude);
// The fee button: the fee window feesfrm without a case, modeless; hides the main menu.
void OpenFeeWindow();
// Double click on the main menu's top-right picture: the database reset dialog MaintR for an
// administrator, and "Reset operation completed." when it completed.
void ResetDatabases();
