/*
 * Builds a PropertyBag of calendar settings in code, in the form that Calendar::ReadProperties
 * loads. makeSettings() fills it under the calendar's property names, and calDemoSettings() runs
 * that once and hands out the same bag to each caller. A key left out here takes the calendar's
 * default on loading.
 */
#include "scheduler/caldemosettings.h"

#include "controls/buttoncolours.h"
#include "controls/propertybag.h"

#include <QFont>

namespace {

PropertyBag makeSettings() {
    PropertyBag bag;
    auto colour = [&](const char *key, int red, int green, int blue) {
        // Red goes in the low byte, so (0, 0, 192) is stored as 192 * 65536 = 12582912.
        bag.WriteProperty(key, qint32(RgbColour(red, green, blue)));
    };
    colour("ArrowColor", 0, 0, 192);
    colour("BackColor", 224, 224, 224);
    colour("ButtonColor", 192, 192, 192);
    colour("ButtonGradientColor", 255, 255, 255);
    bag.WriteProperty("ButtonGradientStyle", 4);
    colour("CellDayOfYearBackColor", 128, 255, 128);
    colour("CellDayOfYearForeColor", 192, 0, 192);
    bag.WriteProperty("CellDayOfYearStyle", 6);
    colour("CellForeColorSunday", 255, 0, 0);
    for (const char *key : {"CellForeColorMonday", "CellForeColorTuesday", "CellForeColorWednesday",
                            "CellForeColorThursday", "CellForeColorFriday"})
        colour(key, 128, 0, 128);
    colour("CellForeColorSaturday", 0, 0, 192);
    colour("CellHeaderBackColor", 192, 255, 255);
    bag.WriteProperty("CellHeaderStyle", 6);
    colour("CellOtherMonthForeColor", 192, 192, 192);
    bag.WriteProperty("CellOtherMonthView", true);
    colour("CellSelectForeColor", 0, 0, 192);
    colour("CellSelectHeaderForeColor", 192, 192, 192);
    bag.WriteProperty("CellSelectStyle", 4);
    bag.WriteProperty("DateFormat", 1);
    // The bag carries the held 1 to 7, not the property's 0 to 6, so FirstWeekDay() answers 0 for
    // this.
    bag.WriteProperty("FirstWeekDay", 1); // held value: Sunday
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    bag.WriteProperty("Font", font);
    colour("GridColor", 0, 0, 255);
    bag.WriteProperty("GridStyle", 1);
    bag.WriteProperty("SelectedDayMark", false);
    bag.WriteProperty("ShowInfoBar", 0);
    bag.WriteProperty("ShowNavigationBar", 0);
    bag.WriteProperty("ShowToolTipText", false);
    bag.WriteProperty("WeekDayViewChar", 3); // held value: three characters
    colour("WeekNumberForeColor", 0, 192, 0);
    return bag;
}

} // namespace

const PropertyBag &calDemoSettings() {
    // Built on the first call, not at program start, because a QFont needs the application object
    // to exist.
    static const PropertyBag settings = makeSettings();
    return settings;
}
