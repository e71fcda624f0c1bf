#include "certificates/affidavitsearch.h"

#include "certificates/certificaterecord.h"
#include "records/examplesearch.h"

namespace certificates {

AffidavitQuery affidavitLocateSQL(const AffidavitCriteria &c) {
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
        if (c.applicant.trimmed() != QLatin1String("--")) contains("APPLNAME", c.applicant);
        if (c.location.trimmed() != QLatin1String("** PERMIT NOT FOUND **"))
            contains("LOCN", c.location);
        contains("DESC", c.comments);
        equals("FILENO", c.number);
        contains("PERMFEE", c.permitFee);
        contains("ADDLFEE", c.additionalFee);
        contains("ESTCOST", c.estimatedCost);
        // A box emptied by hand is a criterion on the empty code, which finds nothing.
        if (c.type != kSelect) search.equals(QStringLiteral("APPLTYPE"), c.type.left(1), true);
        search.section(c.section);
        equals("BLK", c.block);
        equals("LOT", c.lot);
        equals("LOD", c.sublot1);
        equals("SUB", c.sublot2);
        if (c.dateChanged && c.date.isValid()) {
            search.onDate(QStringLiteral("DATEAFFI"), c.date);
            dated = true;
        }
    }
    QString sql = search.query(QStringLiteral("AFFIDAVI"), QStringLiteral("PERMIT"));
    // Two blanks after "where", as the query was always written.
    if (!sql.isEmpty()) sql.insert(sql.indexOf(QStringLiteral(" where ")) + 7, u' ');
    return {sql, search.criteria() + (dated ? 1 : 0)};
}

} // namespace certificates
