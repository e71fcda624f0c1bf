// How a stored permit row shows on the "Detail " tab.
#include "permitsfixture.h"

#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>

using namespace permitstest;

namespace {

// The columns go into a stored row, shown reads the text back from the opened window, and the two
// are compared as plain strings. Dates, ticks and combos are therefore turned into text by the
// reader, so one test body serves all the cases.
struct DisplayCase {
    const char *name;
    QVariantMap columns;
    std::function<QString(APermits &)> shown;
    QString expected;
};

QString box(APermits &w, int index) {
    return w.Text1[size_t(index)]->text();
}
QString ticked(QCheckBox *c) {
    return c->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
}

// Formatted just as the filing-date cases read DTPicker1, so the strings compare directly.
const QString kToday = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));

class DisplayRules : public PermitsTest, public ::testing::WithParamInterface<DisplayCase> {};

} // namespace

// The row must be stored before the window opens, since the window shows it on opening and the
// test makes no further move.
TEST_P(DisplayRules, ShowsTheColumnAsStored) {
    addPermit(QStringLiteral("26-1"), GetParam().columns);
    APermits &w = openWindow();
    EXPECT_EQ(GetParam().shown(w), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Row, DisplayRules,
    ::testing::Values(
        DisplayCase{"SectionWithoutSud",
                    {{"SEC", "12"}, {"SUD", "0"}},
                    [](APermits &w) { return box(w, 2); },
                    "12"},
        DisplayCase{
            "SectionEmptySud", {{"SEC", "12"}}, [](APermits &w) { return box(w, 2); }, "12"},
        DisplayCase{"SectionWithSud",
                    {{"SEC", "12"}, {"SUD", "3"}},
                    [](APermits &w) { return box(w, 2); },
                    "12.3"},
        DisplayCase{
            "FeeTwoDecimals", {{"FILEFEE", 125}}, [](APermits &w) { return box(w, 11); }, "125.00"},
        DisplayCase{
            "FeeBelowOne", {{"FILEFEE", 0.5}}, [](APermits &w) { return box(w, 11); }, ".50"},
        DisplayCase{"FeeEmpty", {}, [](APermits &w) { return box(w, 11); }, ""},
        DisplayCase{"FilingDate",
                    {{"VD3", "2025-03-07"}},
                    [](APermits &w) { return w.DTPicker1->date().toString("MM/dd/yyyy"); },
                    "03/07/2025"},
        DisplayCase{"FilingDateEmptyIsToday",
                    {},
                    [](APermits &w) { return w.DTPicker1->date().toString("MM/dd/yyyy"); },
                    kToday},
        DisplayCase{"ExpiryDate",
                    {{"VD4", "2027-11-30"}},
                    [](APermits &w) { return box(w, 13); },
                    "11/30/2027"},
        DisplayCase{"RenewalDateEmpty", {}, [](APermits &w) { return box(w, 8); }, ""},
        DisplayCase{
            "VarianceOne", {{"MM2", "1"}}, [](APermits &w) { return ticked(w.Check1); }, "ticked"},
        DisplayCase{
            "VarianceZero", {{"MM2", "0"}}, [](APermits &w) { return ticked(w.Check1); }, "clear"},
        DisplayCase{"VarianceEmpty", {}, [](APermits &w) { return ticked(w.Check1); }, "clear"},
        DisplayCase{
            "ClosedC", {{"VIOLOPEN", "C"}}, [](APermits &w) { return ticked(w.Check3); }, "ticked"},
        DisplayCase{"ClosedLowerCase",
                    {{"VIOLOPEN", "c"}},
                    [](APermits &w) { return ticked(w.Check3); },
                    "clear"},
        DisplayCase{
            "OpenO", {{"VIOLOPEN", "O"}}, [](APermits &w) { return ticked(w.Check3); }, "clear"},
        DisplayCase{"GreenMarker",
                    {{"LINK02", "|COMMERCIAL    "}},
                    [](APermits &w) { return ticked(w.Check2) + "/" + w.Text4->text(); },
                    "ticked/COMMERCIAL"},
        DisplayCase{"BlankMarker",
                    {{"LINK02", " RESIDENTIAL"}},
                    [](APermits &w) { return ticked(w.Check2) + "/" + w.Text4->text(); },
                    "clear/RESIDENTIAL"},
        DisplayCase{"NoLink",
                    {},
                    [](APermits &w) { return ticked(w.Check2) + "/" + w.Text4->text(); },
                    "clear/"},
        DisplayCase{"BedroomsOverRooms",
                    {{"ROOMS", "4"}, {"BEDROOMS", "3"}},
                    [](APermits &w) { return box(w, 37); },
                    "3"},
        DisplayCase{"TypeUseHeatInCombos",
                    {{"USEBLDG", "Alteration"}, {"PRMFOR", "Deck"}, {"DATA1", "Wind"}},
                    [](APermits &w) {
                        // The three texts are joined so that one string also catches values
                        // landing in the wrong combo.
                        return w.Combo1->currentText() + "/" + w.Combo2->currentText() + "/" +
                               w.Combo3->currentText();
                    },
                    "Alteration/Deck/Wind"},
        DisplayCase{"ConstructionTrimmed",
                    {{"MATL", "FRAME          "}},
                    [](APermits &w) { return w.Text5->text(); },
                    "FRAME"},
        DisplayCase{
            "RenewalFee", {{"RFEE", 40}}, [](APermits &w) { return w.Text2->text(); }, "40"},
        DisplayCase{"OwnerAndLocation",
                    {{"OWNNAME1", "SMITH ANNA"}, {"LOCN1", "12 MAIN ST"}},
                    [](APermits &w) { return box(w, 18) + "/" + box(w, 34); },
                    "SMITH ANNA/12 MAIN ST"}),
    [](const ::testing::TestParamInfo<DisplayCase> &info) { return std::string(info.param.name); });

// The star sets a column that is not in the table apart from one that exists but is empty, so
// callers must not take "*" for stored text.
TEST_F(PermitsTest, GetdataOfAColumnThatDoesNotExistAnswersStar) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    EXPECT_EQ(w.getdata(QStringLiteral("NOSUCH")), "*");
    EXPECT_EQ(w.getdata(QStringLiteral("OWNNAME1")), "");
}

