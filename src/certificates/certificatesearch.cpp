/*
 * Turns the boxes of the certificates window into one Locate query on CERTOCCU. A LocateSearch
 * gathers the criteria, then supplies both the statement and the count returned with it.
 */
#include "certificates/certificatesearch.h"

#include "certificates/locatesearch.h"

namespace certificates {

CertificateQuery certificateLocateSQL(const CertificateCriteria &c) {
    LocateSearch search;
    if (!c.permit.trimmed().isEmpty()) {
        search.equals("PERMIT", c.permit);
    } else {
        if (c.owner.trimmed() != QLatin1String("--")) search.contains("NAME", c.owner);
        if (c.location.trimmed() != QLatin1String("** PERMIT NOT FOUND **"))
            search.contains("PLOCN", c.location);
        search.contains("NOTES", c.notes);
        search.equals("CERTNO", c.number);
        search.parcel(c.section, c.block, c.lot, c.sublot1, c.sublot2);
        // A text such as "<select>" means no type was picked; "O - Occupancy" searches for "O".
        if (!c.type.startsWith(u'<')) search.equals("TYPE", c.type.left(1));
        search.contains("FEE", c.fee);
        search.date("DATECO", c.dateChanged, c.date);
    }
    return {search.search.query(QStringLiteral("CERTOCCU"), QStringLiteral("PERMIT")),
            search.criteria()};
}

} // namespace certificates
