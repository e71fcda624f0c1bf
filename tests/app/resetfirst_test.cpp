// The database reset as the first thing done after login: start-up's own connections do not
// stop it; a file that a window opened since the login does.
#include "programfolder.h"

#include "admin/adminforms.h"
#include "admin/maintr.h"
#include "controls/ruvoxpbutton.h"
#include "core/settingsstore.h"
#include "corewindows/menucommands.h"
#include "corewindows/menufrm.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "parcels/parcelsforms.h"
#include "permits/permitsforms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>

#include <algorithm>

namespace {

// Resets databases in the prepared program folder. A file counts as reset when the MARK table
// added in SetUp() is gone.
class ResetFirst : public ProgramFolder {
protected:
    // The base class goes first because it makes the files that are marked here.
    void SetUp() override {
        ProgramFolder::SetUp();
        // Every live file marked, so that a reset shows as the mark gone.
        for (const char *name : MaintR::fileNames())
            db::Connection(data + '/' + name + ".mdb")
                .execute("CREATE TABLE IF NOT EXISTS MARK (X INTEGER)");
        // Marking opened these files, so their connections are closed again; otherwise they would
        // still be open when start-up begins.
        for (const char *name : MaintR::fileNames())
            db::closeConnectionsTo(data + '/' + name + ".mdb");
    }
    MenuFrm &start() {
        answerLogin("CHIEF", "secret");
        Main({registerDataForms, registerDocumentsForms, registerParcelsForms,
              registerPermitsForms, registerAdminForms});
        MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
        if (!menu) throw ProgramEnded{};
        // Stores the code that reset() types into the dialog, so the two have to match.
        WriteSetting("Kalvo", "Settings", kResetCodeSetting, "DRAX");
        return *menu;
    }
    // This opens the file itself, so the tests call it only after reset().
    bool marked(const char *name) {
        return db::Connection(data + '/' + name + ".mdb")
                   .scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'MARK'")
                   .toInt() == 1;
    }
    // Resets the named files through the reset dialog.
    void reset(const QStringList &names) {
        // The names are captured by value because the handler runs later, inside ResetDatabases().
        ui::TestHooks::answerModal([names](QWidget &w) {
            auto &d = static_cast<MaintR &>(w);
            d.Text1->setText("DRAX");
            const auto &files = MaintR::fileNames();
            // Check box i belongs to entry i of fileNames(). Each box is set either way, so ticks
            // already present in the dialog do not matter.
            for (int i = 0; i < 12; ++i)
                d.Check1[size_t(i)]->setChecked(names.contains(QLatin1String(files[size_t(i)])));
            emit d.iContinue->Click();
        });
        ui::TestHooks::answerMsgBox(ui::vbOK);
        ResetDatabases();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ResetFirst, StartUpsOwnFilesAreResetAsTheFirstAction) {
    start();
    const QStringList opened{"db1", "db2", "db4", "db6", "db8", "sbl"};
    reset(opened);
    // value() gives an empty string when no box was shown, where last() would stop the program on
    // an empty list.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().value(ui::TestHooks::msgBoxPrompts().size() - 1),
              "Reset operation completed.")
        << ui::TestHooks::msgBoxPrompts().join('|').toStdString();
    for (const QString &name : opened)
        EXPECT_FALSE(marked(name.toLatin1().constData())) << name.toStdString();
    // A file that was not ticked keeps its mark, so the reset touched only what was chosen.
    EXPECT_TRUE(marked("db3")) << "not asked for";
}

TEST_F(ResetFirst, AFileAWindowOpenedSinceLoginIsRefused) {
    MenuFrm &menu = start();
    // Opening the permit window after login is what puts db1 in use and makes the reset refuse it.
    menu.permits->trigger();
    QCoreApplication::processEvents();
    reset({"db1"});
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().startsWith(
        "The reset operation has to be the FIRST operation"))
        << ui::TestHooks::msgBoxPrompts().join('|').toStdString();
    EXPECT_TRUE(marked("db1"));
}

} // namespace
