/*
 * Makes the field values of a numbered test permit, with random parcel parts from the caller's
 * generator, and checks the typed count.
 */
#include "permits/testpermits.h"

#include <QRandomGenerator>

TestPermitValues MakeTestPermit(const QString &permitNumber, QRandomGenerator &random) {
    // bounded() leaves out its upper limit, so the 1 added lets upTo(49) reach 49.
    const auto upTo = [&](int highest) { return QString::number(random.bounded(highest + 1)); };
    TestPermitValues v;
    v.use = QStringLiteral("New");
    v.kind = QStringLiteral("Residence");
    v.section = upTo(999);
    v.block = upTo(999);
    v.lot = upTo(99);
    v.sublot1 = upTo(49);
    v.sublot2 = upTo(19);
    v.expires = QStringLiteral("06/20/2012");
    v.owner = QStringLiteral("Test Owner ") + permitNumber;
    v.ownerAddress = QStringLiteral("Test addrs ") + permitNumber;
    v.location = QStringLiteral("Test Location ") + permitNumber;
    return v;
}

std::optional<int> TestPermitCount(const QVariant &typed) {
    const QString text = typed.toString().trimmed();
    bool ok = false;
    const int count = text.toInt(&ok);
    // A number too large for int also fails toInt.
    if (!ok || count < 1) return std::nullopt;
    return count;
}
