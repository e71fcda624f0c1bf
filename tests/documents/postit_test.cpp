// The parcel note dialog: reading, editing and storing a parcel's notes, and a "USER" who may
// only read them.
#include "controls/ruvoxpbutton.h"
#include "data/datafixture.h"
#include "documents/postit.h"
#include "platform/ui/testhooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

const QString kKey = QStringLiteral("12-1-0-3-45-2-0-0");

// Builds the one-parcel database and runs the dialog with a scripted user. A test calls open()
// first, then show(), and afterwards reads the globals and the stored row.
class Note : public datatest::DataTest {
protected:
    void open(const QString &notes) {
        makeModules();
        makeSbl(13, {{kKey, "SMITH", "1 MAIN ST", "", "", notes}});
        QString key = kKey;
        ASSERT_TRUE(form().SBLExists(key));
    }
    // The callers' sequence: hidden boxes, then notes into the label or straight to editing.
    void show(const QString &notes, std::function<void(Postit &)> act) {
        // Cleared here so that a true value after the dialog can come only from this run.
        gCancelled = false;
        Postit &dialog = ui::Forms::get<Postit>();
        dialog.Pass1->setText(kKey);
        dialog.Pass2->setText("JONES");
        // Empty notes go straight to the edit box by calling the button's slot directly, which
        // works even when the button is disabled.
        if (notes.isEmpty()) {
            dialog.Text1->clear();
            dialog.noteEdit_Click();
        } else {
            dialog.Label1->setText(notes);
        }
        // Registered before showModal(), because that call does not return until the dialog has
        // been answered.
        ui::TestHooks::answerModal([act](QWidget &w) { act(static_cast<Postit &>(w)); });
        ui::Forms::showModal(dialog);
    }
};

TEST_F(Note, ParcelWithoutNotesOpensForTypingAndStoresThem) {
    open({});
    show({}, [](Postit &d) {
        EXPECT_TRUE(d.Text1->isVisibleTo(&d));
        EXPECT_EQ(d.Text1->toPlainText(), "");
        QTest::keyClicks(d.Text1, "Dog in yard");
        d.NoteOveride->Click();
    });
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gPassText, "Dog in yard");
    EXPECT_EQ(stored(kKey, "NOTES").toString(), "Dog in yard");
    // Storing the notes also writes the name from Pass2, so the row's SMITH becomes JONES.
    EXPECT_EQ(stored(kKey, "ASSOC").toString(), "JONES");
}

TEST_F(Note, EditAndContinueOrCancel) {
    struct Row {
        const char *name;
        const char *notes;
        std::function<void(Postit &)> act;
        bool cancelled;
        const char *storedNotes;
        // "before" is put into gPassText ahead of each row, so finding it again proves the dialog
        // left the variable alone.
        const char *passText;
    } rows[] = {
        {"continue without editing writes nothing", "Old note",
         [](Postit &d) { d.NoteOveride->Click(); }, false, "Old note", "before"},
        {"edit starts from the notes", "Old note",
         [](Postit &d) {
             d.noteEdit->Click();
             EXPECT_EQ(d.Text1->toPlainText(), "Old note");
             QTest::keyClicks(d.Text1, ", gate locked");
             d.NoteOveride->Click();
         },
         false, "Old note, gate locked", "Old note, gate locked"},
        {"blank notes start an empty edit box", "   ",
         [](Postit &d) {
             // Three spaces are not isEmpty(), so show() puts them in the label; editing then
             // starts from "" instead of the blanks.
             d.noteEdit->Click();
             EXPECT_EQ(d.Text1->toPlainText(), "");
             d.NoteCancel->Click();
         },
         true, "   ", "before"},
        {"cancel after editing writes nothing", "Old note",
         [](Postit &d) {
             d.noteEdit->Click();
             d.Text1->setPlainText("changed");
             d.NoteCancel->Click();
         },
         true, "Old note", "before"},
        {"the close box cancels", "Old note", [](Postit &d) { d.close(); }, true, "Old note",
         "before"},
    };
    open({});
    for (const Row &r : rows) {
        exec("sbl.mdb", "UPDATE SBL SET NOTES = ?", {QString(r.notes)});
        QString key = kKey;
        // Looks the parcel up again after the direct UPDATE, so the form works from this row's
        // notes.
        ASSERT_TRUE(form().SBLExists(key));
        gPassText = "before";
        show(r.notes, r.act);
        EXPECT_EQ(gCancelled, r.cancelled) << r.name;
        EXPECT_EQ(stored(kKey, "NOTES").toString(), r.storedNotes) << r.name;
        EXPECT_EQ(gPassText, r.passText) << r.name;
        // However it ends, the dialog is unloaded, so the next row starts with a new one.
        EXPECT_FALSE(ui::Forms::loaded<Postit>()) << r.name;
        QCoreApplication::processEvents();
    }
}

TEST_F(Note, UserReadsButCannotEdit) {
    // Set before show() creates the dialog, which disables its edit button for such a user.
    gIsUserOnly = true;
    open({});
    show({}, [](Postit &d) {
        EXPECT_FALSE(d.Text1->isVisibleTo(&d)) << "no editing for a USER, also from the caller";
        EXPECT_FALSE(d.noteEdit->isEnabled());
        // A direct call bypasses the disabled button, so the slot itself has to refuse.
        d.noteEdit_Click();
        d.NoteOveride->Click();
    });
    EXPECT_FALSE(gCancelled);
    // Passes for an invalid or a Null value; an empty text written by the dialog would fail.
    EXPECT_FALSE(stored(kKey, "NOTES").isValid() && !stored(kKey, "NOTES").isNull());
    // The name stays SMITH although Pass2 held JONES: continuing without an edit stores neither
    // field.
    EXPECT_EQ(stored(kKey, "ASSOC").toString(), "SMITH");
}

} // namespace
