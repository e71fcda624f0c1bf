// What the fire window prints, as rules: printout numbers, the custom list, the window's own
// codes, the checklist's pieces in both modes and the inspection run's pending rule.
#include "fire/fireprint.h"

#include "core/globals.h"
#include "fire/firechecklist.h"
#include "platform/rtf/richtextbox.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace fire;

namespace {

// Checks the rules behind the fire window's printing without printing anything. A printout number
// or a custom list entry leads to a template file, codes in the template text are replaced in a
// rich text box, and checklistPieces turns the checklist globals into pieces of text for two
// columns. The group helper fills those globals directly, so the checklist tests call ResetGlobals
// first; there is no fixture to do it for them. The texts helper picks out one column for
// comparison.
void group(int g, const QString &name, const QStringList &items, const QStringList &results) {
    gFireGroupCount = std::max(gFireGroupCount, g);
    gFireGroupName[g] = name;
    for (int i = 0; i < items.size(); ++i) {
        gFireChecklist[g][i + 1][1] = items[i];
        // Items beyond the given results count as "N/R", so an empty list makes a group with no
        // result at all.
        gFireChecklist[g][i + 1][2] = i < results.size() ? results[i] : QStringLiteral("N/R");
    }
    // The result place just after the last item holds an end mark: with four items that is place
    // 5. The items passed in must leave room for it.
    gFireChecklist[g][int(items.size()) + 1][2] = QStringLiteral("/*");
}

// Keeps the order of the pieces, so a comparison also checks the sequence of heading, items and
// notes.
QStringList texts(const QList<ChecklistPiece> &pieces, int column) {
    QStringList out;
    for (const ChecklistPiece &p : pieces)
        if (p.column == column) out << p.text;
    return out;
}

} // namespace

