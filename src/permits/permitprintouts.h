#pragma once
// What the permit printouts decide before any window is involved: the printout types offered
// (the fixed seven and the user's own from pcustom.txt in the forms folder), the kind a picked
// type prints as, each kind's template and page, and the "N/A" dates of the insurance and
// contacts tables.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// ---- Dates that do not apply ----------------------------------------------------------------

// 12/31/2298: the stored date of an insurance date that does not apply; the screen shows "N/A".
inline const QDate kNoDate(2298, 12, 31);
inline const QString kNotApplicable = QStringLiteral("N/A");

// "N/A" for the no-date, Null or a value that is no date; otherwise "mm/dd/yyyy".
QString insDateText(const QVariant &value);
// What a date box stores: the no-date for "N/A", an empty text or a text that is no date;
// otherwise the date typed (a one- or two-digit year widened as FormatDate does).
QDate insDateFromText(const QString &text);

// ---- Printout types -------------------------------------------------------------------------

// A printout the municipality added: the name offered and its template in the forms folder.
struct CustomPrintout {
    QString name;
    QString file;
};

// At most eight custom entries fit after the seven fixed ones (the list ends at entry 15).
inline constexpr int kMaxCustomPrintouts = 8;

// The entries of pcustom.txt in the folder (none when the file is missing or its first line
// is no number), with a line per problem found: more entries than fit, a file that ends early,
// a template named outside the folder (that entry is left out).
struct CustomPrintoutList {
    QList<CustomPrintout> entries;
    QStringList problems;
};
CustomPrintoutList ReadCustomPrintouts(const QString &formsFolder);

// The seven fixed printout texts, in the order offered.
const QStringList &fixedPrintoutTypes();

// The template file of the last custom entry whose name in upper case equals the type handed
// back by the print dialog; empty when none does.
QString customTemplateFor(const QList<CustomPrintout> &entries, const QString &printType);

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
