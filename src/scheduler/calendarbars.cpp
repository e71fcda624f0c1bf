// The navigation bar above the grid (today button, month and year arrows, the month caption)
// and the information bar below it (quarter, season, moon phase and sign of the selected day).
#include "controls/gdisurface.h"
#include "core/vbformat.h"
#include "platform/ui/twips.h"
#include "scheduler/calendar.h"
#include "scheduler/calendarpictures.h"

#include <cmath>

// Paints the two button bars onto surface_ and refreshes their tooltips, taking the shown month
// and the looks from p_ and the geometry from buttons_, whose rectangles must be laid out first.
// DrawNavigationBar paints buttons 0 to 4 and derives labelRect_ from them before
// DrawMonthCaption, which centres its text in that rectangle; DrawTodayButton then puts the day
// number on button 0. DrawInfoBar collects pictures and texts for buttons 5 to 8 from the
// day-information methods and paints them in one frame. StepMonth paints nothing: it works out the
// neighbouring month, which MouseUp stores through the setters.
void Calendar::DrawNavigationBar() {
    if (p_.ShowNavigationBar == 0) return;
    GdiSurface s(surface_);
    for (int i = 0; i <= 4; ++i) {
        const ButtonRect &r = buttons_[i].rect;
        const int w = r.width();
        if (p_.ButtonGradientStyle != 0)
            FillGradient(r, p_.ButtonColor, p_.ButtonGradientColor, p_.ButtonGradientStyle);
        else
            s.Box(r.left, r.top, w - 2, w - 2, plain(p_.ButtonColor));
        s.Edge(r, p_.Appearance > 0 ? 4 : 5, palette());
        if (i == 0) {
            s.Picture(r.left + 5, r.top + 5, 32, 32, imgButton_[0].toImage());
        } else {
            // Centres an arrow about 12 pixels wide: a height of 42 gives an offset of 15. The
            // same offset serves for x, so the arrow is centred across as well only while the
            // button is square.
            const int d = (r.height() - 12) / 2;
            DrawArrow(i, r.left + d, r.top + d);
        }
    }
    const ButtonRect &previous = buttons_[1].rect;
    // The caption takes the gap between the right edge of button 2 and the left edge of button 3.
    // It is worked out on each redraw, so it follows any change in the buttons' layout.
    labelRect_ = {buttons_[2].rect.right, previous.top, buttons_[3].rect.left,
                  previous.bottom + (p_.LabelBorderStyle == 2 ? 1 : 0)};
    if (p_.LabelBackStyle == 1) {
        s.Box(labelRect_.left + 1, labelRect_.top + 1, labelRect_.width() - 3,
              labelRect_.height() - 3, plain(p_.LabelBackColor));
        DrawMonthCaption();
    }
    const int edges[3][2] = {{10, 8}, {5, 4}, {22, 22}};
    // The test keeps the border style inside the table's three rows; any other value draws no
    // edge.
    if (p_.LabelBorderStyle >= 0 && p_.LabelBorderStyle <= 2)
        s.Edge(labelRect_, edges[p_.LabelBorderStyle][p_.Appearance == 0 ? 0 : 1], palette());
    DrawTodayButton();
}

// The arrow colour is drawn as stored: a system colour is not looked up.
void Calendar::DrawArrow(int direction, int x, int y) {
    static const QList<QPoint> kArrows[4] = {
        {{0, 6}, {12, 0}, {12, 12}}, // left
        {{12, 6}, {0, 0}, {0, 12}},  // right
        {{7, 0}, {13, 12}, {0, 12}}, // up
        {{7, 12}, {13, 1}, {0, 1}},  // down
    };
    // The direction is the button's index, so 1 to 4 map to table entries 0 to 3; button 0 has no
    // arrow.
    if (direction < 1 || direction > 4) return;
    GdiSurface(surface_).Polygon(x, y, kArrows[direction - 1], p_.ArrowColor & 0xFFFFFF);
}

// With keepContent false the picture also moves one pixel right and down. MouseDown asks for that
// once; MouseMove passes true, because a shift on each move would push the picture further every
// time.
void Calendar::DrawButtonPressed(int button, bool pressed, bool keepContent) {
    if (button < 0 || button >= int(buttons_.size())) return;
    const ButtonRect &r = buttons_[button].rect;
    GdiSurface s(surface_);
    if (!keepContent) {
        // Source and target overlap, so the pixels are read from a copy and not from the surface
        // being written.
        const QImage before = surface_.copy();
        s.Copy(r.left + 3, r.top + 3, r.width() - 6, r.height() - 6, before, r.left + 2, r.top + 2);
    }
    const int edge = p_.Appearance == 0 ? (pressed ? 10 : 5) : (pressed ? 8 : 4);
    s.Edge(r, edge, palette());
}

