#pragma once
// What the permit printouts decide before any window is involved: the printout types offered
// (the fixed seven and the user's own from pcustom.txt in the forms folder), the kind a picked
// type prints as, each kind's template and page, and the "N/A" dates of the insurance and
// contacts tables.
#include "records/customprintouts.h"
#include "records/notapplicabledate.h"

#include <QString>
#include <QStringList>

// ---- Printout types -------------------------------------------------------------------------

// At most eight custom entries fit after the seven fixed ones (the list ends at entry 15).
inline constexpr int kMaxCustomPrintouts = 8;

// The entries of the permit window's pcustom.txt in the folder.
inline CustomPrintoutList ReadCustomPrintouts(const QString &formsFolder) {
    return ReadCustomPrintouts(formsFolder, QStringLiteral("pcustom.txt"), kMaxCustomPrintouts);
}

// The seven fixed printout texts, in the order offered.
const QStringList &fixedPrintoutTypes();

// ---- Kinds ----------------------------------------------------------------------------------

enum PermitPrintKind {
    kLabelPrint = 0, // the mailing label
    kPermitForm = 1,
    kExpiryNotice = 2,
    kPermitNotice = 3,
    kRedBall = 4,
    kDisapproval = 5,
    kCustomForm = 6,
};

// The kind of a fixed type by its first three characters ("LAB", "EXP", "BLA", "PER", "DIS";
// anything else is the permit form).
int permitPrintKind(const QString &printType);

struct PermitPageSetup {
    QString templateFile; // in the forms folder
    bool landscape = false;
    bool fixedMargins = false; // all four margins 0.1 inch, whatever the dialog set
    bool mayEdit = true;       // the view-and-edit choice applies
};
// The template and page of a kind; printType tells the two expiry notices apart, customFile
// is the template of kind 6.
PermitPageSetup permitPageSetup(int kind, const QString &printType, const QString &customFile);
