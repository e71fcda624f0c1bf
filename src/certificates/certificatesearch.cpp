#include "certificates/certificatesearch.h"

#include "records/examplesearch.h"

namespace certificates {

CertificateQuery certificateLocateSQL(const CertificateCriteria &c) {
    records::ExampleSearch search(records::ExampleSearch::Form::Bracketed);
    const auto contains = [&search](const char *column, const QString &box) {
        search.contains(QString::fromLatin1(column), box.trimmed());
    };
    const auto equals = [&search](const char *column, const QString &box) {
        search.equals(QString::fromLatin1(column), box.trimmed());
    };
    bool dated = false;
    if (!c.permit.trimmed().isEmpty()) {
        equals("PERMIT", c.permit);
    } else {
        if (c.owner.trimmed() != QLatin1String("--")) contains("NAME", c.owner);
        if (c.location.trimmed() != QLatin1String("** PERMIT NOT FOUND **"))
            contains("PLOCN", c.location);
        contains("NOTES", c.notes);
        equals("CERTNO", c.number);
        search.section(c.section);
        equals("BLK", c.block);
        equals("LOT", c.lot);
        equals("LOD", c.sublot1);
        equals("SUB", c.sublot2);
        if (!c.type.startsWith(u'<')) equals("TYPE", c.type.left(1));
        contains("FEE", c.fee);
        if (c.dateChanged && c.date.isValid()) {
            search.onDate(QStringLiteral("DATECO"), c.date);
            dated = true;
        }
    }
    return {search.query(QStringLiteral("CERTOCCU"), QStringLiteral("PERMIT")),
            search.criteria() + (dated ? 1 : 0)};
}

} // namespace certificates
