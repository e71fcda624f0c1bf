// The calendar's life: creation, release, resizing, the day-change timer and the cell table.
#include "scheduler/calendar.h"

#include "platform/ui/twips.h"
#include "scheduler/calendarpictures.h"
#include "scheduler/calendartexts.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

Calendar::Calendar(QWidget *parent, Clock clock)
    : QWidget(parent),
      clock_(clock ? std::move(clock) : Clock([] { return QDate::currentDate(); })) {
    // clock_ is already set by now, which matters because Initialize() calls today() and an empty
    // std::function would throw there.
    tmrIsOtherDay = new QTimer(this);
    tmrIsOtherDay->setInterval(1000);
    connect(tmrIsOtherDay, &QTimer::timeout, this, &Calendar::tmrIsOtherDay_Timer);
    // Without tracking, Qt sends move events only while a button is held, so hovering would go
    // unnoticed.
    setMouseTracking(true);
    Initialize();
    InitProperties();
}

Calendar::~Calendar() {
    Terminate();
}

void Calendar::Initialize() {
    // builtIn() counts languages from 1 while the array counts from 0, so index 0 holds English.
    for (int row = 0; row < 5; ++row)
        for (int list = 0; list < 8; ++list)
            LanguageText[row][list] = CalendarTexts::builtIn(row + 1, list);
    baseFontSize_ = font().pointSizeF();
    lastSeenDate_ = today();
    pickedDay_ = lastSeenDate_.day();
    setInfoSeparators(QStringLiteral(", "), QStringLiteral(", "), QString());
    buttons_ = {};
    imgButton_[0] = QPixmap::fromImage(imgTodayIcon());
    SetMarkColors(0xFF, 0xFF00, 0xFF00FF, 0xFFFF, 0xFFFF00);
    ComputeLayout();
    RedrawMonth();
    // Taken after RedrawMonth(), which places the month in the grid and so settles the current
    // cell.
    lastHovered_ = currentCell_;
}

// Runs from the destructor too, so it must stay harmless when a host has already called it:
// stopping and emptying twice changes nothing.
void Calendar::Terminate() {
    tmrIsOtherDay->stop();
    p_.Picture = QPixmap();
    buttons_ = {};
    cells_ = {};
    for (auto &row : LanguageText)
        row = {};
}

bool Calendar::dayTimerActive() const {
    return tmrIsOtherDay->isActive();
}

void Calendar::SetMarkColors(VbColour Color1, VbColour Color2, VbColour Color3, VbColour Color4,
                             VbColour Color5) {
    markColors_ = {Color1, Color2, Color3, Color4, Color5};
}

void Calendar::setInfoSeparators(const QString &s0, const QString &s1, const QString &s2) {
    infoSeparators_ = {s0, s1, s2};
}

// ---------------------------------------------------------------------------------------------
// The widget as the control's surface

VbColour Calendar::ambientBackColor() const {
    const QWidget *host = parentWidget();
    return FromQColor((host ? host->palette() : QApplication::palette()).color(QPalette::Window));
}

QFont Calendar::ambientFont() const {
    const QWidget *host = parentWidget();
    return host ? host->font() : QApplication::font();
}

void Calendar::applySurfaceBackColor() {
    QPalette pal = palette();
    // A system colour is resolved to plain RGB at this moment, so a later palette change needs
    // another call.
    pal.setColor(QPalette::Window, ToQColor(TranslateColour(surfaceBackColor_, pal)));
    setPalette(pal);
}

// A fixed single border takes one pixel on each side from the drawing area.
void Calendar::applySurfaceBorder() {
    const int m = surfaceBorderStyle_ == 1 ? 1 : 0;
    setContentsMargins(m, m, m, m);
    update();
}

// ---------------------------------------------------------------------------------------------
// Resizing

void Calendar::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ResizeHandling();
}

