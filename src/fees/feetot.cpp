/*
 * Calculates a fee from a cost, from a typed factor or from chosen list lines, and writes it into
 * the window that asked for it. A button handler runs one of the apply methods, which reads the
 * minimum and its base value, gets the fee, raises it to the minimum and passes it to applyFee.
 * The steps share baseValue, minFee and feeAmount, and gCancelled reports a base of zero. The
 * hidden Text5 decides which window is read and written, so it has to be set before a calculation
 * starts. Rates are loaded from the settings at the start and saved after a calculation.
 */
#include "fees/feetot.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "fees/feecalc.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/textbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace {

// A settings key with the text used when nothing is stored under it.
struct Rate {
    const char *setting, *defaultValue;
};
// The order is tied to the boxes arrays in Form_Load and saveRates, which are matched by index: T4
// belongs to the minimum fee in Text4 and T7 to the factor's rate in Text7. A new rate needs an
// entry in all three places and a higher loop limit.
constexpr Rate kRates[] = {{"T1", "1%"}, {"T2", "5"}, {"T3", "1000"}, {"T4", "5"}, {"T7", "0.01"}};

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
    return l;
}

TextBox *box(QWidget *parent, const char *name, int left, int top, int width, int limit) {
    auto *b = new TextBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left, top, width, 285));
    b->setMaxLength(limit);
    return b;
}

RuvoXPButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top,
                     int width) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left, top, width, 345));
    return b;
}

QString settingsText(const char *name, const char *fallback) {
    return ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                       QString::fromLatin1(name), QString::fromLatin1(fallback));
}

} // namespace

// Builds the controls by hand at positions given in twips. Form_Load comes last because it writes
// into boxes and a list that must exist by then.
feetot::feetot(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("feetot"));
    setFixedSize(twips(6600), twips(5400));
    auto *frame1 =
        new QGroupBox(tr(" Proportional to Cost Field (must already have been filled in) "), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twips(60, 60, 6480, 1320));
    Text1 = box(frame1, "Text1", 120, 300, 600, 4);
    label(frame1, tr("of Cost"), 780, 330, 900);
    RuvoXPButton1 = button(frame1, "RuvoXPButton1", tr("Apply This"), 5100, 270, 1200);
    label(frame1, tr("$"), 120, 750, 150);
    Text2 = box(frame1, "Text2", 300, 720, 700, 5);
    label(frame1, tr("per"), 1080, 750, 400);
    label(frame1, tr("$"), 1500, 750, 150);
    Text3 = box(frame1, "Text3", 1680, 720, 900, 7);
    label(frame1, tr("of Cost"), 2640, 750, 900);
    RuvoXPButton2 = button(frame1, "RuvoXPButton2", tr("Apply This"), 5100, 690, 1200);
    RuvoXPButton3 = button(this, "RuvoXPButton3", tr("Apply All"), 5160, 1440, 1200);

    auto *frame2 = new QGroupBox(tr(" Cost Factor (such as Square Footage)  "), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(twips(60, 1860, 6480, 780));
    Text6 = box(frame2, "Text6", 120, 330, 900, 7);
    label(frame2, tr("multiplied by   $"), 1080, 360, 1400);
    Text7 = box(frame2, "Text7", 2520, 330, 900, 7);
    RuvoXPButton6 = button(frame2, "RuvoXPButton6", tr("Apply This"), 5100, 300, 1200);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Several lines can be chosen at once, and applyList adds them up.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setGeometry(twips(60, 2700, 4900, 1800));
    RuvoXPButton4 = button(this, "RuvoXPButton4", tr("Total of Above"), 5160, 2700, 1200);
    label(this, tr("Minimum fee:  $"), 60, 4650, 1300);
    Text4 = box(this, "Text4", 1380, 4620, 800, 5);
    RuvoXPButton5 = button(this, "RuvoXPButton5", tr("Cancel"), 5160, 4620, 1200);
    // Never shown: it carries the mark that isZoning tests.
    Text5 = box(this, "Text5", 2400, 4620, 400, 0);
    Text5->hide();

    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &feetot::RuvoXPButton1_Click);
    connect(RuvoXPButton2, &RuvoXPButton::Click, this, &feetot::RuvoXPButton2_Click);
    connect(RuvoXPButton3, &RuvoXPButton::Click, this, &feetot::RuvoXPButton3_Click);
    connect(RuvoXPButton4, &RuvoXPButton::Click, this, &feetot::RuvoXPButton4_Click);
    connect(RuvoXPButton5, &RuvoXPButton::Click, this, &feetot::RuvoXPButton5_Click);
    connect(RuvoXPButton6, &RuvoXPButton::Click, this, &feetot::RuvoXPButton6_Click);
    Form_Load();
}

