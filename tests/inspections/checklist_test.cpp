// The checklist dialog: the file a category and type name, the check before loading, and a
// checklist merged with the permit of the inspection on screen.
#include "inspectionsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "data/mdb.h"
#include "documents/editor.h"
#include "inspections/checklist.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>

using namespace inspectionstest;

namespace {

// The expected name is the first letter of the category, then the type's code up to the first
// space, then .rtf: OTHER with "ZB Zoning Board" gives OZB.rtf. A code holding a path or wildcard
// character gives an empty name, so no file can be asked for by it.
TEST(ChecklistFile, NamesFromCategoryAndType) {
    const struct {
        const char *category, *type, *file;
    } cases[] = {
        {"BLDG", "01 Plan Review", "B01.rtf"},
        {"OTHER", "Q  Quarry", "OQ.rtf"},
        {"OTHER", "ZB Zoning Board", "OZB.rtf"},
        {"BLDG", "/. escape", ""},
        {"BLDG", "*? any", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            checklist::checklistFile(QString::fromLatin1(c.category), QString::fromLatin1(c.type)),
            c.file)
            << c.type;
}

class ChecklistDialog : public InspectionsTest {
protected:
    // A failed ASSERT in here ends only this helper; the calling test goes on without its file.
    void writeChecklist(const char *name, const QByteArray &rtf) {
        // QFile does not create folders, so the path must exist before the open; mkpath also
        // succeeds when it is already there.
        QDir().mkpath(tmp.file(QStringLiteral("checklist")));
        QFile f(tmp.file(QStringLiteral("checklist/") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtf);
    }
};

// With only the category chosen, printing must stop at the message and leave the dialog loaded, so
// that the user can still pick a type.
TEST_F(ChecklistDialog, TypeListFollowsTheCategoryAndPrintNeedsBoth) {
    checklist &d = ui::Forms::get<checklist>();
    EXPECT_EQ(d.Combo1->currentText(), "<select>");
    d.Combo1->setCurrentText(QStringLiteral("OTHER"));
    d.Combo1_Click();
    EXPECT_EQ(d.Combo2->count(), 2);
    EXPECT_EQ(d.Combo2->currentText(), "<select>");
    // The answer has to be queued before the click, because the box is raised inside that call.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    d.Command3_Click();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts()[0],
              "You must select Inspection Category\nand Inspection Type first.");
    EXPECT_TRUE(gCancelled);
    EXPECT_NE(ui::Forms::loaded<checklist>(), nullptr);
}

TEST_F(ChecklistDialog, ChecklistIsMergedWithThePermitAndPreviewed) {
    addPermit(QStringLiteral("26-100"), QStringLiteral("SMITH"), QStringLiteral("5 OAK RD"));
    // The dialog will ask for B01.rtf; the other letter case here checks that the file is found
    // whatever the case of its name, even where the file system tells cases apart.
    writeChecklist("b01.RTF", "{\\rtf1\\ansi Permit %PERMIT for %OWNNAME1\\par}");
    // Nothing in the dialog names a permit. This call is the only step of the test that selects
    // 26-100, whose number and owner the merge then shows.
    mdb::get().ValidatePermit(QStringLiteral("26-100"));
    checklist &d = ui::Forms::get<checklist>();
    d.Combo1->setCurrentText(QStringLiteral("BLDG"));
    d.Combo1_Click();
    d.Combo2->setCurrentIndex(0);
    // Index 0 is the first real type and not "<select>". The check stops the test here if the list
    // order changes, before a wrong file name confuses the result.
    ASSERT_EQ(d.Combo2->currentText(), "01 Plan Review");
    d.Command3_Click();
    Editor *canvas = ui::Forms::loaded<Editor>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->RichTextBox1->Text().contains("Permit 26-100 for SMITH"))
        << canvas->RichTextBox1->Text().toStdString();
    EXPECT_TRUE(canvas->isVisible());
}

// No checklist is written, so the second BLDG type has no file. The canvas may be absent or may be
// loaded but hidden and empty; both count as no preview, and no message is expected.
TEST_F(ChecklistDialog, MissingChecklistOpensNoPreview) {
    checklist &d = ui::Forms::get<checklist>();
    d.Combo1->setCurrentText(QStringLiteral("BLDG"));
    d.Combo1_Click();
    d.Combo2->setCurrentIndex(1);
    d.Command3_Click();
    Editor *canvas = ui::Forms::loaded<Editor>();
    EXPECT_TRUE(canvas == nullptr ||
                (!canvas->isVisible() && canvas->RichTextBox1->Text().isEmpty()));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
}

TEST(ChecklistSample, ShippedChecklistIsRealRtf) {
    // The first folder that holds the sample decides the test and returns; FAIL is reached only
    // when no folder has it.
    for (const QString &folder : resourceFolders()) {
        QFile f(folder + QStringLiteral("/checklist/B01.rtf"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        rtf::RichTextBox box;
        ASSERT_TRUE(box.LoadFile(f.fileName()));
        EXPECT_TRUE(box.Text().contains("%OWNNAME1"));
        return;
    }
    FAIL() << "no checklist sample";
}

} // namespace
