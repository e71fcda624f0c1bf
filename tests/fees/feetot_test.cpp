// The permit fee calculator: each rule with the minimum, exact rounding to cents, a zero cost,
// a zero unit of cost, the factor rule, the list of standard fees, "Apply All", and the rates
// kept in the settings store, over the building-permit window whose boxes it reads and writes.
#include "feesfixture.h"

#include "controls/ruvoxpbutton.h"
#include "core/settingsstore.h"
#include "fees/feecalc.h"
#include "fees/feetot.h"
#include "permits/apermits.h"
#include "permits/permitsforms.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/reach.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace feestest;

namespace {

// The parse result is dereferenced unchecked, so this helper fits only literals that Money::parse
// accepts. Text that may fail to parse, such as a typed cost, must not go through it.
Money money(const char *text) {
    return *Money::parse(QString::fromLatin1(text));
}

// The rule functions are tested here without a window. Each returns an optional: no value means
// the rule refuses its input, which is not the same as a fee of 0. Half a cent decides the
// rounding rows: 1% of 0.5 is 0.005 and gives 0.01, while 1% of 0.4999 is 0.004999 and gives 0.
TEST(FeeCalc, RulesAreExactAndRoundHalfAwayToCents) {
    struct Row {
        const char *name;
        std::optional<Money> fee;
        const char *expected; // "" for none
    } rows[] = {
        {"1.5 percent of 20000", fees::percentFee(money("1.5"), money("20000")), "300"},
        {"percent, half a cent up", fees::percentFee(money("1"), money("0.5")), "0.01"},
        {"percent, below half a cent", fees::percentFee(money("1"), money("0.4999")), "0"},
        {"percent over 100", fees::percentFee(money("100.01"), money("10")), ""},
        {"negative percent", fees::percentFee(money("-1"), money("10")), ""},
        {"100 percent", fees::percentFee(money("100"), money("12.345")), "12.35"},
        {"5 per 1000 of 250000", fees::perUnitFee(money("5"), money("1000"), money("250000")),
         "1250"},
        {"per unit, thirds", fees::perUnitFee(money("1"), money("3"), money("1")), "0.33"},
        {"per unit of 0", fees::perUnitFee(money("5"), money("0"), money("100")), ""},
        {"0.01 times 2500", fees::factorFee(money("0.01"), money("2500")), "25"},
        {"tenths stay exact", fees::factorFee(money("0.1"), money("3")), "0.3"},
        {"negative rate", fees::factorFee(money("-0.01"), money("2500")), ""},
        {"out of range counts 0",
         fees::factorFee(money("900000000000000"), money("900000000000000")), "0"},
    };
    for (const Row &r : rows) {
        // A row without an expected text must yield no value at all; a fee of 0 would fail here.
        if (!*r.expected) {
            EXPECT_FALSE(r.fee.has_value()) << r.name;
            continue;
        }
        // This has to be fatal, because the next check dereferences the optional.
        ASSERT_TRUE(r.fee.has_value()) << r.name;
        // Money prints without trailing zeros, so 300 is expected here, whereas the permit's fee
        // box shows 300.00.
        EXPECT_EQ(r.fee->toString(), QString::fromLatin1(r.expected)) << r.name;
    }
    // Away from zero means that a negative half cent grows too: -0.005 becomes -0.01 and not 0.
    EXPECT_EQ(fees::toCents(money("-0.005")).toString(), "-0.01");
    EXPECT_EQ(fees::atLeast(money("1"), money("5")).toString(), "5");
    EXPECT_EQ(fees::typedPercent(QStringLiteral(" 2%% ")).toString(), "2");
}

// The calculator over the building-permit window, a permit open for editing on screen: the
// cost it reads from the permit's cost box, the fee and its line it writes into the fee and
// notes boxes.
class FeeCalculator : public FeesTest {
protected:
    // The order counts: the settings and the permit row must stand before the window is first
    // fetched, so that it has a permit to show, and only a shown window can take the click on
    // Edit. A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
    // permit pointer without checking it.
    void SetUp() override {
        FeesTest::SetUp();
        gYear = QStringLiteral("2026");
        gSBLVersion = 13;
        kalvotest::useModule(Module::Permits,
                             QStringLiteral("Select * from BLDGPERM order by PERMIT"));
        kalvotest::insertRow(
            dbPath(QStringLiteral("db1.mdb")), QStringLiteral("BLDGPERM"),
            {{QStringLiteral("PERMIT"), QStringLiteral("26-1")}, {QStringLiteral("BLDGPRM"), 1}});
        registerPermitsForms();
        permit = &ui::Forms::get<APermits>();
        ASSERT_TRUE(kalvotest::showForUser(*permit));
        ASSERT_TRUE(kalvotest::clickAt(permit->IEdit));
    }
    // The calculator as the fee box's double click opens it, over the cost typed.
    feetot &open(const QString &cost) {
        // The cost goes in first, since the rules work on what the permit's cost box holds.
        permit->Text1[12]->setText(cost);
        auto &calc = static_cast<feetot &>(ui::Forms::byName(QStringLiteral("feetot")));
        // No double click took place here, so the helper fills this box itself.
        calc.Text5->setText(QStringLiteral("P"));
        return calc;
    }
    // Fee and notes are read from the window's boxes, so they show what the calculator wrote
    // before anything is saved.
    QString fee() { return permit->Text1[11]->text(); }
    QString notes() { return permit->Text1[42]->text(); }
    // This reads the settings store and not the calculator's boxes, so a test can tell a rate that
    // was kept from one that was only typed.
    static QString setting(const char *name) {
        return ReadSetting({}, QStringLiteral("Settings"), QString::fromLatin1(name), {});
    }
    APermits *permit = nullptr;
};

TEST_F(FeeCalculator, TheFeeBoxsDoubleClickOpensItAndARuleFillsThePermit) {
    // The fee and cost boxes lie on the permit window's first page.
    permit->SSTab1->setCurrentIndex(0);
    ASSERT_TRUE(kalvotest::retype(permit->Text1[12], QStringLiteral("20000")));
    bool opened = false;
    // The answer must be queued before the double click: the calculator opens modally, and
    // mouseDClick returns only after this handler has closed it by pressing a rule button. That is
    // also why capturing a local by reference is sound here.
    ui::TestHooks::answerModal([&opened](QWidget &form) {
        auto &calc = dynamic_cast<feetot &>(form);
        opened = calc.isVisible();
        kalvotest::retype(calc.Text1, QStringLiteral("1.5"));
        kalvotest::clickAt(calc.RuvoXPButton1);
    });
    // The fee box is a scrolling text widget, which receives its mouse events on the viewport and
    // not on the outer widget.
    QWidget *feeBox = permit->Text1[11]->viewport();
    QTest::mouseDClick(feeBox, Qt::LeftButton, {}, feeBox->rect().center());
    EXPECT_TRUE(opened);
    EXPECT_EQ(fee(), "300.00");
    EXPECT_EQ(notes(), "\nFee: 1.5% of 20000");
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("feetot")));
}

