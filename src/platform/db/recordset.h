#pragma once
// A client-side (static) recordset over one query, with the cursor rules that every
// record window relies on: the row count is known at once; BOF and EOF as the old data
// layer had them; fields by name or index with Null distinct from ""; a pending new or
// changed row stored by Update and dropped by CancelUpdate (or by a failed Update).
//
// Memory: the recordset keeps only the row ids of the query's rows in order (a keyset)
// and a small cache of pages of row values, so a table of 100,000 rows opens small.
// A long walk forward (MoveNext after MoveNext) over rows that its order scatters through
// the file reads them from the query itself, and holds the file for reading until the walk
// reaches the last row, moves elsewhere, or the recordset closes.
// Queries over more than one table or with grouping are read whole and are read-only.
#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace db {

// Column types, numbered as the old data layer numbered them (windows compare them).
enum DataType : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adBigInt = 20,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adLongVarBinary = 205,
};

enum PositionEnum : int { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum EditModeEnum : int { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum SearchDirection : int { adSearchForward = 1, adSearchBackward = -1 };
// Special start values of Find, as the old layer had them.
enum BookmarkEnum : int { adBookmarkCurrent = 0, adBookmarkFirst = 1, adBookmarkLast = 2 };
enum ObjectState : int { adStateClosed = 0, adStateOpen = 1 };

class Recordset;

// One column of the current row (or of the pending row). A light handle: it reads and
// writes through its recordset, so keep it no longer than the recordset's current row.
class Field {
public:
    QString Name() const;
    int Type() const;        // DataType
    int DefinedSize() const; // characters of a text column; -1 when unlimited
    int index() const { return index_; }

    // Null is an invalid QVariant; dates come as QDateTime, yes/no as bool, numbers as
    // qlonglong or double, text as QString. Throws 3021 when there is no current row.
    QVariant Value() const;
    bool isNull() const;
    // The value as text, "" for Null (dates "mm/dd/yyyy", with " hh:mm:ss" when timed).
    QString text() const;
    // At most `most` characters of text() written at `to` (which has room for them); how many
    // were written. A plain ASCII text the walk reads goes from the statement's bytes straight
    // there, without a text in between.
    qsizetype writeText(char16_t *to, qsizetype most) const;
    // The day of a date value, as Value().toDateTime().date() gives it (invalid for Null or a
    // value that is no date); a stored date is read without making a date and time of it.
    QDate date() const;
    // The value when Value() gives a floating-point number (nothing for Null, a text or a
    // whole-number column); a number stored in a floating-point column is read without a value.
    std::optional<double> doubleValue() const;

    // Stores into the pending row (starting an edit of the current row when none is
    // pending), converted to the column's type: "" and Null give Null; text that is no
    // number or date for such a column throws -2147217887.
    void setValue(const QVariant &value);
    Field &operator=(const QVariant &value) {
        setValue(value);
        return *this;
    }
    Field &operator=(const QString &value) {
        setValue(value);
        return *this;
    }
    Field &operator=(const char *value) {
        setValue(QString::fromUtf8(value));
        return *this;
    }

private:
    friend class Recordset;
    friend class FieldCollection;
    Field(Recordset *rs, int index) : rs_(rs), index_(index) {}
    Recordset *rs_;
    int index_;
};

class FieldCollection {
public:
    int Count() const;
    Field Item(int index) const;           // 0-based; throws 3265
    Field Item(const QString &name) const; // any case; throws 3265
    Field operator[](int index) const { return Item(index); }
    Field operator()(const QString &name) const { return Item(name); }
    bool contains(const QString &name) const;
    // The column by name (any case), or nothing when the recordset has no such column.
    std::optional<Field> find(const QString &name) const;

private:
    friend class Recordset;
    explicit FieldCollection(Recordset *rs) : rs_(rs) {}
    Recordset *rs_;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Opens a Jet query (translated by JetSql). Throws Error: 16389 missing file, 3604
    // faulty text or more than one statement, 3639 unknown table or column.
    void Open(const QString &jetSql, const Connection &connection);
    void Open(const QString &jetSql, const QString &connectionString);
    void Close();
    bool isOpen() const;
    int State() const { return isOpen() ? adStateOpen : adStateClosed; }
    QString Source() const;
    Connection ActiveConnection() const;
    // False for queries over several tables or with grouping.
    bool updatable() const;

    // BOF/EOF: before the first / after the last row (both on an empty set). The names
    // carry "is" because EOF is a C library macro.
    bool isBOF() const;
    bool isEOF() const;
    long RecordCount() const;

    // A pending edit is stored first (as Update); when that fails the edit is dropped
    // and the error thrown. MoveFirst/MoveLast on an empty set, MoveNext at EOF and
    // MovePrevious at BOF throw 3021.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);

    // 1-based position of the current row; adPosBOF/adPosEOF outside the rows.
    long AbsolutePosition() const;
    void setAbsolutePosition(long position); // throws 3001 outside 1..RecordCount
    // Identifies the current row (its row id); stays valid across Requery, Sort, Filter.
    QVariant Bookmark() const;
    void setBookmark(const QVariant &bookmark); // throws 3001 when the row is not here

    FieldCollection Fields() { return FieldCollection(this); }
    Field Fields(const QString &name) { return FieldCollection(this).Item(name); }
    // The same for a name written in the code: the names asked for last are remembered, so a
    // report asking for the same few columns on every row does not search for them each time.
    Field Fields(QLatin1String name);
    Field Fields(int index) { return FieldCollection(this).Item(index); }

    // Starts a new pending row (the current row becomes it); a pending edit is stored
    // first. Update stores the pending row (a new row goes to the end of the set) or
    // throws; on failure the pending row or change is dropped and the cursor returns to
    // where it was. CancelUpdate drops it. Delete removes the current row at once.
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const; // EditModeEnum

    // Tells that the rows of the next Open (that one only, whether it opens or fails) are read
    // once, forward from the first to the last (a report). Their values then come from the query
    // itself as the walk reaches them, holding the file for reading until the walk ends, moves
    // elsewhere, or the recordset closes; a query in an order SQLite needs no sort for opens with
    // its count alone and runs once. Anything else still works as always (a move elsewhere ends
    // the walk; keys are read when first needed).
    void readOnceForward();

    // Reruns the query (with the current Sort and Filter); the first row becomes current.
    void Requery();

    // Searches for the first row meeting a one-column criterion ("PERMIT = '12-3'",
    // "[SBLF] LIKE '1-2*'", "TSTAMP > #01/31/2024#"): forward from the current row (or
    // start), after skipping skipRows rows. Not found: EOF (BOF backward). A faulty
    // criterion throws 3001.
    void Find(const QString &criteria, long skipRows = 0, int direction = adSearchForward,
              const QVariant &start = QVariant());

    // Filter: a criterion ("A = 'x' AND B > 2") that hides other rows; "" shows all.
    QString Filter() const;
    void setFilter(const QString &criteria);
    // Sort: "COL [ASC|DESC], ..." orders the rows client-side; "" restores the query order.
    QString Sort() const;
    void setSort(const QString &sort);

    // The implementation's state; opaque to callers.
    struct Impl;

private:
    friend class Field;
    friend class FieldCollection;
    std::unique_ptr<Impl> d;
    bool onceNext_ = false; // readOnceForward before the next Open
};

} // namespace db
