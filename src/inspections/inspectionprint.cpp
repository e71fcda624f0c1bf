/*
 * Formats one inspection as text for printing, either as a padded line of a list or as a labelled
 * block, with dashes in place of empty values.
 */
#include "inspections/inspectionprint.h"

#include "core/preferences.h"
#include "core/texthelpers.h"
#include "inspections/inspectioncodes.h"

namespace inspections {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString orDashes(const QString &text) {
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// Takes the text by value because PadRight changes its argument; the caller's string stays as it
// was.
QString cell(QString text, int width) {
    PadRight(text, width);
    return text;
}

// An invalid date gives an empty text and not dashes, so its column stays blank.
QString shownDate(const QDate &date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace

QString inspectionReportRow(const PrintedInspection &row) {
    QString comment = orDashes(row.comments);
    // A comment of 20 characters stays whole; one of 21 becomes its first 19 and three dots.
    if (comment.size() > 20) comment = comment.left(19) + QStringLiteral("...");
    return cell(typeText(row.type), 20) + cell(shownDate(row.inspected), 13) +
           cell(orDashes(row.result), 6) + cell(orDashes(row.initials), 5) + cell(comment, 21) +
           kCrLf;
}

// Spells out the result, where the list line prints the bare code. An empty result becomes "--"
// first, which resultWord does not know, so it prints as "UNK". A category other than B prints as
// OTHER.
QString inspectionDetailText(const PrintedInspection &row) {
    QString type = row.type;
    const QString twice = kCrLf + kCrLf;
    return QStringLiteral("INSPECTION CATEGORY: ") +
           (row.category.trimmed().toUpper() == QLatin1String("B") ? QStringLiteral("BUILDING")
                                                                   : QStringLiteral("OTHER")) +
           twice + QStringLiteral("    INSPECTION TYPE: ") + InspCodeText(type) + twice +
           QStringLiteral(" DATE OF INSPECTION: ") + shownDate(row.inspected) + twice +
           QStringLiteral(" INSPECTION RESULTS: ") + resultWord(orDashes(row.result)) +
           QStringLiteral("       BY: ") + orDashes(row.initials) + twice +
           QStringLiteral("INSPECTION COMMENTS: ") + orDashes(row.comments) + kCrLf;
}

} // namespace inspections
