#pragma once
// What the violation printouts decide before any window is involved: the three printout types
// offered for the tab in front, and the notice template a picked type prints.
#include <QString>
#include <QStringList>

namespace violations {

// The types offered while the tab printContext - 5 is in front (5 "Violations", 6 "Tickets",
// 7 "Actions"); always three, the mailing label last.
QStringList printoutTypes(int printContext);

enum NoticeKind {
    CourtNotice = 1,
    RemedyNotice = 2,
    StopWorkNotice = 3,
    TicketNotice = 4,
    ResolutionNotice = 5,
    FollowUpNotice = 6,
    NoNotice = 99,
};

struct Notice {
    int kind = NoNotice;
    QString file; // in the forms folder; empty for NoNotice
    // The follow-up and resolution notices merge the incident's current action too.
    bool mergesAction() const { return kind == ResolutionNotice || kind == FollowUpNotice; }
};
// The notice of a type handed back by the print dialog, by its first three letters.
Notice noticeFor(const QString &printType);

} // namespace violations
