/*
 * Builds the scheduler window and runs its frame: layout, opening state, modes, activation and
 * keys. The constructor makes the two halves, connects the data control's errors and then calls
 * Form_Load, which fills the month and year boxes; picks made there by code run the same handlers
 * as the user's. The field locks double as state, since Form_Activate takes an enabled field to
 * mean that an entry is being typed. The entry panel lies beyond the narrow width, so
 * iManage_Click and iClose_Click show and hide it by resizing alone. Julianday and FirstSunday are
 * plain arithmetic that needs no window.
 */
#include "scheduler/scheduler.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "scheduler/caldemosettings.h"
#include "scheduler/calendar.h"
#include "scheduler/schedulerstates.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include <cmath>

namespace {

// The query sorts on MJUL, the day number movefieldsintodb writes. Sorting on MDATE would go wrong
// across years, because that text begins with the month.
const records::ModuleSpec kMeetingSpec{Module::Schedule,
                                       FormSlot::scheduler,
                                       "MEETING",
                                       "RECNO",
                                       "STATUS",
                                       "Select * from MEETING order by [MJUL]",
                                       records::UnreadableRow::Empty,
                                       records::DataErrors::NotHandled};

// One height serves both widths: the panel buttons change the width alone.
constexpr int kHeight = 6900; // twips

} // namespace

// The order of the steps counts. Both build methods come first because the event filter reaches
// just the child widgets that exist when the loop runs, and because Form_Load uses the boxes, the
// list and the calendar they create.
scheduler::scheduler(QWidget *parent) : RecordWindow(kMeetingSpec, parent), PassBoxes(this) {
    setObjectName(QStringLiteral("scheduler"));
    setWindowTitle(tr(" Scheduler"));
    buildLeftPart();
    buildPanel();
    // Connected before Form_Load, so that a failure while the first month loads already reaches
    // onMeetingError.
    connect(datPrimaryRS, &db::DataControl::Error, this,
            [this](int number, const QString &, bool *cancelDisplay) {
                // The control's own message shows once, not again for the fallback's failure.
                if (inFallback_) *cancelDisplay = true;
                onMeetingError(number);
            });
    // The administrator's key reaches the window whichever field has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    Form_Load();
}

scheduler::~scheduler() = default;

void scheduler::buildLeftPart() {
    calDemo = new Calendar(this);
    calDemo->setObjectName(QStringLiteral("calDemo"));
    calDemo->ReadProperties(calDemoSettings());
    calDemo->setGeometry(twips(120, 120, 5160, 2880));
    connect(calDemo, &Calendar::DateChanged, this, [this](int) { calDemo_DateChanged(); });

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(120, 3090, 2400, 315));
    Label2->setStyleSheet(QStringLiteral("font-weight: bold"));
    cmbMonth = new QComboBox(this);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setGeometry(twips(2580, 3060, 1500, 315));
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    cmbYear->setGeometry(twips(4140, 3060, 1140, 315));
    // currentIndexChanged also fires when code changes the index, not just on a user's pick.
    // Form_Load relies on this to load the first month and blocks the signal where it must not
    // happen.
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, [this] { cmbMonth_Click(); });
    connect(cmbYear, &QComboBox::currentIndexChanged, this, [this] { cmbYear_Click(); });

    auto *caption = new QLabel(tr("This month's schedule:"), this);
    caption->setGeometry(twips(120, 3480, 3000, 255));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setGeometry(twips(120, 3750, 5160, 2520));
    // Column 0 of a row carries the entry's key, which ListView1_ItemClick hands to findMeeting; a
    // change of the column order has to keep it there.
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });

    // The pointer comes in by reference, so the helper fills the window's member itself. The
    // members have no initial value and must not be used before this has run.
    auto button = [this](RuvoXPButton *&b, const char *name, const QString &text,
                         const QString &tip, const QRect &where) {
        b = new RuvoXPButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(text);
        b->setToolTip(tip);
        b->setGeometry(where);
    };
    button(iPrint, "iPrint", tr("&Print"), tr(" Print Current Month's Schedule "),
           twips(120, 6360, 1335, 400));
    button(iManage, "iManage", tr("&Manage Schedules ->"), tr(" Open up scheduler "),
           twips(3300, 6360, 1980, 400));
    connect(iPrint, &RuvoXPButton::Click, this, &scheduler::iPrint_Click);
    connect(iManage, &RuvoXPButton::Click, this, &scheduler::iManage_Click);
}

