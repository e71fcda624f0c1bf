/*
 * Opens the send and receive windows by form name, and guards the receive on a field computer.
 * HasUnsentChanges reads homebound.txt in the program folder, and ReceiveDatabases uses its result
 * to decide whether the user must first confirm losing local changes.
 */
#include "corewindows/fieldtransfer.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("FieldTransfer", text);
}

} // namespace

void SendDatabases() {
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("sendfrm")));
}

// No file means no changes, while a file without a usable first line counts as changed, so that
// doubt leads to the question.
bool HasUnsentChanges() {
    if (!sideFileExists(appPath(), QStringLiteral("homebound.txt"))) return false;
    const auto lines = readSideFile(sideFilePath(appPath(), QStringLiteral("homebound.txt")));
    if (!lines || lines->isEmpty()) return true; // there, but unreadable: assume changes
    // The first item of the first line, as the classic Input # reads it.
    QString item = lines->first().section(',', 0, 0).trimmed();
    // Strips one pair of quotes: a first line "0",5 gives the item 0 and so no changes. The size
    // test keeps a lone quote mark from being taken for a pair.
    if (item.size() >= 2 && item.startsWith('"') && item.endsWith('"'))
        item = item.mid(1, item.size() - 2);
    return item != QLatin1String("0");
}

void ReceiveDatabases() {
    // The master is not asked; the check is for field computers only.
    if (!gIsMaster && HasUnsentChanges()) {
        gAnswer = ui::MsgBox(
            tr("The program detected that you may have made changes to the database(s)") + '\n' +
                tr("but you have not 'homebound' your database to the master. If you continue") +
                '\n' +
                tr("with reading the database from the master, your database(s) will completely") +
                '\n' + tr("be replaced and you will lose the changes you have made.") + '\n' +
                '\n' +
                tr("Are you sure you want to replace the current database with the master?") +
                '\n' + tr("(Click 'Yes' to replace)"),
            ui::vbYesNo + ui::vbDefaultButton2 + ui::vbCritical, tr(" Database Change Detected"));
        if (gAnswer != ui::vbYes) return;
        ui::Forms::byName(QStringLiteral("rcvdfrm")).setWindowTitle(tr(" Read from Master"));
    }
    ui::Forms::show(ui::Forms::byName(QStringLiteral("rcvdfrm")));
}
