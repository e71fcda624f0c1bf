// The report headers a new installation ships in its forms folder, and a header that is missing.
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/editor.h"
#include "documents/templatemerge.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/reportframe.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace records;

namespace {

// The header codes the report merges make: the municipal header, the title and the dates.
void mergeHeaderCodes(rtf::RichTextBox &box) {
    // The codes are replaced in the box itself, so a code in a header file that none of these
    // three calls knows stays in the text, where the test's check for a percent sign finds it.
    MergeDateCodes(box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), mergeAsIs, box);
}

// The first resource folder whose forms subfolder holds permhead.rtf stands for the shipped one;
// the other headers are not looked for here. Without a match the result is empty, which the test
// asserts against before using it.
QString shippedForms() {
    for (const QString &folder : resourceFolders())
        if (QFileInfo(folder + "/forms/permhead.rtf").isFile()) return folder + "/forms";
    return {};
}

QString bodyText() {
    return ui::Forms::get<Editor>().RichTextBox1->Text();
}

// The reports take their folder, font size and town header from globals and write into the one
// shared Editor form, so both are cleared after each test to keep one report out of the next.
class ReportHeader : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override {
        ui::Forms::unloadAll();
        ResetGlobals();
    }
};

TEST_F(ReportHeader, EveryShippedHeaderGivesTheTitleAndColumnHeadings) {
    gFormsPath = shippedForms();
    ASSERT_FALSE(gFormsPath.isEmpty());
    gFontSize = 9;
    // A whole RTF document of its own, as the town header is merged as it stands. It holds no
    // percent sign, which would trip the check for unmerged codes.
    gHeaderRTF = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 TOWN OF ALDER\\par}");
    const struct {
        const char *file;
        const char *headings; // the first heading line, blanks as the columns place them
    } headers[] = {
        {"permhead.rtf", "PERMIT       PARCEL              FILED         USE / PURPOSE"},
        {"exphead.rtf", "PERMIT       PARCEL              EXPIRES       USE"},
        {"expinshead.rtf", "PERMIT         CARRIER                       INSURANCE TYPE"},
        {"permhead2.rtf", "PERMIT       PARCEL              FILED          TYPE              USE"},
        {"withcohead.rtf", "PERMIT      PARCEL              FILED         OWNER"},
        {"nocohead.rtf", "PERMIT      PARCEL              FILED         OWNER"},
        {"sblhead.rtf", "PARCEL              OWNER                  PERMIT HISTORY"},
    };
    // Every header goes through the same editor form, so the canvas is prepared again on each
    // turn.
    for (const auto &h : headers) {
        SCOPED_TRACE(h.file);
        PrepareReportCanvas();
        AppendReportHeader(QString::fromLatin1(h.file),
                           QStringLiteral("MONTHLY PERMITS FOR MARCH 2012"), mergeHeaderCodes);
        const QString text = bodyText();
        EXPECT_TRUE(text.contains("TOWN OF ALDER"));
        EXPECT_TRUE(text.contains("MONTHLY PERMITS FOR MARCH 2012"));
        // The blanks count too: a heading moved by one column in the shipped file fails here.
        EXPECT_TRUE(text.contains(QLatin1String(h.headings))) << text.toStdString();
        EXPECT_FALSE(text.contains('%')) << "a code left unmerged: " << text.toStdString();
        // A header file that is not found raises a message box, as the next test shows, so an
        // empty list also proves that each file was there.
        EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    }
}

TEST_F(ReportHeader, AMissingHeaderIsTold) {
    kalvotest::TempFolder tmp;
    gFormsPath = tmp.path();
    // The answer has to be given beforehand, because the box comes up inside AppendReportHeader.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    PrepareReportCanvas();
    AppendReportHeader(QStringLiteral("permhead.rtf"), QStringLiteral("TITLE"), mergeHeaderCodes);
    // This must be an ASSERT, since the next line reads the first prompt.
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(tmp.file("permhead.rtf")));
    // The title is left out as well when its header is missing.
    EXPECT_TRUE(bodyText().trimmed().isEmpty());
}

} // namespace
