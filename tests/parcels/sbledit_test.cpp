// The repository row editor on both layouts: what it shows, its limits, what Save Changes
// writes, Cancel, a parcel not stored and a save the database refuses.
#include "parcelsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "parcels/sbledit.h"
#include "platform/ui/twips.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

using parceltest::Parcel;

// Shows the row editor as a modal form and acts on it from a handler queued beforehand, then
// compares the row in sbl.mdb and gCancelled once the form is gone. ILocate_Click is the save and
// ICancel_Click the cancel. Each test runs for layouts 13 and 18, which differ in field limits,
// window height and the columns checked.
const QString kKey = QStringLiteral("12-5-0-3-14-0-0-0");

class Editor : public parceltest::ParcelsTest, public ::testing::WithParamInterface<int> {
protected:
    int layout() const { return GetParam(); }
    void SetUp() override {
        ParcelsTest::SetUp();
        // The blanks around the location tell showing, which keeps them, from saving, which trims
        // them. The empty owner is stored as Null, and the Cancel test relies on that.
        makeRepository(layout(), {{kKey, "", " 1 MAIN ST ", "", "old"}});
        if (layout() == 18)
            exec("sbl.mdb", "UPDATE SBL SET CONTACT = 'C', MAILING = 'M', EASTCOORD = 5, "
                            "NORTHCOORD = 6, GISLINK = 'G'");
        mdb::get();
    }
    // Opens the editor on the key and runs the handler while it is up.
    void edit(const QString &key, const std::function<void(SBLEdit &)> &handler) {
        // Queued before showModal, which does not return while the editor is up, so a handler
        // normally ends with a cancel or a successful save. The cast is unchecked: the next modal
        // form must be an SBLEdit.
        ui::TestHooks::answerModal(
            [handler](QWidget &form) { handler(static_cast<SBLEdit &>(form)); });
        SBLEdit &editor = ui::Forms::get<SBLEdit>();
        // The editor takes its key from this box, so it is filled before the form is shown; left
        // empty, the editor closes itself.
        editor.Text11->setText(key);
        ui::Forms::showModal(editor);
    }
};

INSTANTIATE_TEST_SUITE_P(Layouts, Editor, ::testing::Values(13, 18),
                         [](const auto &info) { return "Layout" + std::to_string(info.param); });

TEST_P(Editor, ShowsTheRowWithTheLayoutsLimits) {
    const bool full = layout() == 18;
    edit(kKey.toLower(), [&](SBLEdit &e) {
        // The key's parts 12, 5 and 0 read as "12.5": the zero part is left out.
        EXPECT_EQ(sblBoxesOf(e.Text1).section, "12.5");
        EXPECT_FALSE(e.Text1[2]->isEnabled());
        EXPECT_EQ(e.Text2->text(), "");
        EXPECT_EQ(e.Text5->text(), " 1 MAIN ST ");
        EXPECT_EQ(e.Text3->toPlainText(), "old");
        EXPECT_EQ(e.Text2->maxLength(), full ? 30 : 20);
        EXPECT_EQ(e.Text5->maxLength(), full ? 80 : 70);
        EXPECT_EQ(e.Text4->maxLength(), 20);
        EXPECT_EQ(e.height(), twips(full ? 6000 : 2910));
        EXPECT_EQ(e.Text7->text(), full ? "C" : "");
        e.Text2->setFocus();
        // Forty letters exceed both limits, so the typing stops at 30 or at 20.
        QTest::keyClicks(e.Text2, QString(40, 'X'));
        EXPECT_EQ(e.Text2->text().size(), full ? 30 : 20);
        e.ICancel_Click();
    });
    EXPECT_TRUE(gCancelled);
}

