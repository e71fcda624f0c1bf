#pragma once
// The merge of a field computer's saved records into the local (master) databases, one logged
// record at a time, without a window. Each local database that a collection touches is opened
// once: it is first copied whole to "<file>.<yyyymmdd-hhmmss>.bak", the received copy is attached
// to it, and every record of the collection is merged inside one transaction that finish()
// commits, so a database that fails is left exactly as it was. With a parcel hook, the databases
// whose new records register parcels are merged in one transaction with the parcel repository.
//
// A received record never overwrites a local one whose TSTAMP is later; keys are bound values and
// key columns must be columns of the module's table; a key that matches several rows in either
// copy is refused; every written row is read back and compared before it stays.
#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mergestatus {
inline const QString kNew = QStringLiteral("* New Record *");
inline const QString kChanges = QStringLiteral("*  Changes   *");
inline const QString kNotFound = QStringLiteral("* Not Found! *");
inline const QString kDuplicate = QStringLiteral("* Not added. Duplicate Record ");
inline const QString kKept = QStringLiteral("* Kept: master newer *");
inline const QString kBadKey = QStringLiteral("* Refused: unusable key *");
inline const QString kCheckFailed = QStringLiteral("* Refused: check failed *");
inline const QString kConstraint = QStringLiteral("* Refused: a rule of the database *");
inline const QString kNoParcel = QStringLiteral("* Refused: parcel not registered *");
inline const QString kUnknownColumn = QStringLiteral("* Refused: column unknown here *");
// Every refusal starts so; a refused line is kept for the next collection.
inline const QString kRefusedPrefix = QStringLiteral("* Refused");
} // namespace mergestatus

class FieldMerge {
public:
    // What a new building permit, zoning permit or fire-inspected parcel needs from the parcel
    // repository before it is appended: the module and the received row by column name (upper
    // case); false when the parcel could not be registered, so the record is not added.
    using ParcelHook = std::function<bool(int module, const QVariantMap &row)>;

    FieldMerge(const QString &sourceFolder, const QString &localFolder);
    // Rolls back whatever finish() did not commit.
    ~FieldMerge();
    FieldMerge(const FieldMerge &) = delete;
    FieldMerge &operator=(const FieldMerge &) = delete;

    // The hook, and the parcel repository it writes through its own connection to that file.
    // The databases whose records register parcels are then merged on that connection, in one
    // transaction with the repository, so a parcel registered for a record that does not stay
    // does not stay either.
    void setParcelHook(ParcelHook hook, const QString &repository);

    // One merge() call to come: the module whose table is open, the key column and value.
    struct Request {
        int module = -1;
        QString keyField, keyValue;
    };
    // Announces the merge() calls of the collection, in their order, before the first open().
    // The first open() then opens every announced table, and each table's records are decided
    // together (the databases side by side) and written in a few statements wherever that gives
    // every record the status, and the table the rows, that merging them one at a time gives;
    // the others are merged one at a time as they come. The calls must then follow the
    // announcement (a module that cannot be opened has none).
    void expect(std::vector<Request> requests);

    // Makes the module's table current (opened, backed up and attached at its first use); false
    // when either copy cannot be opened. Fills gMergeFields with the received table's columns.
    bool open(int module);
    // Merges the record of the current table whose key column holds the value; the status is
    // returned, left in gMergeStatus and kept for statuses(). Call only after open() succeeded.
    QString merge(const QString &keyField, const QString &keyValue);
    // Commits every database. The merges of a database whose commit failed are rolled back and
    // their statuses become kCheckFailed. True when every database was stored.
    bool finish();

    // One entry per merge() call, in call order, final once finish() ran.
    const QStringList &statuses() const { return statuses_; }
    // The backups written, by local database path.
    QStringList backups() const;

    // "<path>.<yyyymmdd-hhmmss>.bak"
    static QString backupName(const QString &path);

private:
    struct Table;
    struct ParcelUnit;
    struct Planned;
    bool openParcelUnit();
    std::unique_ptr<Table> makeTable(int module);
    void openAnnounced();
    void decideTogether(Table &t);
    bool writeTogether(Table &t, std::vector<Planned> &plan, const QString &lookupSql);
    QString mergeRow(Table &t, const QString &keyField, const QString &keyValue);
    void failDatabase(Table &t);

    QString source_, local_;
    ParcelHook parcelHook_;
    QString repository_;
    std::unique_ptr<ParcelUnit> parcelUnit_; // outlives the tables that use it
    std::map<int, std::unique_ptr<Table>> tables_;
    Table *current_ = nullptr;
    const Table *fieldsOf_ = nullptr; // the table whose fields gMergeFields was given last
    QStringList statuses_;
    std::vector<Request> requests_;
    bool announcedOpened_ = false;
};
