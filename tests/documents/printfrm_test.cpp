/*
 * Drives the print dialog without a user and checks what it leaves in the print globals. A test
 * fills the list of printout types, opens the dialog modeless, sets its controls and calls the
 * Print or Cancel slot directly. The margins last used live in static members that outlast the
 * dialog, and the globals and the printer are shared too, so the fixture resets them around each
 * test.
 */
#include "core/globals.h"
#include "documents/printfrm.h"
#include "documents/printjobs.h"
#include "platform/print/printer.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // Zero margins and an empty type stand for "nothing remembered", which makes the dialog
        // show its defaults.
        std::fill(std::begin(PrintFrm::rememberedMargins), std::end(PrintFrm::rememberedMargins),
                  0);
        PrintFrm::rememberedType.clear();
    }
    void TearDown() override {
        // The hook may hold references to a test's local variables, so it must not outlive that
        // test.
        print::Printer::instance().setSetupDialogHook({});
        print::Printer::instance().setOrientation(print::vbPRORPortrait);
        ResetGlobals();
    }

    // Opens the dialog (modeless, so the test can work it) with these printout types.
    PrintFrm &open(const QStringList &types) {
        // The type list counts from 1 while the combo box counts from 0: combo index 1 gives
        // gPrintTypeIndex 2.
        for (int i = 0; i < types.size(); ++i)
            gPrintTypes[i + 1] = types[i];
        gPrintTypeCount = int(types.size());
        PrintFrm &f = ui::Forms::get<PrintFrm>();
        f.show();
        return f;
    }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so it is
    // emitted by hand.
    static void pick(PrintFrm &f, int index) {
        f.Combo2->setCurrentIndex(index);
        emit f.Combo2->activated(index);
    }
    // A dialog that was unloaded and one that is merely hidden both count as closed.
    static bool closed() {
        PrintFrm *f = ui::Forms::loaded<PrintFrm>();
        return !f || !f->isVisible();
    }
};

TEST_F(PrintDialog, FirstOpeningShowsTheDefaults) {
    // These three start at values opposite to what opening must set, so the checks below cannot
    // pass by accident.
    gFooterOn = false;
    gCopies = 4;
    gCancelled = true;
    PrintFrm &f = open({"Current report", "Permit list"});
    EXPECT_EQ(f.windowTitle(), "  Print");
    EXPECT_EQ(f.Text3->text(), ".8");
    EXPECT_EQ(f.Text4->text(), ".5");
    EXPECT_EQ(f.Text5->text(), ".8");
    EXPECT_EQ(f.Text6->text(), ".67");
    EXPECT_EQ(f.Combo1->currentText(), "9");
    EXPECT_EQ(f.Combo2->count(), 2);
    // With two types nothing is preselected; the user has to choose.
    EXPECT_TRUE(f.Combo2->currentText().isEmpty());
    EXPECT_EQ(f.Label1->text(), print::Printer::instance().DeviceName());
    EXPECT_TRUE(gFooterOn);
    EXPECT_EQ(gCopies, 1);
    EXPECT_FALSE(gCancelled);
}

TEST_F(PrintDialog, SingleTypeIsPreselectedAndPrints) {
    PrintFrm &f = open({"Current report"});
    f.Check1->setChecked(true);
    f.Check2->setChecked(true);
    f.iPrint_Click();
    EXPECT_TRUE(closed());
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gPrintType, "CURRENT REPORT");
    EXPECT_EQ(gPrintTypeIndex, 1);
    EXPECT_TRUE(gPreviewEdit);
    EXPECT_EQ(print::Printer::instance().Orientation(), print::vbPRORLandscape);
    EXPECT_DOUBLE_EQ(gMarginLeft, 0.8);
    EXPECT_DOUBLE_EQ(gMarginTop, 0.5);
    EXPECT_DOUBLE_EQ(gMarginRight, 0.8);
    EXPECT_DOUBLE_EQ(gMarginBottom, 0.67);
}

TEST_F(PrintDialog, CheckMargins) {
    PrintFrm &f = open({"Current report"});
    // Above 3 becomes 3; below 0.5, empty or not a number becomes 0.5. A value in range keeps its
    // spelling, so ".5" does not turn into "0.5".
    const std::pair<const char *, const char *> rows[] = {
        {"5", "3"},       {"0.1", "0.5"}, {"abc", "0.5"}, {"", "0.5"},
        {"1.25", "1.25"}, {".5", ".5"},   {"3", "3"}};
    for (const auto &[in, out] : rows) {
        // The argument is corrected in place as well as returned, so both are compared.
        QString text = in;
        EXPECT_EQ(f.checkMargins(text), out) << in;
        EXPECT_EQ(text, out) << in;
    }
    f.Text3->setText("5");
    // setText() does not emit editingFinished(), so leaving the field is imitated here.
    emit f.Text3->editingFinished();
    EXPECT_EQ(f.Text3->text(), "3");
}

