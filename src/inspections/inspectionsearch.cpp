/*
 * Turns the boxes of the inspections window into one search statement over INSPDTL.
 * inspectionSearchSQL hands the boxes to an ExampleSearch, which gathers the criteria and finally
 * yields the statement and their count; searchableICN judges a typed ICN on its own.
 */
#include "inspections/inspectionsearch.h"

#include "inspections/inspectioncodes.h"
#include "inspections/inspectionscreen.h"
#include "records/examplesearch.h"

namespace inspections {

namespace {

bool placeholder(const QString &box) {
    return box.trimmed() == kSelect;
}

} // namespace

InspectionSearch inspectionSearchSQL(const InspectionScreen &s, bool reportDateChanged,
                                     bool inspectionDateChanged) {
    records::ExampleSearch search(records::ExampleSearch::Form::Bracketed);
    const auto contains = [&search](const char *column, const QString &box) {
        search.contains(QString::fromLatin1(column), box.trimmed());
    };
    const QString permit = s.permitCopy.trimmed();
    if (!permit.isEmpty()) {
        contains("PERMIT", permit);
    } else {
        contains("OWNNAME1", s.owner);
        // The display itself puts the not-found text in this box, so it must not be searched for
        // as an address.
        if (s.location.trimmed() != kPermitNotFound) contains("OWNADDR1", s.location);
        contains("INSPCOMM1", s.comments);
        contains("INSPINIT", s.initials);
        search.number(QStringLiteral("RECNO"), s.icn.trimmed());
        // The codes are cut to the lengths writeInspectionRow stores: one letter of the category,
        // two of the type.
        if (!placeholder(s.category))
            search.equals(QStringLiteral("INSPCATEG"), s.category.trimmed().left(1));
        if (!placeholder(s.type))
            search.equals(QStringLiteral("INSPTYPE"), s.type.trimmed().left(2));
        if (inspectionDateChanged) search.onDate(QStringLiteral("DATEINSP"), s.inspected);
        if (reportDateChanged) search.onDate(QStringLiteral("NRECNO"), s.reported);
        search.section(s.section);
        contains("BLK", s.block);
        contains("LOT", s.lot);
        contains("LOD", s.sublot1);
        contains("SUB", s.sublot2);
        // These two boxes search the same columns as owner and location above, because a stored
        // row keeps one owner and one address whichever tab supplied them.
        contains("OWNNAME1", s.possibleOwner);
        contains("OWNADDR1", s.propertyLocation);
        contains("COMNAME1", s.complainant);
        contains("COMADDR1", s.complainantAddress);
        contains("OWNPHONE", s.ownerPhone);
        contains("COMPHONE", s.complainantPhone);
        contains("INSVEST", s.investigator);
        contains("NATURE", s.nature);
    }
    return {search.query(QStringLiteral("INSPDTL"), QStringLiteral("PERMIT")), search.criteria()};
}

bool searchableICN(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    bool whole = false;
    // Text such as "12a" or "1.5", or a number beyond 64 bits, leaves whole false.
    const qlonglong n = t.toLongLong(&whole);
    return whole && n > 0;
}

} // namespace inspections