// The list is filled only once the fee lines have been loaded; they count from 1, and at most 30
// are taken. Text6 starts empty, since the factor is not among the stored rates.
void feetot::Form_Load() {
    if (gFeesLoaded) {
        List1->clear();
        for (int i = 1; i <= gFeeCount && i <= 30; ++i)
            List1->addItem(gFeeLines[i]);
    }
    feeAmount = Money();
    TextBox *boxes[] = {Text1, Text2, Text3, Text4, Text7};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setText(settingsText(kRates[i].setting, kRates[i].defaultValue));
    Text6->setText(QString());
}

// Only a capital Z, with or without spaces around it, selects the zoning window. Any other text,
// an empty box included, selects the other one.
bool feetot::isZoning() const {
    return Text5->text().trimmed() == QLatin1String("Z");
}

// The result can be null when that window is not open, so getCost and applyFee test it before use.
QWidget *feetot::caller() const {
    return ui::Forms::find(isZoning() ? QStringLiteral("ZPermits") : QStringLiteral("APermits"));
}

// Index 0 is the cost, 1 the fee and 2 the description; nothing checks the range. For example, 1
// names box 57 of Text1 in the zoning window and box 11 in the other.
QString feetot::callerBox(int which) const {
    static const int building[] = {12, 11, 42}, zoning[] = {22, 57, 58};
    return arrayBoxName(QStringLiteral("Text1"), isZoning() ? zoning[which] : building[which]);
}

// Reports through gCancelled: false with the cost in baseValue, or true after the message when the
// cost is zero. A window that is not open is read as empty text. Callers must test the flag right
// after the call.
void feetot::getCost() {
    gCancelled = false;
    QWidget *w = caller();
    baseValue = Money::leadingNumber(w ? FormBoxText(*w, callerBox(0)).trimmed() : QString());
    if (!baseValue.isZero()) return;
    if (isZoning())
        ui::MsgBox(tr("Project Cost is zero. You should fill in the cost under ") +
                       QStringLiteral("\r\n") +
                       tr("the Property Tab before making calculation based on it."),
                   ui::vbOKOnly);
    else
        ui::MsgBox(tr("Cost is zero. You should fill in the cost") + QStringLiteral("\r\n") +
                       tr("before making calculation based on it."),
                   ui::vbOKOnly);
    gCancelled = true;
}

// Works like getCost, with the same use of gCancelled, but takes baseValue from this dialog's
// Text6 and so needs no other window.
void feetot::getFactor() {
    gCancelled = false;
    baseValue = Money::leadingNumber(Text6->text().trimmed());
    if (!baseValue.isZero()) return;
    ui::MsgBox(tr("Factor is zero. You should fill in something such as Square Footage") +
                   QStringLiteral("\r\n") + tr("before making calculation based on it."),
               ui::vbOKOnly);
    gCancelled = true;
}

// The amount replaces what the fee box held, while the description is added as a new line below
// the old text. A fee of 12.5 is written as 12.50. Without the window or its fee box neither is
// changed.
void feetot::applyFee(Money fee, const QString &description) {
    QWidget *w = caller();
    if (!w || !w->findChild<QWidget *>(callerBox(1))) return;
    SetFormBoxText(*w, callerBox(1), fee.toFixed(2));
    SetFormBoxText(*w, callerBox(2),
                   FormBoxText(*w, callerBox(2)) + QLatin1Char('\n') + tr("Fee: ") + description);
}

// feeAmount is cleared first, so an early return leaves 0 and not the fee of an earlier step. With
// a rate of 1%, a minimum of 5 and a cost of 200, the fee is 2 and the minimum lifts it to 5.
void feetot::applyPercent() {
    feeAmount = Money();
    minFee = fees::toCents(Money::leadingNumber(Text4->text()));
    getCost();
    if (gCancelled) return;
    const Money p = fees::typedPercent(Text1->text());
    const std::optional<Money> fee = fees::percentFee(p, baseValue);
    if (!fee) return; // a percentage outside 0 to 100 does nothing
    feeAmount = fees::atLeast(*fee, minFee);
    if (!feeAmount.isZero()) applyFee(feeAmount, p.toString() + tr("% of ") + baseValue.toString());
}

