// The permit window closed, by its close box or its Quit command, while one of its handlers
// waits, lets window events run or shows a box: the handler goes on over a whole window, and
// the window is destroyed once the handler is done.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <functional>

using namespace permitstest;

namespace {

// One row of the table below. The test runs before() ahead of arming the close and run() after it,
// so a wait inside before() cannot use up the close meant for the handler. An empty before means
// the handler can run on the window as opened. The name labels failure messages and becomes part
// of the test's name.
struct WaitingHandler {
    const char *name;
    std::function<void(APermits &)> before; // brings the window to where the handler runs
    std::function<void(APermits &)> run;
};

// A test parameter is an index into this table, so a new row is picked up without further changes.
// Names must still differ once their non-letters are turned into underscores, because the test
// names are built from them and GoogleTest refuses duplicates.
const WaitingHandler kHandlers[] = {
    {"next", {}, [](APermits &w) { w.IMoveNext->click(); }},
    {"previous", [](APermits &w) { w.IMoveLast_Click(); },
     [](APermits &w) { w.IMovePrev->click(); }},
    {"first", [](APermits &w) { w.IMoveLast_Click(); }, [](APermits &w) { w.IMoveFirst->click(); }},
    {"last", {}, [](APermits &w) { w.IMoveLast->click(); }},
    {"cancel after new", [](APermits &w) { emit w.INew->Click(); },
     [](APermits &w) { emit w.ICancel->Click(); }},
    {"save after edit",
     [](APermits &w) {
         // Edit comes first, and the new location differs from the stored "5 OAK", so Save has a
         // changed record to write.
         emit w.IEdit->Click();
         w.Text1[34]->setText(QStringLiteral("9 ELM ST"));
     },
     [](APermits &w) { emit w.ISave->Click(); }},
    {"reread", {}, [](APermits &w) { emit w.iReset->Click(); }},
    {"permit list click",
     {},
     [](APermits &w) { w.ListView1_ItemClick(w.ListView1->topLevelItem(1)); }},
    {"insurance list click",
     {},
     [](APermits &w) { w.ListView2_ItemClick(w.ListView2->topLevelItem(0)); }},
    {"void, at its question",
     {},
     [](APermits &w) {
         // The answer is queued before the trigger because the question is asked inside it. The
         // test later checks that no answer is left over, which proves the question was reached.
         ui::TestHooks::answerMsgBox(ui::vbYes);
         w.delr->trigger();
     }},
};

enum class Closing { CloseBox, Quit };

} // namespace

// The tuple holds the index into kHandlers and the way the window is closed.
class CloseWhileWaiting : public PermitsTest,
                          public ::testing::WithParamInterface<std::tuple<int, Closing>> {};

TEST_P(CloseWhileWaiting, HandlerFinishesAndTheWindowGoes) {
    const WaitingHandler &h = kHandlers[std::get<0>(GetParam())];
    // Three permits give the moves somewhere to go, and the click on row 1 of the permit list
    // needs at least two rows there.
    for (const char *p : {"26-1", "26-2", "26-3"})
        addPermit(QString::fromLatin1(p), {{QStringLiteral("OWNNAME1"), QStringLiteral("SMITH")},
                                           {QStringLiteral("OWNADDR1"), QStringLiteral("1 MAIN")},
                                           {QStringLiteral("LOCN1"), QStringLiteral("5 OAK")},
                                           {QStringLiteral("SEC"), QStringLiteral("1")},
                                           {QStringLiteral("BLK"), QStringLiteral("2")},
                                           {QStringLiteral("LOT"), QStringLiteral("3")}});
    // The insurance click takes row 0 of ListView2, so permit 26-1 needs insurance rows before the
    // window opens.
    db::Connection(dbPath(QStringLiteral("db7.mdb")))
        .execute(QStringLiteral("INSERT INTO INSBASE (RECNO, INSCO1) VALUES ('26-1', 'ACME')"));
    db::Connection(dbPath(QStringLiteral("db7.mdb")))
        .execute(QStringLiteral("INSERT INTO INSBASE (RECNO, INSCO1) VALUES ('26-1', 'ACME')"));
    APermits &opened = openWindow();
    ui::Forms::show(opened);
    QCoreApplication::processEvents(); // its activation comes before the handler
    // A QPointer turns null when its object is destroyed, which lets the checks below tell a
    // closed window from a deleted one.
    QPointer<APermits> w(&opened);
    if (h.before) h.before(*w);

    const Closing closing = std::get<1>(GetParam());
    // Only armed here; the close happens inside h.run, at the first point where the handler
    // yields.
    ui::TestHooks::duringNextYield([w, closing] {
        if (!w) return;
        if (closing == Closing::CloseBox)
            w->close();
        else
            w->Quit->trigger();
    });
    h.run(*w);

    EXPECT_TRUE(ui::TestHooks::unusedAnswerKinds().isEmpty())
        << h.name << ": " << ui::TestHooks::unusedAnswerKinds().join(',').toStdString();
    // An ASSERT, because the next lines dereference w.
    ASSERT_TRUE(w) << h.name << ": destroyed inside its own handler";
    EXPECT_TRUE(w->closedMeanwhile()) << h.name;
    EXPECT_FALSE(w->isVisible()) << h.name;
    // The closed window still exists at this point but must no longer be found by name, or a
    // reopening would get the dying one.
    EXPECT_EQ(ui::Forms::find(QStringLiteral("APermits")), nullptr) << h.name;
    // The window is removed by a deferred delete, which needs this explicit delivery since no
    // event loop runs here. The null receiver means the events of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << h.name << ": kept after its handler";
    EXPECT_FALSE(gFormOpen[FormSlot::APermits]) << h.name;
}

// Ten handlers times two ways of closing give twenty tests.
INSTANTIATE_TEST_SUITE_P(
    EveryWaitingHandler, CloseWhileWaiting,
    ::testing::Combine(::testing::Range(0, int(std::size(kHandlers))),
                       ::testing::Values(Closing::CloseBox, Closing::Quit)),
    [](const ::testing::TestParamInfo<std::tuple<int, Closing>> &info) {
        // GoogleTest names allow only letters, digits and underscores. A run of other characters
        // becomes one underscore: "void, at its question" with Quit gives
        // "void_at_its_question_Quit".
        QString name = QString::fromLatin1(kHandlers[std::get<0>(info.param)].name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
        return (name + (std::get<1>(info.param) == Closing::Quit ? "_Quit" : "_CloseBox"))
            .toStdString();
    });

TEST_F(PermitsTest, WindowOpenedAgainAfterAPutOffCloseKeepsItsSlot) {
    addPermit(QStringLiteral("26-1"));
    addPermit(QStringLiteral("26-2"));
    QPointer<APermits> old(&openWindow());
    ui::Forms::show(*old);
    QCoreApplication::processEvents();
    // The old window closes while its handler is still on the stack, and a second one is opened
    // before the first is destroyed. The slot flag is set by hand so that a late reset by the old
    // window would show.
    ui::TestHooks::duringNextYield([this, old] {
        old->close();
        openWindow(); // reopened from the menu while the old handler still waits
        gFormOpen[FormSlot::APermits] = true;
    });
    old->IMoveNext->click();
    // The old window's destructor runs here, after the new window has taken the slot; the flag
    // must survive it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);
    ASSERT_NE(ui::Forms::loaded<APermits>(), nullptr);
    EXPECT_TRUE(gFormOpen[FormSlot::APermits]);
}
