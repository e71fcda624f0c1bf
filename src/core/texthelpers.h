#pragma once
// Column layout, typed dates, owner names, path splitting and day numbers. The procedures that
// take a text by reference rewrite it as part of their contract; callers read it afterwards.
#include <QString>
#include <QtGlobal>

// Pads with blanks on the right to the width, then cuts to exactly the width.
void PadRight(QString &text, int width);
// Pads with blanks on the left to the width; a longer text stays whole.
void PadLeft(QString &text, int width);
// A typed date "m/d/y" or "m-d-y" as "mm/dd/yyyy"; empty when there is no separator or the text
// begins with it. A one- or two-digit year takes the century nearest today (sys::fullYear); a
// four-digit year stays as typed. The date is not checked (month 13 gives 13).
QString FormatDate(const QString &typed);
// "BROWN, ANNA" -> "ANNA BROWN"; "BROWN ANNA M" -> "ANNA M BROWN"; a single word stays.
QString FlipName(const QString &name);
// The text before its first NUL character.
QString TrimAtNull(const QString &text);
// Replaces the path by its file-name part (after the last "\", "/" or ":") and returns it;
// gPathFolder gets the folder before a separator, or empty after a drive colon. A path without
// either keeps gPathFolder as it was.
QString SplitPath(QString &path);
QString SplitPath(QString &&path);
// Upper-cases the use text in place; True for the residential building uses.
bool IsResidentialUse(QString &use);
bool IsResidentialUse(QString &&use);
// Day number of a (Julian-calendar) date; consecutive days give consecutive numbers.
// Throws std::overflow_error when the result leaves 32 bits.
qint32 DateToDayNumber(qint32 year, int month, int day);
