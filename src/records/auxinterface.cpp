/*
 * Reads a link from the first line of browser.txt into gBrowserPath, then either hands it to
 * OpenLink or shows the shared browse form modally. A missing file ends the command silently,
 * while an unreadable or empty one gives a message.
 */
#include "records/auxinterface.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/browse.h"
#include "corewindows/winhelpers.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>

void AuxInterface() {
    const QString file = appPath() + QStringLiteral("/browser.txt");
    if (!FileExists(file)) return;
    const auto lines = readSideFile(file);
    if (!lines || lines->isEmpty()) {
        ui::MsgBox(QCoreApplication::translate("AuxInterface", "Unable to display location") +
                       '\n' + gBrowserPath,
                   ui::vbOKOnly);
        return;
    }
    // Stored before the choice below, so the global is updated whichever way the link is opened.
    gBrowserPath = lines->first().trimmed();
    if (gUseOwnBrowser == QLatin1String("T")) {
        OpenLink(gBrowserPath);
        return;
    }
    browse &window = ui::Forms::get<browse>();
    // Rounds to 800 by 618 pixels: (9270 + 7) / 15 is 618 in whole numbers.
    window.resize(twips(12000), twips(9270));
    ui::Forms::showModal(window);
}
