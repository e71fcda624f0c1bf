/*
 * Keeps the fire checklist in global tables and converts each group's results to and from a short
 * text. readChecklistFiles has to run first, because it sets the group count that resetResults and
 * encodeArray rely on. In gFireChecklist[group][item], slot 1 is the item's text and slot 2 its
 * result, with groups and items counted from 1. Results enter slot 2 from stored letters through
 * decodeArray or from a shown list through collectGroupResults, and encodeArray turns them back
 * into letters.
 */
#include "fire/firechecklist.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"

#include <algorithm>

namespace fire {

namespace {

// Guards the index into the global tables; the functions that use it do nothing for a group out of
// range.
bool validGroup(int group) {
    return group >= 1 && group <= kMaxGroups;
}

void emptyGroup(int group) {
    for (int i = 1; i <= kMaxItems; ++i) {
        gFireChecklist[group][i][1].clear();
        gFireChecklist[group][i][2] = kNotRequired;
    }
}

} // namespace

QString groupFileName(int group) {
    return QStringLiteral("fcat%1.txt").arg(group);
}

void readChecklistFiles(const QString &dataPath) {
    gFireGroupCount = 0;
    if (const auto lines = readSideFile(sideFilePath(dataPath, QStringLiteral("fcat.txt")))) {
        const QString first = lines->isEmpty() ? QString() : lines->first().section(',', 0, 0);
        // The clamp keeps later loops inside the tables: a first line of "25,x" gives 18 groups,
        // and an empty one gives 0.
        gFireGroupCount = std::clamp(ToInt(Val(first)), 0, kMaxGroups);
    }
    // Goes through all kMaxGroups groups, so reading again with fewer groups leaves no old names
    // or items behind.
    for (int g = 1; g <= kMaxGroups; ++g) {
        emptyGroup(g);
        gFireGroupName[g].clear();
        if (g > gFireGroupCount) continue;
        const auto lines = readSideFile(sideFilePath(dataPath, groupFileName(g)));
        if (!lines || lines->isEmpty()) continue;
        gFireGroupName[g] = lines->first().trimmed();
        int item = 1;
        for (qsizetype k = 1; k < lines->size() && item <= kMaxItems; ++k) {
            const QString text = lines->at(k).trimmed();
            if (text.isEmpty()) continue;
            // The item number moves on only when a line is used, so the lines "Exits", "" and
            // "Alarms" become items 1 and 2 with no gap.
            gFireChecklist[g][item++][1] = text;
        }
    }
}

void resetGroupResults(int group) {
    if (!validGroup(group)) return;
    for (int i = 1; i <= kMaxItems; ++i)
        gFireChecklist[group][i][2] = kNotRequired;
}

void resetResults() {
    for (int g = 1; g <= gFireGroupCount; ++g)
        resetGroupResults(g);
}

QString encodeArray(int group) {
    QString text;
    if (!validGroup(group) || group > gFireGroupCount) return text;
    for (int i = 1; i <= kMaxItems; ++i) {
        const QString &result = gFireChecklist[group][i][2];
        if (result.isEmpty()) continue;
        text += result[0];
        if (result[0] == QLatin1Char('/')) break;
    }
    return text;
}

void decodeArray(const QString &text, int group) {
    if (!validGroup(group)) return;
    // Letters count from 0 and items from 1. "PF/" sets items 1 and 2 only, so reset the group
    // first if older results must not remain.
    for (qsizetype k = 0; k < text.size() && k < kMaxItems; ++k) {
        const QChar c = text[k];
        if (c == QLatin1Char('/')) return;
        QString &result = gFireChecklist[group][k + 1][2];
        switch (c.unicode()) {
        case 'P':
            result = QStringLiteral("Pass");
            break;
        case 'F':
            result = QStringLiteral("Fail");
            break;
        case 'I':
            result = QStringLiteral("Incomplete");
            break;
        case 'N':
            result = kNotRequired;
            break;
        default:
            // Keeping the character itself lets encodeArray write the same letter back.
            result = c;
        }
    }
}

void collectGroupResults(int group, const QString &name, const QStringList &results) {
    if (!validGroup(group)) return;
    gFireGroupName[group] = name;
    const int n = int(std::min<qsizetype>(results.size(), kMaxItems));
    for (int i = 1; i <= n; ++i)
        gFireChecklist[group][i][2] = results[i - 1];
    // A full list of kMaxItems leaves no slot for the marker, and encodeArray then stops at the
    // end of its loop. An empty list puts the marker in slot 1.
    if (n < kMaxItems) gFireChecklist[group][n + 1][2] = QStringLiteral("/*");
}

ResultLook resultLook(const QString &result) {
    const QChar first = result.isEmpty() ? QChar() : result[0];
    if (first == QLatin1Char('P')) return {QColor(0, 128, 0), true};
    if (first == QLatin1Char('F')) return {QColor(255, 0, 0), true};
    if (first == QLatin1Char('I')) return {QColor(0, 0, 255), false};
    return {QColor(0, 0, 0), false};
}

int checklistPages(int groupCount) {
    // Rounds up: 7 groups give 9 / 3 = 3 pages, while 0 groups give 2 / 3 = 0, raised to 1.
    return std::max(1, (groupCount + 2) / 3);
}

QList<int> pageGroups(int page, int groupCount) {
    QList<int> groups;
    // Page 2 starts at group 4, so with 5 groups it holds 4 and 5. The test for g >= 1 leaves page
    // 0 empty.
    const int first = (page - 1) * 3 + 1;
    for (int g = first; g < first + 3 && g <= groupCount; ++g)
        if (g >= 1) groups << g;
    return groups;
}

QStringList groupFileLines(const QString &name, const QStringList &rows) {
    QStringList lines{name.trimmed()};
    for (const QString &row : rows) {
        // The name is already in lines, so a size above kMaxItems means that kMaxItems items have
        // been added.
        if (row.trimmed().isEmpty() || lines.size() > kMaxItems) break;
        lines << row.trimmed();
    }
    return lines;
}

} // namespace fire
