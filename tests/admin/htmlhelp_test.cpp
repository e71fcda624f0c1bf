// The help wrapper: its version tables, the registration of help files in the registry store,
// finding a help file, handing it to the desktop's opener, and the built-in book standing in
// for the program's own help file.
#include "admin/htmlhelp.h"
#include "core/apppath.h"
#include "corewindows/helpwindow.h"
#include "platform/sys/registry.h"
#include "platform/sys/shell.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QToolTip>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The code lookups are probed on both sides of their ranges: help codes 16 to 23 and browser codes
// 256 to 270 give a version, while the neighbours 15, 24, 255 and 271 give an empty string. A
// version text that has no release name gives "unknown" instead, so callers must test for two
// different signs of failure.
TEST(HTMLHelpTables, CodesAndReleaseNames) {
    const struct {
        int code;
        const char *version;
    } help[] = {{15, ""}, {16, "4.72.7290"}, {19, "4.72.8164.0"}, {23, "4.73.8561"}, {24, ""}},
      browser[] = {
          {255, ""}, {256, "4.70.1155"}, {263, "4.72.3110.03"}, {270, "5.0.2717.2000"}, {271, ""}};
    for (const auto &c : help)
        EXPECT_EQ(HTMLHelp::HelpVersionOfCode(c.code), c.version) << c.code;
    for (const auto &c : browser)
        EXPECT_EQ(HTMLHelp::BrowserVersionOfCode(c.code), c.version) << c.code;
    // Release names are matched on the full text. "4.72.7290.00" is 1.0, but "4.72.7290", which
    // HelpVersionOfCode gives for 16, is unknown. The result of the first table therefore cannot
    // be passed straight to the second.
    const struct {
        const char *version, *name;
    } helpNames[] = {{"4.72.7290.00", "1.0"},
                     {"4.73.8474.00", "1.21a"},
                     {"4.74.8566.00", "1.3"},
                     {"4.72.7290", "unknown"}},
      browserNames[] = {{"4.70.1158.0000", "3.0 OSR2"},
                        {"4.70.1300.0000", "3.02"},
                        {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
                        {"unknown", "unknown"}};
    for (const auto &c : helpNames)
        EXPECT_EQ(HTMLHelp::HelpReleaseName(c.version), c.name) << c.version;
    for (const auto &c : browserNames)
        EXPECT_EQ(HTMLHelp::BrowserReleaseName(c.version), c.name) << c.version;

    // A fresh object must already answer sensibly: the versions read "unknown", and a minimum
    // check fails for a listed code (16) as well as for one outside the table (99).
    HTMLHelp h;
    EXPECT_FALSE(h.HHInstalled());
    EXPECT_EQ(h.HHVersion(), "unknown");
    EXPECT_EQ(h.IEFriendlyName(), "unknown");
    EXPECT_FALSE(h.HHVerifyMinConfig(16, 256)) << "nothing installed meets no minimum";
    EXPECT_FALSE(h.HHVerifyMinConfig(99, 256));
    EXPECT_EQ(h.GetWindowsVersion(), 0);
    // Numbers choose the file name here: 2 gives Library.txt, and 3 has no entry and gives an
    // empty string.
    EXPECT_EQ(h.HHSetHelpFile(2), "Library.txt");
    EXPECT_TRUE(h.HHSetHelpFile(3).isEmpty());
    // An empty font does not blank the description, which still names Arial, 10, ascii. The style
    // words follow in a fixed order with only a space between them.
    h.setHHPopupTextFont("");
    h.setHHPopupTextBold(true);
    h.setHHPopupTextUnderline(true);
    EXPECT_EQ(h.popupFontText(), "Arial, 10, ascii, Bold Underline");
}

// Bare file names are looked up in the program folder, so each test points that folder at its own
// temporary one. TearDown clears it again so that the path does not carry over into the next test.
struct HelpFiles : ::testing::Test {
    kalvotest::TempFolder tmp;
    void SetUp() override { setAppPath(tmp.path()); }
    void TearDown() override { setAppPath({}); }
};

TEST_F(HelpFiles, RegistrationInTheRegistryStore) {
    const QString file = tmp.write("help/guide.chm", "x");
    HTMLHelp h;
    // One answer for each call that is refused: the text file, the name without a folder, the
    // second registration and the second removal. They are queued beforehand because the boxes
    // come up inside the calls. The registration and removal that succeed show no box.
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK, ui::vbOK, ui::vbOK});
    h.HHRegister(tmp.file("help/guide.txt")); // not a help file
    h.HHRegister("guide.chm");                // no folder
    h.HHRegister(file);
    // The bare file name is the value's name and its folder, with the closing slash, is the
    // value's text.
    EXPECT_EQ(
        sys::Registry::read(sys::Registry::LocalMachine, HTMLHelp::kRegistryKey, "guide.chm")->text,
        tmp.file("help/"));
    EXPECT_TRUE(h.GetKeyInfo(HTMLHelp::kRegistryKey));
    // Registering twice only brings a message. The entry stays, which is why the removal that
    // follows succeeds without a box.
    h.HHRegister(file); // again
    h.HHUnRegister(file);
    EXPECT_FALSE(h.HHCheckRegistry("guide.chm"));
    h.HHUnRegister(file); // again
    // Comparing the whole list checks the order and the number of boxes as well as their wording.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              (QStringList{tmp.file("help/guide.txt") + " is not a valid HTML Help file.",
                           "Cannot register guide.chm without having a supplied path.\"",
                           "The file " + file +
                               " is already registered.  HHRegister will not be run as no action "
                               "need be taken.",
                           "The file " + file +
                               " is not registered.  HHUnRegister will not be run as no action "
                               "need be taken."}));
    for (const ui::Asked &a : ui::TestHooks::asked())
        EXPECT_EQ(a.title, " Error");
}

