// Temporary bodies until the layer lands; every call reports the object as closed.
#include "platform/db/connection.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"

namespace db {
namespace detail {
class Handle {};
} // namespace detail

// Being [[noreturn]] is what lets the value-returning methods below consist of this call alone,
// with no return statement.
[[noreturn]] static void closed() { throw Error(errObjectClosed, "Operation is not allowed when the object is closed."); }

Connection::Connection() = default;
// Open throws here, so this constructor yields no object and the caller gets the Error instead;
// only the default constructor gives a Connection that can be held and asked for its state.
Connection::Connection(const QString &cs) { Open(cs); }
Connection::~Connection() = default;
Connection::Connection(const Connection &) = default;
Connection &Connection::operator=(const Connection &) = default;
Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&) noexcept = default;
void Connection::Open(const QString &) { closed(); }
// Closing does nothing and does not throw, so cleanup code may call it on a connection that was
// not opened. The same holds for Recordset::Close.
void Connection::Close() {}
bool Connection::isOpen() const { return false; }
QString Connection::filePath() const { return {}; }
int Connection::Execute(const QString &) { closed(); }
int Connection::execute(const QString &, const QVariantList &) { closed(); }
QVariant Connection::scalar(const QString &, const QVariantList &) { closed(); }
void Connection::BeginTrans() { closed(); }
void Connection::CommitTrans() { closed(); }
void Connection::RollbackTrans() { closed(); }
sqlite3 *Connection::handle() const { return nullptr; }
// The path goes in unchanged: "data/a.mdb" gives "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data
// Source=data/a.mdb;".
QString Connection::connectionStringFor(const QString &path) {
    return "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";";
}
QString Connection::filePathOf(const QString &cs) { return cs; }
// Makes no BeginTrans call, which would throw, so a Transaction can be constructed on a closed
// connection.
Transaction::Transaction(const Connection &c) : connection_(c) {}
Transaction::~Transaction() = default;
void Transaction::commit() { done_ = true; }
int closeConnectionsTo(const QString &) { return 0; }
int openConnectionCount(const QString &) { return 0; }
void copyDatabase(const QString &, const QString &) { closed(); }
void createDatabase(const QString &, const QString &) { closed(); }
QString resolveFileCase(const QString &p) { return p; }

QString Field::Name() const { return {}; }
// Describing a field gives neutral answers, while reading or setting its value throws. The -1 of
// DefinedSize is also what typeFromDecl reports for a type without a length.
int Field::Type() const { return adEmpty; }
int Field::DefinedSize() const { return -1; }
QVariant Field::Value() const { closed(); }
bool Field::isNull() const { closed(); }
QString Field::text() const { closed(); }
void Field::setValue(const QVariant &) { closed(); }
int FieldCollection::Count() const { return 0; }
Field FieldCollection::Item(int) const { closed(); }
Field FieldCollection::Item(const QString &) const { closed(); }
// Agrees with the Count of 0, so a caller that checks before calling Item avoids the Error.
bool FieldCollection::contains(const QString &) const { return false; }

// Defined ahead of the constructor and destructor so that Impl is a complete type where they are
// generated; an owning smart pointer needs that to delete it.
struct Recordset::Impl {};
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
void Recordset::Open(const QString &, const Connection &) { closed(); }
void Recordset::Open(const QString &, const QString &) { closed(); }
void Recordset::Close() {}
bool Recordset::isOpen() const { return false; }
QString Recordset::Source() const { return {}; }
Connection Recordset::ActiveConnection() const { return {}; }
bool Recordset::updatable() const { return false; }
bool Recordset::isBOF() const { closed(); }
// Throws instead of answering true, so a loop that tests isEOF first leaves with an Error before
// its body runs.
bool Recordset::isEOF() const { closed(); }
long Recordset::RecordCount() const { closed(); }
void Recordset::MoveFirst() { closed(); }
void Recordset::MoveLast() { closed(); }
void Recordset::MoveNext() { closed(); }
void Recordset::MovePrevious() { closed(); }
void Recordset::Move(long) { closed(); }
long Recordset::AbsolutePosition() const { closed(); }
void Recordset::setAbsolutePosition(long) { closed(); }
QVariant Recordset::Bookmark() const { closed(); }
void Recordset::setBookmark(const QVariant &) { closed(); }
void Recordset::AddNew() { closed(); }
void Recordset::Update() { closed(); }
void Recordset::CancelUpdate() { closed(); }
void Recordset::Delete() { closed(); }
int Recordset::EditMode() const { return adEditNone; }
void Recordset::Requery() { closed(); }
void Recordset::Find(const QString &, long, int, const QVariant &) { closed(); }
QString Recordset::Filter() const { return {}; }
void Recordset::setFilter(const QString &) { closed(); }
QString Recordset::Sort() const { return {}; }
void Recordset::setSort(const QString &) { closed(); }

// One hook for the whole process, not one per control: a later setDisplayHook replaces the earlier
// hook.
static DataControl::DisplayHook gHook;
// The recordset is created here, closed, so hasOpenRecordset can dereference the pointer without a
// null check.
DataControl::DataControl(const QString &name, QObject *parent)
    : QObject(parent), recordset_(std::make_unique<db::Recordset>()) {
    setObjectName(name);
}
DataControl::~DataControl() = default;
// The three setters only store their text; nothing is opened or checked until Refresh.
void DataControl::setConnectionString(const QString &cs) { connectionString_ = cs; }
void DataControl::setRecordSource(const QString &rs) { recordSource_ = rs; }
void DataControl::setCaption(const QString &c) { caption_ = c; }
void DataControl::Refresh() { closed(); }
bool DataControl::hasOpenRecordset() const { return recordset_->isOpen(); }
void DataControl::setDisplayHook(DisplayHook hook) { gHook = std::move(hook); }

QString JetSql::translate(const QString &s) { return s; }
void JetSql::registerFunctions(sqlite3 *) {}
// Makes an SQL text literal: O'Brien becomes 'O''Brien', and empty text becomes ''. Works on a
// copy because QString::replace edits in place.
QString quote(const QString &value) {
    QString v = value;
    return "'" + v.replace("'", "''") + "'";
}
// Month comes first and both parts are padded: 5 March 2024 gives #03/05/2024#. An invalid date
// formats as empty text and gives ##.
QString jetDate(const QDate &d) { return "#" + d.toString("MM/dd/yyyy") + "#"; }
// Without an AM/PM marker in the format, hh counts 24 hours, so 3 pm is written 15:00:00. Midnight
// is written out too, as 00:00:00.
QString jetDate(const QDateTime &dt) { return "#" + dt.toString("MM/dd/yyyy hh:mm:ss") + "#"; }

QStringList templateNames() { return {}; }
QString schemaText(const QString &) { return {}; }
QStringList ensureTemplateDatabases(const QString &) { return {}; }
} // namespace db
