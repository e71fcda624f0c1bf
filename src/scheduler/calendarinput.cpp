// The calendar's mouse input: hit testing, presses on days, headers, week numbers and bar
// buttons, releases, double clicks, hover looks and tooltips, and the day-change timer.
#include "controls/gdisurface.h"
#include "scheduler/calendar.h"
#include "scheduler/calendarrounding.h"

#include <QMouseEvent>

#include <cmath>

namespace {

// Turns mouse events into day selections, button actions, hover looks and tooltips, and follows
// the change of day. The Qt handlers convert position and buttons for MouseDown, MouseMove and
// MouseUp, and hitIndex decides between grid and bars. A press leaves its target in pressedButton_
// and the pending flags, movement updates overPressed_, and the release acts on that state without
// looking at its own position. A day is thus selected at the press, but the month or year changes
// at the release.
constexpr qint16 kLeftButton = 1;

// The codes add up, so left and right together give 3. A press or release passes the one button
// that changed, a move all buttons held.
qint16 buttonCode(Qt::MouseButtons buttons) {
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                  (buttons & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftCode(Qt::KeyboardModifiers modifiers) {
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) |
                  (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

// --- Qt's mouse events, in the drawing area's pixels --------------------------------------------

QPointF Calendar::areaPoint(const QMouseEvent *e) const {
    // Takes off the frame's offset, so that (0, 0) is the corner of the contents and matches the
    // button rectangles.
    return e->position() - QPointF(contentsRect().topLeft());
}

void Calendar::mousePressEvent(QMouseEvent *e) {
    const QPointF at = areaPoint(e);
    MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), at.x(), at.y());
}

void Calendar::mouseReleaseEvent(QMouseEvent *e) {
    const QPointF at = areaPoint(e);
    MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), at.x(), at.y());
}

void Calendar::mouseMoveEvent(QMouseEvent *e) {
    const QPointF at = areaPoint(e);
    MouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), at.x(), at.y());
}

// The double click takes the place of the second press.
void Calendar::mouseDoubleClickEvent(QMouseEvent *) {
    DblClick();
}

// --- Hit testing
// ----------------------------------------------------------------------------------

// The cell index under a point; the navigation bar takes the two rows above the grid, so an
// index outside 0 to 55 lies on a bar.
int Calendar::hitIndex(double x, double y) const {
    // Without a cell size the division below would fail; -1 sends the caller down the bar path.
    if (cellWidth_ <= 0 || cellHeight_ <= 0) return -1;
    const int px = roundEven(x), py = roundEven(y);
    // Each row has eight cells, the week number and seven days. With 20-pixel cells and the
    // navigation bar shown, point (50, 70) is row 3, column 2: 24 + 2 - 16 = 10.
    return (py / cellHeight_) * 8 + px / cellWidth_ - (p_.ShowNavigationBar != 0 ? 16 : 0);
}

int Calendar::dayOfCell(int cell) const {
    // A text that is not a number gives 0, which MouseDown takes as a blank cell.
    return cells_[cell].text.trimmed().toInt();
}

// --- Press
// ------------------------------------------------------------------------------------------

