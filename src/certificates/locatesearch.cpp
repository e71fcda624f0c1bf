/*
 * Feeds box texts and column names to a records::ExampleSearch, which builds the criteria. A date
 * is counted apart, through dated_, and added by criteria.
 */
#include "certificates/locatesearch.h"

namespace certificates {

void LocateSearch::contains(const char *column, const QString &box) {
    search.contains(QString::fromLatin1(column), box.trimmed());
}

void LocateSearch::equals(const char *column, const QString &box) {
    search.equals(QString::fromLatin1(column), box.trimmed());
}

void LocateSearch::parcel(const QString &section, const QString &block, const QString &lot,
                          const QString &sublot1, const QString &sublot2) {
    search.section(section);
    equals("BLK", block);
    equals("LOT", lot);
    equals("LOD", sublot1);
    equals("SUB", sublot2);
}

void LocateSearch::date(const char *column, bool changed, const QDate &date) {
    if (!changed || !date.isValid()) return;
    search.onDate(QString::fromLatin1(column), date);
    // Reached only once a date was passed on; a flag adds one however often it is set.
    dated_ = true;
}

} // namespace certificates