// The caption keeps one font size through a year: it is fitted to the ninth month's name, the
// longest in every built-in language.
void Calendar::DrawMonthCaption() {
    if (p_.ShowNavigationBar == 0) return;
    const int w = labelRect_.width();
    QFont f = font();
    f.setBold(p_.LabelFontBold);
    const QString months = LanguageList(2);
    const QString widest = ListItem(months, 9) + QLatin1Char(' ') + QString::number(p_.CalYear);
    const QString fit =
        QStringLiteral("%1|%2|%3|%4").arg(widest, f.toString()).arg(w).arg(baseFontSize_);
    // The fit is redone only when the widest text, font, width or base size changes. The year is
    // part of that text, so a new year refits the caption and a new month does not.
    if (fit != captionFit_) {
        captionFit_ = fit;
        double size = baseFontSize_ + 2;
        f.setPointSizeF(size);
        // Starts two points above the base size and goes down a point at a time: base 8 tries 10,
        // 9, 8 and so on. A label without width keeps the starting size. The last step starts
        // above 1, so the size stays above zero.
        while (w != 0 && TextWidth(widest, f) > w - 4 && size > 1) {
            size -= 1;
            f.setPointSizeF(size);
        }
        captionFontSize_ = size;
    }
    f.setPointSizeF(captionFontSize_);
    // The month name goes in as the day and the year as the month name, so DateFormat 2 gives
    // "2024 March" and the other formats "March 2024".
    captionText_ = DayMonthText(ListItem(months, p_.CalMonth), QString::number(p_.CalYear));
    const int left = labelRect_.left + (w - TextWidth(captionText_, f)) / 2;
    const int top =
        labelRect_.top + (labelRect_.height() - TextHeight(QStringLiteral("X"), f)) / 2 - 1;
    GdiSurface(surface_).TextAt(left, top, captionText_, f, plain(p_.LabelForeColor));
}

// A month arrow's tip names the year only when the step leaves it: January 2024 gives "December
// 2023" for button 1, March just "February". At the ends of the range a message from list 1 takes
// the tip's place. The tips go stale when the month or year changes, so MouseUp calls this after
// the setters.
void Calendar::SetNavigationTips() {
    const QString months = LanguageList(2), misc = LanguageList(1);
    const int month = p_.CalMonth, year = p_.CalYear;
    const QString shown = ListItem(months, month);
    const bool first = year == 1583 && month == 1, last = year == 9999 && month == 12;
    buttons_[1].ToolTipText =
        first ? ListItem(misc, 3)
              : ListItem(months, month == 1 ? 12 : month - 1) +
                    (month == 1 ? QLatin1Char(' ') + QString::number(year - 1) : QString());
    buttons_[2].ToolTipText =
        last ? ListItem(misc, 4)
             : ListItem(months, month == 12 ? 1 : month + 1) +
                   (month == 12 ? QLatin1Char(' ') + QString::number(year + 1) : QString());
    buttons_[3].ToolTipText =
        year == 9999 ? ListItem(misc, 4) : shown + QLatin1Char(' ') + QString::number(year + 1);
    buttons_[4].ToolTipText =
        year == 1583 ? ListItem(misc, 3) : shown + QLatin1Char(' ') + QString::number(year - 1);
}

// One month on or back from the shown month, held to January 1583 - December 9999.
void Calendar::StepMonth(int &month, int &year, bool forward) const {
    if (forward) {
        if (p_.CalYear == 9999 && p_.CalMonth == 12) {
            month = 12, year = 9999;
        } else if (p_.CalMonth == 12) {
            month = 1, year = p_.CalYear + 1;
        } else {
            // Within a year only the month is written; the year keeps what the caller put there,
            // so MouseUp loads both from p_ first.
            month = p_.CalMonth + 1;
        }
    } else {
        if (p_.CalYear == 1583 && p_.CalMonth == 1) {
            month = 1, year = 1583;
        } else if (p_.CalMonth == 1) {
            month = 12, year = p_.CalYear - 1;
        } else {
            month = p_.CalMonth - 1;
        }
    }
}