TEST_F(PrintDialog, MarginsTypedAreCorrectedAndRemembered) {
    PrintFrm &f = open({"Current report", "Permit list"});
    pick(f, 1);
    EXPECT_EQ(gPrintTypeIndex, 2);
    f.Text3->setText("1.5");
    // No editingFinished() follows, so Print itself must correct 0.1 to 0.5 before setting the
    // margin.
    f.Text4->setText("0.1"); // still being typed when Print is used
    f.iPrint_Click();
    EXPECT_TRUE(closed());
    EXPECT_DOUBLE_EQ(gMarginLeft, 1.5);
    EXPECT_DOUBLE_EQ(gMarginTop, 0.5);
    // Destroys the first dialog now, as no event loop runs here to deliver the deferred delete.
    // The margins seen next therefore come from the static members, not from old text boxes.
    ui::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    PrintFrm &again = open({"Current report"});
    EXPECT_EQ(again.Text3->text(), "1.5") << "the margins last used";
    EXPECT_EQ(again.Text4->text(), ".5");
}

TEST_F(PrintDialog, BlankTypeIsRefused) {
    PrintFrm &f = open({"Current report", "Permit list"});
    // The answer is queued before the click, because the message box appears inside
    // iPrint_Click().
    ui::TestHooks::answerMsgBox(ui::vbOK);
    f.iPrint_Click();
    EXPECT_EQ(
        ui::TestHooks::msgBoxPrompts(),
        QStringList{"You must select a report type from the pop down list prior to proceeding."});
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(closed());
}

TEST_F(PrintDialog, IdTypeGreysTheMargins) {
    PrintFrm &f = open({"Current report", "ID cards", "Roster of permits"});
    // The roster type goes first and leaves the margins enabled, so the greying afterwards is the
    // work of the ID type.
    pick(f, 2);
    EXPECT_EQ(gTemplateFile, "roster");
    EXPECT_TRUE(f.Text3->isEnabled());
    pick(f, 1);
    for (QWidget *w : {(QWidget *)f.Text3, (QWidget *)f.Text4, (QWidget *)f.Text5,
                       (QWidget *)f.Text6, (QWidget *)f.Combo1})
        EXPECT_FALSE(w->isEnabled());
}

TEST_F(PrintDialog, PrinterDialogCopiesAndCancel) {
    int copies = 3;
    bool ok = false;
    // copies and ok are captured by reference, so changing ok later changes the answer of the same
    // hook.
    print::Printer::instance().setSetupDialogHook([&](QWidget *, QPrinter &printer) {
        printer.setCopyCount(copies);
        return ok;
    });
    PrintFrm &f = open({"Current report"});
    f.Check3->setChecked(true);
    f.iPrint_Click();
    EXPECT_TRUE(gCancelled) << "a cancelled printer dialog";
    // After a cancelled printer dialog the print dialog stays open, and a second Print on it can
    // succeed.
    EXPECT_FALSE(closed());

    ok = true;
    f.iPrint_Click();
    EXPECT_TRUE(closed());
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gCopies, 3);
}

TEST_F(PrintDialog, InspectionTypesCallTheInspectionWindow) {
    QStringList called;
    for (const char *job : {"BInspections.PrintInspRep", "BInspections.PrintComplaint",
                            "BInspections.PrintInspDetail"})
        RegisterPrintJob(job, [&called, job](int) { called << job; });
    // Set before the types are picked, so that they are handled as inspection printouts.
    gModule = Module::Inspections;
    for (int i = 0; i < 3; ++i) {
        PrintFrm &f = open({"Inspection report", "Request (complaint)", "Detail of inspection"});
        pick(f, i);
        f.iPrint_Click();
        ui::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(called, QStringList({"BInspections.PrintInspRep", "BInspections.PrintComplaint",
                                   "BInspections.PrintInspDetail"}));
    // Replaced with empty jobs because the recorders refer to the local list.
    for (const char *job : {"BInspections.PrintInspRep", "BInspections.PrintComplaint",
                            "BInspections.PrintInspDetail"})
        RegisterPrintJob(job, {});
}

TEST_F(PrintDialog, CloseBoxAndCancelAnswerCancel) {
    PrintFrm &f = open({"Current report"});
    f.close();
    EXPECT_TRUE(gCancelled);
    // Cleared so that the next check sees the Cancel button's own effect, not the close box's.
    gCancelled = false;
    open({"Current report"}).ICancel_Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(closed());
}

} // namespace