TEST_F(FeeCalculator, StartsFromTheStoredRates) {
    feetot &calc = open(QString());
    EXPECT_EQ(calc.Text1->text(), "1%");
    EXPECT_EQ(calc.Text2->text(), "5");
    EXPECT_EQ(calc.Text3->text(), "1000");
    EXPECT_EQ(calc.Text4->text(), "5");
    EXPECT_EQ(calc.Text7->text(), "0.01");
    // Opening the window is enough to store the default; no rule has been applied yet.
    EXPECT_EQ(setting("T7"), "0.01") << "a missing rate is stored with its default";
}

// Each row opens the calculator afresh, because applying a rule closes it. The minimum works on
// the finished fee: 1% of 100 is 1 and is raised to 5. In the last row 1% of 0.0001 rounds to 0,
// and with a minimum of 0 neither box is touched.
TEST_F(FeeCalculator, EachRuleWritesTheFeeAndItsLine) {
    struct Row {
        const char *name, *cost, *percent, *minimum, *factor;
        int button;
        const char *fee, *notes;
    } rows[] = {
        {"percent", "20000", "1.5", "5", "", 1, "300.00", "\nFee: 1.5% of 20000"},
        {"percent with the minimum", "100", "1", "5", "", 1, "5.00", "\nFee: 1% of 100"},
        {"percent signs cut", "100", "2%%", "0", "", 1, "2.00", "\nFee: 2% of 100"},
        {"per unit", "250000", "", "5", "", 2, "1250.00", "\nFee: 5 per 1000"},
        {"factor", "", "", "5", "2500", 6, "25.00", "\nFee: 0.01 x 2500"},
        {"nothing listed gives the minimum", "", "", "5", "", 4, "5.00", "\nFee: "},
        {"minimum 0 and a fee of 0 writes nothing", "0.0001", "1", "0", "", 1, "", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Both boxes are emptied for each row. Otherwise the last row, which expects nothing to be
        // written, would find the 5.00 of the row before it.
        permit->Text1[11]->setText(QString());
        permit->Text1[42]->setText(QString());
        feetot &calc = open(QString::fromLatin1(r.cost));
        // A row without a percent leaves the box as the calculator loaded it, while the minimum
        // and the factor are set every time.
        if (*r.percent) calc.Text1->setText(QString::fromLatin1(r.percent));
        calc.Text4->setText(QString::fromLatin1(r.minimum));
        calc.Text6->setText(QString::fromLatin1(r.factor));
        // The array is rebuilt in each pass because its pointers belong to the calculator just
        // opened. A row's button number is the index, so 3 and 5 must not be used in the table.
        RuvoXPButton *buttons[] = {nullptr,           calc.RuvoXPButton1, calc.RuvoXPButton2,
                                   nullptr,           calc.RuvoXPButton4, nullptr,
                                   calc.RuvoXPButton6};
        buttons[r.button]->Click();
        EXPECT_EQ(fee(), QString::fromLatin1(r.fee));
        EXPECT_EQ(notes(), QString::fromLatin1(r.notes));
        EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("feetot"))) << "every rule closes";
    }
    // The last row types 1 after an earlier one typed 2%%, so the rate is kept even when no fee is
    // written.
    EXPECT_EQ(setting("T1"), "1") << "the rates typed are kept";
}

