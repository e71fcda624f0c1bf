/*
 * Maps the tab in front to its three printout types, and a picked type to the template and kind of
 * its notice.
 */
#include "violations/violationprintouts.h"

namespace violations {

QStringList printoutTypes(int printContext) {
    const QString label = QStringLiteral("Label for Mailing");
    switch (printContext) {
    case 6:
        return {QStringLiteral("Court Document"), QStringLiteral("Appearance Ticket"), label};
    case 7:
        return {QStringLiteral("Follow up Inspection"), QStringLiteral("Resolution of Violation"),
                label};
    default:
        return {QStringLiteral("Order to Remedy"), QStringLiteral("Stop Work Order"), label};
    }
}

// "Order to Remedy" becomes "ORD" and gives RemedyNotice with order2remedy.rtf. "Label for
// Mailing" becomes "LAB", matches no entry and gives the default NoNotice with an empty file, so a
// new type needs three first letters of its own.
Notice noticeFor(const QString &printType) {
    static const struct {
        const char *letters;
        int kind;
        const char *file;
    } kNotices[] = {
        {"COU", CourtNotice, "court.rtf"},           {"ORD", RemedyNotice, "order2remedy.rtf"},
        {"STO", StopWorkNotice, "stopwork.rtf"},     {"APP", TicketNotice, "ticket.rtf"},
        {"RES", ResolutionNotice, "resolution.rtf"}, {"FOL", FollowUpNotice, "followup.rtf"},
    };
    const QString letters = printType.left(3).toUpper();
    for (const auto &n : kNotices)
        if (letters == QLatin1String(n.letters)) return {n.kind, QString::fromLatin1(n.file)};
    return {};
}

} // namespace violations
