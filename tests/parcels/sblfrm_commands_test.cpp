// The repository window's commands: notes, flags, clearing, add, edit, delete, fees, import and
// Continue, with their messages and their refusals per right.
#include "parcelsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "fees/feesforms.h"
#include "parcels/rpsimport.h"
#include "parcels/sbledit.h"
#include "support/feewindowshown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using parceltest::Parcel;

// Calls the repository window's click handlers directly and checks the database, the list and the
// messages after each. The usual order is to open a repository, pick a parcel, queue the answers
// and then call the handler, as its dialogs come up and are answered inside that call. Rights are
// switched through gIsAdmin in mid-test, and a refused command has to leave both the database and
// the record of dialogs untouched. Tests that need a second window unload the first and run its
// deferred deletion.
const QString kA = QStringLiteral("1-0-0-1-1-0-0-0");
const QString kB = QStringLiteral("1-0-0-2-1-0-0-0");
const QString kC = QStringLiteral("12-5-0-3-14-0-0-0");

const QString kNotFound = QStringLiteral("The Section, Block and Lot info cannot be found.\n"
                                         "Please ensure the S-B-L format is followed");
// Edit and Delete both show this text when no parcel is picked.
const QString kPickFirst =
    QStringLiteral("You must click and highlight a parcel\nfirst before you can edit it.");

class SblCommands : public parceltest::ParcelsTest {
protected:
    // The rows differ on purpose: kA has FAILED at 1 and no note, kB a note but no owner, kC
    // neither mark nor note. Tests choose their parcel by these differences.
    void openThree(int layout = 13) {
        open(layout, {{kA, "ADAMS", "1 ELM ST", "", "", "", 0, 1, 0},
                      {kB, "", "2 ELM ST", "", "", "old note", 0, 0, 0},
                      {kC, "CLARK", "3 ELM ST"}});
    }
    // Queues the answer to one confirmation, so it is called before iDelete_Click and again for
    // each further delete. Command1 confirms and Command2 declines.
    static void confirmDelete(bool yes) {
        ui::TestHooks::answerModal([yes](QWidget &form) {
            auto &d = static_cast<Delconfirm &>(form);
            (yes ? d.Command1 : d.Command2)->click();
        });
    }
};

TEST_F(SblCommands, NotepadOnAParcelNotStoredSaysSo) {
    openThree();
    sblfrm &w = window();
    pick(kA);
    // Removed behind the window's back: the list and the pick still name kA, which is no longer
    // stored.
    exec("sbl.mdb", "DELETE FROM SBL WHERE SBLF = ?", {kA});
    // Drops the data form with whatever it had read, so that the command looks for kA in the
    // database as it is now.
    ui::Forms::unload<mdb>();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iNote_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{kNotFound});
    EXPECT_EQ(ui::TestHooks::asked().last().title, " SBL not found");
    EXPECT_EQ(ui::TestHooks::asked().last().buttons, ui::vbCritical);
    EXPECT_TRUE(gCancelled);
}

TEST_F(SblCommands, NotepadShowsTheNoteOrStartsEditing) {
    openThree();
    sblfrm &w = window();
    pick(kB);
    // A parcel with a note opens on the note as a label, with the edit box hidden. Further down
    // kA, which has none, opens with the edit box ready.
    continueNote([](Postit &note) {
        EXPECT_EQ(note.Label1->text(), "old note");
        EXPECT_FALSE(note.Text1->isVisibleTo(&note));
        EXPECT_EQ(note.Pass2->text(), ""); // Null owner
    });
    w.iNote_Click();
    pick(kA);
    continueNote([](Postit &note) {
        EXPECT_TRUE(note.Text1->isVisibleTo(&note));
        note.Text1->setPlainText("fence");
    });
    w.iNote_Click();
    EXPECT_EQ(stored(kA, "NOTES").toString(), "fence");
    // Saving a note leaves the other columns of the row alone.
    EXPECT_EQ(stored(kA, "ASSOC").toString(), "ADAMS");
}