TEST_F(HelpFiles, FindsAndOpensTheHelpFile) {
    const QString registered = tmp.write("help/guide.chm", "x");
    tmp.write("local.chm", "x");
    HTMLHelp h;
    h.HHRegister(registered);
    EXPECT_TRUE(h.HHCheckRegistry("guide.chm"));
    EXPECT_EQ(h.HHRegFileName(), "guide.chm");
    // The folder is stored with a closing slash but handed out without one, so a caller has to add
    // the separator before the file name.
    EXPECT_EQ(h.HHRegFilePath(), tmp.file("help"));
    EXPECT_TRUE(h.HHRegFileExists());

    // Each case takes another way through the search: guide.chm lies in the help folder and is
    // reached by its registration, local.chm is not registered and is found in the program folder,
    // and missing.chm is in neither, so the message names the program folder path.
    const struct {
        const char *name;
        QString expected; // empty: the missing-file box
    } cases[] = {{"guide.chm", tmp.file("help/guide.chm")},
                 {"local.chm", tmp.file("local.chm")},
                 {"missing.chm", QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts and opener calls are cleared for every case, so the index 0 and the count of 1
        // below belong to this case alone.
        ui::TestHooks::reset();
        sys::Shell::clearCalls();
        if (c.expected.isEmpty()) ui::TestHooks::answerMsgBox(ui::vbOK);
        h.setCHMFile(c.name);
        h.HHDisplayContents(nullptr);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(sys::Shell::calls().isEmpty());
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith(
                "The file " + tmp.file("missing.chm") + " does not exist.\n"));
        } else {
            // Asserted rather than expected, because the next lines index the first call.
            ASSERT_EQ(sys::Shell::calls().size(), 1);
            EXPECT_EQ(sys::Shell::calls()[0].kind, sys::Shell::Call::Open);
            EXPECT_EQ(sys::Shell::calls()[0].target, QUrl::fromLocalFile(c.expected).toString());
        }
    }
    // A popup from a file that is no text file is refused before anything opens.
    sys::Shell::clearCalls();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    h.setCHMFile("guide.chm");
    h.setHHPopupType(HTMLHelp::PopupFile);
    h.setHHPopupFile("popups.htm");
    h.HHDisplayPopup(nullptr);
    EXPECT_TRUE(sys::Shell::calls().isEmpty());
    // The box of the missing.chm case is still in the list, as nothing was reset since, so the
    // refusal is the last entry and not the first.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "The file specified as the text popup source, 'popups.htm', is not a valid popup "
              "file.");
}

TEST_F(HelpFiles, TheProgramsOwnHelpIsTheBookWhileNoHelpFileIsThere) {
    HTMLHelp h;
    h.setCHMFile("tov.chm");
    // Cleared once at the start, so the final check that nothing was opened covers every display
    // call in this test.
    sys::Shell::clearCalls();
    // The cases run in order on one HTMLHelp and one window. Neighbouring cases expect different
    // topics, so a call that left the window as it was would fail.
    const struct {
        std::function<void()> call;
        const char *shown;
    } cases[] = {
        {[&] {
             // The part up to "::" is dropped, Permits.htm becomes the book's permits.html and the
             // anchor #reports is kept.
             h.setHHTopicURL("tov.chm::/Permits.htm#reports");
             h.HHDisplayTopicURL(nullptr);
         },
         "permits.html#reports"},
        {[&] {
             // A topic number can lead to a place within a page: 82 is the change-key section of
             // the parcels page.
             h.setHHTopicID(82);
             h.HHDisplayTopicID(nullptr);
         },
         "parcels.html#change-key"},
        {[&] { h.HHDisplayContents(nullptr); }, "index.html"},
        {[&] {
             h.setHHKeyword("zoning");
             h.HHDisplayKeyword(nullptr);
         },
         "zoning.html"},
        {[&] {
             // Link names need not resemble the page they lead to, as FInspections opens
             // fire.html.
             h.setHHALink("FInspections");
             h.HHDisplayALink(nullptr);
         },
         "fire.html"},
    };
    for (const auto &c : cases) {
        c.call();
        // The topic is read only once the window is known to be open.
        ASSERT_TRUE(HelpWindow::isOpen()) << c.shown;
        EXPECT_EQ(HelpWindow::instance().currentTopic(), c.shown);
    }
    // A lookup that finds nothing tells the message asked for.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    h.setHHKeyword("no such words");
    h.setHHMsgText("Nothing about that.");
    h.setHHMsgTitle(" Help");
    h.HHDisplayKeyword(nullptr);
    // With value(0) a missing box gives an empty string and a failed comparison, where indexing an
    // empty list would stop the whole run.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().value(0), "Nothing about that.");
    // A popup topic of the book.
    h.setHHPopupType(HTMLHelp::PopupFile);
    // No popups.txt was written to the folder, so the text for number 1 comes from the book. It is
    // shown as a tooltip and not in the help window.
    h.setHHPopupFile("popups.txt");
    h.setHHPopupID(1);
    h.HHDisplayPopup(nullptr);
    EXPECT_TRUE(QToolTip::text().contains("section, block and lot"));
    h.HHClose();
    EXPECT_FALSE(HelpWindow::isOpen());
    EXPECT_TRUE(sys::Shell::calls().isEmpty());
}

} // namespace
