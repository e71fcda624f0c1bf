#pragma once
// The Jet dialect that record sources and queries are written in, translated to SQLite:
// #mm/dd/yyyy# dates to ISO text, * and ? wildcards after LIKE, [names], & to ||,
// True/False to -1/0, "text" literals to 'text', and the Jet functions (IIf, Format,
// Mid, Left, Right, Val, UCase, LCase, DateValue, Year, Month, Day, Now, Date, Nz, ...).
// Quoted literals are tokenised first, so nothing inside them is rewritten. More than one
// statement is refused (Error 3604).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

struct sqlite3;

namespace db {

class JetSql {
public:
    // A whole statement. Throws Error 3604 for an unterminated literal or a second
    // statement.
    static QString translate(const QString &jetSql);
    // Registers the Jet functions that SQLite lacks on a connection (done by the layer
    // for every file it opens).
    static void registerFunctions(sqlite3 *db);
    // Format(value, picture) in queries uses the program's one formatter; the program
    // installs it here (without it a value is shown as plain text).
    using FormatHook = std::function<QString(const QVariant &value, const QString &picture)>;
    static void setFormatHook(FormatHook hook);
};

// The one quoting function for values pasted into SQL text: 'text' with every single
// quote doubled. Use it (or a bound parameter) for every value from a user, a file or a
// record.
QString quote(const QString &value);
// A Jet date literal "#mm/dd/yyyy#" (with " hh:mm:ss" for a date and time).
QString jetDate(const QDate &date);
QString jetDate(const QDateTime &dateTime);

} // namespace db
