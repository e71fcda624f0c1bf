// The calendar's language table: the language in effect, its lists and replacement texts.
#include "scheduler/calendar.h"
#include "scheduler/calendartexts.h"

#include <QLocale>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// First letter of each word upper case, the rest lower case.
QString properCase(const QString &text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar &c : out) {
        if (wordStart && c.isLetter()) c = c.toUpper();
        // Only white space opens a new word, so a letter after a hyphen or an apostrophe stays
        // lower case: "jean-paul" becomes "Jean-paul".
        wordStart = c.isSpace();
    }
    return out;
}

// The locale's weekday names, Sunday first, or its month names, January first.
QString systemNames(bool months) {
    const QLocale locale;
    QStringList names;
    if (months) {
        for (int m = 1; m <= 12; ++m)
            names << properCase(locale.standaloneMonthName(m, QLocale::LongFormat));
    } else {
        // Qt numbers the days from 1 for Monday to 7 for Sunday, so 7 has to come first to put
        // Sunday at the head.
        for (int d : {7, 1, 2, 3, 4, 5, 6})
            names << properCase(locale.standaloneDayName(d, QLocale::LongFormat));
    }
    return names.join(QLatin1Char(','));
}

// Counts the commas and adds one: "a,b,c" has two commas and three items. A trailing comma counts
// as one more, empty item.
int itemCount(const QString &list) {
    return list.isEmpty() ? 0 : int(list.count(QLatin1Char(','))) + 1;
}

} // namespace

int Calendar::SystemLanguage() {
    const QString name = QLocale::languageToString(QLocale().language());
    if (name == QLatin1String("Spanish")) return 2;
    if (name == QLatin1String("Dutch")) return 3;
    if (name == QLatin1String("French")) return 4;
    if (name == QLatin1String("Italian")) return 5;
    return 1;
}

// 0 follows the system; a value outside the five rows reads as English.
void Calendar::setLanguageInEffect() {
    const int language = p_.Language;
    // The result is between 1 and 5, and LanguageList and FillExternalLanguage rely on that when
    // they index LanguageText with it less one. It is a stored value, so it must be set again
    // after p_.Language changes.
    languageInEffect_ = language == 0                    ? SystemLanguage()
                        : language >= 1 && language <= 5 ? language
                                                         : 1;
}

int Calendar::languageInEffect() const {
    return languageInEffect_;
}

QString Calendar::LanguageList(int list) const {
    if (list < 0 || list > 7) return {};
    return LanguageText[languageInEffect_ - 1][list];
}

// Items count from 1, and a number outside the list gives an empty string.
QString Calendar::ListItem(const QString &list, int n) {
    if (n < 1 || list.isEmpty()) return {};
    const QStringList items = list.split(QLatin1Char(','));
    return n <= items.size() ? items[n - 1] : QString();
}

QVariant Calendar::ListInfo(int list, bool countOnly) {
    if (list < 0 || list > 7) return {};
    const int count = CalendarTexts::kListItems[list];
    // The count-only answer is one less than the number of items, 11 for a list of 12, while the
    // text below names the full number.
    if (countOnly) return count - 1;
    return QStringLiteral("%1 = %2) needs: %3 items!")
        .arg(list)
        .arg(QLatin1String(CalendarTexts::kListNames[list]))
        .arg(count);
}

bool Calendar::FillExternalLanguage(QStringList &NewLanguageText, QString &ErrorReturn) {
    ErrorReturn.clear();
    auto requirement = [](int list) {
        return QStringLiteral("NewLanguageText(") + ListInfo(list, false).toString() + kCrLf;
    };
    if (NewLanguageText.size() < 8) {
        ErrorReturn =
            QStringLiteral("NewLanguageText() array must have 8 lines! (0 to 7)") + kCrLf + kCrLf;
        for (int list = 0; list < 8; ++list)
            ErrorReturn += requirement(list);
        return false;
    }
    for (int list = 0; list < 8; ++list) {
        QString &text = NewLanguageText[list];
        // An empty weekday or month list is filled in the caller's own array, and stays filled
        // there even when another list fails.
        if (text.isEmpty() && (list == 0 || list == 2)) text = systemNames(list == 2);
        if (itemCount(text) != CalendarTexts::kListItems[list]) ErrorReturn += requirement(list);
    }
    if (!ErrorReturn.isEmpty()) return false;
    // Copied only once all eight lists have passed, so a refused array leaves the table as it was.
    // Lines after the eighth are ignored.
    for (int list = 0; list < 8; ++list)
        LanguageText[languageInEffect_ - 1][list] = NewLanguageText[list];
    return true;
}
