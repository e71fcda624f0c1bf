// The calendar's property setters: each stores its value, reports the change under the
// property's name and runs the repaint that the property needs.
#include "scheduler/calendar.h"

#include <algorithm>

// The value is in place before the signal goes out, so a directly connected slot reads the new
// one, and the repaint follows last. Nothing compares old and new: setting an equal value still
// reports and repaints. T is deduced from both member and value, so their types must match
// exactly, hence the qint16 casts in the callers.
template <class T>
void Calendar::store(T &member, const T &value, const char *name, Redraw redraw) {
    member = value;
    changed(name);
    runRedraw(redraw);
}

void Calendar::changed(const char *name) {
    emit PropertyChanged(QString::fromLatin1(name));
}

// Redraw::None matches neither branch; setters pass it when they need no repaint or run their own
// steps afterwards.
void Calendar::runRedraw(Redraw redraw) {
    if (redraw == Redraw::Full)
        RedrawMonth();
    else if (redraw == Redraw::Partial)
        RedrawCells();
}

void Calendar::setAppearance(int v) {
    store(p_.Appearance, v, "Appearance", Redraw::Full);
}
void Calendar::setArrowColor(VbColour c) {
    store(p_.ArrowColor, c, "ArrowColor", Redraw::Full);
}
// The colour lives outside p_, and the surface is updated between storing and reporting, so store
// does not fit here.
void Calendar::setBackColor(VbColour c) {
    surfaceBackColor_ = c;
    applySurfaceBackColor();
    changed("BackColor");
    RedrawMonth();
}
void Calendar::setBorderStyle(int v) {
    surfaceBorderStyle_ = qint16(v); // the surface keeps it in 16 bits
    applySurfaceBorder();
    changed("BorderStyle");
}
void Calendar::setButtonColor(VbColour c) {
    store(p_.ButtonColor, c, "ButtonColor", Redraw::Full);
}
// The second gradient colour shows only with a gradient.
void Calendar::setButtonGradientColor(VbColour c) {
    store(p_.ButtonGradientColor, c, "ButtonGradientColor",
          p_.ButtonGradientStyle != 0 ? Redraw::Full : Redraw::None);
}
void Calendar::setButtonGradientStyle(int v) {
    store(p_.ButtonGradientStyle, v, "ButtonGradientStyle", Redraw::Full);
}

// The day is held to the shown month as the last full redraw measured it; while Locked the
// cells keep the selection that the redraw would otherwise rebuild.
void Calendar::setCalDay(int day) {
    // With 30 days measured, 31 becomes 30. The inner max keeps the upper bound at 1 or more while
    // monthDays_ is still 0, because std::clamp is undefined when the bounds cross.
    const int d = std::clamp(day, 1, std::max(1, monthDays_));
    if (p_.SelectionType == 0) {
        // Must run before p_.CalDay is overwritten, since it needs the old day. The new day's cell
        // is set second, so choosing the same day again still leaves that cell at 3.
        setDayCell(p_.CalDay, 2);
        setDayCell(d, 3);
    } else if (p_.SelectionType == 1) {
        // In this mode the other cells keep their state, and setting the same day twice toggles
        // its cell back. Any other selection type leaves the cells alone here.
        toggleDayCell(d);
    }
    // All three members are set before the signal and the redraw, so both work with the new day.
    p_.CalDay = qint16(d);
    pickedDay_ = d;
    monthEnd_ = false;
    changed("CalDay");
    RedrawMonth();
}
// Out-of-range months stop at the limits and do not carry into the year: 13 becomes 12. When
// setting a whole date, set year and month before the day, because setCalDay limits the day by the
// month last measured.
void Calendar::setCalMonth(int month) {
    store(p_.CalMonth, qint16(std::clamp(month, 1, 12)), "CalMonth", Redraw::Full);
}
void Calendar::setCalYear(int year) {
    // The clamp comes before the narrowing: 70000 becomes 9999, whereas casting first would wrap
    // it to 4464, which would pass as a valid year.
    store(p_.CalYear, qint16(std::clamp(year, 1583, 9999)), "CalYear", Redraw::Full);
}

