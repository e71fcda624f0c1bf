// The search-by-example builder on any field values. Each input line is one field: its first
// character says which condition it makes ("c" contains, "e" equals, "d" on a date, "b"
// between two dates; the dates as day numbers), the rest is the value. Whatever the values,
// the statement built parses to the same shape as one built from plain values, SQLite prepares
// it, and a row holding an equals value is found by it.
#include "fuzzsupport.h"
#include "sqlshape.h"

#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/sqlite.h"
#include "records/examplesearch.h"

#include <QStringList>
#include <sqlite3.h>

namespace {

sqlite3 *database = nullptr;
const char *const kColumns[] = {"OWNER", "[LOCATION]", "PERMNO", "ISSUED"};

QDate dayOf(const QString &text) {
    // Days of the years 1601 to 9999, the range the date boxes give.
    const qint64 first = QDate(1601, 1, 1).toJulianDay(), last = QDate(9999, 12, 31).toJulianDay();
    return QDate::fromJulianDay(first + qint64(quint64(qHash(text)) % quint64(last - first + 1)));
}

struct Built {
    records::ExampleSearch search;
    QStringList equalsValues;
};

Built build(const QStringList &fields, bool plain) {
    Built b;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &field = fields[i];
        if (field.isEmpty()) continue;
        const QString column = QLatin1String(kColumns[i % 4]);
        const QString value = field.mid(1);
        const QString shown = plain && !value.isEmpty() ? QStringLiteral("x") : value;
        switch (field[0].unicode()) {
        case 'c':
            b.search.contains(column, shown);
            break;
        case 'e':
            b.search.equals(column, shown);
            if (!value.isEmpty()) b.equalsValues << value;
            break;
        case 'd':
            b.search.onDate(column, dayOf(value));
            break;
        case 'b':
            b.search.between(column, dayOf(value),
                             qMin(dayOf(value).addDays(value.size()), QDate(9999, 12, 31)));
            break;
        }
    }
    return b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db::JetSql::registerFunctions(database);
    sqlite3_exec(database,
                 "CREATE TABLE BLDGPERM (OWNER TEXT COLLATE NOCASE, LOCATION TEXT COLLATE "
                 "NOCASE, PERMNO TEXT COLLATE NOCASE, ISSUED TEXT COLLATE NOCASE)",
                 nullptr, nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList fields = text.split(u'\n').mid(0, 12);
    const Built built = build(fields, false);
    const Built plain = build(fields, true);
    fuzz::check(built.search.empty() == plain.search.empty(), "a value changes what is searched");
    if (built.search.empty()) return 0;

    const QString jet = built.search.query("BLDGPERM", "PERMNO");
    QString sql;
    try {
        sql = db::JetSql::translate(jet);
    } catch (const db::Error &e) {
        fuzz::fail("the translator refuses a search", e.description() + "\n" + jet);
    }
    const QString plainSql = db::JetSql::translate(plain.search.query("BLDGPERM", "PERMNO"));
    fuzz::check(fuzz::sqlShape(sql) == fuzz::sqlShape(plainSql),
                "a value changes the shape of the statement", sql + "\n---\n" + plainSql);

    try {
        db::detail::Statement statement(database, sql);
        // A row holding every equals value (each in its own column) is found.
        sqlite3_exec(database, "DELETE FROM BLDGPERM", nullptr, nullptr, nullptr);
        // Only when every condition is an equals condition.
        bool onlyEquals = !built.equalsValues.isEmpty();
        for (const QString &field : fields)
            if (field.startsWith(u'd') || field.startsWith(u'b') ||
                (field.startsWith(u'c') && field.size() > 1))
                onlyEquals = false;
        if (!onlyEquals) return 0;
        QStringList row(4);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].size() < 2) continue;
            // A NUL is never part of a value: the search leaves it out.
            const QString value = fields[i].mid(1).remove(QChar(0));
            if (!row[i % 4].isNull() && row[i % 4] != value) return 0; // contradicts
            row[i % 4] = value;
        }
        db::detail::Statement insert(database, "INSERT INTO BLDGPERM VALUES (?, ?, ?, ?)");
        insert.bindAll({row[0], row[1], row[2], row[3]});
        insert.step();
        fuzz::check(statement.step(), "a row holding the values is not found", sql);
    } catch (const db::Error &e) {
        fuzz::fail("SQLite refuses a search", e.description() + "\n" + sql);
    }
    return 0;
}