// Creates the entry fields at x = 5520, just past kNarrowWidth (5490). They exist from the start
// and take values while out of sight, so showing an entry works with the panel closed.
void scheduler::buildPanel() {
    constexpr int x = 5520;
    auto label = [this](const QString &text, int left, int top, int width) {
        auto *l = new QLabel(text, this);
        l->setGeometry(twips(left, top, width, 255));
        return l;
    };
    auto line = [this](QLineEdit *&box, const char *name, int maxLength, const QRect &where) {
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(maxLength);
        box->setGeometry(where);
    };
    label(tr("Manage Schedules"), x, 60, 3000)->setStyleSheet(QStringLiteral("font-weight: bold"));
    label(tr("Purpose of Schedule:"), x, 360, 2200);
    line(Text2, "Text2", 30, twips(x + 2220, 330, 2520, 315));
    label(tr("Associated Case (if any):"), x, 720, 2200);
    line(Text6, "Text6", 20, twips(x + 2220, 690, 2520, 315));
    label(tr("Meeting / Room Number:"), x, 1080, 2200);
    line(Text1, "Text1", 12, twips(x + 2220, 1050, 1500, 315));
    label(tr("Target Location:"), x, 1440, 2200);
    line(Text3, "Text3", 80, twips(x + 2220, 1410, 2520, 315));
    label(tr("Assigned:"), x, 1800, 2200);
    line(Text5, "Text5", 30, twips(x + 2220, 1770, 2520, 315));

    // Both radio buttons get this box as their parent, which makes them one exclusive pair.
    // setDefaults has to suspend that to clear them both.
    auto *basis = new QGroupBox(tr("This schedule is based on the following basis:"), this);
    basis->setGeometry(twips(x, 2160, 4740, 2160));
    Option1 = new QRadioButton(tr("Once Only, on currently selected date"), basis);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(twips(120, 270, 4500, 255));
    Option2 = new QRadioButton(tr("On a recurring basis"), basis);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twips(120, 570, 4500, 255));
    auto inBasis = [basis](const QString &text, int left, int top, int width) {
        auto *l = new QLabel(text, basis);
        l->setGeometry(twips(left, top, width, 255));
    };
    auto combo = [basis](QComboBox *&box, const char *name, const QStringList &items,
                         const QRect &where) {
        box = new QComboBox(basis);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        // Typed text stays in the edit line and does not become an item, so the index alone does
        // not tell what the box shows; pickedItem compares the two.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        box->setGeometry(where);
    };
    inBasis(tr("Every"), 360, 900, 600);
    // The position is the stored code less one: First is 0 and is saved as 1. Last, at 4, is the
    // exception and is saved as 6. Reordering the items would change what is written.
    combo(Combo1, "Combo1", {tr("First"), tr("Second"), tr("Third"), tr("Fourth"), tr("Last")},
          twips(960, 870, 1100, 315));
    // Sunday must come first: index 0 is saved as weekday 1, the numbering of the day table.
    combo(Combo2, "Combo2",
          {tr("Sunday"), tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"), tr("Friday"),
           tr("Saturday")},
          twips(2100, 870, 1300, 315));
    inBasis(tr("of the month"), 3460, 900, 1200);
    // The first two characters are read back as the number of months, so each item has to start
    // with two digits. Shown entries get their text from intervalText in the same form.
    combo(Combo3, "Combo3", {tr("03 months"), tr("06 months"), tr("12 months")},
          twips(960, 1230, 1300, 315));
    inBasis(tr("(Quarterly.. Yearly)"), 2320, 1260, 2000);
    inBasis(tr("Time:"), 120, 1650, 600);
    DTPicker1 = new QTimeEdit(basis);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    // The same form as the stored MTIME text, which movedbintofields parses with this pattern.
    DTPicker1->setDisplayFormat(QStringLiteral("hh:mm AP"));
    DTPicker1->setGeometry(twips(720, 1620, 1300, 315));
    inBasis(tr("Anticipated duration:"), 2100, 1650, 1700);
    Text4 = new QLineEdit(basis);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setMaxLength(5);
    Text4->setGeometry(twips(3800, 1620, 500, 315));
    inBasis(tr("hrs"), 4340, 1650, 360);

    label(tr("Remarks:"), x, 4380, 2200);
    Text7 = new QPlainTextEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setGeometry(twips(x, 4650, 4740, 1080));

    auto button = [this](RuvoXPButton *&b, const char *name, const QString &text,
                         const QString &tip, int left, int top) {
        b = new RuvoXPButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(text);
        b->setToolTip(tip);
        b->setGeometry(twips(left, top, 1500, 400));
    };
    button(INew, "INew", tr("&New Schedule"), tr(" Start a New Schedule"), x, 5850);
    button(IAdd, "IAdd", tr("&Add Schedule"), tr(" Add the current screen to the database "),
           x + 1620, 5850);
    button(IEdit, "IEdit", tr("&Edit"), tr(" Edit the current record "), x + 3240, 5850);
    button(ISave, "ISave", tr("&Save"), tr(" Save Changes to this record "), x, 6360);
    button(ICancel, "ICancel", tr("&Cancel"), tr(" Cancel "), x + 1620, 6360);
    button(iDelete, "iDelete", tr("&Delete"), tr(" Delete current record "), x + 3240, 6360);
    button(iClose, "iClose", tr("<- Close"), tr(" Close Scheduler "), x + 3240, 15);
    // Above the first box, beside the panel's title.
    iClose->setFixedHeight(twips(300));
    // Hidden until KeyDown sees an administrator press Ctrl+U.
    iDelete->setVisible(false);
    connect(INew, &RuvoXPButton::Click, this, &scheduler::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &scheduler::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &scheduler::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &scheduler::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &scheduler::ICancel_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &scheduler::iDelete_Click);
    connect(iClose, &RuvoXPButton::Click, this, &scheduler::iClose_Click);
}