// Today's day number leans over the lower part of the today icon. It is painted only while the
// navigation bar shows, so that a change of DateFormat cannot paint it over the grid.
void Calendar::DrawTodayButton() {
    logRepaint("DrawTodayButton");
    const QDate now = today();
    QString tip = ListItem(LanguageList(1), 5) + QLatin1Char(' ') +
                  Format(QVariant(now), DateFormatString(true));
    // The index just after the label and its space, where the date begins; that letter is
    // capitalised because weekday names may come in lower case.
    const qsizetype at = ListItem(LanguageList(1), 5).size() + 1;
    if (at < tip.size()) tip[at] = tip[at].toUpper();
    buttons_[0].ToolTipText = tip;
    if (p_.ShowNavigationBar == 0) return;

    const ButtonRect &r = buttons_[0].rect;
    GdiSurface s(surface_);
    s.Picture(r.left + 5, r.top + 5, 32, 32, imgButton_[0].toImage());
    // Pads to two characters, " 7" or "15", so that one-digit days keep the right-hand place.
    const QString dayText = (QLatin1Char(' ') + QString::number(now.day())).right(2);
    picToDay_.fill(Qt::white);
    QFont f = font();
    f.setPointSizeF(picToDayFontSize_);
    f.setBold(true);
    GdiSurface canvas(picToDay_);
    int x = (picToDay_.width() - TextWidth(dayText, f)) / (ui::kTwipsPerPixel > 12 ? 6 : 20);
    for (QChar ch : dayText) {
        canvas.TextAt(x, 0, QString(ch), f, RgbColour(0, 0, 0));
        // Each digit starts one pixel before the end of the last, which sets the pair tighter than
        // normal text.
        x += TextWidth(QString(ch), f) - 1;
    }
    // Copies the number row by row, moving each row further right to make the slant: row 2 shifts
    // by 1 pixel, row 16 by 8.
    for (int k = 2; k <= 16; ++k)
        s.Picture(r.left + 10 + int(std::lround(0.53 * k)), r.top + 14 + k, 17, 1,
                  picToDay_.copy(0, k, 18, 1));
}

void Calendar::DrawInfoBar() {
    if (p_.ShowInfoBar == 0) return;
    const ButtonRect &first = buttons_[5].rect;
    // Record 9 holds the whole bar and is rewritten here; the mouse code searches records 0 to 8
    // only, so it does not hide the four parts.
    ButtonRect &bar = buttons_[9].rect;
    bar = {first.left, first.top, buttons_[8].rect.right, first.bottom};
    GdiSurface s(surface_);
    if (p_.ButtonGradientStyle != 0)
        FillGradient(bar, p_.ButtonColor, p_.ButtonGradientColor, p_.ButtonGradientStyle);
    else
        s.Box(bar.left + 2, bar.top + 2, bar.width() - 4, bar.height() - 4, plain(p_.ButtonColor));
    s.Edge(bar, p_.Appearance > 0 ? 4 : 5, palette());

    // The information methods build their texts with these separators, here giving "name
    // (dates)". They are shared state, so the comma forms are put back once the tooltips are made.
    setInfoSeparators(QStringLiteral(" "), QStringLiteral("  ("), QStringLiteral(")"));
    // March gives 2 / 3 + 1 = 1 and April 3 / 3 + 1 = 2. Each of these calls also sets the picture
    // that the loop below paints, so they must come first.
    buttons_[5].ToolTipText = GetQuarterInfo((p_.CalMonth - 1) / 3 + 1, imgButton_[5]);
    buttons_[6].ToolTipText = GetSeasonInfo(CurrentSeason(), imgButton_[6]);
    buttons_[7].ToolTipText = GetMoonPhaseInfo(selectedDate(), imgButton_[7]);
    buttons_[8].ToolTipText = GetZodiacInfo(CurrentZodiac(), imgButton_[8]);
    setInfoSeparators(QStringLiteral(", "), QStringLiteral(", "), QString());

    const int m = p_.LockInfoBar ? 4 : 1;
    for (int i = 5; i <= 8; ++i) {
        const ButtonRect &r = buttons_[i].rect;
        if (i < 8) {
            s.Line(r.right - 1, r.top + m, r.right - 1, r.bottom - m,
                   plain(SystemColourValue(kSysButtonShadow)));
            s.Line(r.right, r.top + m, r.right, r.bottom - m,
                   plain(SystemColourValue(kSysButtonHighlight)));
        }
        s.Picture(r.left + (r.width() - 32) / 2, r.top + 5, 32, 32, imgButton_[i].toImage());
    }
}
