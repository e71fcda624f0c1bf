/*
 * Tells the user which database file is missing and lets them point to another one. A picked file
 * replaces gDbFile, and the data folder, the forms folder and the active module's connection
 * string are then derived from it. Closing the file dialog without a choice answers True, while
 * the Cancel button calls EndProgram directly.
 */
#include "corewindows/nodbfound.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "corewindows/dbfolder.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QLabel>

noDbfound::noDbfound(QWidget *parent)
    : SmallDialog(QStringLiteral("                               ") + tr("Database Not Found"),
                  6240, 2880, parent) {
    ui::SetMousePointer(ui::vbDefault);
    Image1 = picture(QStyle::SP_MessageBoxWarning, 240, 240);
    Label2 = label(gDbFile, 960, 240, 5040, 480);
    Label2->setWordWrap(true);
    Label1 = label(tr("(the default database specified in the preferences settings) cannot be "
                      "found in the specified location. What do you want to do?"),
                   960, 840, 5040, 840);
    Command1 =
        push(tr("Let me find it "), 1920, 2040, 1695, 495, tr(" Browse and locate database"));
    Command3 = push(tr("Cancel"), 3840, 2040, 1215, 495, tr(" Cancel"));
    connect(Command1, &RuvoXPButton::Click, this, &noDbfound::Command1_Click);
    connect(Command3, &RuvoXPButton::Click, this, &noDbfound::Command3_Click);
}

void noDbfound::Command1_Click() {
    ui::FileDialogOptions options;
    options.title = tr("Find DB");
    options.filter = tr("database file |*.mdb");
    options.fileName = gDbFile;
    options.initialDir = gDataPathIni;
    options.fileMustExist = true;
    const std::optional<QString> picked = ui::openFileName(this, options);
    if (picked && !picked->isEmpty()) {
        // finish() takes no answer, unlike answer(), so the flag is set by hand first.
        gCancelled = false;
        gDbFile = *picked;
        // SplitPath gets a copy, so gDbFile keeps the full path whatever happens to the argument.
        QString path = gDbFile;
        SplitPath(path);
        gDataPath = gPathFolder;
        gFormsPath = FormsFolderFor(gDataPath);
        // The connection strings are written for modules 0 to 15 only; with gModule at -1 the
        // paths above still change, but no string does.
        if (gModule >= 0 && gModule < 16) gConnStr[gModule] = jetConnStr(gDbFile);
        finish();
    } else {
        answer(true);
    }
}

void noDbfound::Command3_Click() {
    EndProgram();
}
