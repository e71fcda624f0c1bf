/*
 * Maps a module number to the registered name of its record window and looks that window up among
 * the loaded forms.
 */
#include "corewindows/recordwindow.h"

#include "core/globals.h"
#include "platform/ui/forms.h"

#include <QString>
#include <QWidget>

const char *recordWindowName(int module) {
    switch (module) {
    case Module::Permits:
        return "APermits";
    case Module::Inspections:
        return "BInspections";
    case Module::Affidavits:
        return "CAffidavits";
    case Module::Certificates:
        return "CCertificates";
    case Module::Violations:
        return "CViolations";
    case Module::Zoning:
        return "ZPermits";
    case Module::FireInsDB:
        return "FInspections";
    default:
        return "";
    }
}

RecordLibraryHost *recordLibraryHost(int module) {
    const QString name = QString::fromLatin1(recordWindowName(module));
    if (name.isEmpty()) return nullptr;
    // The cast gives null both when no such window is found and when the window does not implement
    // RecordLibraryHost.
    return dynamic_cast<RecordLibraryHost *>(ui::Forms::find(name));
}
