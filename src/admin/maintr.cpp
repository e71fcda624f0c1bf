/*
 * Asks for an access code and then overwrites the ticked databases with empty templates, one after
 * another. One index from 0 to 11 ties together the file table, the check boxes and the reset of a
 * file. Continue tests the user's right, the code and the ticks, in that order, and changes no
 * database until all three pass. It then closes the data-access layer, because a database with an
 * open connection is refused. The first file that fails ends the run, and the dialog answers as
 * cancelled.
 */
#include "admin/maintr.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settingsstore.h"
#include "core/userfile.h"
#include "data/mdb.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

struct ResetFile {
    const char *name;
    const char *caption;
};

// The order sets each box's place and the order of the resets. The captions are only marked for
// translation here; the constructor's tr call translates them, so the context must stay "MaintR".
const ResetFile kFiles[12] = {
    {"rps", QT_TRANSLATE_NOOP("MaintR", "Reset tax parcel (rps.mdb)")},
    {"sbl", QT_TRANSLATE_NOOP("MaintR", "Reset SBL Repository (sbl.mdb)")},
    {"db1", QT_TRANSLATE_NOOP("MaintR", "Reset Bldg Permits (db1.mdb)")},
    {"db2", QT_TRANSLATE_NOOP("MaintR", "Reset Inspections (db2.mdb)")},
    {"db3", QT_TRANSLATE_NOOP("MaintR", "Reset Affidavits (db3.mdb)")},
    {"db4", QT_TRANSLATE_NOOP("MaintR", "Reset certificates (db4.mdb)")},
    {"db5", QT_TRANSLATE_NOOP("MaintR", "Reset Violations (db5.mdb)")},
    {"db6", QT_TRANSLATE_NOOP("MaintR", "Reset Inspections Detail (db6.mdb)")},
    {"db7", QT_TRANSLATE_NOOP("MaintR", "Reset Insurance Detail (db7.mdb)")},
    {"db8", QT_TRANSLATE_NOOP("MaintR", "Reset Zone Permits (db8.mdb)")},
    {"fdb", QT_TRANSLATE_NOOP("MaintR", "Reset Fire Inspection (fdb.mdb)")},
    {"fins", QT_TRANSLATE_NOOP("MaintR", "Reset Fire Inspections Detail (fins.mdb)")},
};

// A missing value and one made of blanks both come back empty, so callers need to test only for
// empty.
QString setting(const QString &name) {
    return ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"), name, QString())
        .trimmed();
}

// The stored hash of the code; a code stored in the clear is hashed and removed.
QString expectedCodeHash() {
    // Read before the deletion, which would lose it. A code found in the clear replaces a hash
    // stored earlier, so a new code can be set just by storing it.
    const QString plain = setting(kResetCodeSetting);
    DeleteSetting(kResetCodeSetting);
    if (!plain.isEmpty())
        WriteSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"), kResetCodeHashSetting,
                     HashPassword(plain));
    return setting(kResetCodeHashSetting);
}

} // namespace

bool ResetCodeMatches(const QString &typed) {
    // Each call also turns a code stored in the clear into its hash, whatever was typed.
    const QString hash = expectedCodeHash();
    // Without a properly hashed item no code can match, so a reset stays locked until a code has
    // been stored.
    if (!IsHashedPasswordItem(hash)) return false;
    // " ab12 " is compared as "AB12"; blanks alone become empty and are refused.
    const QString code = typed.trimmed().toUpper();
    return !code.isEmpty() && PasswordItemMatches(hash, code);
}

const std::array<const char *, 12> &MaintR::fileNames() {
    // Built from kFiles on the first call and kept, so the names cannot drift from the table. The
    // pointers lead to string literals and stay valid for the whole run.
    static const std::array<const char *, 12> names = [] {
        std::array<const char *, 12> n{};
        for (int i = 0; i < 12; ++i)
            n[i] = kFiles[i].name;
        return n;
    }();
    return names;
}

