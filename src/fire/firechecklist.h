#pragma once
// The fire checklist: its groups and items in the database folder (fcat.txt holds the number of
// groups, fcatN.txt the name and items of group N), their tables gFireGroupCount,
// gFireGroupName and gFireChecklist, the stored form of a visit's results (one letter per item,
// "/" after the last) and the pages of three groups the Checklist tab shows.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace fire {

inline constexpr int kMaxGroups = 18;
inline constexpr int kMaxItems = 50;
inline const QString kNotRequired = QStringLiteral("N/R");

// Reads fcat.txt and the group files into the tables: at most kMaxGroups groups of at most
// kMaxItems items (more in the files are ignored); blank item lines are skipped. Every result
// becomes "N/R" and the slots after a group's last item are emptied. A missing fcat.txt gives no
// groups; a group file that cannot be read gives a group without name or items.
void readChecklistFiles(const QString &dataPath);
// Every result of the groups read becomes "N/R".
void resetResults();
void resetGroupResults(int group);

// The stored text of one group's results: the first letter of each result in item order, "/"
// after the last item collected; a group above the count gives "".
QString encodeArray(int group);
// Letters into the group's results from item 1 on: P "Pass", F "Fail", I "Incomplete", N "N/R",
// any other character itself; a "/" ends the text. Items after the last letter are untouched.
void decodeArray(const QString &text, int group);
// The results a list shows (item order) back into the group's table, "/*" after the last.
void collectGroupResults(int group, const QString &name, const QStringList &results);

// How a result is shown: P green and bold, F red and bold, I blue, anything else black.
struct ResultLook {
    QColor colour;
    bool bold = false;
};
ResultLook resultLook(const QString &result);

// Pages of three groups: page p shows groups 3p-2 to 3p that exist. At least one page.
int checklistPages(int groupCount);
QList<int> pageGroups(int page, int groupCount);

// The lines of a group file: the name trimmed, then each item trimmed up to the first blank one
// (at most kMaxItems).
QStringList groupFileLines(const QString &name, const QStringList &rows);
// The group file's name: "fcat" & group & ".txt".
QString groupFileName(int group);

} // namespace fire
