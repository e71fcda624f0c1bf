#pragma once
// The text the inspection printouts add to their templates: one fixed-width line of the
// inspection report per inspection, and the closing part of the inspection detail.
#include <QDate>
#include <QString>

namespace inspections {

// What a printout reads of one inspection row ("" for Null).
struct PrintedInspection {
    QString category; // INSPCATEG
    QString type;     // INSPTYPE
    QDate inspected;  // DATEINSP (invalid when empty)
    QString result;   // INSPRESULT
    QString initials; // INSPINIT
    QString comments; // INSPCOMM1
};

// Type 20, date 13, result code 6, initials 5, comment 21, each padded and cut; "--" for an
// empty result, initials or comment; a comment over 20 characters is cut to 19 and "...". The
// line ends in CR LF.
QString inspectionReportRow(const PrintedInspection &row);

// "INSPECTION CATEGORY: ", the type's words, the date, the result's word "BY:" the initials and
// the comments, each piece followed by two line breaks (the last by one).
QString inspectionDetailText(const PrintedInspection &row);

} // namespace inspections