void Calendar::MouseDown(qint16 button, qint16 shift, double x, double y) {
    // Button and position are kept because DblClick replays this press.
    lastButton_ = button;
    lastPressPos_ = QPointF(x, y);
    dayPickPending_ = false;
    const int index = hitIndex(x, y);
    if (index < 0 || index > 55) {
        lastPressWasCell_ = false;
        if (button != kLeftButton) return;
        pressedButton_ =
            ButtonHitTest(buttons_, roundEven(x), roundEven(y), p_.LockInfoBar ? 4 : 8, -1);
        if (pressedButton_ < 0) return;
        DrawButtonPressed(pressedButton_, true, false);
        update();
        barsRepainted_ = false;
        overPressed_ = true;
        barPressPending_ = true;
        return;
    }

    lastPressCell_ = index;
    lastPressWasCell_ = true;
    pressedButton_ = -1;
    CalendarCell &cell = cells_[index];
    // As used here, kind 0 heads a weekday column and 5 a week row, 1 is a day of a neighbouring
    // month, 2 a day of the shown month, 3 a selected one, and 4 ignores presses.
    switch (cell.kind) {
    case 4:
        return;
    case 1: {
        if (!p_.CellOtherMonthView) return;
        const int d = dayOfCell(index);
        if (d == 0) return; // a blank cell at the calendar's ends
        // Leading cells hold the last days of the previous month and trailing cells the first days
        // of the next: with May shown, 30 means April and 3 means June.
        const int month = d > 15 ? (p_.CalMonth == 1 ? 12 : p_.CalMonth - 1)
                                 : (p_.CalMonth == 12 ? 1 : p_.CalMonth + 1);
        bool cancel = false;
        // The signal goes out for any mouse button. The cancel flag is read straight afterwards,
        // so a handler must be connected directly to have a say.
        emit DayClick(button, shift, qint16(d), qint16(month), cancel);
        if (cancel || button != kLeftButton) return;
        p_.CalDay = qint16(d);
        // The press poses as one on month arrow 1 or 2, so MouseUp changes the month. Until then
        // neighbourPressPending_ keeps MouseMove from drawing the selected day, as p_.CalDay
        // already belongs to the other month.
        pressedButton_ = d > 15 ? 1 : 2;
        pickedDay_ = d;
        monthEnd_ = false;
        neighbourPressPending_ = overPressed_ = barPressPending_ = true;
        return;
    }
    case 2:
    case 3: {
        bool cancel = false;
        emit DayClick(button, shift, qint16(dayOfCell(index)), p_.CalMonth, cancel);
        if (cancel) return;
        break;
    }
    default:
        break;
    }

    if (p_.SelectionType == 0) {
        if (cell.kind == 0 || cell.kind == 5 || index == currentCell_ || button != kLeftButton)
            return;
        if (currentCell_ >= 0 && currentCell_ < int(cells_.size())) {
            // The old cell loses its selected kind before the new one gets it, so single selection
            // keeps one selected cell.
            cells_[currentCell_].kind = 2;
            paintCellWithMarks(currentCell_);
        }
        cell.kind = 3;
        p_.CalDay = qint16(dayOfCell(index));
        currentCell_ = index;
        pickedDay_ = p_.CalDay;
        monthEnd_ = p_.CalDay == monthDays_;
        // MouseUp finishes the pick by redrawing the information bar and emitting DateChanged.
        dayPickPending_ = true;
        paintCellWithMarks(index);
        update();
        emit SelChanged();
        return;
    }

    if (button != kLeftButton) return;
    if (cell.kind == 0 || cell.kind == 5) {
        // The whole weekday column or week row of the shown month becomes the selection.
        for (int n = 9; n < int(cells_.size()); ++n) {
            CalendarCell &day = cells_[n];
            if (day.kind != 2 && day.kind != 3) continue;
            // A header in row 0 has its column as index, so header 3 takes cells 11, 19, 27 and
            // on; week number 16 takes 17 to 23. Days outside are reset to 2, which drops any
            // earlier selection.
            const bool inside = cell.kind == 0 ? n % 8 == index : n / 8 == index / 8;
            day.kind = inside ? 3 : 2;
        }
        RedrawCells();
    } else {
        // With multiple selection a second press on a day deselects it; p_.CalDay moves to that
        // day either way.
        cell.kind = cell.kind == 2 ? 3 : 2;
        p_.CalDay = qint16(dayOfCell(index));
    }
    paintCellWithMarks(index);
    update();
    emit SelChanged();
}

// --- Release and double click
// ------------------------------------------------------------------------

void Calendar::MouseUp(qint16 button, qint16, double, double) {
    if (barPressPending_) {
        // Cleared before the setters and signals run, so that code they reach finds the press
        // finished.
        barPressPending_ = false;
        neighbourPressPending_ = false;
        const int pressed = pressedButton_;
        if (button == kLeftButton && overPressed_) {
            if (pressed == 0) {
                goToToday();
            } else if (pressed == 1 || pressed == 2) {
                int month = p_.CalMonth, year = p_.CalYear;
                StepMonth(month, year, pressed == 2);
                setCalMonth(month);
                setCalYear(year);
            } else if (pressed == 3 || pressed == 4) {
                setCalYear(p_.CalYear + (pressed == 3 ? 1 : -1));
            }
            SetNavigationTips();
            // The index is -1 when DblClick replays an ordinary press on a cell; no button signal
            // is due then.
            if (pressed >= 0) {
                if (pressed >= 5) RedrawMonth(); // the info button comes up again
                emit ButtonClick(pressed);
            }
        }
        emit DateChanged(pressed);
        return;
    }
    if (dayPickPending_) {
        DrawInfoBar();
        update();
        emit DateChanged(-1);
    }
}

void Calendar::DblClick() {
    // Set by hand so that MouseUp repeats the last press: a quick second click on an arrow steps
    // once more.
    barPressPending_ = true;
    MouseUp(lastButton_, 0, lastPressPos_.x(), lastPressPos_.y());
    if (lastPressWasCell_ && cells_[lastPressCell_].kind == 3)
        emit DayDblClick(qint16(dayOfCell(lastPressCell_)));
}