MaintR::MaintR(QWidget *parent) : SmallDialog(tr(" DB Maintenance"), 7920, 6780, parent) {
    setObjectName(QStringLiteral("MaintR"));
    picture(QStyle::SP_MessageBoxWarning, 240, 240);
    label(tr("This is a specialized maintenance section. Unless you are instructed by tech "
             "support, you should exit this screen immediately. Improper use of these options "
             "will cause LOST OF DATA!"),
          960, 240, 6720, 780);
    label(tr("Reset will empty the database you have checked as it would when you initially "
             "receive the program. You must enter the password given to you in order to execute "
             "this procedure:"),
          960, 1080, 6720, 780);
    label(tr("Password:"), 960, 1980, 1000, 255);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(twips(2040, 1940, 1800, 315));
    Text1->setEchoMode(QLineEdit::Password);
    for (int i = 0; i < 12; ++i) {
        Check1[i] = new QCheckBox(tr(kFiles[i].caption), this);
        // Six boxes to a column: box 7 is in column 1, row 1, at 480 + 3480 = 3960 and 2520 + 360
        // = 2880 twips.
        Check1[i]->setGeometry(twips(480 + (i / 6) * 3480, 2520 + (i % 6) * 360, 3840, 300));
    }
    // The word "first" stands out in bold within the sentence.
    QLabel *first = label(tr("This operation should be performed as the <b>first</b> thing as soon "
                             "as you log in before going anywhere else in the program."),
                          480, 4800, 6960, 540);
    first->setTextFormat(Qt::RichText);
    iContinue = push(tr("Continue"), 4680, 5880, 1335, 435);
    iCancel = push(tr("Cancel "), 6240, 5880, 1335, 435);
    connect(iContinue, &RuvoXPButton::Click, this, &MaintR::iContinue_Click);
    connect(iCancel, &RuvoXPButton::Click, this, &MaintR::iCancel_Click);
}

void MaintR::iContinue_Click() {
    // Replacing databases is an administrator's right, whoever opened the dialog.
    if (!mayAdminister()) return;
    // A wrong code gives no message; the dialog stays open for another try.
    if (!ResetCodeMatches(Text1->text())) return;
    bool any = false;
    for (const QCheckBox *box : Check1)
        any = any || box->isChecked();
    if (!any) {
        ui::MsgBox(tr("You need to check at least one box or click Cancel to cancel the "
                      "operation."),
                   ui::vbOKOnly);
        return;
    }
    // Taken once, before the loop, so the backups of one run share the same suffix and can be told
    // apart from those of other runs.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The data-access layer opens its files at login; it lets go of them here (its next use
    // opens them again), so only a file a window opened since then stops the reset.
    if (mdb *data = ui::Forms::loaded<mdb>()) {
        ui::Forms::unload(data);
        delete data; // at once: its connections close now, not at the next turn of events
    }
    for (int i = 0; i < 12; ++i) {
        // Files replaced before a failure stay replaced. With boxes 0, 3 and 5 ticked and box 3
        // failing, rps.mdb is already empty, db2.mdb has failed and db4.mdb is not tried.
        if (Check1[i]->isChecked() && !resetFile(i, stamp)) {
            answer(true);
            return;
        }
    }
    answer(false);
}

void MaintR::iCancel_Click() {
    answer(true);
}

bool MaintR::resetFile(int index, const QString &stamp) {
    const QString name = QLatin1String(kFiles[index].name) + QStringLiteral(".mdb");
    const QString source = appPath() + QStringLiteral("/wrk/") + name;
    const QString target = QDir::fromNativeSeparators(gDataPath) + '/' + name;
    // A database in use since the login is not pulled from under the windows that hold it.
    if (db::openConnectionCount(db::resolveFileCase(target)) > 0) {
        ui::MsgBox(tr("The reset operation has to be the FIRST operation performed when you "
                      "enter the program.") +
                       '\n' +
                       tr("Please exit the program and relogin and perform the reset without "
                          "going into anything else."),
                   ui::vbOKOnly);
        return false;
    }
    // A failed copy arrives as an exception. It is turned into a message and False here, so the
    // loop in iContinue_Click can stop and still close the dialog with an answer.
    try {
        db::copyDatabase(source, db::resolveFileCase(target),
                         db::resolveFileCase(target) + '.' + stamp + QStringLiteral(".bak"));
    } catch (const db::Error &e) {
        ui::MsgBox(tr("The database ") + QDir::toNativeSeparators(target) +
                       tr(" could not be reset; it was left as it was.") + '\n' + e.description(),
                   ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    return true;
}