// Brings the window to its opening state: narrow, fields at their defaults, today's month and year
// picked, Browse mode. The picks near the end run the boxes' handlers, so the list columns and the
// items have to be in place before them.
void scheduler::Form_Load() {
    setFixedSize(twips(kNarrowWidth), twips(kHeight));
    setDefaults();
    ListView1->clear();
    ui::DoEvents();
    gColCount = 4;
    const char *titles[] = {"", " Date ", " Time ", " Scheduled "};
    const int widths[] = {10, 1080, 1120, 2700};
    // The column globals are filled from index 1, while the local arrays start at 0.
    for (int i = 0; i < 4; ++i) {
        gColTitle[i + 1] = tr(titles[i]);
        gColWidth[i + 1] = widths[i];
    }
    BuildListColumns();
    const int year = QDate::currentDate().year();
    for (int y = year - 10; y <= year + 10; ++y)
        cmbYear->addItem(QString::number(y));
    // The year box is not blocked, so filling it and setting its index run cmbYear_Click while the
    // month box has no pick yet.
    cmbYear->setCurrentIndex(-1);
    // The lock spans the filling of the boxes, the first picks and the view settings; it has to be
    // lifted again below on every path.
    calDemo->setLocked(true);
    {
        // Filled quietly: the month loads once, when the month box is picked below.
        const QSignalBlocker quiet(cmbMonth);
        for (int m = 1; m <= 12; ++m)
            cmbMonth->addItem(calDemo->GetMonthName(m));
        // Adding the first item selects it. Going back to -1 makes the later pick a real change
        // even in January, where moving from 0 to 0 would send no signal and load nothing.
        cmbMonth->setCurrentIndex(-1);
    }
    // Index 10 is the current year, as the list starts ten years before it.
    cmbYear->setCurrentIndex(10);
    cmbMonth->setCurrentIndex(QDate::currentDate().month() - 1);
    calDemo->setShowNavigationBar(0);
    calDemo->setShowInfoBar(0);
    calDemo->setCellOtherMonthView(true);
    calDemo->setShowToolTipText(false);
    calDemo->setLocked(false);
    showDay(calDemo->CalDay());
    BuildMonthTable();
    lockFields();
    setBrowseMode();
}

// ---- Modes ---------------------------------------------------------------------------------

void scheduler::setBrowseMode() {
    // Of the four modes this one also locks the fields itself; INew_Click and IEdit_Click unlock
    // them before they set theirs.
    schedulerstates::apply(*this, schedulerstates::Browse);
    lockFields();
}
void scheduler::setNewMode() {
    schedulerstates::apply(*this, schedulerstates::New);
}
void scheduler::setEditMode() {
    schedulerstates::apply(*this, schedulerstates::Edit);
}
void scheduler::setShowMode() {
    schedulerstates::apply(*this, schedulerstates::Shown);
}