// What the today button does: today's day and month stored, the year through its setter.
void Calendar::goToToday() {
    const QDate now = today();
    p_.CalDay = qint16(now.day());
    p_.CalMonth = qint16(now.month());
    pickedDay_ = now.day();
    monthEnd_ = false;
    // The year comes last, so its setter runs with today's day and month already stored.
    setCalYear(now.year());
}

// --- Movement and tooltips
// ----------------------------------------------------------------------------

void Calendar::MouseMove(qint16, qint16, double x, double y) {
    QString tip;
    // Takes the hover look off the cell left behind before another gets it.
    if (lastHovered_ >= 0 && lastHovered_ < int(cells_.size())) paintCellWithMarks(lastHovered_);
    const int index = hitIndex(x, y);
    const int px = roundEven(x), py = roundEven(y);
    if (index >= 0 && index <= 55) {
        const CalendarCell &cell = cells_[index];
        tip = cell.toolTip;
        if (index > 8 && index % 8 != 0) {
            DrawCell(index, -1, false); // the hover look: three points larger
            if (cell.markBits != 0) DrawCellMarks(index);
            lastHovered_ = index;
            if (cell.kind == 1) {
                // Trailing days follow at least 28 days of the shown month, so they start no
                // earlier than index 41; leading days lie before index 19.
                const bool next = index > 19;
                const int month = next ? (p_.CalMonth == 12 ? 1 : p_.CalMonth + 1)
                                       : (p_.CalMonth == 1 ? 12 : p_.CalMonth - 1);
                tip.clear();
                if (p_.CellOtherMonthView) {
                    tip = ListItem(LanguageList(2), month);
                    if (next && p_.CalMonth == 12)
                        tip += QLatin1Char(' ') + QString::number(p_.CalYear + 1);
                    if (!next && p_.CalMonth == 1)
                        tip += QLatin1Char(' ') + QString::number(p_.CalYear - 1);
                }
            } else if (cell.markBits != 0) {
                // The mark under the pointer is known only by its colour, so this must follow
                // DrawCellMarks. If two marks share a colour, the first one's text is shown.
                const VbColour under = GdiSurface(surface_).PixelAt(px, py);
                for (int n = 0; n < 5; ++n)
                    if (markColors_[n] == under) {
                        tip = cell.markTexts[n];
                        break;
                    }
            }
        }
    } else {
        // While a button is held only that button counts, and for a single button ButtonHitTest
        // answers 0 for a hit, not the index.
        overPressed_ = pressedButton_ >= 0
                           ? ButtonHitTest(buttons_, px, py, 0, pressedButton_) == 0
                           : ButtonHitTest(buttons_, px, py, p_.LockInfoBar ? 4 : 8, -1) >= 0;
        const int hovered = ButtonHitTest(buttons_, px, py, 8, -1);
        if (hovered >= 0) tip = buttons_[hovered].ToolTipText;
        if (barPressPending_ && pressedButton_ >= 0)
            DrawButtonPressed(pressedButton_, overPressed_, true);
        // Restores the bars once after the pointer leaves; the next press on a bar clears the
        // flag.
        if (!overPressed_ && !barsRepainted_) {
            barsRepainted_ = true;
            DrawNavigationBar();
            DrawInfoBar();
        }
    }
    if (!neighbourPressPending_) DrawSelectedDay();
    setToolTip(p_.ShowToolTipText && !tip.isEmpty() ? QLatin1Char(' ') + tip + QLatin1Char(' ')
                                                    : QString());
    // The lines go on after the cells, so the repainted cells cannot cover them.
    DrawGridLines();
    DrawFrameLines();
    update();
}

// --- The day-change timer
// -------------------------------------------------------------------------

// Once a second: on a new day, a control that showed yesterday as its current day moves to
// today as the today button does; one that showed another day keeps its grid and takes today's
// date as its current date.
void Calendar::tmrIsOtherDay_Timer() {
    const QDate now = today();
    if (now == lastSeenDate_) return;
    // Stored first, so each change of day is handled once.
    lastSeenDate_ = now;
    const int shown = currentCell_ >= 0 && currentCell_ < int(cells_.size())
                          ? dayOfCell(currentCell_)
                          : p_.CalDay;
    // Adding days crosses month ends: 31 March plus one matches 1 April, and the calendar moves
    // on.
    if (QDate(p_.CalYear, p_.CalMonth, 1).addDays(shown - 1).addDays(1) == now) {
        goToToday();
        emit ButtonClick(0);
        return;
    }
    // Written directly and not through the setters, unlike goToToday, which ends in setCalYear.
    p_.CalDay = qint16(now.day());
    p_.CalMonth = qint16(now.month());
    p_.CalYear = qint16(now.year());
    pickedDay_ = now.day(); // so that the selected-day marker keeps the stored day
    monthEnd_ = false;
    RedrawCells();
}
