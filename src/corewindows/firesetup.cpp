/*
 * Creates or renews the two fire inspection databases in a folder and then switches the feature on
 * in the running program. SetUpFireInspections checks the user's rights and calls
 * SetUpFireDatabases, which makes missing files and replaces an outdated parcel database only
 * while it is empty. Database errors thrown by the helpers end up there as a false result with a
 * text.
 */
#include "corewindows/firesetup.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/menufrm.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("FireSetup", text);
}

// EXISTS stops at the first row, so a large table costs no full count.
bool holdsParcels(const QString &fdbPath) {
    db::Connection c(fdbPath);
    const bool rows =
        c.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM FPARCEL)")).toInt() != 0;
    c.Close();
    return rows;
}

// Replaces an empty fdb.mdb of an earlier layout; the new file is made beside it first.
void renewParcelDatabase(const QString &fdb) {
    const QString fresh = fdb + QStringLiteral(".new");
    // A leftover of an interrupted run would otherwise be in the way of the new file.
    QFile::remove(fresh);
    db::createDatabase(fresh, db::schemaText(QStringLiteral("fdb.mdb")));
    try {
        db::copyDatabase(fresh, fdb, fdb + QStringLiteral(".bak"));
    } catch (...) {
        // The half-way file is removed on failure too, and the error travels on to
        // SetUpFireDatabases.
        QFile::remove(fresh);
        throw;
    }
    QFile::remove(fresh);
}

} // namespace

bool FireParcelLayoutIsCurrent(const QString &fdbPath) {
    db::Connection c(fdbPath);
    const QVariant seqKey =
        c.scalar(QStringLiteral("SELECT pk FROM pragma_table_info('FPARCEL') WHERE name = 'FSEQ'"));
    const QVariant feeType = c.scalar(
        QStringLiteral("SELECT type FROM pragma_table_info('FPARCEL') WHERE name = 'FTOTFEE'"));
    c.Close();
    // Both marks must fit: FSEQ is the first primary key column (pk is 1), and the declared type
    // of FTOTFEE begins with VARCHAR, whatever length follows.
    return seqKey.toInt() == 1 && feeType.toString().startsWith(QLatin1String("VARCHAR"));
}

bool SetUpFireDatabases(const QString &folder, QString *error) {
    const QString fdb = sideFilePath(folder, QStringLiteral("fdb.mdb"));
    const QString fins = sideFilePath(folder, QStringLiteral("fins.mdb"));
    try {
        if (!QFileInfo::exists(fdb))
            db::createDatabase(fdb, db::schemaText(QStringLiteral("fdb.mdb")));
        else if (!FireParcelLayoutIsCurrent(fdb) && !holdsParcels(fdb))
            renewParcelDatabase(fdb);
        if (!QFileInfo::exists(fins))
            db::createDatabase(fins, db::schemaText(QStringLiteral("fins.mdb")));
    } catch (const db::Error &e) {
        // A caller that needs no reason may pass null. An fdb.mdb made before a failure at
        // fins.mdb stays in place.
        if (error) *error = e.description();
        return false;
    }
    return true;
}

void SetUpFireInspections() {
    if (!gIsAdmin || gIsUserOnly) return;
    QString error;
    if (!SetUpFireDatabases(gDataPath, &error)) {
        ui::MsgBox(tr("The fire inspections could not be set up:") + '\n' + error, ui::vbCritical,
                   tr(" Set Up Fire Inspections"));
        return;
    }
    // Reached only when both files are in place; the menu is laid out again only if it is loaded.
    gHaveFireDb = true;
    if (MenuFrm *menu = ui::Forms::loaded<MenuFrm>()) menu->layOutFireRow();
}
