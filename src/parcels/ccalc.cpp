/*
 * Lets the user enter a position as two decimal numbers, or work them out from degrees, minutes
 * and seconds, and hands it back through globals. The decimal boxes are filled from gLatitude and
 * gLongitude at construction and again at each showing. Convert only writes into those boxes; Tag
 * and Map copy them to the globals. Tag, Map and Cancel end in close(), which records the action
 * and finishes. The checks gather their messages into one box and leave the dialog open.
 */
#include "parcels/ccalc.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// What may be typed into a decimal box.
constexpr int kDecimalLength = 10;

// A position put into a decimal box (the one stored, or one converted) is shown whole: the box's
// limit binds what is typed, and Tag and Map take the box as it stands.
void showWhole(QLineEdit *box, const QString &text) {
    // The limit has to be set before the text, because QLineEdit cuts whatever is longer than its
    // maxLength. The 11 characters of "-173.987654" raise it to 11; a short text puts it back to
    // 10.
    box->setMaxLength(std::max(kDecimalLength, int(text.size())));
    box->setText(text);
}

// The number a box's text begins with, 0 when none.
double number(const QLineEdit *box) {
    return Val(box->text().trimmed());
}

// Degrees, minutes and seconds as decimal degrees; a minus before the degrees (zero included)
// makes the result negative.
double decimalDegrees(const QLineEdit *degrees, const QLineEdit *minutes,
                      const QLineEdit *seconds) {
    // The size is summed without its sign and the sign put on last, so minutes and seconds lead
    // away from zero: -73, 30, 0 gives 73 + 0.5, then -73.5. The text is tested too because "-0"
    // is not below 0 as a number, yet -0, 30, 0 must give -0.5.
    const double d = number(degrees);
    const double value = std::abs(d) + number(minutes) / 60 + number(seconds) / 3600;
    const bool south = d < 0 || degrees->text().trimmed().startsWith(u'-');
    return south ? -value : value;
}

} // namespace

ccalc::ccalc(QWidget *parent) : SmallDialog(tr("   Tag and Map"), 6120, 4680, parent) {
    setObjectName(QStringLiteral("ccalc"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QLabel *intro = label(
        tr("To map or tag a parcel, please enter the latitude and longitude in decimal format. If "
           "you only have sexagecimal info (i.e. Degrees, Minutes, and Seconds, use the tool "
           "below to convert it."),
        120, 60, 5880, 720);
    intro->setWordWrap(true);
    auto box = [this](const char *name, int maxLength, int left, int top, int width) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(maxLength);
        b->setGeometry(twips(left, top, width, 300));
        return b;
    };
    label(tr("Decimal Latitude:"), 120, 900, 1500, 240);
    Text7 = box("Text7", kDecimalLength, 1680, 870, 1500);
    Command2 = push(tr("Tag"), 3360, 840, 1140, 360);
    label(tr("Decimal Longitude:"), 120, 1290, 1500, 240);
    Text8 = box("Text8", kDecimalLength, 1680, 1260, 1500);
    Command3 = push(tr("Map"), 3360, 1230, 1140, 360);
    label(tr("Note: United States longitudes are in negative numbers since it is west of the "
             "meridian."),
          120, 1620, 5880, 450)
        ->setWordWrap(true);
    QLabel *band = label(tr("                         Conversion Calculator"), 0, 2100, 6120, 270);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    label(tr("Latitude:    Enter Degrees Minutes Seconds"), 120, 2520, 3600, 240);
    label(tr("(negative if South)"), 3780, 2520, 1800, 240);
    Text1 = box("Text1", 4, 120, 2790, 720);
    Text2 = box("Text2", 6, 900, 2790, 900);
    Text3 = box("Text3", 8, 1860, 2790, 1200);
    Command1 = push(tr("Convert"), 3360, 2760, 1140, 360);
    label(tr("Longitude: Enter Degrees Minutes Seconds"), 120, 3300, 3600, 240);
    label(tr("(negative if West)"), 3780, 3300, 1800, 240);
    Text4 = box("Text4", 4, 120, 3570, 720);
    Text5 = box("Text5", 6, 900, 3570, 900);
    Text6 = box("Text6", 8, 1860, 3570, 1200);
    ICancel = push(tr("Cancel"), 3360, 3540, 1140, 360);
    // The callers find the buttons by these names (the Tag button is hidden or disabled by a
    // caller that has nothing to tag).
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    ICancel->setObjectName(QStringLiteral("ICancel"));
    // Only the six converter boxes filter their keys. Text7 and Text8 take any character, which is
    // why Map tests their form with isNumber().
    for (QLineEdit *b : {Text1, Text2, Text3, Text4, Text5, Text6})
        b->installEventFilter(this);
    connect(Command1, &RuvoXPButton::Click, this, &ccalc::Command1_Click);
    connect(Command2, &RuvoXPButton::Click, this, &ccalc::Command2_Click);
    connect(Command3, &RuvoXPButton::Click, this, &ccalc::Command3_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &ccalc::ICancel_Click);
    // textEdited follows the user's edits and not setText(), so a long position from showWhole()
    // keeps its wider limit until it has been edited down to 10 characters. Lowering the limit
    // sooner would cut off its end.
    for (QLineEdit *b : {Text7, Text8})
        connect(b, &QLineEdit::textEdited, b, [b] {
            if (b->text().size() <= kDecimalLength) b->setMaxLength(kDecimalLength);
        });
    showWhole(Text7, gLatitude);
    showWhole(Text8, gLongitude);
}

// Refills from the globals, so a position that a caller sets after constructing the dialog still
// appears.
void ccalc::showEvent(QShowEvent *event) {
    showWhole(Text7, gLatitude);
    showWhole(Text8, gLongitude);
    Text7->setFocus();
    SmallDialog::showEvent(event);
}

// Returning true swallows the key; false lets the box have it. Only key presses are examined, so
// pasted text gets past this filter and meets its first check in Convert.
bool ccalc::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return SmallDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab) return false;
    const QString text = key->text();
    // Arrows, Delete and other keys without printable text must pass, or the box could not be
    // edited.
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false; // select all, copy and paste

    // A minus is taken only in the degrees and a point only in the seconds: the degrees' sign
    // covers the whole position.
    QString allowed = QStringLiteral("0123456789");
    if (watched == Text1 || watched == Text4) allowed += u'-';
    if (watched == Text3 || watched == Text6) allowed += u'.';
    return !allowed.contains(text.at(0));
}

