/*
 * Sends a merged document either to the editor pad or to the printer, as gPreviewEdit says. A
 * preview returns before the options in DefaultPrint are looked at, so gCopies and gDocFile are
 * not changed here.
 */
#include "records/formprint.h"

#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "documents/cprint.h"
#include "documents/notepadfrm.h"
#include "platform/ui/events.h"
#include "records/recordwindow.h"
#include "records/waitwindow.h"

#include <QCoreApplication>

namespace records {

bool previewOrPrint(rtf::RichTextBox &body, const QString &jobName, const DefaultPrint &how) {
    if (gPreviewEdit) {
        ShowInEditorPad(body);
        return false;
    }
    WaitWindow wait;
    wait.setMessage(QCoreApplication::translate("RecordWindow", "Printing to default printer..."));
    if (how.bar) wait.setProgress(0);
    if (how.dropHandOver) gDocFile.clear();
    ui::DoEvents();
    WaitSeconds(1);
    // Tested after the pause, since the window may have been closed during it.
    if (how.window && how.window->closedMeanwhile()) return false;
    if (how.copies) gCopies = *how.copies;
    PrintDocument(body, jobName);
    return true;
}

} // namespace records