TEST(FirePrint, PrintoutNumbersGiveTheirTemplateAndAddressee) {
    struct Case {
        int number;
        const char *file;
        Addressee to;
        bool visit, page2;
    } cases[] = {
        {0, "fgeneral.rtf", Addressee::None, false, false},
        {1, "frep.rtf", Addressee::Owner, true, true},
        {2, "frep.rtf", Addressee::Occupant, true, true},
        {3, "fsched.rtf", Addressee::Owner, true, false},
        {4, "fsched.rtf", Addressee::Occupant, true, false},
        {5, "fdue.rtf", Addressee::Owner, true, false},
        {6, "fdue.rtf", Addressee::Occupant, true, false},
        {7, "fireinsp.rtf", Addressee::Owner, true, false},
        {8, "fireinsp.rtf", Addressee::Occupant, true, false},
        {9, "firecert.rtf", Addressee::Occupant, true, false},
        {10, "mine.rtf", Addressee::Occupant, true, false},
        {15, "fmrcert.rtf", Addressee::Occupant, false, false},
        {16, "fmcapp.rtf", Addressee::Occupant, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // The second argument matters for number 10, which has no template of its own and takes
        // the custom file named here. Numbers 1 to 8 come in pairs sharing a template, the odd one
        // for the owner and the even one for the occupant.
        const auto p = printoutOf(c.number, QStringLiteral("mine.rtf"));
        // Stops the test before the result is dereferenced, since an unknown number such as 11
        // gives none.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->templateFile, c.file);
        EXPECT_EQ(p->addressee, c.to);
        EXPECT_EQ(p->visitMerge, c.visit);
        EXPECT_EQ(p->reportPage2, c.page2);
    }
    EXPECT_FALSE(printoutOf(11));
    EXPECT_FALSE(printoutOf(99));
    // The position in the parcel's list is not the printout number: position 1 is number 0, while
    // 3 and 4 are 15 and 16.
    EXPECT_EQ(parcelPrintoutNumber(1), 0);
    EXPECT_EQ(parcelPrintoutNumber(3), 15);
    EXPECT_EQ(parcelPrintoutNumber(4), 16);
    EXPECT_FALSE(parcelPrintoutNumber(2));
    EXPECT_EQ(visitPrintTypes().size(), 9);
    EXPECT_EQ(parcelPrintTypes()[3], "Parcel Application  for Cert. of Compliance");
}

TEST(FirePrint, TheCustomListKeepsToSixSafeEntries) {
    kalvotest::TempFolder tmp;
    // A count line, then a name line and a file line for each entry. The file is written as
    // FCustom.txt and asked for as fcustom.txt, so the name has to be found whatever its case.
    tmp.write("FCustom.txt", "8\r\nFee Due Notice to Owner\r\nmydue.rtf\r\n"
                             "Warning\r\nwarn1.rtf\r\nWarning\r\nwarn2.rtf\r\n"
                             "Escape\r\n..\\secret.rtf\r\nE\r\ne.rtf\r\nF\r\nf.rtf\r\n"
                             "G\r\ng.rtf\r\nH\r\nh.rtf\r\n");
    // The nine built-in visit types are taken off the maximum, which leaves six places.
    const CustomPrintoutList list =
        ReadCustomPrintouts(tmp.path(), QStringLiteral("fcustom.txt"), kMaxPrintTypes - 9);
    QStringList names;
    for (const CustomPrintout &e : list.entries)
        names << e.name;
    // Six fit; the one naming a file outside the forms folder is left out.
    EXPECT_EQ(names, QStringList({"Fee Due Notice to Owner", "Warning", "Warning", "E", "F"}));
    EXPECT_EQ(list.problems.size(), 2);
    EXPECT_EQ(customTemplateFor(list.entries, "FEE DUE NOTICE TO OWNER"), "mydue.rtf");
    // Names are compared without regard to case, and of two entries with the same name the later
    // one wins.
    EXPECT_EQ(customTemplateFor(list.entries, "WARNING"), "warn2.rtf");
    EXPECT_EQ(customTemplateFor(list.entries, "INSPECTION REPORT TO OWNER"), "");
}

TEST(FirePrint, VerifyAndHangCodes) {
    struct Case {
        const char *name, *text, *value, *merged;
    } cases[] = {
        {"the empty date", "Next: %v1FNEXTTDATE; again %V1FNEXTTDATE.", "12/31/2298",
         "Next: N/A; again N/A."},
        {"a date", "On %v1FINSDATE", "04/02/2026", "On 04/02/2026"},
        {"no date stays", "On %v1FINSDATE", "", "On %v1FINSDATE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rtf::RichTextBox box;
        box.setText(c.text);
        // The code is passed in small "v" form; the first case also holds it with a capital "V"
        // and expects both to be replaced.
        const QString code = QString::fromLatin1(c.text).contains("FNEXTTDATE")
                                 ? QStringLiteral("%v1FNEXTTDATE")
                                 : QStringLiteral("%v1FINSDATE");
        // The date given here is the one that means no date: a value equal to it prints as "N/A".
        // An empty value replaces nothing and the code stays in the text.
        subVerify(code, c.value, QDate(2298, 12, 31), box);
        EXPECT_EQ(box.Text().trimmed(), c.merged);
    }
    rtf::RichTextBox box;
    box.setText("Items below.%of1850\nend");
    // Returns the number written after the code and removes both from the text. The caller has to
    // keep the number, as a second call finds no code and returns nothing.
    EXPECT_EQ(subHang("%of", box), 1850);
    EXPECT_EQ(box.Text().trimmed(), "Items below.\nend");
    EXPECT_EQ(subHang("%of", box), std::nullopt);
}

TEST(FirePrint, ChecklistInResultsMode) {
    ResetGlobals();
    group(1, "Exits", {"Signs lit", "Doors clear", "Panic bars", "Lights"},
          {"Pass", "N/R", "Fail", "Incomplete"});
    group(2, "Alarms", {"Panel"}, {"N/R"});
    group(3, "Hydrants", {"Caps"}, {"Pass"});
    const QStringList notes{" exit blocked ", "", "caps ok"};
    // Mode 0 prints results. The notes count from 0, so the first belongs to group 1. Items marked
    // "N/R" are left out: "Doors clear" is missing from the left column below, and the heading is
    // underlined to its own length.
    const QList<ChecklistPiece> pieces = checklistPieces(0, notes);
    EXPECT_EQ(texts(pieces, 1),
              QStringList({"\r\nExits\r\n=====\r\n", "P  Signs lit\r\n", "F**Panic bars\r\n",
                           "I  Lights\r\n", "Notes: exit blocked\r\n"}));
    // Group 2 holds no result and is left out; group 3 takes the right column, and without an
    // I or F its note is not printed.
    EXPECT_EQ(texts(pieces, 2), QStringList({"\r\nHydrants\r\n========\r\n", "P  Caps\r\n"}));
    // Counted over both columns, so one more piece in style 1 anywhere would make this 2.
    int marked = 0;
    for (const ChecklistPiece &p : pieces)
        marked += p.style == 1 ? 1 : 0;
    EXPECT_EQ(marked, 1);
    // All "N/R": nothing at all.
    ResetGlobals();
    group(1, "Exits", {"Signs lit"}, {"N/R"});
    EXPECT_TRUE(checklistPieces(0, {}).isEmpty());
}

TEST(FirePrint, ChecklistInFormMode) {
    ResetGlobals();
    for (int g = 1; g <= 4; ++g)
        group(g, QStringLiteral("G%1").arg(g), {"a", "b"},
              g == 3 ? QStringList{"F"} : QStringList{});
    // Mode 99 prints an empty form: each item gets a blank box, even with no result, and the
    // headings have no underline. Groups 1 and 3 go left, 2 and 4 right. Group 3 has an "F" and so
    // prints its note; group 4 has none and "note 4" is left out.
    const QList<ChecklistPiece> pieces = checklistPieces(99, {"", "", "fix it", "note 4"});
    EXPECT_EQ(texts(pieces, 1),
              QStringList({"\r\nG1\r\n", "[    ] a\r\n", "[    ] b\r\n", "\r\nG3\r\n",
                           "[    ] a\r\n", "[    ] b\r\n", "Notes: fix it\r\n"}));
    EXPECT_EQ(texts(pieces, 2), QStringList({"\r\nG2\r\n", "[    ] a\r\n", "[    ] b\r\n",
                                             "\r\nG4\r\n", "[    ] a\r\n", "[    ] b\r\n"}));
}

// The cases turn on the first two letters, in either case: "PE" is already pending, while "P"
// alone and "Passed" print. A visit with no result chosen, empty or "<select>", prints as well.
TEST(FirePrint, TheInspectionRunSkipsPendingVisits) {
    struct Case {
        const char *result;
        bool printed;
    } cases[] = {{"Passed", true}, {"pending", false}, {"Pending", false}, {"PE", false},
                 {"P", true},      {"Failed", true},   {"", true},         {"<select>", true}};
    for (const Case &c : cases)
        EXPECT_EQ(printedInRun(c.result), c.printed) << c.result;
}
