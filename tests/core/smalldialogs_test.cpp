// The shared small dialogs: each answer path through the test hooks, the close box, and the
// rules of the dialogs that answer more than yes or no.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/batchwarning.h"
#include "corewindows/browse.h"
#include "corewindows/delconfirm.h"
#include "corewindows/dupe.h"
#include "corewindows/editval.h"
#include "corewindows/msgbadsql.h"
#include "corewindows/noaction.h"
#include "corewindows/oldsbl.h"
#include "corewindows/qc.h"
#include "corewindows/recinfo.h"
#include "corewindows/sortpref.h"
#include "corewindows/treewarning.h"
#include "corewindows/updatenotice.h"
#include "corewindows/warn.h"
#include "platform/sys/shell.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"
#include "support/tempfolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the form's default instance modally; the handler acts once it is up.
template <class T> void runModal(std::function<void(T &)> act) {
    // showModal returns only when the dialog has closed, so the handler must be queued before it.
    // The cast to a reference throws if a form of another type comes up, so a wrong dialog cannot
    // pass unnoticed.
    ui::TestHooks::answerModal([act](QWidget &w) { act(dynamic_cast<T &>(w)); });
    ui::Forms::showModal(ui::Forms::get<T>());
}

// The dialogs use two kinds of button. RuvoXPButton is not a QPushButton and has no click() to
// call here, so its Click signal is emitted directly. A widget of neither kind is left alone.
void press(QWidget *button) {
    if (auto *b = qobject_cast<QPushButton *>(button))
        b->click();
    else if (auto *x = qobject_cast<RuvoXPButton *>(button))
        emit x->Click();
}

// Go presses Command1, Stop presses Command2, and CloseBox closes the window without a button.
enum Path { Go, Stop, CloseBox };

// gCancelled after the path, starting from the opposite of what the path should give.
template <class T> bool cancelledAfter(Path path) {
    gCancelled = path == Go;
    runModal<T>([path](T &d) {
        if (path == Go)
            press(d.Command1);
        else if (path == Stop)
            press(d.Command2);
        else
            d.close();
    });
    return gCancelled;
}

class SmallDialogs : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
};

TEST_F(SmallDialogs, ConfirmationsAnswerThroughGCancelled) {
    struct Row {
        // Each row holds its own instance of the template, so a dialog fits in this table only if
        // it has both Command1 and Command2; for a type without them the row does not compile.
        const char *name;
        std::function<bool(Path)> run;
    } rows[] = {
        {"Delconfirm", cancelledAfter<Delconfirm>},
        {"noaction", cancelledAfter<noaction>},
        {"warn", cancelledAfter<warn>},
        {"treewarning", cancelledAfter<treewarning>},
        {"oldSBL", cancelledAfter<oldSBL>},
        {"batchwarning", cancelledAfter<batchwarning>},
        {"updatenotice", cancelledAfter<updatenotice>},
        {"sortpref", cancelledAfter<sortpref>},
    };
    for (const Row &r : rows) {
        EXPECT_FALSE(r.run(Go)) << r.name;
        EXPECT_TRUE(r.run(Stop)) << r.name;
        EXPECT_TRUE(r.run(CloseBox)) << r.name << " close box";
    }
}

