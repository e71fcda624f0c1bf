#pragma once
// The stored values of the calendar's properties, each starting as a control placed new on a
// window has it. Back colour, border, enabled state and font belong to the widget itself and are
// not here.
#include "controls/buttoncolours.h"

#include <QPixmap>
#include <QtGlobal>

struct CalendarProperties {
    static constexpr VbColour kButtonFace = SystemColourValue(kSysButtonFace);
    static constexpr VbColour kButtonText = SystemColourValue(kSysButtonText);
    static constexpr VbColour kBlue = RgbColour(0, 0, 255);

    int Appearance = 0;
    VbColour ArrowColor = kButtonText;
    VbColour ButtonColor = kButtonFace;
    VbColour ButtonGradientColor = kButtonFace;
    int ButtonGradientStyle = 0;
    qint16 CalDay = 1;
    qint16 CalMonth = 1;
    qint16 CalYear = 2000;
    VbColour CellDayOfYearBackColor = kButtonFace;
    VbColour CellDayOfYearForeColor = kButtonText;
    int CellDayOfYearStyle = 1;
    VbColour CellDaysBackColor = kButtonFace;
    int CellDaysStyle = 0;
    VbColour CellForeColorFriday = kButtonText;
    VbColour CellForeColorMonday = kButtonText;
    VbColour CellForeColorSaturday = kButtonText;
    VbColour CellForeColorSunday = kButtonText;
    VbColour CellForeColorThursday = kButtonText;
    VbColour CellForeColorTuesday = kButtonText;
    VbColour CellForeColorWednesday = kButtonText;
    VbColour CellHeaderBackColor = kButtonFace;
    int CellHeaderStyle = 2;
    VbColour CellOtherMonthBackColor = kButtonFace;
    VbColour CellOtherMonthForeColor = kButtonText;
    int CellOtherMonthStyle = 0;
    bool CellOtherMonthView = false;
    VbColour CellSelectBackColor = kButtonFace;
    VbColour CellSelectForeColor = kButtonText;
    VbColour CellSelectHeaderForeColor = RgbColour(0, 0, 0);
    int CellSelectStyle = 0;
    int DateFormat = 0;
    // Held as the weekday number 1 (Sunday) to 7 (Saturday): the property value plus 1.
    int FirstWeekDay = 2;
    int FrameStyle = 0;
    VbColour FrameColor = kBlue;
    VbColour GradientColor = 0;
    int GradientStyle = 0;
    VbColour GridColor = kBlue;
    int GridStyle = 0;
    int Hemisphere = 0;
    VbColour LabelBackColor = kButtonFace;
    int LabelBackStyle = 1;
    int LabelBorderStyle = 1;
    bool LabelFontBold = false;
    VbColour LabelForeColor = kButtonText;
    int Language = 0;
    bool Locked = false;
    bool LockInfoBar = false;
    QPixmap Picture;
    int SelectionType = 0;
    bool SelectedDayMark = true;
    bool ShowDayOfYear = true;
    int ShowInfoBar = 2;
    int ShowNavigationBar = 2;
    bool ShowToolTipText = true;
    // Held as 1 to 3 (characters of the weekday names): the property value plus 1.
    int WeekDayViewChar = 2;
    VbColour WeekNumberForeColor = kButtonText;
};
