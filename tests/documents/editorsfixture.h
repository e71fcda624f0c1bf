#pragma once
// The two rich-text editors under test: a fresh forms folder, PDF printing into the test's
// folder, and windows shown and activated as a user would open them.
#include "core/globals.h"
#include "documents/headerfrm.h"
#include "documents/notepadfrm.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        gFormsPath = dir.path();
        print::Printer::instance().usePdf(dir.file("out"));
        before = int(print::Printer::instance().jobFiles().size());
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        print::Printer::instance().reset();
        ResetGlobals();
    }

    // Shows the editor (the header editor modeless here: its modal show is tested on its own)
    // and waits until it is active, with the focus in its box.
    template <class W> W &open() {
        W &w = ui::Forms::get<W>();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    QStringList newJobs() const { return print::Printer::instance().jobFiles().mid(before); }

    kalvotest::TempFolder dir;
    int before = 0;
};
