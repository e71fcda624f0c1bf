#pragma once
// The calendar's built-in texts: five language rows of eight comma-separated lists.
#include <QString>

namespace CalendarTexts {

// The names the lists go by in the messages about replacement texts.
inline constexpr const char *kListNames[8] = {"DayNames",      "Miscellaneous", "MonthNames",
                                              "QuarterNames",  "SeasonNames",   "MoonPhaseNames",
                                              "MoonPhaseText", "ZodiacNames"};
// How many items each list must have.
inline constexpr int kListItems[8] = {7, 5, 12, 4, 4, 4, 5, 12};

// List 0 to 7 of row 1 English, 2 Spanish, 3 Dutch, 4 French, 5 Italian.
QString builtIn(int row, int list);

} // namespace CalendarTexts
