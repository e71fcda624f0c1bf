// The tax-parcel import window's entry: the target SWIS code handed over trimmed, the file
// dialog, and the custom import program.
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "data/datafixture.h"
#include "parcels/rps.h"
#include "parcels/rpsimport.h"
#include "platform/sys/shell.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Drives the entry window through its buttons' Click signals and reads the outcome from the loaded
// forms, gCancelled and the recorded shell calls. The file dialog and message boxes are answered
// by ui::TestHooks, and an answer has to be queued before the click that needs it, because the
// results are read straight after the emit. SetUp gives each test a new rps.mdb.
class Entry : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
    }
};

TEST_F(Entry, TargetCodeReachesTheImportTrimmed) {
    struct Case {
        const char *name;
        QString typed;
        QString code;
        bool labelShown;
    };
    const Case cases[] = {{"code with blanks", "  123456 ", "123456", true},
                          {"blank", "   ", "", false}};
    // The content plays no part in the checks; only the path is followed, from the dialog's answer
    // to Text15 of the import window.
    const QString roll = tmp.write("roll.txt", "filler\r\n");
    for (const Case &c : cases) {
        // Forgets the previous round, so that asked().first() below is this round's file dialog.
        ui::TestHooks::reset();
        rps &entry = ui::Forms::get<rps>();
        entry.Text14->setText(c.typed);
        ui::TestHooks::answerOpenFile(roll);
        emit entry.RuvoXPButton1->Click();
        EXPECT_FALSE(gCancelled) << c.name;
        rpsimport *import = ui::Forms::loaded<rpsimport>();
        ASSERT_TRUE(import) << c.name;
        EXPECT_EQ(import->Text10->text(), c.code) << c.name;
        EXPECT_EQ(import->Label21->isVisibleTo(import), c.labelShown) << c.name;
        if (c.labelShown) {
            EXPECT_EQ(import->Label21->text(), "Target SWIS 123456");
        }
        EXPECT_EQ(import->Text15->text(), roll) << c.name;
        EXPECT_EQ(ui::TestHooks::asked().first().title, "Find Import File") << c.name;
        // Holds whether the entry was unloaded or only hidden.
        EXPECT_FALSE(ui::Forms::loaded<rps>() && ui::Forms::loaded<rps>()->isVisible());
        ui::Forms::unloadAll();
        // No event loop turns between the rounds, so pending deferred deletions are run by hand
        // before the next round asks for its forms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Entry, CodeBoxTakesTwelveAndCancellingTheDialogImportsNothing) {
    rps &entry = ui::Forms::get<rps>();
    entry.show();
    entry.Text14->setFocus();
    // Thirteen digits typed one by one: the box keeps 1 to 12 and drops the final 3.
    QTest::keyClicks(entry.Text14, "1234567890123");
    EXPECT_EQ(entry.Text14->text(), "123456789012");
    ui::TestHooks::cancelOpenFile();
    emit entry.RuvoXPButton1->Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(ui::Forms::loaded<rpsimport>());
}

TEST_F(Entry, CustomImportStartsTheProgramOrSaysThereIsNone) {
    rps &entry = ui::Forms::get<rps>();
    // Meant for the first click, made while custom.exe does not exist yet.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit entry.RuvoXPButton2->Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"There is no custom import module in your KALVO program.\n"
                          "Contact KALVO if you need a custom import solution."});
    EXPECT_TRUE(ui::Forms::loaded<rps>());
    QFile program(tmp.write("custom.exe", "program"));
    // Adds the execute right to those the file already has, so that it can be taken for a program.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    emit entry.RuvoXPButton2->Click();
    ASSERT_FALSE(sys::Shell::calls().isEmpty());
    EXPECT_EQ(sys::Shell::calls().last().kind, sys::Shell::Call::Start);
    EXPECT_EQ(sys::Shell::calls().last().target, appPath() + "/custom.exe");
    EXPECT_TRUE(sys::Shell::calls().last().arguments.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::Forms::loaded<rps>());
}

} // namespace