TEST_F(FeeCalculator, ZeroCostOrUnitIsToldAndNothingWritten) {
    // Text that is not a number counts as a cost of zero and brings the same message.
    feetot &calc = open(QStringLiteral("abc"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    calc.RuvoXPButton1->Click();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(
        ui::TestHooks::msgBoxPrompts()[0],
        "Cost is zero. You should fill in the cost\r\nbefore making calculation based on it.");
    EXPECT_TRUE(fee().isEmpty());

    feetot &again = open(QStringLiteral("1000"));
    // The cost of 1000 is valid this time, so the second message can only come from the unit of 0,
    // which would be divided by.
    again.Text3->setText(QStringLiteral("0"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    again.RuvoXPButton2->Click();
    // The prompts add up over the test, so 2 means one new message.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 2);
    EXPECT_TRUE(fee().isEmpty());
}

TEST_F(FeeCalculator, ApplyAllAddsTheRulesUpAndStopsOnAZeroCost) {
    // The standard fees are put straight into the globals and marked as loaded. The lines count
    // from 1, while the list box rows below count from 0.
    gFeesLoaded = true;
    gFeeCount = 2;
    gFeeLines[1] = QStringLiteral("25.50 Plan review");
    gFeeLines[2] = QStringLiteral("10 Certificate");
    feetot &calc = open(QStringLiteral("100000"));
    // The count must be right before item(0) and item(1) are dereferenced.
    ASSERT_EQ(calc.List1->count(), 2);
    calc.List1->item(0)->setSelected(true);
    calc.List1->item(1)->setSelected(true);
    calc.RuvoXPButton3->Click();
    // 1% of 100000 = 1000, 5 per 1000 = 500, the list 35.50.
    EXPECT_EQ(fee(), "1535.50");
    // The list rule copies the chosen lines whole and takes the number at the start of each as its
    // amount, 25.50 + 10. The factor box is empty and adds nothing to the sum, not even the
    // minimum of 5.
    EXPECT_EQ(notes(), "\nFee: 1% of 100000\nFee: 5 per 1000\nFee: \n25.50 Plan review\n10 "
                       "Certificate\nFee: ");

    feetot &zero = open(QString());
    ui::TestHooks::answerMsgBox(ui::vbOK);
    zero.RuvoXPButton3->Click();
    EXPECT_TRUE(ui::Forms::isLoaded(QStringLiteral("feetot"))) << "left open on a zero cost";
    // The fee of the first run still stands, so a stop on a zero cost leaves the permit as it was.
    EXPECT_EQ(fee(), "1535.50");
}

TEST_F(FeeCalculator, CancelWritesAndKeepsNothing) {
    feetot &calc = open(QStringLiteral("1000"));
    calc.Text1->setText(QStringLiteral("3%"));
    calc.RuvoXPButton5->Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(fee().isEmpty());
    // The 1% is the default stored when the window opened; the 3% typed afterwards is dropped.
    EXPECT_EQ(setting("T1"), "1%");
}

} // namespace
