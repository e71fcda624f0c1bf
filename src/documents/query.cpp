/*
 * Prepares the shared editor canvas for printing, steered by the template name in a global. One
 * special name prints the canvas at once; other names choose a folder, clear the canvas and load
 * the file. The wait window and busy pointer are cleared on the print and failure paths but not
 * after a successful load.
 */
#include "documents/query.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/taskfrm.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QLabel>

namespace {

void endWait() {
    ui::Forms::unload(QStringLiteral("TaskFrm"));
    ui::SetMousePointer(ui::vbDefault);
}

} // namespace

query::query(QWidget *parent) : QWidget(parent) {}

void query::DoMemoForm() {
    if (gTemplateFile.isEmpty()) return;
    ui::SetMousePointer(ui::vbHourglass);
    rtf::RichTextBox &box = *ui::Forms::get<Editor>().RichTextBox1;

    if (gTemplateFile == QLatin1String("roster")) {
        ui::Forms::get<TaskFrm>().Label1->setText(tr(" Printing to default printer..."));
        const PrintJobName name(tr("Roster"));
        PrintRTF(box, -1);
        endWait();
        return;
    }

    // Only the first three letters decide: "Lab5160" goes to the labels folder, "permit" to the
    // forms folder.
    const bool label =
        gTemplateFile.left(3).compare(QLatin1String("LAB"), Qt::CaseInsensitive) == 0;
    const QString folder =
        label ? labelsFolder() : QDir(appPath()).filePath(QStringLiteral("forms"));
    const QString path = sideFilePath(folder, gTemplateFile);
    // Emptied first, so that a failed load cannot leave the previous document on the canvas.
    box.setText(QString());
    // A name that would reach outside the folder is not loaded.
    bool loaded = IsPlainFileName(gTemplateFile) && box.LoadFile(path);
    // The built-in text stands in for this one name only; other label names that fail to load are
    // reported like forms.
    if (!loaded && gTemplateFile.compare(QLatin1String("lab.rtf"), Qt::CaseInsensitive) == 0) {
        box.setTextRTF(builtInLabelTemplate());
        loaded = true;
    }
    if (!loaded) {
        ui::MsgBox(tr("Unable to locate ") + QDir::toNativeSeparators(path) +
                       tr(". Unable to print."),
                   ui::vbOKOnly);
        endWait();
        return;
    }
    // Puts the caret at the start of the loaded template.
    box.setSelStart(0);
}