TEST_F(PermitsTest, TypeListFromFileCutsShortLinesAndKeepsLongOnes) {
    // With CRLF line ends each line is an item. The 17 characters of "Addition to house" are cut
    // to the first 10, the line of exactly 25 is kept whole, and the blank line stays as an empty
    // item, so the positions in the list match the file.
    writeDataFile(QStringLiteral("pt.txt"),
                  "Addition to house\r\n\r\nA twenty-five char line!!\r\nShed\r\n");
    // Without carriage returns the whole file counts as one line of more than 25 characters. It is
    // then split at the line feeds and nothing is cut, so the 24 characters of "Commercial and
    // more uses" survive although a CRLF line of 17 would not.
    writeDataFile(QStringLiteral("pu.txt"), "Dwelling\nCommercial and more uses\nDeck\n");
    APermits &w = openWindow();
    QStringList types, uses;
    for (int i = 0; i < w.Combo1->count(); ++i)
        types << w.Combo1->itemText(i);
    for (int i = 0; i < w.Combo2->count(); ++i)
        uses << w.Combo2->itemText(i);
    EXPECT_EQ(types, (QStringList{"Addition t", "", "A twenty-five char line!!", "Shed"}));
    // Bare line feeds: one long line, split into whole items.
    EXPECT_EQ(uses, (QStringList{"Dwelling", "Commercial and more uses", "Deck"}));
}

// No list file is written here, and the combos must then hold their own entries instead of being
// empty. Asking for item 8 of Combo3 also proves that it has at least nine.
TEST_F(PermitsTest, MissingListFilesKeepTheBuiltInLists) {
    APermits &w = openWindow();
    EXPECT_EQ(w.Combo1->count(), 9);
    EXPECT_EQ(w.Combo1->itemText(0), "New");
    EXPECT_EQ(w.Combo2->count(), 19);
    EXPECT_EQ(w.Combo3->itemText(8), "HydroElectric");
}

TEST_F(PermitsTest, NoCaptionOfTheDetailTabLiesOverAControl) {
    APermits &w = openWindow();
    // Only direct children are taken because their geometries share the page's coordinates; those
    // of deeper widgets are relative to another parent and could not be compared.
    const auto children = w.SSTab1->widget(0)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QStringList overlaps;
    // Each pair found is collected instead of failing at the first, so one run names all the
    // overlaps.
    for (QWidget *c : children) {
        // Plain captions only; the named pictures and banners lie over the record on purpose.
        auto *label = qobject_cast<QLabel *>(c);
        // isHidden() is true for a widget hidden on its own account, whereas isVisible() would
        // also be false for all of them while the window itself is not shown.
        if (!label || c->isHidden() || !c->objectName().isEmpty()) continue;
        // A caption's text never reaches its top and bottom line.
        const QRect caption = c->geometry().adjusted(0, 1, 0, -1);
        for (QWidget *other : children)
            if (!qobject_cast<QLabel *>(other) && !other->isHidden() &&
                caption.intersects(other->geometry()))
                overlaps << label->text() + QStringLiteral(" / ") + other->objectName();
    }
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QStringLiteral(", ")).toStdString();
}
