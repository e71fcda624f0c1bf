// The calendar's saved settings: a new control's values, loading and saving. Every property is
// saved under its own name; a value equal to its key's default is left out and a missing key
// loads as that default, so both directions share the defaults below.
#include "controls/propertybag.h"
#include "scheduler/calendar.h"

#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// A key kept in a member of the properties; its default is the new control's value unless the
// saved settings name another.
template <class T> struct Key {
    const char *name;
    T CalendarProperties::*member;
    std::optional<T> savedDefault = std::nullopt;

    T defaultValue(const CalendarProperties &fresh) const {
        return savedDefault ? *savedDefault : fresh.*member;
    }
};

using P = CalendarProperties;

// 32-bit integers. FirstWeekDay and WeekDayViewChar are saved as their held values.
const Key<int> kIntKeys[] = {
    {"Appearance", &P::Appearance},
    {"ButtonGradientStyle", &P::ButtonGradientStyle},
    {"CellDayOfYearStyle", &P::CellDayOfYearStyle},
    {"CellDaysStyle", &P::CellDaysStyle},
    {"CellHeaderStyle", &P::CellHeaderStyle},
    {"CellOtherMonthStyle", &P::CellOtherMonthStyle},
    {"CellSelectStyle", &P::CellSelectStyle},
    {"DateFormat", &P::DateFormat},
    {"FirstWeekDay", &P::FirstWeekDay},
    {"FrameStyle", &P::FrameStyle},
    {"GradientStyle", &P::GradientStyle},
    {"GridStyle", &P::GridStyle},
    {"Hemisphere", &P::Hemisphere},
    {"LabelBackStyle", &P::LabelBackStyle},
    {"LabelBorderStyle", &P::LabelBorderStyle},
    {"Language", &P::Language},
    {"SelectionType", &P::SelectionType},
    {"ShowInfoBar", &P::ShowInfoBar},
    {"ShowNavigationBar", &P::ShowNavigationBar},
    {"WeekDayViewChar", &P::WeekDayViewChar, 1},
};

// Colours, saved as 32-bit integers.
const Key<VbColour> kColourKeys[] = {
    {"ArrowColor", &P::ArrowColor},
    {"ButtonColor", &P::ButtonColor},
    {"ButtonGradientColor", &P::ButtonGradientColor},
    {"CellDayOfYearBackColor", &P::CellDayOfYearBackColor},
    {"CellDayOfYearForeColor", &P::CellDayOfYearForeColor},
    {"CellDaysBackColor", &P::CellDaysBackColor},
    {"CellForeColorFriday", &P::CellForeColorFriday},
    {"CellForeColorMonday", &P::CellForeColorMonday},
    {"CellForeColorSaturday", &P::CellForeColorSaturday},
    {"CellForeColorSunday", &P::CellForeColorSunday},
    {"CellForeColorThursday", &P::CellForeColorThursday},
    {"CellForeColorTuesday", &P::CellForeColorTuesday},
    {"CellForeColorWednesday", &P::CellForeColorWednesday},
    {"CellHeaderBackColor", &P::CellHeaderBackColor},
    {"CellOtherMonthBackColor", &P::CellOtherMonthBackColor},
    {"CellOtherMonthForeColor", &P::CellOtherMonthForeColor},
    {"CellSelectBackColor", &P::CellSelectBackColor},
    {"CellSelectForeColor", &P::CellSelectForeColor},
    {"CellSelectHeaderForeColor", &P::CellSelectHeaderForeColor, RgbColour(0, 0, 255)},
    {"FrameColor", &P::FrameColor},
    {"GridColor", &P::GridColor},
    {"LabelBackColor", &P::LabelBackColor},
    {"LabelForeColor", &P::LabelForeColor},
    {"WeekNumberForeColor", &P::WeekNumberForeColor},
};

const Key<bool> kBoolKeys[] = {
    {"CellOtherMonthView", &P::CellOtherMonthView},
    {"LabelFontBold", &P::LabelFontBold},
    {"Locked", &P::Locked},
    {"LockInfoBar", &P::LockInfoBar},
    {"SelectedDayMark", &P::SelectedDayMark},
    {"ShowDayOfYear", &P::ShowDayOfYear},
    {"ShowToolTipText", &P::ShowToolTipText},
};

// Colours travel as signed 32-bit values: a system colour reads negative.
QVariant colourValue(VbColour c) {
    return QVariant(qint32(c));
}

VbColour readColour(const PropertyBag &bag, const char *key, VbColour def) {
    return VbColour(quint32(bag.ReadProperty(key, colourValue(def)).toLongLong()));
}

