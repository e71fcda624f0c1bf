/*
 * Turns the short codes of an inspection row into the words shown on screen and in print, and
 * reads the type lists. Complaint types come from the table in the code, other types from the code
 * lists of the preferences. An unknown code still gives a text, so callers need no error check.
 */
#include "inspections/inspectioncodes.h"

#include "core/preferences.h"
#include "core/sidefiles.h"

namespace inspections {

namespace {

// The complaint types the window knows itself; each code is the first two letters of its word.
constexpr const char *kComplaintWords[] = {
    "Quality of Life",    "Safety",
    "Maintenance/Upkeep", "Others",
    "Animal/Removal",     "Ice/Snow Removal",
    "Pot Holes/Roads",    "Drain/Storm Drain",
    "Walkway/Sidewalk",   "Garbage/Sanitation",
    "Trees/Trim",         "Berm",
    "Easement",
};

} // namespace

QString categoryWord(const QString &code) {
    const QString c = code.toUpper();
    if (c == QLatin1String("B")) return QStringLiteral("BLDG");
    if (c == QLatin1String("O")) return QStringLiteral("OTHER");
    if (c == QLatin1String("C")) return QStringLiteral("COMPLAINT");
    return QStringLiteral("UNK");
}

QString resultWord(const QString &code) {
    // An empty code becomes 0, which matches no case and ends as "UNK", so at(0) is not reached on
    // an empty string.
    switch (code.isEmpty() ? 0 : code.at(0).toUpper().unicode()) {
    case 'P':
        return QStringLiteral("Passed");
    case 'F':
        return QStringLiteral("Failed");
    case 'E':
        return QStringLiteral("Exempt");
    case 'I':
        return QStringLiteral("Incomplete");
    case 'R':
        return QStringLiteral("Resolved");
    case 'O':
        return QStringLiteral("Open");
    default:
        return QStringLiteral("UNK");
    }
}

QString typeText(const QString &code) {
    // Two characters decide the match, so "sa" and "SAFE" both give "Safety". The words of the
    // table differ in their first two letters, so their order does not matter; a new word has to
    // keep that.
    QString key = code.left(2).toUpper();
    for (const char *word : kComplaintWords) {
        const QString w = QString::fromLatin1(word);
        if (w.left(2).toUpper() == key) return w;
    }
    return code.toUpper() + QLatin1Char(' ') + InspCodeText(key);
}

QString typeListFile(const QString &category) {
    const QString c = category.toUpper();
    if (c == QLatin1String("BLDG")) return QStringLiteral("bins.txt");
    if (c == QLatin1String("OTHER")) return QStringLiteral("oins.txt");
    if (c == QLatin1String("COMPLAINT")) return QStringLiteral("cins.txt");
    return {};
}

// "12 Footing" is kept, while "12" alone is dropped because nothing follows the code. Lines stay
// untrimmed so that the code remains in the first two characters, where checklistFile cuts it out.
QStringList readTypeList(const QString &path) {
    QStringList items;
    const auto lines = readSideFile(path);
    if (!lines) return items;
    for (const QString &line : *lines)
        if (!line.mid(2).trimmed().isEmpty()) items << line;
    return items;
}

} // namespace inspections
