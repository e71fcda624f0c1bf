// The building-permit merge from a fixture database, and the whole path of a letter: a template
// written by a word processor, merged with a permit row, printed as PDF.
#include "core/apppath.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/plugvars.h"
#include "documents/valueformat.h"
#include "pdftext.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString readFixture(const QString &name) {
    QFile f(kalvotest::fixture(KALVO_FIXTURES, name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class PermitMerge : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        setAppPath(dir.path());
        gDataPath = dir.file("databases");
        gDataPathIni = gDataPath;
        db::ensureTemplateDatabases(gDataPath);
        db::Connection permits(gDataPath + "/db1.mdb");
        for (const QString &statement : readFixture("permits.sql").split(";\n", Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty()) permits.execute(statement);
        print::Printer::instance().usePdf(dir.file("out"));
        before = int(print::Printer::instance().jobFiles().size());
    }
    void TearDown() override {
        print::Printer::instance().reset();
        ResetGlobals();
    }

    rtf::RichTextBox &canvas() { return *ui::Forms::get<Editor>().RichTextBox1; }
    // Positions the permit control the way the record windows do before a merge.
    void position(const QString &permit) {
        ui::Forms::get<mdb>().ValidatePermit(permit);
        ASSERT_FALSE(gCancelled) << permit.toStdString();
    }

    kalvotest::TempFolder dir;
    int before = 0;
};

TEST_F(PermitMerge, FieldCodesWithModifiers) {
    position("24-101");
    canvas().setText("%PERMIT|%SEC.%SUD|%sbl|%OWNNAME1|%$FILEFEE|%FILEFEE|%@VD4|%VD4|%&FILEDATE|"
                     "%NOTES|%REMARKS1|%sh|%SECA");
    gPassText = "handed over";
    PlugVars(canvas());
    EXPECT_EQ(canvas().Text().trimmed(),
              "24-101|12.1|12.1-3-45.2|ANNA BROWN|$1,234.50|1234.5|2nd day of June, 2021|"
              "06/02/2021|03/05/2021||ask for %nm at ##|handed over|%SECA")
        << "a permit has no %SECA: it stays whole, never the section with an A after it";
    EXPECT_EQ(gRS, &ui::Forms::get<mdb>().datPrimaryRS.Recordset());
}

TEST_F(PermitMerge, RowWithNullsMergesEmptyText) {
    position("24-102");
    canvas().setText("[%LOCN1][%$FILEFEE][%@VD4][%&VD4]");
    PlugVars(canvas());
    // No date is neither today nor day 0.
    EXPECT_EQ(canvas().Text().trimmed(), "[][][][]");
}

TEST_F(PermitMerge, DateColumnCodesGiveTheStoredDateOrNothing) {
    // A date column as the database may hold it, merged through its four codes; the money
    // picture reads a date as its day number, as the formatter does with any date.
    const QString kMerged = "03/05/2021|$44,260.00|5th day of March, 2021|03/05/2021";
    const struct {
        const char *name;
        QVariant stored;
        QString merged; // "%VD3|%$VD3|%@VD3|%&VD3"
    } rows[] = {
        {"date", "2021-03-05", kMerged},
        {"date and time", "2021-03-05 14:30:00", kMerged},
        {"old text form", "3/5/2021", kMerged},
        {"day number", 44260, kMerged},
        {"Null", QVariant(), "|||"},
        {"empty text", "", "|||"},
    };
    for (const auto &r : rows) {
        db::Connection(gDataPath + "/db1.mdb")
            .execute("UPDATE BLDGPERM SET VD3 = ? WHERE PERMIT = '24-102'", {r.stored});
        ui::Forms::unload(QStringLiteral("mdb")); // reread the row
        position("24-102");
        canvas().setText("%VD3|%$VD3|%@VD3|%&VD3");
        PlugVars(canvas());
        EXPECT_EQ(canvas().Text().trimmed().toStdString(), r.merged.toStdString()) << r.name;
    }
}

TEST_F(PermitMerge, LetterPrintsWithEveryCodeReplaced) {
    ASSERT_TRUE(canvas().LoadFile(kalvotest::fixture(KALVO_FIXTURES, "letter.rtf")));
    position("24-101");
    QString address = ui::Forms::get<mdb>().getmdbdata("OWNADDR1");
    SplitNameAddress(ui::Forms::get<mdb>().getmdbdata("OWNNAME1"), address);
    PlugVars(canvas());

    gMarginLeft = 1.25;
    gMarginTop = 1;
    gMarginRight = 1;
    gMarginBottom = 1;
    gFooterOn = true;
    gPageNo = 1;
    gCopies = 2;
    PrintRTF(canvas(), 0);

    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 2) << "two copies, two jobs";
    for (const QString &job : jobs) {
        const auto pages = pdftext::pages(job);
        ASSERT_EQ(pages.size(), 1u);
        const QString text = pages[0].text.simplified();
        for (const char *expected :
             {"ANNA BROWN", "12 Main St", "Springfield NY 10001", "Building permit 24-101",
              "at 14 Elm Road (parcel 12.1-3-45.2)", "Dear ANNA BROWN,",
              "issued on the 2nd day of June, 2021 for the fee of $1,234.50.",
              "receipt was $1,234.50.", "Section 12, section letter %SECA.",
              "Filed on day 03/05/2021; remarks: ask for %nm at ##; notes: [].", "Page 1"})
            EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
        // Nothing of the template's permit codes is left: the "%" are the remark's own text
        // and the code no permit has.
        EXPECT_EQ(text.count('%'), 2) << text.toStdString();
        EXPECT_EQ(text.count("##"), 1);

        const pdftext::Word *name = pdftext::find(pages[0], "ANNA");
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->left, 1.25 * 1440, 40) << "left margin";
        double footerTop = 0; // the lowest "1" on the page is the footer's page number
        for (const auto &w : pages[0].words)
            if (w.text == "1") footerTop = std::max(footerTop, w.top);
        EXPECT_GT(footerTop, print::Printer::instance().Height() - 1440 - 200) << "page footer";
    }
    EXPECT_EQ(gPageNo, 3);
}

} // namespace
