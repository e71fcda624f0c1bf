#pragma once
// What the permit window opens for the permit on screen: the county's property-data page of its
// parcel and the hops to the inspections, certificates, violations and fees that belong to it.
// The hops set the target module's routing globals and open its window by name, so a module not
// yet built gets its stand-in.
//
// What a target window is expected to offer (by name, as the permit window's own controls are
// named): a data control child "datPrimaryRS" (inspections, certificates); the violations
// window's invokable ILocate_Click and its boxes "Text1(2)" to "Text1(6)"; the fee window's
// hidden boxes "vPass1" to "vPass4".
#include "data/sblkey.h"
#include "records/auxinterface.h"
#include "records/formboxtext.h"
#include "records/gislist.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

// ---- Parcel pages --------------------------------------------------------------------------

// The county's print key of a parcel from the five parcel boxes (section, block, lot, sublot 1,
// sublot 2), each trimmed: section "0"-prefixed below 3 characters and "0"-filled on the right to
// 6, then block 4, lot 3, sublot 1 3 and sublot 2 4 characters, "0"-filled on the left.
QString CountyPrintKey(const SBLBoxes &parcel);
// The county property-data page of a print key: the site (setting "CountySite") +
// "/imate/propdetail.aspx?swis=" + the SWIS code (setting "SWIS") + "&printkey=" + the key,
// the values percent-encoded.
QString CountyPageUrl(const QString &printKey);

// ---- Hops ----------------------------------------------------------------------------------

struct PermitHops {
    Q_DECLARE_TR_FUNCTIONS(PermitHops)
public:
    // The inspection hop: the inspection window on the permit's inspections (all of them, after
    // a message, when it has none), with the next inspection number proposed from the whole
    // table and its counter files.
    static void Inspections(const QString &permitBox);
    // The certificate hop: the certificate window on the permit's certificates, with the next
    // certificate number proposed from the whole table and its counter files.
    static void Certificates(const QString &permitBox);
    // The certificate summary: lists up to five of the permit's certificates and offers the
    // certificate hop. True when the hop ran (the permit window then closes).
    static bool CertificateSummary(const QString &permitBox);
    // The violation hop: the violations window searched by the permit's parcel boxes.
    static void Violations(const QString &permitBox, const SBLBoxes &parcel);
    // The fee window of the permit: "P" + the number, the owner, the owner's address, the key.
    static void Fees(const QString &permitBox, const QString &owner, const QString &address,
                     const QString &sblKey);
};