TEST_F(SblCommands, FlagItemsWriteTheMarkAndTheNoteForAnAdministratorOnly) {
    struct Case {
        const char *name;
        void (sblfrm::*item)();
        const char *column;
        int value;
    };
    // FAILED carries two marks, 1 for failed and 2 for a complaint, so the last case turns kA's 1
    // into a 2 instead of setting a second column.
    const Case cases[] = {
        {"other", &sblfrm::fother_Click, "OTHER", 1},
        {"failed", &sblfrm::ffailed_Click, "FAILED", 1},
        {"violation", &sblfrm::fViol_Click, "VIOL", 1},
        {"complaint replaces failed", &sblfrm::fcomplaint_Click, "FAILED", 2},
    };
    for (const Case &c : cases) {
        openThree();
        sblfrm &w = window();
        pick(kA);
        // Set in every round, because the round before ended with administrator rights.
        gIsAdmin = false;
        (w.*c.item)(); // refused: no dialog, nothing written
        EXPECT_TRUE(ui::TestHooks::asked().isEmpty()) << c.name;
        gIsAdmin = true;
        continueNote(); // closed without a change: the existing note goes back with the flag
        (w.*c.item)();
        EXPECT_EQ(stored(kA, c.column).toInt(), c.value) << c.name;
        EXPECT_EQ(stored(kA, "NOTES").toString(), "") << c.name;
        // A cancelled note writes no flag.
        ui::TestHooks::answerModal([](QWidget &f) { static_cast<Postit &>(f).NoteCancel_Click(); });
        // kC starts without marks, so a flag written in spite of the cancelled note would show.
        pick(kC);
        (w.*c.item)();
        EXPECT_NE(stored(kC, c.column).toInt(), c.value) << c.name;
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Empties the record of dialogs, which the next round expects to be empty after its
        // refused call.
        ui::TestHooks::reset();
    }
}

TEST_F(SblCommands, ClearFlagClearsMarksAndNoteWithoutAsking) {
    // All three marks and a note are set, so that one call has to clear four columns.
    open(13, {{kA, "ADAMS", "", "", "", "watch", 1, 2, 1}});
    sblfrm &w = window();
    pick(kA);
    w.clearit_Click(); // not an administrator
    EXPECT_EQ(stored(kA, "OTHER").toInt(), 1);
    gIsAdmin = true;
    w.clearit_Click();
    for (const char *column : {"OTHER", "FAILED", "VIOL"})
        EXPECT_EQ(stored(kA, column).toInt(), 0) << column;
    EXPECT_TRUE(stored(kA, "NOTES").toString().isEmpty());
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    // The list is not reloaded: the colour changes at the next reload.
    EXPECT_TRUE(colour(0).isValid());
}

TEST_F(SblCommands, AddReloadsWhateverTheParcelHandlerDid) {
    openThree();
    sblfrm &w = window();
    // Leaves the window as a search would: a narrowed query and the reset button showing.
    w.sblSource = "Select * from SBL where ASSOC LIKE '%CLARK%' order by [SBLF]";
    w.iReset->show();
    // The dialog is only hidden and adds nothing, yet the full list of 3 and the plain query have
    // to come back.
    ui::TestHooks::answerModal([](QWidget &form) { form.hide(); });
    w.IAdd_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().prompt, "Scan");
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(w.sblSource, "Select * from SBL order by [SBLF]");
}

TEST_F(SblCommands, EditNeedsAPickAndReloadsAfterASave) {
    openThree();
    sblfrm &w = window();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IEdit_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{kPickFirst});
    pick(kC);
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &editor = static_cast<SBLEdit &>(form);
        EXPECT_EQ(editor.Text11->text(), kC);
        editor.Text2->setText("CLARKE");
        editor.ILocate_Click();
    });
    w.IEdit_Click();
    EXPECT_FALSE(gCancelled);
    // The row is looked up by key after the reload, and column 2 of the list shows the owner.
    EXPECT_EQ(cell(int(listedKeys().indexOf(kC)), 2), "CLARKE");
}

