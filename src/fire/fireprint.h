#pragma once
// What the fire window prints, as rules: the printout types of its two tabs and the template
// and addressee of each printout number, the window's own template codes "%v1" and "%of", the
// pieces of the two-column checklist, and which visits a parcel's inspection run prints.
#include "records/customprintouts.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rtf {
class RichTextBox;
}

namespace fire {

// ---- Printout types -------------------------------------------------------------------------
QStringList visitPrintTypes();  // the Inspections tab: printouts 1 to 9
QStringList parcelPrintTypes(); // the General tab
// The list holds 15 types in all, so 6 custom entries fit after the visit types.
inline constexpr int kMaxPrintTypes = 15;
inline constexpr int kCustomPrintout = 10;

enum class Addressee { None, Owner, Occupant };
struct Printout {
    QString templateFile; // in the forms folder
    Addressee addressee = Addressee::None;
    bool visitMerge = false;  // the visit is merged before the parcel
    bool reportPage2 = false; // page 2 and the checklist follow
};
// The printout of a number (0 to 16); the custom number takes the custom template. Nothing
// for a number no printout has.
std::optional<Printout> printoutOf(int number, const QString &customTemplate = {});
// The printout number of the General tab's position 1, 3 and 4 (2 is the inspection run).
std::optional<int> parcelPrintoutNumber(int position);

// ---- The window's own codes ------------------------------------------------------------------
// "%v1" and a field name: every occurrence becomes "N/A" when the value is the empty date, else
// the value; a value that is no date leaves the code in the text.
void subVerify(const QString &code, const QString &value, const QDate &emptyDate,
               rtf::RichTextBox &box);
// "%of" and four characters: the seven characters are removed and the four read as a number
// are the checklist's start in twips. Nothing when the text has no such code.
std::optional<int> subHang(const QString &code, rtf::RichTextBox &box);

// ---- The two-column checklist ------------------------------------------------------------
// A group holds a result other than "N/R" (an empty slot and the end mark count as none).
bool hasItem(int group);
// A group holds an "I" or "F" result.
bool hasIFail(int group);
// One piece of a column: the column (1 left, 2 right), its text (ended by CR LF) and its style
// (1 marked).
struct ChecklistPiece {
    int column;
    QString text;
    int style;
};
// The pieces of the checklist of the tables: form mode (printout 99) every group and item
// behind an empty box, results mode only what holds a result; the groups alternate columns.
// notes(g) is the group's note as on screen.
QList<ChecklistPiece> checklistPieces(int printout, const QStringList &notes);

// ---- The inspection run ------------------------------------------------------------------
// A visit is printed unless its result begins with "PE" (pending), whatever the case.
bool printedInRun(const QString &result);

} // namespace fire