void ccalc::Command1_Click() {
    struct Bound {
        QLineEdit *box;
        double low, high;
        const char *message;
    };
    // The table's order is the order of the messages. The limits are inclusive and an empty box
    // counts as 0, so minutes and seconds may stay blank: 40 alone converts to 40.0.
    const Bound bounds[] = {
        {Text1, -90, 90, "Latitude Degrees cannot be less than -90 or greater than 90."},
        {Text4, -180, 180, "Longitude Degrees cannot be less than -180 or greater than 180."},
        {Text2, 0, 59, "Latitude Minutes cannot be less than 0 or greater than 59."},
        {Text5, 0, 59, "Longitude Minutes cannot be less than 0 or greater than 59."},
        {Text3, 0, 59, "Latitude Seconds cannot be less than 0 or greater than 59."},
        {Text6, 0, 59, "Longitude Seconds cannot be less than 0 or greater than 59."},
    };
    QString messages;
    for (const Bound &b : bounds) {
        const double v = number(b.box);
        if (v < b.low || v > b.high) messages += tr(b.message) + QStringLiteral("\n");
    }
    if (!messages.isEmpty()) {
        ui::MsgBox(messages, ui::vbOKOnly);
        return;
    }
    // One digit at least on each side of the point and six decimals at most: 40, 26, 46 gives
    // 40.446111. A longitude such as -173.987654 outgrows the typing limit, hence showWhole().
    const QString picture = QStringLiteral("##0.0#####");
    showWhole(Text7, Format(decimalDegrees(Text1, Text2, Text3), picture));
    showWhole(Text8, Format(decimalDegrees(Text4, Text5, Text6), picture));
}

// Stores the trimmed text as it stands and asks only that neither box is blank, where Map stores
// the number it has read.
void ccalc::Command2_Click() {
    // A caller with nothing to tag has hidden or disabled the button.
    if (Command2->isHidden() || !Command2->isEnabled()) return;
    QString messages;
    if (Text7->text().trimmed().isEmpty())
        messages += tr("Latitude field must have an entry.") + QStringLiteral("\n");
    if (Text8->text().trimmed().isEmpty())
        messages += tr("Longitude field must have an entry.") + QStringLiteral("\n");
    if (!messages.isEmpty()) {
        ui::MsgBox(messages, ui::vbOKOnly);
        return;
    }
    gLatitude = Text7->text().trimmed();
    gLongitude = Text8->text().trimmed();
    close(1);
}

void ccalc::Command3_Click() {
    // number() takes the leading number, so "12abc" reads as 12 and an empty box as 0, both within
    // range; isNumber() below turns them down. The range tests are for well-formed values such as
    // a latitude of 95.
    const double latitude = number(Text7), longitude = number(Text8);
    QString messages;
    if (latitude < -90 || latitude > 90)
        messages += tr("Latitude cannot be mapped.") + QStringLiteral("\n");
    if (longitude < -180 || longitude > 180)
        messages += tr("Longitude cannot be mapped.") + QStringLiteral("\n");
    if (!isNumber(Text7->text().trimmed()))
        messages += tr("Latitude may not be a coordinate number.") + QStringLiteral("\n");
    if (!isNumber(Text8->text().trimmed()))
        messages += tr("Longitude may not be a coordinate number.") + QStringLiteral("\n");
    if (!messages.isEmpty()) {
        ui::MsgBox(messages, ui::vbOKOnly);
        return;
    }
    // The text is normalised on the way out: 40.0 is stored as "40" and -0.50 as "-.5".
    gLatitude = shortestNumber(latitude);
    gLongitude = shortestNumber(longitude);
    close(2);
}

void ccalc::ICancel_Click() {
    close(0);
}

// Sets the action alone, so the position in the globals stays as it was, just as with Cancel.
void ccalc::closeBoxAnswer() {
    gCoordAction = 0;
}

// Unloading comes last, after the base class has ended the dialog, so nothing here touches the
// object afterwards.
void ccalc::done(int result) {
    SmallDialog::done(result);
    ui::Forms::unload(this);
}

// The action is written first so that it is in place when finish() ends the dialog.
void ccalc::close(int action) {
    gCoordAction = action;
    finish();
}

bool ccalc::isNumber(const QString &text) {
    // ".5", "-12" and "12.5" match; "5.", "+5", "1e3" and an empty text do not.
    static const QRegularExpression plain(QStringLiteral("^-?(\\d+|\\d*\\.\\d+)$"));
    return plain.match(text).hasMatch();
}

QString ccalc::shortestNumber(double value) {
    // Fifteen significant digits keep a double's rounding noise out, and 'g' drops trailing zeros.
    // The tests include the point so that a plain "0" keeps its digit. After a minus the zero sits
    // at index 1: "-0.25" becomes "-.25".
    QString text = QString::number(value, 'g', 15);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}
