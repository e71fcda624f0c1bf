// The calendar's colour conversions and the hit test of its bar buttons.
#include "scheduler/calendar.h"

std::optional<VbColour> Calendar::WeekdayColor(int weekday) const {
    switch (weekday) {
    case 1:
        return p_.CellForeColorSunday;
    case 2:
        return p_.CellForeColorMonday;
    case 3:
        return p_.CellForeColorTuesday;
    case 4:
        return p_.CellForeColorWednesday;
    case 5:
        return p_.CellForeColorThursday;
    case 6:
        return p_.CellForeColorFriday;
    case 7:
        return p_.CellForeColorSaturday;
    default:
        return std::nullopt;
    }
}

// System colours (high bit set) come from the widget's palette; indices beyond the last system
// colour and values with other high bits set name no colour.
qint32 Calendar::TranslateColor(VbColour colour) const {
    constexpr int kLastSystemColour = 30;
    const quint32 high = colour & 0xFF000000u;
    if (high == kSystemColourFlag) {
        if ((colour & 0x00FFFFFFu) > kLastSystemColour) return -1;
        return qint32(TranslateColour(colour, palette()));
    }
    if (high != 0) return -1;
    return qint32(colour);
}

int Calendar::ColorChannel(qint32 rgb, int channel) {
    return int((quint32(rgb) >> (8 * channel)) & 0xFF);
}

// The 16-bit channel of a gradient vertex, handed over as the bit pattern of a signed field.
qint16 Calendar::Channel16(int channel) {
    return qint16(quint16(channel * 257));
}

int Calendar::ButtonHitTest(const std::array<CalendarButton, 10> &records, int x, int y, int last,
                            int one) {
    auto holds = [&](int i) {
        const ButtonRect &r = records[i].rect;
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    if (one >= 0) return one < int(records.size()) && holds(one) ? 0 : -1;
    for (int i = 0; i <= last && i < int(records.size()); ++i)
        if (holds(i)) return i;
    return -1;
}
