#pragma once
// What a record window tells the kit about its module: its table and key, and the choices in
// which the record modules differ. Every choice defaults to what the permit window does.
#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QString>

namespace records {

// One column of a record list: its header and width in twips.
struct ListColumn {
    QString title;
    int width;
};

// What getdata and dbisempty answer when the current row cannot be read.
enum class UnreadableRow {
    Star,  // getdata "*", dbisempty False (permits, certificates)
    Empty, // getdata "", dbisempty True (inspections, affidavits, violations, fire)
};

// The answer of the kit to a data error of the main data control other than 16389 (the
// database-location dialog) and 3604/3639 (the bad-search dialog and the whole table reread).
enum class DataErrors {
    ShowAndEnd,  // its number and text shown, then the program ends
    ShowAndGoOn, // shown, and the window goes on (violations)
    NotHandled,  // the kit connects no handler at all (the fee window has its own)
};

// Which value of which column means voided.
struct VoidTest {
    const char *column = "STATUS";
    const char *voided = "V"; // what a voided row holds
    const char *valid = "";   // what a valid (or restored) row holds ("A" in the fee lines)

    // The current row's status means voided: it is the voided value.
    bool voidedStatus(const QString &status) const;
    // The reports pass a row over when it is voided; where valid rows hold nothing, any status
    // that is not blank counts.
    bool passedOver(const QString &status) const;
};

struct ModuleSpec {
    int module;               // gModule, and the slot of gConnStr and gRecSource
    int formSlot;             // its slot of gFormOpen
    const char *table;        // "BLDGPERM"
    const char *keyColumn;    // "PERMIT"
    const char *statusColumn; // "STATUS"
    const char *wholeSource;  // the record source of the whole table

    UnreadableRow unreadableRow = UnreadableRow::Star;
    DataErrors dataErrors = DataErrors::ShowAndEnd;
    // The status values of a voided and a valid row (see VoidTest).
    const char *voidedValue = "V";
    const char *validValue = "";
    // The record library: the message of a scan that failed ("Scanning failed." or "Scanning
    // aborted."), and whether a record without a key keeps files under the plain stem (the
    // module's code and "~": an inspection without a permit keeps "02~1.jpg").
    const char *scanFailure = QT_TRANSLATE_NOOP("RecordLibrary", "Scanning failed.");
    // The file dialog's filter when a document is added.
    const char *documentFilter = QT_TRANSLATE_NOOP(
        "RecordLibrary", "Files (*.doc;*.txt;*.pdf)|*.doc;*.txt;*.pdf|All Files|*.*");
    bool emptyLibraryKey = false;
    // The record list draws the rows of voided records in this colour; an invalid colour (the
    // permit list) draws them as the others.
    QColor voidRowColour{};
    // A click on a record list row lets the screen catch up once its record is shown.
    bool listClickYields = false;
    // The columns of the record list of a window that lists its rows with the shared column
    // globals (the key column first).
    QList<ListColumn> listColumns{};

    VoidTest voidTest() const { return {statusColumn, voidedValue, validValue}; }
};

// The colour 33023 (&H0080FF&) in which most record lists draw a voided row.
inline QColor voidedRowColour() {
    return QColor(0xFF, 0x80, 0x00);
}

} // namespace records
