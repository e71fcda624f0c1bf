#pragma once
// Registers the period and date pickers under their form names ("MonthSelect", "MonthSelect2",
// "dtrange", "monthfrm"), so that callers reaching them by name and by class share one default
// instance. Part of the core's form registration at start-up.
void registerPickerForms();
