// The calendar's painting: the retained surface, the cells over the frozen background, their
// marks, the selected-day marker, the grid and frame lines, gradients and button faces.
#include "controls/gdisurface.h"
#include "scheduler/calendar.h"
#include "scheduler/calendarpictures.h"
#include "scheduler/calendarrounding.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

// Translates a colour to its RGB value; a result that is still negative becomes 0, black.
VbColour Calendar::plain(VbColour c) const {
    const qint32 rgb = TranslateColor(c);
    return rgb < 0 ? 0 : VbColour(rgb);
}

// With `month` the background starts again from the back colour or the stretched picture;
// otherwise it returns to the frozen background.
void Calendar::clearSurface(bool month) {
    // At least one pixel each way, since a QImage without an area would be null and could not be
    // painted on.
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    // A frozen background of another size is not used; the surface then starts again from the
    // colour or picture, without the bars, until RedrawMonth freezes a new one.
    if (!month && background_.size() == size) {
        surface_ = background_;
        return;
    }
    surface_ = QImage(size, QImage::Format_RGB32);
    surface_.fill(ToQColor(plain(surfaceBackColor_)));
    if (!p_.Picture.isNull())
        GdiSurface(surface_).Picture(0, 0, size.width(), size.height(), p_.Picture.toImage());
}

