#include "certificates/affidavitsearch.h"

#include "certificates/certificaterecord.h"
#include "certificates/locatesearch.h"

namespace certificates {

AffidavitQuery affidavitLocateSQL(const AffidavitCriteria &c) {
    LocateSearch search;
    if (!c.permit.trimmed().isEmpty()) {
        search.equals("PERMIT", c.permit);
    } else {
        if (c.applicant.trimmed() != QLatin1String("--")) search.contains("APPLNAME", c.applicant);
        if (c.location.trimmed() != QLatin1String("** PERMIT NOT FOUND **"))
            search.contains("LOCN", c.location);
        search.contains("DESC", c.comments);
        search.equals("FILENO", c.number);
        search.contains("PERMFEE", c.permitFee);
        search.contains("ADDLFEE", c.additionalFee);
        search.contains("ESTCOST", c.estimatedCost);
        // A box emptied by hand is a criterion on the empty code, which finds nothing.
        if (c.type != kSelect)
            search.search.equals(QStringLiteral("APPLTYPE"), c.type.left(1), true);
        search.parcel(c.section, c.block, c.lot, c.sublot1, c.sublot2);
        search.date("DATEAFFI", c.dateChanged, c.date);
    }
    QString sql = search.search.query(QStringLiteral("AFFIDAVI"), QStringLiteral("PERMIT"));
    // Two blanks after "where", as the query was always written.
    if (!sql.isEmpty()) sql.insert(sql.indexOf(QStringLiteral(" where ")) + 7, u' ');
    return {sql, search.criteria()};
}

} // namespace certificates