void Calendar::setCellDayOfYearBackColor(VbColour c) {
    store(p_.CellDayOfYearBackColor, c, "CellDayOfYearBackColor", Redraw::Partial);
}
void Calendar::setCellDayOfYearForeColor(VbColour c) {
    store(p_.CellDayOfYearForeColor, c, "CellDayOfYearForeColor", Redraw::Partial);
}
void Calendar::setCellDayOfYearStyle(int v) {
    store(p_.CellDayOfYearStyle, v, "CellDayOfYearStyle", Redraw::Partial);
}
void Calendar::setCellDaysBackColor(VbColour c) {
    store(p_.CellDaysBackColor, c, "CellDaysBackColor", Redraw::Partial);
}
void Calendar::setCellDaysStyle(int v) {
    store(p_.CellDaysStyle, v, "CellDaysStyle", Redraw::Partial);
}
void Calendar::setCellForeColorFriday(VbColour c) {
    store(p_.CellForeColorFriday, c, "CellForeColorFriday", Redraw::Partial);
}
void Calendar::setCellForeColorMonday(VbColour c) {
    store(p_.CellForeColorMonday, c, "CellForeColorMonday", Redraw::Partial);
}
void Calendar::setCellForeColorSaturday(VbColour c) {
    store(p_.CellForeColorSaturday, c, "CellForeColorSaturday", Redraw::Partial);
}
void Calendar::setCellForeColorSunday(VbColour c) {
    store(p_.CellForeColorSunday, c, "CellForeColorSunday", Redraw::Partial);
}
void Calendar::setCellForeColorThursday(VbColour c) {
    store(p_.CellForeColorThursday, c, "CellForeColorThursday", Redraw::Partial);
}
void Calendar::setCellForeColorTuesday(VbColour c) {
    store(p_.CellForeColorTuesday, c, "CellForeColorTuesday", Redraw::Partial);
}
void Calendar::setCellForeColorWednesday(VbColour c) {
    store(p_.CellForeColorWednesday, c, "CellForeColorWednesday", Redraw::Partial);
}
void Calendar::setCellHeaderBackColor(VbColour c) {
    store(p_.CellHeaderBackColor, c, "CellHeaderBackColor", Redraw::Partial);
}
void Calendar::setCellHeaderStyle(int v) {
    store(p_.CellHeaderStyle, v, "CellHeaderStyle", Redraw::Partial);
}
void Calendar::setCellOtherMonthBackColor(VbColour c) {
    store(p_.CellOtherMonthBackColor, c, "CellOtherMonthBackColor", Redraw::Partial);
}
void Calendar::setCellOtherMonthForeColor(VbColour c) {
    store(p_.CellOtherMonthForeColor, c, "CellOtherMonthForeColor", Redraw::Partial);
}
void Calendar::setCellOtherMonthStyle(int v) {
    store(p_.CellOtherMonthStyle, v, "CellOtherMonthStyle", Redraw::Partial);
}
// Unlike the neighbouring cell properties, which repaint only the cells, this one asks for the
// full month redraw.
void Calendar::setCellOtherMonthView(bool on) {
    store(p_.CellOtherMonthView, on, "CellOtherMonthView", Redraw::Full);
}
void Calendar::setCellSelectBackColor(VbColour c) {
    store(p_.CellSelectBackColor, c, "CellSelectBackColor", Redraw::Partial);
}
void Calendar::setCellSelectForeColor(VbColour c) {
    store(p_.CellSelectForeColor, c, "CellSelectForeColor", Redraw::Partial);
}
void Calendar::setCellSelectHeaderForeColor(VbColour c) {
    store(p_.CellSelectHeaderForeColor, c, "CellSelectHeaderForeColor", Redraw::Partial);
}
void Calendar::setCellSelectStyle(int v) {
    store(p_.CellSelectStyle, v, "CellSelectStyle", Redraw::Partial);
}

