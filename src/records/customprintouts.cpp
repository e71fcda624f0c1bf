/*
 * Reads a list of extra printouts, offers them after the fixed ones in the print dialog, and maps
 * the type picked back to its template. Reading never fails as a whole: each problem becomes a
 * line in the list, which offerPrintouts shows before the dialog opens. The dialogs get their
 * input and give their answer through globals, so those are filled before showModal and gCancelled
 * is read right after it. customTemplateFor then needs the same entries that were offered.
 */
#include "records/customprintouts.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "documents/labelfrm.h"
#include "documents/printfrm.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QObject>

CustomPrintoutList ReadCustomPrintouts(const QString &formsFolder, const QString &listFile,
                                       int limit) {
    CustomPrintoutList list;
    if (!IsPlainFileName(listFile) || !sideFileExists(formsFolder, listFile)) return list;
    const auto lines = readSideFile(sideFilePath(formsFolder, listFile));
    if (!lines || lines->isEmpty()) return list;
    // A first line without leading digits counts as 0, and a negative count is raised to 0 below,
    // so neither yields entries or a problem.
    const int announced = ToInt(Val(lines->first()));
    int count = qMax(0, announced);
    if (count > limit) {
        list.problems << QObject::tr("%1 lists %2 printouts; only the first %3 are offered.")
                             .arg(listFile)
                             .arg(count)
                             .arg(limit);
        count = limit;
    }
    for (int i = 1; i <= count; ++i) {
        const qsizetype nameLine = 2 * i - 1;
        if (nameLine + 1 >= lines->size()) {
            list.problems << QObject::tr("%1 ends after %2 of its %3 printouts.")
                                 .arg(listFile)
                                 .arg(i - 1)
                                 .arg(announced);
            break;
        }
        const CustomPrintout entry{lines->at(nameLine).trimmed(),
                                   lines->at(nameLine + 1).trimmed()};
        // A template stays inside the forms folder: no folders, "..", wildcards or controls.
        if (!IsPlainFileName(entry.file)) {
            list.problems << QObject::tr("The printout \"%1\" names the template \"%2\", which "
                                         "is not a file of the forms folder; it is not offered.")
                                 .arg(entry.name, entry.file);
            continue;
        }
        list.entries << entry;
    }
    return list;
}

QString customTemplateFor(const QList<CustomPrintout> &entries, const QString &printType) {
    QString file;
    // Only the entry's name is put in upper case, so printType has to arrive in upper case. The
    // loop runs on after a match, which lets a later entry of the same name win.
    for (const CustomPrintout &e : entries)
        if (e.name.toUpper() == printType) file = e.file;
    return file;
}

bool offerPrintouts(const QStringList &fixed, const CustomPrintoutList &custom) {
    // The types are numbered from 1: two fixed names take slots 1 and 2, and the first custom
    // entry takes slot 3. The slots must exist for fixed.size() plus the limit the list was read
    // with.
    for (int i = 0; i < fixed.size(); ++i)
        gPrintTypes[i + 1] = fixed[i];
    gPrintTypeCount = int(fixed.size());
    for (const CustomPrintout &entry : custom.entries)
        gPrintTypes[++gPrintTypeCount] = entry.name;
    if (!custom.problems.isEmpty())
        ui::MsgBox(custom.problems.join(QLatin1Char('\n')), ui::vbInformation);
    gLabelJob = false;
    ui::Forms::showModal(ui::Forms::get<PrintFrm>());
    return !gCancelled;
}

bool labelChosen() {
    ui::Forms::showModal(ui::Forms::get<LabelFrm>());
    if (gCancelled) return false;
    // Set only after the dialog was accepted, so a cancelled one keeps the template named before.
    gTemplateFile = QStringLiteral("lab.rtf");
    return true;
}