TEST_F(SmallDialogs, CaptionsKeepTheirCentringBlanks) {
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    struct Row {
        // The forms are built as temporaries and never shown, so the captions are those the
        // constructors set. Leading blanks are part of the expected text and are compared exactly.
        QString caption, expected;
    } rows[] = {
        {Delconfirm().windowTitle(), blanks(36) + "Confirm Deletion"},
        {editval().windowTitle(), blanks(5) + "Change Data"},
        {recinfo().windowTitle(), blanks(15) + "Record Information"},
        {qc().windowTitle(), "Quality Control"},
        {noaction().windowTitle(), blanks(4) + "No Action Present"},
        {browse().windowTitle(), " "},
        {warn().windowTitle(), blanks(3) + "Global Replace"},
        {msgbadSQL().windowTitle(), " Error in Search Criteria"},
        {dupe().windowTitle(), blanks(2) + "Duplicate Record Number"},
        {treewarning().windowTitle(), " Potential Waste Alert"},
        {oldSBL().windowTitle(), blanks(3) + "Incompatible SBL Repository"},
        {batchwarning().windowTitle(), blanks(3) + "Batch Print"},
        {sortpref().windowTitle(), blanks(2) + "Sort Order"},
        {updatenotice().windowTitle(), blanks(3) + "Check for updates"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.caption.toStdString(), r.expected.toStdString());
}

TEST_F(SmallDialogs, DelconfirmEnterAtOnceAnswersNo) {
    // Starting from false, a true afterwards can only come from the dialog. The focus begins on
    // Command2, so a Return pressed without looking answers no and nothing is deleted by reflex.
    gCancelled = false;
    runModal<Delconfirm>([](Delconfirm &d) {
        EXPECT_EQ(d.focusWidget(), d.Command2);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_TRUE(gCancelled);
}

TEST_F(SmallDialogs, EditvalNeedsATextAndTrimsIt) {
    gCancelled = true;
    runModal<editval>([](editval &d) {
        // The first click is refused, so the same dialog is still up for the second try. There "
        // B7 " is handed over as B7 in gPassText, and gCancelled turns from true to false.
        d.Text1->setText("   ");
        d.Command1->click();
        EXPECT_TRUE(d.isVisible()); // blanks only: the dialog stays
        d.Text1->setText("  B7 ");
        d.Command1->click();
    });
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gPassText, "B7");

    EXPECT_TRUE(cancelledAfter<editval>(Stop));
    EXPECT_TRUE(cancelledAfter<editval>(CloseBox));
}

TEST_F(SmallDialogs, DupeResolvesOnlyWithTheTick) {
    // Without the tick even Command1 answers as a cancel, and gDupeOK stays false. The order of
    // the runs matters, because gDupeOK, once set, is not taken back.
    runModal<dupe>([](dupe &d) { emit d.Command1->Click(); });
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(gDupeOK);

    runModal<dupe>([](dupe &d) {
        d.Check1->setChecked(true);
        emit d.Command1->Click();
    });
    EXPECT_FALSE(gCancelled);
    EXPECT_TRUE(gDupeOK);

    // Once ticked it stays so, whatever a later use answers.
    EXPECT_TRUE(cancelledAfter<dupe>(Stop));
    EXPECT_TRUE(cancelledAfter<dupe>(CloseBox));
    EXPECT_TRUE(gDupeOK);
}

TEST_F(SmallDialogs, SortprefTicksTheCurrentOrderAndKeepsItWhenNoneIsTicked) {
    // Orders count from 1 and the options from 0, so order 2 shows as Option1[1]. The starts 0 and
    // 5 match no option; with nothing ticked the old number is kept, even out of range. In the
    // last row the start 4 shows Option1[3], and ticking Option1[0] gives order 1.
    struct Row {
        const char *name;
        int start;
        int tick; // option to tick, 0 none
        int expected;
    } rows[] = {
        {"out of range 0, none ticked", 0, 0, 0},
        {"out of range 5, none ticked", 5, 0, 5},
        {"current order shown", 2, 0, 2},
        {"new order picked", 4, 1, 1},
    };
    for (const Row &r : rows) {
        gSortOrder = r.start;
        gCancelled = true;
        runModal<sortpref>([&r](sortpref &d) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.Option1[i]->isChecked(), i + 1 == r.start) << r.name;
            if (r.tick) d.Option1[r.tick - 1]->setChecked(true);
            emit d.Command1->Click();
        });
        EXPECT_EQ(gSortOrder, r.expected) << r.name;
        EXPECT_FALSE(gCancelled) << r.name;
    }
}

TEST_F(SmallDialogs, QcHandsOverTheCountAsTypedAndTheCloseBoxNone) {
    gCancelled = false;
    runModal<qc>([](qc &d) {
        // The count is passed on as text without a check, so "12x" comes through whole and the
        // reader of gQCCount has to cope with it.
        d.Text1->setText("12x");
        d.Command1->click();
    });
    EXPECT_EQ(gQCCount.toString(), "12x");
    runModal<qc>([](qc &d) { d.close(); });
    // gCancelled stays false on both paths here, so the empty count is the only sign that the box
    // was closed. It also shows that the 12x of the run before is gone.
    EXPECT_TRUE(gQCCount.toString().isEmpty());
    EXPECT_FALSE(gCancelled);
}