// The date parts and the border are 16-bit values.
QVariant shortValue(int v) {
    return QVariant::fromValue(qint16(v));
}

qint16 readShort(const PropertyBag &bag, const char *key, int def, int low, int high) {
    return qint16(std::clamp(bag.ReadProperty(key, shortValue(def)).toInt(), low, high));
}

} // namespace

void Calendar::InitProperties() {
    p_ = CalendarProperties{};
    surfaceBackColor_ = ambientBackColor();
    applySurfaceBackColor();
    p_.GradientColor = surfaceBackColor_;
    surfaceBorderStyle_ = 0;
    applySurfaceBorder();
    QWidget::setEnabled(true);
    QWidget::setFont(ambientFont());
    baseFontSize_ = font().pointSizeF();
    const QDate now = today();
    p_.CalYear = qint16(now.year());
    p_.CalMonth = qint16(now.month());
    p_.CalDay = qint16(now.day());
    setLanguageInEffect();
    RedrawMonth();
}

// Keys go straight into their members, so nothing is redrawn between them. The date parts are
// held to the calendar's range so that a hand-edited setting cannot name a month that is none.
void Calendar::ReadProperties(const PropertyBag &bag) {
    const CalendarProperties fresh;
    for (const auto &key : kIntKeys)
        p_.*key.member = bag.ReadProperty(key.name, key.defaultValue(fresh)).toInt();
    for (const auto &key : kColourKeys)
        p_.*key.member = readColour(bag, key.name, key.defaultValue(fresh));
    for (const auto &key : kBoolKeys)
        p_.*key.member = bag.ReadProperty(key.name, key.defaultValue(fresh)).toBool();

    const QDate now = today();
    p_.CalDay = readShort(bag, "CalDay", now.day(), 1, 31);
    p_.CalMonth = readShort(bag, "CalMonth", now.month(), 1, 12);
    p_.CalYear = readShort(bag, "CalYear", now.year(), 1583, 9999);
    // The loaded day is the picked one, as a set of CalDay makes it; the selected-day marker
    // would otherwise move the control to the day of its creation.
    pickedDay_ = p_.CalDay;
    monthEnd_ = false;

    const VbColour ambient = ambientBackColor();
    surfaceBackColor_ = readColour(bag, "BackColor", ambient);
    applySurfaceBackColor();
    p_.GradientColor = readColour(bag, "GradientColor", ambient);
    surfaceBorderStyle_ = qint16(bag.ReadProperty("BorderStyle", shortValue(0)).toInt());
    applySurfaceBorder();
    QWidget::setEnabled(bag.ReadProperty("Enabled", true).toBool());
    QWidget::setFont(bag.ReadProperty("Font", ambientFont()).value<QFont>());
    baseFontSize_ = font().pointSizeF();
    p_.Picture = bag.ReadProperty("Picture").value<QPixmap>();
    setLanguageInEffect();

    if (designMode_)
        tmrIsOtherDay->stop();
    else
        tmrIsOtherDay->start();
    ComputeLayout();
    RedrawMonth();
}

void Calendar::WriteProperties(PropertyBag &bag) const {
    const CalendarProperties fresh;
    for (const auto &key : kIntKeys)
        bag.WriteProperty(key.name, p_.*key.member, key.defaultValue(fresh));
    for (const auto &key : kColourKeys)
        bag.WriteProperty(key.name, colourValue(p_.*key.member),
                          colourValue(key.defaultValue(fresh)));
    for (const auto &key : kBoolKeys)
        bag.WriteProperty(key.name, p_.*key.member, key.defaultValue(fresh));

    const QDate now = today();
    bag.WriteProperty("CalDay", shortValue(p_.CalDay), shortValue(now.day()));
    bag.WriteProperty("CalMonth", shortValue(p_.CalMonth), shortValue(now.month()));
    bag.WriteProperty("CalYear", shortValue(p_.CalYear), shortValue(now.year()));

    const QVariant ambient = colourValue(ambientBackColor());
    bag.WriteProperty("BackColor", colourValue(surfaceBackColor_), ambient);
    bag.WriteProperty("GradientColor", colourValue(p_.GradientColor), ambient);
    bag.WriteProperty("BorderStyle", shortValue(surfaceBorderStyle_), shortValue(0));
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("Font", font(), ambientFont());
    bag.WriteProperty("Picture", p_.Picture.isNull() ? QVariant() : QVariant::fromValue(p_.Picture),
                      QVariant());
}
