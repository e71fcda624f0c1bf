// Voiding and restoring a permit; an administrator's deletion.
#include "permitsfixture.h"

#include "corewindows/delconfirm.h"
#include "platform/db/connection.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QLabel>
#include <QPushButton>

using namespace permitstest;

namespace {

// Clicks the permit window's void and delete commands with scripted answers, then reads BLDGPERM
// through a new connection, so the checks see what was stored and not what the window holds. An
// answer must be queued before the click that opens its dialog, because the click does not return
// until the dialog is answered. Both commands act on the record the window shows, which after
// opening is 26-1.
class PermitVoid : public PermitsTest {
protected:
    QVariant column(const char *permit, const char *name) {
        return db::Connection(dbPath(QStringLiteral("db1.mdb")))
            .scalar(
                QStringLiteral("SELECT %1 FROM BLDGPERM WHERE PERMIT = ?").arg(QLatin1String(name)),
                {QLatin1String(permit)});
    }
    // The cast to a reference throws if another form comes up, so a wrong dialog fails the test
    // and is not clicked blindly.
    void answerDelete(bool yes) {
        ui::TestHooks::answerModal([yes](QWidget &form) {
            auto &d = dynamic_cast<Delconfirm &>(form);
            (yes ? d.Command1 : d.Command2)->click();
        });
    }
};

TEST_F(PermitVoid, VoidAndRestoreWriteTheStatusAloneAndAreLogged) {
    addPermit(QStringLiteral("26-1"), {{"BYUSER", "ann"}, {"TSTAMP", "2025-01-02 03:04:05"}});
    APermits &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbNo);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Void a Record");
    // The seeded permit has no status, and answering No must leave it that way.
    EXPECT_FALSE(column("26-1", "STATUS").isValid());

    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(column("26-1", "STATUS").toString(), "V");
    EXPECT_FALSE(w.Label14->isHidden());
    // User and time stamp still hold the seeded values; a void that saved more than STATUS would
    // show here.
    EXPECT_EQ(column("26-1", "BYUSER").toString(), "ann");
    EXPECT_EQ(column("26-1", "TSTAMP").toString(), "2025-01-02 03:04:05");
    // One mention after two clicks: the declined one must not be logged.
    EXPECT_EQ(readDataFile("changed.txt").count("26-1"), 1);

    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().back().title, " Record Void");
    EXPECT_EQ(ui::TestHooks::asked().back().prompt,
              "This record is already voided. Do you want to reset it?\nClicking 'Yes' will "
              "restore/unvoid it");
    EXPECT_NE(column("26-1", "STATUS").toString(), "V");
    EXPECT_TRUE(w.Label14->isHidden());
}

TEST_F(PermitVoid, DeleteNeedsAnAdministratorAndConfirmation) {
    addPermit(QStringLiteral("26-1"));
    addPermit(QStringLiteral("26-2"));
    APermits &w = openWindow();
    // No answer is queued here, so the click must return without asking.
    w.iDelete_Click(); // not an administrator: no dialog, nothing removed
    gIsAdmin = true;
    answerDelete(false);
    w.iDelete_Click();
    EXPECT_TRUE(column("26-1", "PERMIT").isValid());

    answerDelete(true);
    w.iDelete_Click();
    EXPECT_FALSE(column("26-1", "PERMIT").isValid());
    // The window moves on to the permit that is left, and its count follows.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    EXPECT_EQ(w.Text1[1]->text(), "26-2");

    answerDelete(true);
    w.iDelete_Click();
    EXPECT_EQ(w.Label40->text(), "empty database");
}

} // namespace