TEST_F(SmallDialogs, MsgbadSQLAnswersCancelAndPassesTheFocusOn) {
    gCancelled = false;
    runModal<msgbadSQL>([](msgbadSQL &d) {
        EXPECT_TRUE(d.Text1->toPlainText().endsWith("percent (%), or double quote (\")"));
        // The single button answers as a cancel, so whoever started the search sees gCancelled set
        // and not a go-ahead.
        d.Command1->click();
    });
    EXPECT_TRUE(gCancelled);
}

TEST_F(SmallDialogs, InformationDialogsLeaveTheAnswerAlone) {
    // Both starting values are needed: a dialog that set gCancelled to a fixed value would still
    // pass with one of them.
    for (bool before : {false, true}) {
        gCancelled = before;
        runModal<recinfo>([](recinfo &d) { d.Command1->click(); });
        runModal<recinfo>([](recinfo &d) { d.close(); });
        runModal<browse>([](browse &d) { d.Command1->click(); });
        runModal<browse>([](browse &d) { d.close(); });
        EXPECT_EQ(gCancelled, before);
    }
}

TEST_F(SmallDialogs, WarnShowsBothKeysAndTreewarningHidesItsThirdLine) {
    // The keys must be set before warn is built, since its labels are checked without the form
    // being shown and so are filled by the constructor.
    gOldSBL = "1-2-3-4-0-0-0-0";
    gNewSBL = "9-2-3-4-0-0-0-0";
    warn w;
    EXPECT_EQ(w.lblOld->text(), gOldSBL);
    EXPECT_EQ(w.lblNew->text(), gNewSBL);
    EXPECT_TRUE(w.Label5->text().contains("This operation  <b><u>cannot</u></b>  be reversed!"));
    treewarning t;
    EXPECT_TRUE(t.Label3->isHidden());
}

TEST_F(SmallDialogs, BrowseShowsALocalPageOrNothing) {
    kalvotest::TempFolder folder;
    const QString page = folder.write("contact.htm", "<html><body>Call us</body></html>");
    gBrowserPath = page;
    runModal<browse>([](browse &d) {
        EXPECT_TRUE(d.web->toPlainText().contains("Call us"));
        d.Command1->click();
    });
    // With no address the view has to be empty, so the page of the first run must not show again.
    gBrowserPath.clear();
    runModal<browse>([](browse &d) {
        EXPECT_TRUE(d.web->toPlainText().trimmed().isEmpty());
        d.Command1->click();
    });
}

TEST_F(SmallDialogs, BrowseSendsWebAddressesToTheDesktopBrowser) {
    // The list of shell calls is shared between tests, so it is cleared first and the count of one
    // belongs to this dialog alone.
    sys::Shell::clearCalls();
    gBrowserPath = "https://maps.example.org/view?x=1";
    runModal<browse>([](browse &d) { d.Command1->click(); });
    ASSERT_EQ(sys::Shell::calls().size(), 1);
    EXPECT_EQ(sys::Shell::calls()[0].kind, sys::Shell::Call::Open);
    EXPECT_EQ(sys::Shell::calls()[0].target, gBrowserPath);
}

TEST_F(SmallDialogs, BrowseFollowsItsSizeInTwips) {
    browse d;
    // The form is shown before it is resized, because Qt holds back the resize event of a hidden
    // widget and the controls would not have moved yet.
    d.show();
    d.resize(twips(12000), twips(9270));
    // The view follows the form with fixed margins: at 12000 by 9270 twips it is 11790 wide and
    // 8145 high. The button keeps its distance from the lower right corner and stands at 10485,
    // 8370.
    EXPECT_EQ(d.web->width(), twips(12000 - 210));
    EXPECT_EQ(d.web->height(), twips(9270 - 1125));
    EXPECT_EQ(d.Command1->x(), twips(12000 - 1515));
    EXPECT_EQ(d.Command1->y(), twips(9270 - 900));
}

} // namespace
