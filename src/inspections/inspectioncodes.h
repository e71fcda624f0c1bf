#pragma once
// The codes of an inspection row as the window shows them: the category, result and type words,
// the type lists of the three code files, and the placeholder of a code box without a value.
#include <QString>
#include <QStringList>

namespace inspections {

// The text of a code box that holds no value.
inline const QString kSelect = QStringLiteral("<select>");

// "B" "BLDG", "O" "OTHER", "C" "COMPLAINT" (the whole code, any case); anything else "UNK".
QString categoryWord(const QString &code);
// By the first character, any case: "P" "Passed", "F" "Failed", "E" "Exempt", "I" "Incomplete",
// "R" "Resolved", "O" "Open"; anything else "UNK".
QString resultWord(const QString &code);
// A complaint code (its first two characters, any case) gives its word; any other code the code
// upper-cased, a blank and its description from the building or other code list ("UNK " and
// the code when neither knows it).
QString typeText(const QString &code);

// The code file of a category box's text ("BLDG" bins.txt, "OTHER" oins.txt, "COMPLAINT"
// cins.txt, any case); "" for any other text.
QString typeListFile(const QString &category);
// The lines of a code file that offer a type: those whose text from the third character on is
// not blank, untrimmed. A file that is missing or unreadable offers none.
QStringList readTypeList(const QString &path);

} // namespace inspections
