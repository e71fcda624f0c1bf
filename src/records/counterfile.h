#pragma once
// Record numbers and the counter files that keep them between runs. A numbered module keeps
// two one-line files in the database folder (the launchers' number priming names them): the
// next number to propose, and a starting number from the preferences that, while it is above
// 0, takes the first file's place both as the source of the next number and as the file
// rewritten.
#include <QString>

namespace records {

// True when the starting number's leading digits make a number above 0 ("-1", "0", "" and
// text without digits leave numbering to the next-number file).
bool startingNumberSet(const QString &start);

// A record number: the last two characters of the four-digit year, "-", the serial.
QString YearSerialNo(const QString &year, const QString &serial);

// A counter as the files and the number box hold it: a whole number without decimals.
QString counterText(double value);

// Stores the module's counter: its kept value := its proposal, written as one line to the
// next-number file, or, while the starting number is set, to the starting-number file (the
// preference then follows the counter). A failed write is not reported: the next opening of
// the module counts again. Modules without counter files are left alone.
void saveCounter(int module);

} // namespace records