TEST_F(SblCommands, DeleteAfterAReloadRemovesThePickedParcelOnly) {
    openThree();
    gIsAdmin = true;
    sblfrm &w = window();
    pick(kC);
    w.iReset_Click(); // data2 back on its first row (kA)
    confirmDelete(true);
    w.iDelete_Click();
    EXPECT_EQ(parcelCount(), 2);
    EXPECT_FALSE(stored(kC, "SBLF").isValid());
    // Checks which parcels are left as well as how many: deleting the row data2 stood on would
    // have removed kA and also left two.
    EXPECT_EQ(listedKeys(), (QStringList{kA, kB}));
    // The key is gone now: a second Delete says so and removes nothing.
    confirmDelete(true);
    // The confirmation is still asked before the missing parcel is noticed, so this delete needs
    // both answers.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iDelete_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{kPickFirst});
    EXPECT_EQ(parcelCount(), 2);
}

TEST_F(SblCommands, DeleteRefusals) {
    openThree();
    sblfrm &w = window();
    pick(kA);
    w.iDelete_Click(); // not an administrator: not even asked
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    gIsAdmin = true;
    confirmDelete(false);
    w.iDelete_Click();
    EXPECT_EQ(parcelCount(), 3);
    // No pick at all.
    ui::Forms::unloadAll();
    // Makes sure the old window and its pick are gone before window() is called again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    confirmDelete(true);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    window().iDelete_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{kPickFirst});
    EXPECT_EQ(parcelCount(), 3);
}

TEST_F(SblCommands, FeeHandsTheParcelToTheFeeWindow) {
    registerFeesForms();
    openThree();
    pick(kC);
    sblfrm &w = window();
    ASSERT_TRUE(kalvotest::pressFeeButton(w, w.iFee));
    // The key 12-5-0-3-14-0-0-0 arrives in its short form with a T in front: 12.5 for the section,
    // then 3 and 14, the zero parts dropped.
    EXPECT_EQ(kalvotest::feeWindowShown(),
              (kalvotest::FeeWindowShown{true, "T12.5-3-14", "Tax", kC, "CLARK", "3 ELM ST"}));
    EXPECT_TRUE(ui::Forms::isLoaded("sblfrm"));
}

TEST_F(SblCommands, ImportNeedsAnAdministratorAndAnImportedTaxRoll) {
    openThree();
    makeDb(QStringLiteral("rps.mdb"), datatest::schemaFile(QStringLiteral("rps.sql")));
    sblfrm &w = window();
    // The tax-roll import window as the clerk left it, naming a roll of one parcel record.
    QByteArray record(435, ' ');
    // Offsets count from 0, so the SWIS code starts in column 1 and the parcel key in column 65.
    // With the "14" appended the record is 437 bytes long.
    record.replace(0, 6, "123456");
    record.replace(64, 9, "12.5-3-14");
    rpsimport &import = ui::Forms::get<rpsimport>();
    import.Text15->setText(tmp.write(QStringLiteral("roll.txt"), record + "14\r\n"));
    const auto imported = [this] {
        return scalar(QStringLiteral("rps.mdb"), QStringLiteral("SELECT COUNT(*) FROM RPS"))
            .toInt();
    };
    // Each condition is first met without the other, and the count stays 0; only with both does
    // the one record go in.
    gRPSImported = true;
    w.Import_Click();
    EXPECT_EQ(imported(), 0);
    gIsAdmin = true;
    gRPSImported = false;
    w.Import_Click();
    EXPECT_EQ(imported(), 0);
    gRPSImported = true;
    w.Import_Click();
    EXPECT_EQ(imported(), 1);
    EXPECT_EQ(scalar(QStringLiteral("rps.mdb"), QStringLiteral("SELECT RSSBL FROM RPS")).toString(),
              "12.5-3-14");
}

TEST_F(SblCommands, ContinueClosesTheWindowAndTheDataAccessForm) {
    openThree();
    // Loaded explicitly, so that Continue has a data form to close.
    mdb::get();
    window().iContinue_Click();
    EXPECT_FALSE(ui::Forms::isLoaded("sblfrm"));
    EXPECT_EQ(ui::Forms::loaded<mdb>(), nullptr);
    // The open mark is kept apart from the form itself and has to be cleared as well.
    EXPECT_FALSE(gFormOpen[FormSlot::sblfrm]);
}

} // namespace