// With 5 dollars per 1000, a cost of 3000 gives 15. The description repeats both numbers as they
// were typed.
void feetot::applyPerUnit() {
    feeAmount = Money();
    minFee = fees::toCents(Money::leadingNumber(Text4->text()));
    getCost();
    if (gCancelled) return;
    const QString unit = Text3->text().trimmed(), dollars = Text2->text().trimmed();
    const std::optional<Money> fee =
        fees::perUnitFee(Money::leadingNumber(dollars), Money::leadingNumber(unit), baseValue);
    if (!fee) {
        ui::MsgBox(tr("The amount of cost the fee is charged per is zero. Fill it in before "
                      "making calculation based on it."),
                   ui::vbOKOnly);
        // Tells RuvoXPButton3_Click to stop and leave the calculator open, as a cost of zero does.
        gCancelled = true;
        return;
    }
    feeAmount = fees::atLeast(*fee, minFee);
    if (!feeAmount.isZero()) applyFee(feeAmount, dollars + tr(" per ") + unit);
}

// Needs no cost and leaves gCancelled alone. Each chosen line counts with the number it begins
// with; if adding it overflows, the error is swallowed and the line still appears in the
// description. The minimum is applied once, to the sum.
void feetot::applyList() {
    minFee = fees::toCents(Money::leadingNumber(Text4->text()));
    QString description;
    Money sum;
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem *item = List1->item(i);
        if (!item->isSelected()) continue;
        const QString line = item->text().trimmed();
        try {
            sum += Money::leadingNumber(line);
        } catch (const std::overflow_error &) {
        }
        description += QLatin1Char('\n') + line;
    }
    feeAmount = fees::atLeast(fees::toCents(sum), minFee);
    if (!feeAmount.isZero()) applyFee(feeAmount, description);
}

// With a factor of 2000 and a rate of 0.01 the fee is 20, which a minimum of 5 leaves as it is.
void feetot::applyFactor() {
    feeAmount = Money();
    minFee = fees::toCents(Money::leadingNumber(Text4->text()));
    getFactor();
    if (gCancelled) return;
    const Money r = Money::leadingNumber(Text7->text().trimmed());
    const std::optional<Money> fee = fees::factorFee(r, baseValue);
    if (!fee) return; // a negative rate does nothing
    feeAmount = fees::atLeast(*fee, minFee);
    if (!feeAmount.isZero()) applyFee(feeAmount, r.toString() + tr(" x ") + baseValue.toString());
}

// Stores the texts as typed, without outer spaces, so a percent sign survives until the next
// start.
void feetot::saveRates() {
    TextBox *boxes[] = {Text1, Text2, Text3, Text4, Text7};
    for (int i = 0; i < 5; ++i)
        WriteSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                     QString::fromLatin1(kRates[i].setting), boxes[i]->text().trimmed());
}

// Hides QWidget::close, which is not virtual, so a call through a QWidget pointer does not come
// here. The handlers call it last, as the dialog should not be used once it is unloaded.
void feetot::close() {
    ui::Forms::unload(this);
}

// The rates are read from the boxes, so saving has to come before closing.
void feetot::RuvoXPButton1_Click() {
    applyPercent();
    saveRates();
    close();
}

void feetot::RuvoXPButton2_Click() {
    applyPerUnit();
    saveRates();
    close();
}

void feetot::RuvoXPButton4_Click() {
    applyList();
    saveRates();
    close();
}

void feetot::RuvoXPButton6_Click() {
    applyFactor();
    saveRates();
    close();
}

// Leaves without saving the rates; gCancelled tells the rest of the program that no fee was
// chosen.
void feetot::RuvoXPButton5_Click() {
    gCancelled = true;
    close();
}

// Adds up the percentage, the per-unit fee and the list; the factor is not part of it. Each step
// resets or replaces feeAmount, so it must be added before the next step runs. The steps also
// write their own fee to the window, and the last applyFee puts the total over it: at a cost of
// 1000, 1% and 5 per 1000 first write 10, then 5, and with a list fee of 20 the box ends at 35.
void feetot::RuvoXPButton3_Click() {
    feeAmount = Money();
    gCancelled = false;
    Money total;
    auto add = [&total](Money fee) {
        try {
            total += fee;
        } catch (const std::overflow_error &) {
        }
    };
    if (!Text1->text().trimmed().isEmpty()) {
        applyPercent();
        if (gCancelled) return; // the calculator stays open
        add(feeAmount);
    }
    gCancelled = false;
    if (!Text2->text().trimmed().isEmpty()) {
        applyPerUnit();
        if (gCancelled) return;
        add(feeAmount);
    }
    applyList();
    add(feeAmount);
    applyFee(total, QString());
    saveRates();
    close();
}
