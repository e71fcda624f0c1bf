// A clerk's session in the violations window, opened by its form name: an incident on a new
// parcel, its actions, a second incident force-closed, an edit; then what the files hold.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/noaction.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "violations/violationsforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace violationstest;

namespace {

// One long test in which every step builds on the rows and window state left by the one before, so
// steps cannot be moved or dropped alone. The tab in front decides what New and Add work on: tab 0
// takes incidents, tab 2 the actions of the incident shown. Answers are queued just ahead of the
// call that asks, and the stored rows, the counter and the log are compared at the end.
class ViolationsFlow : public ViolationsTest {};

// The lot is a parameter so that the two incidents fall on different parcels and each parcel's
// mark can be checked apart.
void fillIncident(CViolations &w, const QString &lot) {
    w.Text7->setText(QStringLiteral("5 OAK RD"));
    w.Combo2->setCurrentIndex(w.Combo2->findText(QStringLiteral("Pending")));
    w.Text18->setText(QStringLiteral("SMITH"));
    w.Text16->setText(QStringLiteral("JONES"));
    w.Text10->setText(QStringLiteral("Junk cars"));
    w.Text1[2]->setText(QStringLiteral("12"));
    w.Text1[3]->setText(QStringLiteral("3"));
    w.Text1[4]->setText(lot);
}

TEST_F(ViolationsFlow, AClerksSession) {
    // Forms must be registered before byName can find one.
    registerViolationsForms();
    auto &w = dynamic_cast<CViolations &>(ui::Forms::byName(QStringLiteral("CViolations")));
    EXPECT_EQ(w.windowTitle(), "  Violations");
    EXPECT_EQ(w.Label40->text(), "empty database");

    // Missing fields first, then a new parcel.
    w.INew_Click();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    // The refused add left the window in New, so the fields are filled without pressing New again.
    fillIncident(w, QStringLiteral("45"));
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.IAdd_Click();
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");

    // Two actions on it.
    w.SSTab1->setCurrentIndex(2);
    for (const char *note : {"Order to remedy", "Follow-up"}) {
        w.INew_Click();
        w.Text22->setText(QString::fromLatin1(note));
        w.Text25->setText(QStringLiteral("AB"));
        w.IAdd_Click();
    }
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 2);

    // A second incident on another parcel, force-closed while edited.
    w.SSTab1->setCurrentIndex(0);
    w.INew_Click();
    fillIncident(w, QStringLiteral("46"));
    // Lot 46 is not listed yet either, so the parcel question comes a second time.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.IAdd_Click();
    EXPECT_EQ(w.Text1[0]->text(), "26-119");
    w.IEdit_Click();
    // 26-119 has no actions, so picking Closed brings up the noaction form. Accepting it leads to
    // an action row that records the forced closing.
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit dynamic_cast<noaction &>(form).Command1->Click(); });
    w.Combo2->setCurrentIndex(w.Combo2->findText(QStringLiteral("Closed")));
    w.Combo2_Click();
    w.ISave_Click();
    EXPECT_FALSE(w.ISave->isEnabled());
    EXPECT_EQ(ui::TestHooks::unusedAnswers(), 0);
    EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty());

    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 2);
    EXPECT_EQ(incident("26-119", "ACTION").toString(), "C");
    EXPECT_EQ(scalar("db6.mdb", QStringLiteral("SELECT COUNT(*) FROM ORDINSP WHERE RECNO = "
                                               "'26-118'"))
                  .toInt(),
              2);
    // The fixed part of the note is 22 characters with its last space; what follows is not
    // compared.
    EXPECT_EQ(scalar("db6.mdb", QStringLiteral("SELECT ANOTES FROM ORDINSP WHERE RECNO = '26-119'"))
                  .toString()
                  .left(22),
              "Forced closed by user ");
    // The first incident is still pending and keeps its parcel marked; the second is closed and
    // leaves its parcel unmarked.
    EXPECT_EQ(parcel(kKey, "VIOL").toInt(), 1);
    EXPECT_EQ(parcel(QStringLiteral("12-0-0-3-46-0-0-0"), "VIOL").toInt(), 0);
    EXPECT_EQ(readDataFile("vhi.txt").trimmed(), "120");
    const QStringList log = readDataFile("changed.txt").split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(log.size(), 6); // two adds, two actions, the save of both rows
    EXPECT_TRUE(log[1].startsWith("6 "));
    EXPECT_TRUE(log[5].startsWith("6 "));
    EXPECT_TRUE(log[5].contains("26-119"));
}

} // namespace