TEST_P(Editor, SaveWritesTrimmedBoxesAndLeavesOtherLayoutsColumns) {
    struct Grid {
        const char *typed;
        double stored;
    };
    // The number at the start of the text is what counts: "61x" gives 61, leading blanks are
    // skipped and an empty box gives 0.
    const Grid grids[] = {{"612345.5", 612345.5}, {"61x", 61}, {"", 0}, {"  7", 7}};
    for (const Grid &g : grids) {
        edit(kKey, [&](SBLEdit &e) {
            e.Text2->setText("  NEW OWNER ");
            e.Text8->setText(g.typed);
            e.Text10->setText("42.1 -73.2");
            e.ILocate_Click();
        });
        EXPECT_FALSE(gCancelled) << g.typed;
        EXPECT_EQ(stored(kKey, "ASSOC").toString(), "NEW OWNER");
        // The handler never touched this box; the save trimmed the stored " 1 MAIN ST " all the
        // same.
        EXPECT_EQ(stored(kKey, "LOCN1").toString(), "1 MAIN ST");
        EXPECT_EQ(stored(kKey, "PERMIT").toString(), "");
        if (layout() == 18) {
            EXPECT_DOUBLE_EQ(stored(kKey, "EASTCOORD").toDouble(), g.stored) << g.typed;
            EXPECT_EQ(stored(kKey, "GISLINK").toString(), "42.1 -73.2");
            // Its box was left alone, so the 6 from SetUp comes back unchanged.
            EXPECT_DOUBLE_EQ(stored(kKey, "NORTHCOORD").toDouble(), 6);
        }
    }
}

TEST_P(Editor, CancelLeavesTheRowExactly) {
    edit(kKey, [](SBLEdit &e) {
        e.Text2->setText("CHANGED");
        e.Text3->setPlainText("CHANGED");
        e.ICancel_Click();
    });
    EXPECT_TRUE(gCancelled);
    // Still Null rather than an empty text, which a save of the boxes could have left behind.
    EXPECT_FALSE(stored(kKey, "ASSOC").isValid());
    EXPECT_EQ(stored(kKey, "HISTORICAL").toString(), "old");
}

TEST_P(Editor, ParcelNotStoredCannotBeSaved) {
    edit("9-9-0-9-9-0-0-0", [](SBLEdit &e) {
        EXPECT_FALSE(e.ILocate->isEnabled());
        // Calling the handler directly bypasses the disabled button, so the handler itself has to
        // refuse; the window staying open shows that it did.
        e.ILocate_Click();
        EXPECT_TRUE(e.isVisible());
        e.ICancel_Click();
    });
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(parcelCount(), 1);
}

TEST_P(Editor, RefusedSaveIsToldAndTheEditorStaysOpen) {
    // Refuses only a history of more than 10 characters. The 22 typed below are caught, while the
    // stored "old" would pass.
    exec("sbl.mdb", "CREATE TRIGGER refuse BEFORE UPDATE ON SBL WHEN length(NEW.HISTORICAL) > 10 "
                    "BEGIN SELECT RAISE(ABORT, 'history too long'); END");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    gCancelled = true;
    edit(kKey, [](SBLEdit &e) {
        e.Text3->setPlainText("a history far too long");
        e.ILocate_Click();
        EXPECT_TRUE(e.isVisible());
        // The refused update must not stay pending on the recordset, which outlives the editor.
        EXPECT_EQ(mdb::get().data2.Recordset().EditMode(), db::adEditNone);
        e.ICancel_Click();
    });
    EXPECT_TRUE(gCancelled);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("history too long"));
    EXPECT_EQ(stored(kKey, "HISTORICAL").toString(), "old");
}

TEST_P(Editor, EmptyKeyClosesAtOnce) {
    gCancelled = false;
    // The editor closes itself as soon as events run.
    ui::TestHooks::answerModal([](QWidget &) {
        // A short event loop: the zero timer ends it after the events already waiting have had
        // their turn, among them the editor's own closing.
        QEventLoop events;
        QTimer::singleShot(0, &events, &QEventLoop::quit);
        events.exec();
    });
    SBLEdit &editor = ui::Forms::get<SBLEdit>();
    ui::Forms::showModal(editor);
    // Closing for want of a key does not count as a cancel.
    EXPECT_FALSE(gCancelled);
}

} // namespace