void Calendar::ResizeHandling() {
    if (inResize_) return; // the size changes below come back here
    inResize_ = true;
    // Only the number of visible bars matters, not which: the first adds 600 twips of height and
    // 792 of width, the second another 600 of height alone.
    const int bars = (p_.ShowInfoBar != 0 ? 1 : 0) + (p_.ShowNavigationBar != 0 ? 1 : 0);
    const int minHeight = twips(bars == 0 ? 2052 : bars == 1 ? 2652 : 3252);
    const int minWidth = twips(bars == 0 ? 3012 : 3804);
    if (height() < minHeight || width() < minWidth)
        resize(std::max(width(), minWidth), std::max(height(), minHeight));
    // Made after any enlargement so that it matches the final contents area, which is smaller than
    // the widget when there is a border.
    picCalCell_ = QImage(contentsRect().size(), QImage::Format_RGB32);
    inResize_ = false;
    ComputeLayout();
    RedrawMonth();
}

// ---------------------------------------------------------------------------------------------
// Cell table

// The cell of day d: the grid offset F counts from the cell before day 1, and the added term
// skips the week-number cell at the start of each further row. -1 outside the table.
int Calendar::cellOfDay(int day) const {
    // With f = 12, day 1 is cell 13 and day 3 is cell 15, the end of that row. Day 4 gives 16 +
    // (16 - 8 - 1) / 7 = 17, passing over week-number cell 16, and day 11 gives 23 + 14 / 7 = 25,
    // passing over 24.
    const int f = gridOffset_;
    const int cell = f + day + (f + day - 8 * (f / 8) - 1) / 7;
    return cell >= 0 && cell < int(cells_.size()) ? cell : -1;
}

void Calendar::setDayCell(int day, int kind) {
    const int cell = cellOfDay(day);
    if (cell >= 0) cells_[cell].kind = kind;
}

void Calendar::toggleDayCell(int day) {
    const int cell = cellOfDay(day);
    if (cell < 0) return;
    // Other kinds are left alone, so a heading, week number or neighbouring month's cell cannot
    // turn into a day.
    auto &kind = cells_[cell].kind;
    if (kind == 2)
        kind = 3;
    else if (kind == 3)
        kind = 2;
}

// Only the cell of the current day stays selected among the days of the shown month.
void Calendar::switchToSingleSelection() {
    // Cells 0 to 7 are the heading row and 8 is the first week number, so days start at 9.
    for (int n = 9; n < int(cells_.size()); ++n) {
        auto &cell = cells_[n];
        if (cell.kind != 2 && cell.kind != 3) continue;
        // The day number is read back from the padded cell text. If no cell matches CalDay,
        // currentCell_ keeps its earlier value.
        if (cell.text.trimmed().toInt() == p_.CalDay) {
            cell.kind = 3;
            currentCell_ = n;
        } else {
            cell.kind = 2;
        }
    }
}

bool Calendar::IsDaySel(int IsDay) const {
    const int cell = cellOfDay(IsDay);
    return cell >= 0 && cells_[cell].kind == 3;
}

// Writes the table only: SelChanged is not emitted, and other selected days stay selected even in
// single selection.
void Calendar::DaySelect(int IsDay, bool OnOff) {
    setDayCell(IsDay, OnOff ? 3 : 2);
}

void Calendar::DayMarking(int IsDay, int MarkIndex, bool OnOff, const QString &TipText) {
    const int cell = cellOfDay(IsDay);
    if (cell < 0) return;
    // Index 0 acts as mark 1 and 9 as mark 5. Mark 3 owns bit value 4, so switching it on turns
    // markBits 1 into 5, and switching it off gives 1 again.
    const int mark = std::clamp(MarkIndex, 1, 5);
    CalendarCell &c = cells_[cell];
    if (OnOff)
        c.markBits = qint16(c.markBits | (1 << (mark - 1)));
    else
        c.markBits = qint16(c.markBits & ~(1 << (mark - 1)));
    // Stored on both paths, so switching a mark off also replaces its text.
    c.markTexts[mark - 1] = TipText;
}

// Draws from the table as it stands, without RedrawMonth(), after a batch of DaySelect() or
// DayMarking() calls.
void Calendar::Refresh() {
    RedrawCells();
}