// Only copies the retained surface to the widget, so a change in the drawing methods shows once
// update() has brought a paint event.
void Calendar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), surface_);
    if (surfaceBorderStyle_ == 1) {
        p.setPen(ToQColor(plain(SystemColourValue(6)))); // window frame
        // A one pixel pen draws the right and bottom sides just outside the rectangle, so it is
        // made a pixel smaller to keep them inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The partial redraw: the cells, their marks and the lines over the frozen background.
void Calendar::RedrawCells() {
    if (p_.Locked) return;
    logRepaint("RedrawCells");
    clearSurface(false);
    // The grid starts below the navigation bar, which is two cells high.
    const int top = p_.ShowNavigationBar != 0 ? 2 * cellHeight_ : 0;
    for (int n = 0; n < int(cells_.size()); ++n) {
        // Positions are set here and not in RedrawMonth. The marks, the marker and the lines read
        // them, so they are only right once this loop has run.
        cells_[n].x = float(cellWidth_ * (n % 8));
        cells_[n].y = float(top + (n / 8) * cellHeight_);
        DrawCell(n, 0, false);
        if (cells_[n].markBits != 0) DrawCellMarks(n);
    }
    // The selected day repaints whole cells, so it comes before the lines, which would otherwise
    // be partly covered.
    DrawSelectedDay();
    DrawMonthCaption();
    DrawGridLines();
    DrawFrameLines();
    update();
}

// The weekday shown in a column of the grid (Sunday = 1).
int Calendar::weekdayOfColumn(int column) const {
    // With Monday (2) first, column 1 gives (2 + 1 - 2 + 7) % 7 + 1 = 2 and column 7 gives 1,
    // Sunday.
    return (firstWeekDayInUse() + column - 2 + 7) % 7 + 1;
}

void Calendar::DrawCell(int cell, int enlargement, bool highlight) {
    if (cell < 0 || cell >= int(cells_.size())) return;
    // Cell 0 is then left as the frozen background shows it.
    if (cell == 0 && !p_.ShowDayOfYear) return;
    const CalendarCell &c = cells_[cell];
    const int cx = int(std::lround(c.x)), cy = int(std::lround(c.y));
    int x = cx, y = cy, w = cellWidth_, h = cellHeight_;
    // The selected day is drawn one pixel smaller on each side.
    if (c.kind == 3) {
        x += 1, y += 1, w -= 2, h -= 2;
    }

    // The cell's kind picks the style and colours first, and the style then decides how they are
    // used. A weekday without a colour of its own falls back to 0, black, and highlight changes
    // only the weekday names and week numbers.
    int style = 0;
    VbColour back = 0, fore = 0;
    const int column = cell % 8;
    switch (c.kind) {
    case 4:
        style = p_.CellDayOfYearStyle, back = p_.CellDayOfYearBackColor;
        fore = p_.CellDayOfYearForeColor;
        break;
    case 2:
        style = p_.CellDaysStyle, back = p_.CellDaysBackColor;
        fore = WeekdayColor(weekdayOfColumn(column)).value_or(0);
        break;
    case 1:
        style = p_.CellOtherMonthStyle, back = p_.CellOtherMonthBackColor;
        fore = p_.CellOtherMonthForeColor;
        break;
    case 3:
        style = p_.CellSelectStyle, back = p_.CellSelectBackColor, fore = p_.CellSelectForeColor;
        break;
    case 0:
        style = p_.CellHeaderStyle, back = p_.CellHeaderBackColor;
        fore = highlight ? p_.CellSelectHeaderForeColor
                         : WeekdayColor(weekdayOfColumn(column)).value_or(0);
        break;
    default: // week number
        style = p_.CellHeaderStyle, back = p_.CellHeaderBackColor;
        fore = highlight ? p_.CellSelectHeaderForeColor : p_.WeekNumberForeColor;
        break;
    }

    GdiSurface s(surface_);
    switch (style) {
    case 1:
    case 2:
    case 3: {
        // These three styles ignore the cell's own colours: blue, grey or light grey inside a
        // white frame, with white text on the first two and black on light grey.
        const VbColour fills[] = {RgbColour(0, 0, 255), RgbColour(128, 128, 128),
                                  RgbColour(192, 192, 192)};
        s.Box(x + 1, y + 1, w - 2, h - 2, fills[style - 1]);
        s.Frame(x, y, w - 1, h - 1, RgbColour(255, 255, 255));
        fore = style == 3 ? RgbColour(0, 0, 0) : RgbColour(255, 255, 255);
        break;
    }
    case 4:
    case 5:
        s.Box(x, y, w, h, plain(p_.ButtonColor));
        DrawButtonFace(x, y, x + w, y + h, style);
        break;
    case 6:
        s.Box(x + 1, y + 1, w - 2, h - 2, plain(back));
        break;
    default: // transparent; values outside the styles draw so too
        // Puts the frozen background back from the same position. It uses the full cell and not
        // the smaller box of a selected day, so nothing of an earlier face is left inside.
        s.Copy(cx + 1, cy + 1, cellWidth_ - 2, cellHeight_ - 2, picCalCell_, cx + 1, cy + 1);
        break;
    }

    const QString text = c.text.trimmed();
    if (text.isEmpty()) return;
    QFont f = font();
    // Only the two lowest bits count, so the font grows by 0 to 3 points; 5 would add 1.
    f.setPointSizeF(baseFontSize_ + (enlargement & 3));
    int left = 0, top = 0;
    // Weekday names and week numbers are centred, with the height taken from one "X" so that they
    // all share a line. Other numbers go to the upper left, set in by the width of an "o" and half
    // the height of a "-".
    if (c.kind == 0 || c.kind == 5) {
        left = x + (w - TextWidth(text, f)) / 2;
        top = y + (h - TextHeight(QStringLiteral("X"), f)) / 2;
    } else {
        left = x + TextWidth(QStringLiteral("o"), f);
        top = y + TextHeight(QStringLiteral("-"), f) / 2;
    }
    s.TextAt(left, top, text, f, plain(fore));
}

// A row of five slots along the bottom of the cell, mark 1 at the right.
void Calendar::DrawCellMarks(int cell) {
    if (cell < 0 || cell >= int(cells_.size())) return;
    const CalendarCell &c = cells_[cell];
    // The width less 9 pixels is shared by five slots: a cell 49 wide gives marks 8 wide. The
    // height is a tenth of the cell, 3 for a cell of 30.
    const int mw = roundEven((cellWidth_ - 9) / 5.0);
    const int mh = roundEven(cellHeight_ / 10.0);
    const int x0 = int(std::lround(c.x + 3));
    const int y0 = int(std::lround(c.y + cellHeight_ - mh - 4));
    GdiSurface s(surface_);
    // Bit n stands for mark n + 1 and goes to slot 4 - n, so bit 0 lands in the rightmost slot, 4
    // widths from the left one.
    for (int n = 0; n < 5; ++n)
        if (c.markBits & (1 << n)) s.Box(x0 + (4 - n) * mw, y0, mw, mh, markColors_[n]);
}

// DrawCell paints over the marks, so a cell repainted by itself needs them drawn again.
void Calendar::paintCellWithMarks(int cell) {
    DrawCell(cell, 0, false);
    if (cell >= 0 && cell < int(cells_.size()) && cells_[cell].markBits != 0) DrawCellMarks(cell);
}

// Re-selects the picked day (the month's last day when it does not fit or was the month's
// end), marks it, highlights its weekday and week and shows the day of the year.
void Calendar::DrawSelectedDay() {
    if (!p_.SelectedDayMark) return;
    // Returns the previous weekday name and week number to their normal colour before new ones are
    // chosen. 0 means none, as cell 0 is neither.
    for (qint16 &header : highlightedHeaders_)
        if (header != 0) DrawCell(header, 0, false);

    const int lastCell = cellOfDay(monthDays_);
    if (currentCell_ >= 0 && currentCell_ < int(cells_.size())) {
        // The cell selected before becomes an ordinary day again, or another month's day if it
        // lies past the last day. This has to come before the new choice, which may be the same
        // cell.
        cells_[currentCell_].kind = currentCell_ > lastCell ? 1 : 2;
        paintCellWithMarks(currentCell_);
    }
    // A picked 31 in a month of 30 days selects the 30th. pickedDay_ itself is not changed, so a
    // longer month shown later selects the 31st again.
    const int picked = !monthEnd_ && pickedDay_ <= monthDays_ ? cellOfDay(pickedDay_) : lastCell;
    if (picked < 0) return;
    currentCell_ = qint16(picked);
    CalendarCell &current = cells_[picked];
    current.kind = 3;
    paintCellWithMarks(picked);

    // The marker is at most 32 pixels square. In a lower cell it is two pixels larger than the
    // height: 28 gives 30, one pixel over at the top and at the bottom.
    const int m = cellHeight_ < 32 ? cellHeight_ + 2 : 32;
    GdiSurface(surface_).Picture(int(std::lround(current.x + (cellWidth_ - m) / 2)),
                                 int(std::lround(current.y + (cellHeight_ - m) / 2)), m, m,
                                 imgToDay());
    // The date follows the cell that was selected, so a day cut back to the month's end is also
    // what the control holds and saves.
    p_.CalDay = qint16(current.text.trimmed().toInt());

    // The top cell of the column and the first cell of the row: cell 26 gives 2 for the weekday
    // name and 24 for the week number.
    highlightedHeaders_ = {qint16(picked % 8), qint16(picked / 8 * 8)};
    for (qint16 header : highlightedHeaders_)
        DrawCell(header, 0, true);
    if (p_.ShowDayOfYear) {
        const int day = DayOfYear();
        cells_[0].text = QString::number(day).leftJustified(3);
        QString tip = ListItem(LanguageList(1), 1) + QLatin1Char(' ') + QString::number(p_.CalYear);
        const qsizetype hash = tip.indexOf(QLatin1Char('#'));
        // The first # in the caption gives way to the day number; a caption without one is kept as
        // it is.
        if (hash >= 0) tip.replace(hash, 1, QString::number(day));
        cells_[0].toolTip = tip;
        DrawCell(0, 0, false);
    }
}

void Calendar::DrawGridLines() {
    logRepaint("DrawGridLines");
    if (p_.GridStyle == 0 || cellWidth_ <= 0) return;
    GdiSurface s(surface_);
    const VbColour colour = plain(p_.GridColor);
    // Frame style 1 holds the grid lines back at their ends, by 2 pixels at the start and 6 at the
    // right.
    const int a0 = p_.FrameStyle == 1 ? 6 : 0, a1 = p_.FrameStyle == 1 ? 2 : 0;
    const int cw = cellWidth_, ch = cellHeight_;
    auto rowY = [&](int row) { return int(std::lround(cells_[row * 8].y)); };
    auto cellX = [&](int cell) { return int(std::lround(cells_[cell].x)); };
    // The separator at the top of a week row, from the left edge of a day column.
    auto across = [&](int row, int fromColumn) {
        const int y = rowY(row);
        s.Line(cellX(8 * row + fromColumn) + 1 + a1, y, cellX(8 * row + 7) + cw - a0, y, colour);
    };
    // The separator right of a day column, between two week rows.
    auto down = [&](int column, int y1, int y2) {
        // Column 0 holds the week numbers, so the right edge of day column 1 is at two cell
        // widths.
        const int x = (column + 1) * cw;
        s.Line(x, y1, x, y2, colour);
    };

    // Style 1 draws both directions, 3 only the lines between weeks and 4 only those between days.
    if (p_.GridStyle == 1 || p_.GridStyle == 3)
        for (int row = 2; row <= 6; ++row)
            across(row, 1);
    if (p_.GridStyle == 1 || p_.GridStyle == 4)
        for (int column = 1; column <= 6; ++column)
            down(column, rowY(1) + 1 + a1, rowY(6) + ch - a1);
    if (p_.GridStyle == 1 && p_.FrameStyle == 2)
        s.Line(8 * cw, rowY(0), 8 * cw, rowY(6) + ch + 1, colour);

    // Style 2 draws only the lines that touch the month's own days, so it depends on the cells'
    // kinds and on the last day's cell.
    if (p_.GridStyle == 2) {
        const int last = cellOfDay(monthDays_);
        for (int row = 2; row <= 5; ++row)
            across(row, cells_[8 * row + 1].kind == 1 ? 2 : 1);
        // The top of the last row ends below the month's last day when that is in the fifth week:
        // cell 44 ends it at the right of column 4. Otherwise it runs the full width.
        const int endCell = last >= 0 && last <= 47 ? last : 55;
        const int end = cellX(endCell) + cw + 1 - (last > 46 ? a0 + 1 : 0);
        s.Line(cellX(49) + 1 + a1, rowY(6), end, rowY(6), colour);
        for (int column = 1; column <= 6; ++column) {
            // The line starts in the first week only if the day to its right belongs to the month.
            const int startRow = cells_[8 + column + 1].kind == 1 ? 2 : 1;
            int y2 = rowY(5);
            // The line goes down as far as the last week in which the day on its left is in the
            // month. With the last day in cell 44, columns 1 to 4 reach the top of row 6, while 5
            // and 6 stop at the top of row 5.
            if (48 + column <= last)
                y2 = rowY(6) + ch - a1;
            else if (40 + column <= last)
                y2 = rowY(6);
            down(column, rowY(startRow) + 1 + a1, y2);
        }
    }
}

void Calendar::DrawFrameLines() {
    if (p_.FrameStyle == 0 || cellWidth_ <= 0) return;
    GdiSurface s(surface_);
    const VbColour colour = plain(p_.FrameColor);
    const int b = p_.FrameStyle == 1 ? 8 : 0;
    const int cw = cellWidth_, ch = cellHeight_;
    // Taken from cell 0, so RedrawCells must have placed the cells before this runs.
    const int gridTop = int(std::lround(cells_[0].y));
    // The lower line lies seven cells down, below the weekday names and six weeks.
    const int underHeader = gridTop + ch, bottom = gridTop + 7 * ch;
    s.Line(b, underHeader, 8 * cw - b / 2, underHeader, colour);
    s.Line(cw, gridTop + b, cw, bottom, colour);
    s.Line(b, bottom, 8 * cw - b / 2, bottom, colour);
}

// Styles 1 and 2 run left to right, 3 and 4 top to bottom; 2 and 4 swap the colours.
void Calendar::FillGradient(const ButtonRect &r, VbColour first, VbColour second, int style) {
    if (style == 0) return;
    // A negative style is drawn as 1 and one above 4 as 3, so only 1 to 4 reach the drawing.
    if (style < 0) style = 1;
    if (style > 4) style = 3;
    if (style == 2 || style == 4) std::swap(first, second);
    auto channels = [&](VbColour c) {
        const qint32 rgb = TranslateColor(c);
        // The cast to an unsigned 16-bit value comes before the shift, so the upper byte is 0 to
        // 255 even where Channel16 gives a negative number.
        return RgbColour(quint16(Channel16(ColorChannel(rgb, 0))) >> 8,
                         quint16(Channel16(ColorChannel(rgb, 1))) >> 8,
                         quint16(Channel16(ColorChannel(rgb, 2))) >> 8);
    };
    GdiSurface(surface_).Gradient(r.left, r.top, r.width(), r.height(), channels(first),
                                  channels(second), style >= 3);
}

void Calendar::DrawButtonFace(int left, int top, int right, int bottom, int state) {
    GdiSurface s(surface_);
    // The fill stays two pixels inside on each side, which leaves the rim to the edge drawn after
    // it.
    s.Box(left + 2, top + 2, right - left - 4, bottom - top - 4, plain(p_.ButtonColor));
    const int edge = p_.Appearance == 0 ? (state == 4 ? 10 : 5) : (state == 4 ? 2 : 1);
    s.Edge({left, top, right, bottom}, edge, palette());
}