void Calendar::setDateFormat(int v) {
    // Redraw::None because the repaint here depends on Locked and includes the today button. While
    // locked, the value is still stored and reported.
    store(p_.DateFormat, v, "DateFormat", Redraw::None);
    if (p_.Locked) return;
    RedrawCells();
    DrawTodayButton();
}
void Calendar::setEnabled(bool on) {
    // QWidget::setEnabled is not virtual, so a call through a QWidget pointer changes the state
    // without this report. The same holds for setFont.
    QWidget::setEnabled(on);
    changed("Enabled");
}
void Calendar::setFirstWeekDay(int v) {
    // Property value 0 (Sunday) is stored as 1 and 6 (Saturday) as 7. Nothing is clamped, so the
    // caller must stay within 0 to 6.
    store(p_.FirstWeekDay, v + 1, "FirstWeekDay", Redraw::Full);
}
void Calendar::setFont(const QFont &f) {
    QWidget::setFont(f);
    // Read back from the widget, not from f, because QWidget fills attributes that f leaves unset
    // from the inherited font.
    baseFontSize_ = font().pointSizeF();
    changed("Font");
    RedrawMonth();
}
void Calendar::setFrameStyle(int v) {
    store(p_.FrameStyle, v, "FrameStyle", Redraw::Full);
}
void Calendar::setFrameColor(VbColour c) {
    store(p_.FrameColor, c, "FrameColor", Redraw::Partial);
}
void Calendar::setGradientColor(VbColour c) {
    // With style 0 the colour is only stored and reported; setGradientStyle runs the full redraw
    // when a gradient is switched on.
    store(p_.GradientColor, c, "GradientColor",
          p_.GradientStyle != 0 ? Redraw::Full : Redraw::None);
}
void Calendar::setGradientStyle(int v) {
    store(p_.GradientStyle, v, "GradientStyle", Redraw::Full);
}
void Calendar::setGridColor(VbColour c) {
    store(p_.GridColor, c, "GridColor", Redraw::None);
    // Only the grid lines are drawn again, and not while locked.
    if (!p_.Locked) DrawGridLines();
}
void Calendar::setGridStyle(int v) {
    store(p_.GridStyle, v, "GridStyle", Redraw::Partial);
}
void Calendar::setHemisphere(int v) {
    store(p_.Hemisphere, v, "Hemisphere", Redraw::Full);
}
void Calendar::setLabelBackColor(VbColour c) {
    store(p_.LabelBackColor, c, "LabelBackColor", Redraw::Full);
}
void Calendar::setLabelBackStyle(int v) {
    store(p_.LabelBackStyle, v, "LabelBackStyle", Redraw::Full);
}
void Calendar::setLabelBorderStyle(int v) {
    store(p_.LabelBorderStyle, v, "LabelBorderStyle", Redraw::Full);
}
void Calendar::setLabelFontBold(bool on) {
    store(p_.LabelFontBold, on, "LabelFontBold", Redraw::Full);
}
void Calendar::setLabelForeColor(VbColour c) {
    store(p_.LabelForeColor, c, "LabelForeColor", Redraw::Full);
}
void Calendar::setLanguage(int v) {
    // Stored by hand because the language in effect has to be switched before the signal, so that
    // slots already find the new one. The weekday names are then refilled ahead of the cell
    // redraw.
    p_.Language = v;
    setLanguageInEffect();
    changed("Language");
    if (p_.Locked) return;
    FillWeekdayNames();
    RedrawCells();
}
void Calendar::setLocked(bool on) {
    // The flag is stored first so that the layout and the redraw run under the new state; both run
    // on locking as well as on unlocking.
    store(p_.Locked, on, "Locked", Redraw::None);
    ComputeLayout();
    RedrawMonth();
}
void Calendar::setLockInfoBar(bool on) {
    store(p_.LockInfoBar, on, "LockInfoBar", Redraw::None);
}
void Calendar::setPicture(const QPixmap &picture) {
    store(p_.Picture, picture, "Picture", Redraw::Full);
}
void Calendar::setSelectionType(int v) {
    store(p_.SelectionType, v, "SelectionType", Redraw::None);
    // Only a change to type 0 has to reduce the selection; the other types keep the cells as they
    // stand.
    if (p_.Locked || v != 0) return;
    switchToSingleSelection();
    RedrawCells();
}
void Calendar::setSelectedDayMark(bool on) {
    store(p_.SelectedDayMark, on, "SelectedDayMark", Redraw::Partial);
}
void Calendar::setShowDayOfYear(bool on) {
    store(p_.ShowDayOfYear, on, "ShowDayOfYear", Redraw::Partial);
}
void Calendar::setShowInfoBar(int v) {
    store(p_.ShowInfoBar, v, "ShowInfoBar", Redraw::None);
    // Runs the resize path in place of a plain repaint, and does so even while locked.
    ResizeHandling();
}
void Calendar::setShowNavigationBar(int v) {
    store(p_.ShowNavigationBar, v, "ShowNavigationBar", Redraw::None);
    ResizeHandling();
}
void Calendar::setShowToolTipText(bool on) {
    store(p_.ShowToolTipText, on, "ShowToolTipText", Redraw::None);
}
void Calendar::setWeekDayViewChar(int v) {
    // Clamping before adding 1 keeps the stored value within 1 to 3: property value 1 is stored as
    // 2, and 5 as 3.
    store(p_.WeekDayViewChar, std::clamp(v, 0, 2) + 1, "WeekDayViewChar", Redraw::None);
    if (p_.Locked) return;
    FillWeekdayNames();
    RedrawCells();
}
void Calendar::setWeekNumberForeColor(VbColour c) {
    store(p_.WeekNumberForeColor, c, "WeekNumberForeColor", Redraw::Partial);
}