// Has to name the same widgets as unlockFields: a field missing from one list would stay open in
// Browse mode or closed in Edit mode. Text2 must be among them, because Form_Activate reads its
// state.
void scheduler::lockFields() {
    for (QWidget *w :
         std::initializer_list<QWidget *>{Combo1, Combo2, Combo3, Text1, Text2, Text3, Text4, Text5,
                                          Text6, Text7, Option1, Option2, DTPicker1})
        w->setEnabled(false);
}
void scheduler::unlockFields() {
    for (QWidget *w :
         std::initializer_list<QWidget *>{Combo1, Combo2, Combo3, Text1, Text2, Text3, Text4, Text5,
                                          Text6, Text7, Option1, Option2, DTPicker1})
        w->setEnabled(true);
}

// ---- Activation, keys and the panel ----------------------------------------------------------

void scheduler::Form_Activate() {
    MarkFormOpen(FormSlot::scheduler);
    ClearTopMost(this);
    gModule = Module::Schedule;
    // From the yield on, the steps run after the activation has been delivered: a yield inside it
    // lets the window being left go while the window system still uses it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // If the window goes before the queued call runs, Qt drops the call, since the window
            // is its context. The pointer covers the other case, the window going during the yield
            // itself.
            QPointer<scheduler> self(this);
            ui::DoEvents();
            if (!self) return;
            ListView1->setFocus();
            // A window comes back active when a message box over it closes: an entry being
            // typed (the fields are open only then) keeps what the clerk typed.
            if (!Text2->isEnabled()) movedbintofields();
            ListView1->setFocus();
        },
        Qt::QueuedConnection);
}

// Returns true when the key was used. The keypad flag is masked out and the rest must equal Ctrl
// exactly, so Ctrl+Shift+U does not count.
bool scheduler::KeyDown(int keyCode, Qt::KeyboardModifiers shift) {
    if (!gIsAdmin || keyCode != Qt::Key_U || (shift & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    iDelete->setVisible(true);
    return true;
}

void scheduler::keyPressEvent(QKeyEvent *e) {
    // Serves keys that arrive at the window itself; those of its child widgets come through
    // eventFilter.
    if (KeyDown(e->key(), e->modifiers())) return;
    RecordWindow::keyPressEvent(e);
}

bool scheduler::eventFilter(QObject *watched, QEvent *e) {
    // Before a field's own binding of the key (a line box empties itself on Ctrl+U).
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        // Both event types are key events, so the cast holds. One key press can pass here twice,
        // first as the override and then as the press; showing the button again changes nothing.
        auto *key = static_cast<QKeyEvent *>(e);
        if (KeyDown(key->key(), key->modifiers())) {
            // Accepting the override keeps Qt from running a shortcut for the key, and returning
            // true keeps the field from seeing it.
            e->accept();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, e);
}

void scheduler::iManage_Click() {
    setFixedWidth(twips(kWideWidth));
}
// Narrows the window and nothing more: the mode and the typed text stay as they are for the next
// opening of the panel.
void scheduler::iClose_Click() {
    setFixedWidth(twips(kNarrowWidth));
}

// ---- Julian days -----------------------------------------------------------------------------

double scheduler::Julianday(int day, int month, int year, double fraction) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const double a = std::floor(year / 100.0);
    // The Gregorian correction: a century drops its leap day except each fourth one. For 1999, a
    // is 19 and b is 2 - 19 + 4 = -13.
    const double b = 2 - a + std::floor(a / 4);
    // Day 1, month 1, year 2000 with fraction 0.5 gives 2452653 + 428 + 1 + 0.5 - 13 - 1524.5 =
    // 2451545. The factor 30.6001 instead of 30.6 keeps rounding from pushing a whole product
    // below its integer.
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + fraction +
           b - 1524.5;
}

QString scheduler::FirstSunday(int year, int month) {
    for (int d = 1; d <= 8; ++d) {
        // Midnight falls on a half Julian day, so adding 1.5 gives a whole number that divides by
        // 7 on Sundays. For January 2000, d = 1 gives 2451546, remainder 6, and d = 2 gives
        // 2451547, remainder 0, so the result is "2".
        const double j = Julianday(d, month, year, 1.5);
        if (std::floor(j / 7) == j / 7) return QString::number(d);
    }
    return {};
}

void scheduler::rereadWhole() {
    // The whole is the shown month here, reloaded by its key as after an add, a save or a delete.
    LoadMonthSchedule(monthKey_);
}
