#include "data/mdb.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/nodbfound.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Runs one step whose data error is to be skipped, as the repository's tolerant writers do.
template <class Step> void skipOnError(Step &&step) {
    try {
        step();
    } catch (const db::Error &) {
    }
}

// Drops what a failed save left pending, so no later move stores it.
void discardPending(db::Recordset &rs) {
    skipOnError([&] {
        if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
    });
}

// Steps one row back and one forward: the same row, freshly read (at the first row the
// step back lands before it).
void stepBackAndForth(db::Recordset &rs) {
    rs.MovePrevious();
    rs.MoveNext();
}

// Assigns the column's text to target; leaves target alone when the column cannot be read.
void readText(db::Recordset &rs, const char *column, QString &target) {
    // A column the layout does not have leaves the target as it is, without an error.
    const std::optional<db::Field> field = rs.Fields().find(QLatin1String(column));
    if (field) skipOnError([&] { target = field->text(); });
}

QString sblPath() {
    return gDataPath + QStringLiteral("/sbl.mdb");
}

void open(db::DataControl &control, const QString &path, const QString &sql) {
    control.setConnectionString(jetConnStr(path));
    control.setRecordSource(sql);
    control.Refresh();
}

int certTypeCode(const QString &type) {
    static const QString codes = QStringLiteral("OCDAF");
    const qsizetype i = type.size() == 1 ? codes.indexOf(type.at(0)) : -1;
    return i < 0 ? 0 : int(i) + 1;
}

} // namespace

struct mdb::Populate {
    db::DataControl mdb::*control;
    int module;     // names the file
    int connSlot;   // gConnStr slot written, -1 for none
    bool checkFile; // missing file: gCancelled True, nothing opened
    bool fire;      // does nothing in the fire window's second mode
};

mdb::mdb() {
    setObjectName(QStringLiteral("mdb"));
    setWindowTitle(QStringLiteral("mdbhandler"));
    db::DataControl *controls[] = {&datPrimaryRS, &datZPrimaryRS, &inspections, &affi,
                                   &data3,        &viol,          &data4,       &datFPrimaryRS,
                                   &ins,          &data2,         &data18};
    for (db::DataControl *c : controls)
        c->setParent(this);
    connect(&datPrimaryRS, &db::DataControl::Error, this,
            [this](int number, const QString &, bool *cancelDisplay) {
                onPrimaryError(number, cancelDisplay);
            });
    connect(&data2, &db::DataControl::Error, this,
            [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });
    loadStep();
}

// The member controls leave their parent's children as they are destroyed, before it.
mdb::~mdb() = default;

void mdb::loadStep() {
    // Other controls report their load errors through this step alone.
    QList<QMetaObject::Connection> quiet;
    for (db::DataControl *c : {&datZPrimaryRS, &inspections, &data3, &data4})
        quiet << connect(c, &db::DataControl::Error, this,
                         [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });
    QString stepFile; // the database file of the step running
    try {
        stepFile = moduleDbPath(Module::Permits);
        gRecSource[Module::Permits] = QStringLiteral("Select * from BLDGPERM order by PERMIT");
        populatePermit(gRecSource[Module::Permits]);
        stepFile = sblPath();
        resetsbl();
        stepFile = moduleDbPath(Module::Certificates);
        resetcerts();
        stepFile = moduleDbPath(Module::Zoning);
        gRecSource[Module::Zoning] = QStringLiteral("Select * from ZONEDAT order by BLDGPRM");
        populateZPermit(gRecSource[Module::Zoning]);
        stepFile = moduleDbPath(Module::Inspections);
        gRecSource[Module::Inspections] = QStringLiteral("Select * from INSPDTL");
        populateInspection(gRecSource[Module::Inspections]);
        stepFile = moduleDbPath(Module::Actions);
        open(data4, moduleDbPath(Module::Actions), QStringLiteral("Select * from ORDINSP"));
    } catch (const db::Error &e) {
        // Loading again helps only once a missing file is there. A table that is missing or
        // damaged stays so, and every load would reset the record sources of modules 1, 2 and
        // 8 under the open windows; the failing control reports it when a caller uses it.
        if (gCancelled && e.number() == db::errFileNotFound && !FileExists(stepFile))
            unloadSelf(stepFile);
    }
    for (const QMetaObject::Connection &c : quiet)
        disconnect(c);
}

void mdb::unloadSelf(const QString &awaitedFile) {
    // The next use loads the form again, as a fresh instance would: the load step reopens
    // every control and resets the record sources of modules 1, 2 and 8.
    needsLoad_ = true;
    awaitedFile_ = awaitedFile;
}

mdb &mdb::get() {
    mdb &form = ui::Forms::get<mdb>();
    if (form.needsLoad_ && (form.awaitedFile_.isEmpty() || FileExists(form.awaitedFile_))) {
        form.needsLoad_ = false;
        form.awaitedFile_.clear();
        form.loadStep();
    }
    return form;
}

void mdb::onPrimaryError(int number, bool *cancelDisplay) {
    *cancelDisplay = true;
    if (number == db::errFileNotFound) {
        noDbfound &dialog = ui::Forms::get<noDbfound>();
        dialog.Label2->setText(gDbFile);
        ui::Forms::showModal(dialog);
    }
    if (gCancelled) unloadSelf();
}

// ---- The populate family ------------------------------------------------------------------

void mdb::populate(const Populate &member, const QString &sql) {
    if (member.fire && gFireMode2) return;
    const QString path = moduleDbPath(member.module);
    gDbFile = path;
    if (member.checkFile && !FileExists(path)) {
        gCancelled = true;
        return;
    }
    const QString connStr = jetConnStr(path);
    if (member.connSlot >= 0) gConnStr[member.connSlot] = connStr;
    db::DataControl &control = this->*member.control;
    control.setConnectionString(connStr);
    control.setRecordSource(sql);
    control.Refresh();
    db::Recordset &rs = control.Recordset();
    gRecordCount = rs.RecordCount();
    if (gRecordCount >= 1) {
        rs.MovePrevious();
        rs.MoveNext();
        gCancelled = false;
    } else {
        gCancelled = true;
    }
}

void mdb::populatePermit(const QString &sql) {
    populate({&mdb::datPrimaryRS, Module::Permits, Module::Permits, true, false}, sql);
}
void mdb::populateZPermit(const QString &sql) {
    populate({&mdb::datZPrimaryRS, Module::Zoning, Module::Zoning, true, false}, sql);
}
void mdb::populateInspection(const QString &sql) {
    populate({&mdb::inspections, Module::Inspections, Module::Inspections, false, false}, sql);
}
void mdb::populateAffidavit(const QString &sql) {
    populate({&mdb::affi, Module::Affidavits, Module::Affidavits, false, false}, sql);
}
void mdb::populateCert(const QString &sql) {
    populate({&mdb::data3, Module::Certificates, Module::Certificates, false, false}, sql);
}
void mdb::populateViol(const QString &sql) {
    populate({&mdb::viol, Module::Violations, Module::Violations, false, false}, sql);
}
void mdb::populateAction(const QString &sql) {
    populate({&mdb::data4, Module::Actions, Module::Actions, false, false}, sql);
}
void mdb::populateFDB(const QString &sql) {
    populate({&mdb::datFPrimaryRS, Module::FireInsDB, Module::FireInsDB, true, true}, sql);
}
void mdb::populateInsFDB(const QString &sql) {
    populate({&mdb::ins, Module::FireInsp, -1, true, true}, sql);
}

void mdb::resetsbl() {
    open(data2, sblPath(), QStringLiteral("Select * from SBL"));
    gSBLVersion = data2.Recordset().Fields().Count();
}
void mdb::resetcerts() {
    open(data3, moduleDbPath(Module::Certificates), QStringLiteral("Select * from CERTOCCU"));
}
void mdb::resetinsp() {
    open(inspections, moduleDbPath(Module::Inspections), QStringLiteral("Select * from INSPDTL"));
}

// ---- Module lookups -----------------------------------------------------------------------

void mdb::validateIn(db::DataControl &control, int module, const char *column,
                     const QString &number) {
    try {
        control.setConnectionString(gConnStr[module]);
        control.setRecordSource(gRecSource[module]);
        ui::DoEvents();
        control.Refresh();
        db::Recordset &rs = control.Recordset();
        if (rs.RecordCount() < 1) {
            gCancelled = true;
            return;
        }
        gCancelled = false;
        rs.MoveLast();
        rs.MoveFirst();
        gCriteria = QLatin1String(column) + QStringLiteral(" = ") + db::quote(number);
        rs.Find(gCriteria);
        gCancelled = rs.isEOF();
    } catch (const db::Error &) {
        // The control's error event has dealt with it; the number is not found.
        gCancelled = true;
    }
}

void mdb::ValidatePermit(const QString &permit) {
    validateIn(datPrimaryRS, Module::Permits, "PERMIT", permit);
}

void mdb::ValidateZPermit(const QString &permit) {
    validateIn(datZPrimaryRS, Module::Zoning, "ZNPERMIT", permit);
}

QString mdb::getmdbdata(const QString &column) {
    QString value;
    skipOnError([&] { value = datPrimaryRS.Recordset().Fields(column).text(); });
    return value;
}

void mdb::SBLtoPermit(const SBLBoxes &boxes) {
    QString condition;
    QString query = QStringLiteral("Select * from BLDGPERM where ") + SBL2SQL(boxes, condition);
    if (query.endsWith(QLatin1String("AND"))) query.chop(4);
    query += QStringLiteral(" order by [PERMIT]");
    populatePermit(query);
    if (gCancelled && !FileExists(gDbFile)) return;
    if (gRecordCount > 0) {
        datPrimaryRS.Recordset().MoveFirst();
        gCancelled = false;
    } else {
        gCancelled = true;
    }
}

int mdb::permittocert(const QString &permit) {
    int n = 0;
    try {
        db::Recordset &rs = data3.Recordset();
        n = int(rs.RecordCount());
        if (n < 1) return n;
        rs.MoveLast();
        rs.MoveFirst();
        gCriteria = QStringLiteral("PERMIT = ") + db::quote(permit);
        for (int i = 1; i <= n && i <= 50; ++i) {
            rs.Find(gCriteria, i == 1 ? 0 : 1);
            if (rs.isEOF()) break;
            gCertList[i] = rs.Fields(QStringLiteral("CERTNO")).text();
            gCertFlag[i] = certTypeCode(rs.Fields(QStringLiteral("TYPE")).text().trimmed());
        }
    } catch (const db::Error &) {
    }
    return n;
}

// ---- Parcel repository: lookup and rows ---------------------------------------------------

int mdb::assocWidth() const {
    return gSBLVersion >= 14 ? 30 : 20;
}
int mdb::locationWidth() const {
    return gSBLVersion >= 14 ? 80 : 70;
}

bool mdb::SBLExists(QString &key) {
    key = key.toUpper();
    if (gQCRunning) return false;
    db::Recordset &rs = data2.Recordset();
    try {
        if (rs.RecordCount() < 1) return false;
        rs.MoveFirst();
        ui::DoEvents();
        gCriteria = QStringLiteral("SBLF = ") + db::quote(key);
        rs.Find(gCriteria);
        if (rs.isEOF()) return false;
    } catch (const db::Error &) {
        return false;
    }
    readText(rs, "PERMIT", gSBLPermit);
    readText(rs, "ASSOC", gSBLAssoc);
    readText(rs, "LOCN1", gSBLLocation);
    gSBLMailing.clear(); // the 13-column layout has no MAILING
    readText(rs, "MAILING", gSBLMailing);
    if (gSBLMailing.isEmpty()) gSBLMailing = gSBLLocation;
    return true;
}

namespace {

// Appends a parcel row filled by fill; a refused row is dropped and told to the user.
template <class Fill> void addParcel(db::Recordset &rs, const QString &key, Fill &&fill) {
    try {
        rs.AddNew();
        fill();
        rs.Update();
    } catch (const db::Error &e) {
        discardPending(rs);
        gCancelled = true;
        bool stored = false;
        skipOnError([&] {
            stored = rs.ActiveConnection()
                         .scalar(QStringLiteral("SELECT 1 FROM SBL WHERE SBLF = ?"), {key})
                         .isValid();
        });
        if (e.number() == db::errRowRefused && stored)
            gAnswer = ui::MsgBox(QStringLiteral("The SBL entered already exists.\nYou cannot add "
                                                "another SBL with the same number."),
                                 ui::vbCritical + ui::vbOKOnly, QStringLiteral(" Duplicate SBL"));
        else
            gAnswer = ui::MsgBox(QStringLiteral("The SBL could not be saved.\n") + e.description(),
                                 ui::vbCritical + ui::vbOKOnly, QStringLiteral(" SBL Not Saved"));
    }
}

} // namespace

void mdb::SBLAdd(QString &key, const QString &permit, const QString &owner, const QString &notes,
                 const QString &location) {
    gCancelled = false;
    key = key.toUpper();
    db::Recordset &rs = data2.Recordset();
    addParcel(rs, key.left(40), [&] {
        rs.Fields(QStringLiteral("SBLF")) = key.left(40);
        rs.Fields(QStringLiteral("ASSOC")) = owner.left(20);
        rs.Fields(QStringLiteral("PERMIT")) = permit.left(20);
        rs.Fields(QStringLiteral("HISTORICAL")) = '*' + permit.left(20);
        rs.Fields(QStringLiteral("LOCN1")) = location.left(70);
        rs.Fields(QStringLiteral("OTHER")) = QVariant(0);
        rs.Fields(QStringLiteral("FAILED")) = QVariant(0);
        rs.Fields(QStringLiteral("VIOL")) = QVariant(0);
        rs.Fields(QStringLiteral("NOTES")) = notes;
    });
}

void mdb::SBLAdd18(QString &key, const QString &permit, const QString &owner, const QString &notes,
                   const QString &location, const QString &contact, const QString &mailing) {
    // A key already stored is refused as SBLAdd refuses it, so an add never wipes a
    // parcel's marks, notes and history.
    gCancelled = false;
    key = key.toUpper();
    db::Recordset &rs = data2.Recordset();
    addParcel(rs, key.left(40), [&] {
        rs.Fields(QStringLiteral("SBLF")) = key.left(40);
        rs.Fields(QStringLiteral("ASSOC")) = owner.left(30);
        rs.Fields(QStringLiteral("PERMIT")) = permit.left(20);
        rs.Fields(QStringLiteral("HISTORICAL")) = '*' + permit.left(20);
        rs.Fields(QStringLiteral("LOCN1")) = location.left(80);
        rs.Fields(QStringLiteral("CONTACT")) = contact.left(30);
        rs.Fields(QStringLiteral("MAILING")) = mailing.left(80);
        rs.Fields(QStringLiteral("OTHER")) = QVariant(0);
        rs.Fields(QStringLiteral("FAILED")) = QVariant(0);
        rs.Fields(QStringLiteral("VIOL")) = QVariant(0);
        rs.Fields(QStringLiteral("NOTES")) = notes;
    });
}

namespace {

// Saves the edited current row; a refused save is dropped and reported through gCancelled.
// Then the row is read afresh and window events get their turn.
void saveCurrentParcel(db::Recordset &rs) {
    try {
        rs.Update();
    } catch (const db::Error &) {
        discardPending(rs);
        gCancelled = true;
    }
    skipOnError([&] { stepBackAndForth(rs); });
}

} // namespace

void mdb::SBLUpdate2(QString &key, const QString &permit, const QString &owner, const QString &,
                     const QString &location) {
    gCancelled = false;
    key = key.toUpper();
    db::Recordset &rs = data2.Recordset();
    // Owner and location are cut to the layout's widths, so an update keeps what the add of
    // that layout stored.
    skipOnError([&] { rs.Fields(QStringLiteral("SBLF")) = key.left(40); });
    skipOnError([&] { rs.Fields(QStringLiteral("ASSOC")) = owner.left(assocWidth()); });
    const QString p = permit.left(20);
    if (!p.trimmed().isEmpty())
        skipOnError([&] {
            // The history is read first: when it cannot be read it is not rewritten.
            const QString history = rs.Fields(QStringLiteral("HISTORICAL")).text();
            rs.Fields(QStringLiteral("PERMIT")) = p;
            rs.Fields(QStringLiteral("HISTORICAL")) = '*' + p + history;
        });
    skipOnError([&] { rs.Fields(QStringLiteral("LOCN1")) = location.left(locationWidth()); });
    saveCurrentParcel(rs);
    ui::DoEvents();
}

// ---- Marks, notes and history -------------------------------------------------------------

namespace {

bool readMark(db::Recordset &rs, const char *column, int number) {
    const QVariant value = rs.Fields(QLatin1String(column)).Value();
    if (!value.isValid() || value.isNull()) return false;
    const bool set = value.toInt() == number;
    gPassText = rs.Fields(QStringLiteral("NOTES")).text();
    return set;
}

} // namespace

bool mdb::SBLHasOther(const QString &) {
    return readMark(data2.Recordset(), "OTHER", 1);
}
bool mdb::SBLHasViol(const QString &) {
    return readMark(data2.Recordset(), "VIOL", 1);
}
bool mdb::SBLHasFailed(const QString &) {
    return readMark(data2.Recordset(), "FAILED", 1);
}
bool mdb::SBLHasComplaint(const QString &) {
    return readMark(data2.Recordset(), "FAILED", 2);
}

bool mdb::SBLHasNotes(const QString &) {
    gPassText = data2.Recordset().Fields(QStringLiteral("NOTES")).text();
    return !gPassText.isEmpty();
}

void mdb::setMark(const char *column, int value, bool withNote) {
    db::Recordset &rs = data2.Recordset();
    rs.Fields(QLatin1String(column)) = QVariant(value);
    if (withNote) rs.Fields(QStringLiteral("NOTES")) = gPassText;
    rs.Update();
    stepBackAndForth(rs);
}

void mdb::SBLSetOther(const QString &) {
    setMark("OTHER", 1, true);
}
void mdb::SBLSetViol(const QString &) {
    setMark("VIOL", 1, true);
}
void mdb::SBLSetFailed(const QString &) {
    setMark("FAILED", 1, true);
}
void mdb::SBLSetComplaint(const QString &) {
    setMark("FAILED", 2, true);
}
void mdb::SBLClearOther(const QString &) {
    setMark("OTHER", 0, false);
}
void mdb::SBLClearViol(const QString &) {
    setMark("VIOL", 0, false);
}
void mdb::SBLClearViolAndNote(const QString &) {
    setMark("VIOL", 0, true);
}
void mdb::SBLClearFailed(const QString &) {
    setMark("FAILED", 0, false);
}

void mdb::SBLClearFlag(const QString &) {
    db::Recordset &rs = data2.Recordset();
    rs.Fields(QStringLiteral("FAILED")) = QVariant(0);
    rs.Fields(QStringLiteral("VIOL")) = QVariant(0);
    rs.Fields(QStringLiteral("OTHER")) = QVariant(0);
    rs.Fields(QStringLiteral("NOTES")) = QString();
    rs.Update();
    stepBackAndForth(rs);
}

void mdb::SBLHistoryUpdate(const QString &history) {
    db::Recordset &rs = data2.Recordset();
    rs.Fields(QStringLiteral("HISTORICAL")) = history;
    rs.Update();
    ui::DoEvents();
    stepBackAndForth(rs);
}

void mdb::SBLUpdate(const QString &, const QString &owner, const QString &note) {
    db::Recordset &rs = data2.Recordset();
    QString assoc = owner.isEmpty() ? QStringLiteral("UNK") : owner;
    assoc.truncate(assocWidth());
    skipOnError([&] { rs.Fields(QStringLiteral("ASSOC")) = assoc; });
    skipOnError([&] { rs.Fields(QStringLiteral("NOTES")) = note; });
    saveCurrentParcel(rs);
}

// ---- Extended rows ------------------------------------------------------------------------

double leadingNumber(const QString &text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

void prepareExtended(SBLExtendedRow &r) {
    r.key = r.key.left(40).toUpper();
    r.owner.truncate(gSBLVersion < 14 ? 20 : 30);
    r.contact.truncate(30);
    r.location.truncate(80);
    r.mailing.truncate(80);
    r.east.truncate(20);
    r.north.truncate(20);
    r.extra8.truncate(20);
    r.extra9.truncate(20);
    r.extra11.truncate(10);
    for (QString *text : {&r.owner, &r.contact, &r.location})
        if (text->isEmpty()) *text = QStringLiteral("?");
}

namespace {

void writeExtended(db::Recordset &rs, const SBLExtendedRow &r, bool tolerant) {
    auto step = [&](const char *column, const QVariant &value) {
        if (tolerant)
            skipOnError([&] { rs.Fields(QLatin1String(column)) = value; });
        else
            rs.Fields(QLatin1String(column)) = value;
    };
    step("SBLF", r.key);
    step("ASSOC", r.owner);
    step("LOCN1", r.location);
    if (gSBLVersion > 13) {
        step("CONTACT", r.contact);
        step("MAILING", r.mailing);
        step("EASTCOORD", leadingNumber(r.east));
        step("NORTHCOORD", leadingNumber(r.north));
    }
}

} // namespace

void mdb::SBLAddExtended(SBLExtendedRow &row) {
    gCancelled = false;
    prepareExtended(row);
    db::Recordset &rs = data2.Recordset();
    try {
        rs.AddNew();
        writeExtended(rs, row, false);
        rs.Update();
    } catch (const db::Error &) {
        discardPending(rs);
        gCancelled = true;
    }
}

void mdb::SBLUpdateExtended(SBLExtendedRow &row) {
    gCancelled = false;
    prepareExtended(row);
    db::Recordset &rs = data2.Recordset();
    writeExtended(rs, row, true);
    saveCurrentParcel(rs);
    ui::DoEvents();
}

// ---- Layout conversion --------------------------------------------------------------------

namespace {

// Moves a database file aside as path.bak, after closing every connection to it.
void moveAside(const QString &path) {
    db::closeConnectionsTo(path);
    if (!QFile::exists(path)) return;
    const QString backup = path + QStringLiteral(".bak");
    QFile::remove(backup);
    if (!QFile::rename(path, backup))
        throw db::Error(db::errRowRefused, QStringLiteral("Cannot replace ") + path);
}

// A text column as the row-by-row copy reads it: Null as "", cut to `width` characters
// (UTF-16 units, as QString::left counts them; a text of at most width / 2 code points
// needs no cut). With a mark, Null and the empty text read as the mark (a cut text is never
// empty), so that the column is read once for both.
QString cutColumn(const char *column, int width, const char *emptyMark = nullptr) {
    const QString c = QLatin1String(column);
    const QString empty = emptyMark ? QStringLiteral("WHEN %1 IS NULL OR %1 = '' THEN '%2'")
                                          .arg(c, QLatin1String(emptyMark))
                                    : QStringLiteral("WHEN %1 IS NULL THEN ''").arg(c);
    return QStringLiteral("CASE %1 WHEN length(%2) * 2 <= %3 THEN %2 ELSE jet_left(%2, %3) END")
        .arg(empty, c)
        .arg(width);
}

// True when SQLite keeps every value of a table column so declared as text, Null or a blob,
// never as a number (its rule for text affinity).
bool holdsNoNumbers(const QString &declaredType) {
    const QString t = declaredType.toUpper();
    return !t.contains(QLatin1String("INT")) &&
           (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
            t.contains(QLatin1String("TEXT")));
}

// The upper-case names of the attached repository's SBL columns that hold no numbers; none
// when SBL is no plain table (a view or a virtual table keeps values of any kind).
QSet<QString> columnsWithoutNumbers(db::Connection &target) {
    QSet<QString> names;
    for (const QVariantList &column : target.rows(QStringLiteral(
             "SELECT upper(p.name), p.type FROM oldsbl.sqlite_master m, "
             "pragma_table_info(m.name, 'oldsbl') p WHERE m.type = 'table' AND m.name = 'SBL' "
             "COLLATE NOCASE AND m.sql NOT LIKE 'CREATE VIRTUAL%'")))
        if (holdsNoNumbers(column[1].toString())) names << column[0].toString();
    return names;
}

// SQLite's temporary files of a connection kept in memory while it lives. The undo record
// SQLite keeps of a statement in a transaction holds the pages the statement changes that were
// there before it; for a stretch of the copy those are few, and in a file they are written page
// by page, which took half the copy's time.
class TemporariesInMemory {
public:
    explicit TemporariesInMemory(db::Connection &connection) : connection_(connection) {
        connection_.execute(QStringLiteral("PRAGMA temp_store=MEMORY"));
    }
    ~TemporariesInMemory() {
        try {
            connection_.execute(QStringLiteral("PRAGMA temp_store=DEFAULT"));
        } catch (const db::Error &) {
        }
    }
    TemporariesInMemory(const TemporariesInMemory &) = delete;
    TemporariesInMemory &operator=(const TemporariesInMemory &) = delete;

private:
    db::Connection &connection_;
};

// Copies every row of the attached 13-column repository (oldsbl) into the connection's SBL
// with what the row-by-row copy stores: cut key, owner and location ("?" when empty), the
// owner as contact, the location as mailing address, empty marks as 0, empty text as "",
// no grid link and coordinates 0. A hundredth of the rows goes in one statement (each
// statement has a cost of its own), and rowsDone runs after it with the rows it copied. A
// refused row rolls the whole copy back at once. False, with nothing copied, when a value is not of
// the kind the statement expects (a number in a text column, text in a mark) or the rows are not
// the count rows expected; the row-by-row copy then converts them as it always did.
bool copyParcelRows(db::Connection &target, long count,
                    const std::function<void(long rows)> &rowsDone) {
    static const char *texts[] = {"SBLF",  "ASSOC", "LOCN1",      "PERMIT", "CITY",
                                  "STATE", "ZIP",   "HISTORICAL", "NOTES"};
    static const char *marks[] = {"OTHER", "FAILED", "VIOL"};
    // In a column that holds no numbers only a blob is unusual, and only a blob sorts at or
    // after the empty blob: one comparison instead of a kind's name per value.
    const QSet<QString> withoutNumbers = columnsWithoutNumbers(target);
    QStringList unusual;
    for (const char *c : texts)
        unusual << (withoutNumbers.contains(QLatin1String(c))
                        ? QStringLiteral("(%1 >= x'') IS TRUE")
                        : QStringLiteral("typeof(%1) NOT IN ('text', 'null')"))
                       .arg(QLatin1String(c));
    for (const char *c : marks)
        unusual << QStringLiteral("typeof(%1) NOT IN ('integer', 'null')").arg(QLatin1String(c));

    const QString owner = cutColumn("ASSOC", 30, "?");
    const QString insert =
        QStringLiteral(
            "INSERT OR ROLLBACK INTO SBL (SBLF, ASSOC, LOCN1, OTHER, FAILED, VIOL, PERMIT, CITY, "
            "STATE, ZIP, HISTORICAL, NOTES, GISLINK, CONTACT, MAILING, EASTCOORD, "
            "NORTHCOORD) SELECT ") +
        cutColumn("SBLF", 40) + ", " + owner + ", " + cutColumn("LOCN1", 80, "?") +
        QStringLiteral(", coalesce(OTHER, 0), coalesce(FAILED, 0), coalesce(VIOL, 0), "
                       "coalesce(PERMIT, ''), coalesce(CITY, ''), coalesce(STATE, ''), "
                       "coalesce(ZIP, ''), coalesce(HISTORICAL, ''), coalesce(NOTES, ''), '', ") +
        owner + ", " + cutColumn("LOCN1", 80) +
        QStringLiteral(", 0.0, 0.0 FROM oldsbl.SBL WHERE rowid > ? AND rowid <= ? AND NOT (") +
        unusual.join(" OR ") + QStringLiteral(") ORDER BY rowid");
    // A stretch ends at the stretch-th row after the last, or at the last row of all.
    const QString nthAfter = QStringLiteral(
        "SELECT rowid FROM oldsbl.SBL WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET ?");
    const QString lastAfter =
        QStringLiteral("SELECT rowid FROM oldsbl.SBL WHERE rowid > ? ORDER BY rowid DESC LIMIT 1");
    const qint64 stretch = std::max<qint64>(count / 100, 1);
    const TemporariesInMemory temporaries(target);
    db::Transaction transaction(target);
    QVariant after = qlonglong(std::numeric_limits<qint64>::min());
    long left = count;
    while (left > 0) {
        QVariant last = target.scalar(nthAfter, {after, stretch - 1});
        if (!last.isValid()) last = target.scalar(lastAfter, {after});
        if (!last.isValid()) break;
        const long expected = long(std::min<qint64>(stretch, left));
        const int copied = target.execute(insert, {after, last});
        // A row passed over has an unusual value: the whole copy is undone (by the
        // transaction) and left to the row-by-row copy.
        if (copied != expected) return false;
        rowsDone(copied);
        left -= copied;
        after = last;
    }
    transaction.commit();
    return left == 0;
}

} // namespace

void mdb::convertOldSBLtoSBL18() {
    const QString templatePath = appPath() + QStringLiteral("/wrk/sbl18.mdb");
    const QString target = appPath() + QStringLiteral("/sbl18.mdb");
    const QString select = QStringLiteral("Select * from SBL");

    // The new file is built under a name of its own beside the target, so a conversion that
    // fails half-way never leaves a half-filled sbl18.mdb for the caller to install.
    QTemporaryFile buildFile(appPath() + QStringLiteral("/sbl18-XXXXXX.mdb"));
    bool shown = false;
    try {
        if (!buildFile.open())
            throw db::Error(db::errRowRefused, QStringLiteral("Cannot write in ") + appPath());
        const QString built = buildFile.fileName();
        buildFile.close();
        if (!QFile::exists(templatePath))
            throw db::Error(db::errFileNotFound, templatePath + QStringLiteral(" not found"));
        // The earlier target goes first, as the template copy replaced it, so a failed
        // conversion leaves no outdated sbl18.mdb behind to be installed.
        moveAside(target);
        db::copyDatabase(templatePath, built);

        open(data2, sblPath(), select);
        open(data18, built, select);
        db::Recordset &source = data2.Recordset();
        db::Recordset &target18 = data18.Recordset();
        const long count = source.RecordCount();
        if (count > 0) {
            source.MoveFirst();
            const double step = kProgressFull / double(count);
            double position = 0;
            emit conversionStarted(QStringLiteral("Converting SBL info.."));
            shown = true;
            emit conversionProgress(position);
            ui::DoEvents();

            const char *names[] = {"SBLF",   "ASSOC", "LOCN1", "OTHER", "FAILED",     "VIOL",
                                   "PERMIT", "CITY",  "STATE", "ZIP",   "HISTORICAL", "NOTES"};
            int column[12];
            for (int i = 0; i < 12; ++i)
                column[i] = source.Fields(QLatin1String(names[i])).index();
            // The bar is told of rows copied only when its width moves, and of the last row.
            long done = 0;
            int shownWidth = 0;
            auto rowsDone = [&](long rows) {
                for (long i = 0; i < rows; ++i)
                    position += step;
                const int width = int(std::lround(position));
                done += rows;
                if (width == shownWidth && done < count) return;
                shownWidth = width;
                emit conversionProgress(position);
                ui::DoEvents();
            };
            db::Connection target = target18.ActiveConnection();
            target.execute(QStringLiteral("ATTACH DATABASE ? AS oldsbl"),
                           {source.ActiveConnection().filePath()});
            if (!copyParcelRows(target, count, rowsDone)) {
                position = 0; // the bar starts again with the row-by-row copy
                done = 0;
                db::Transaction transaction(target);
                for (long row = 0; row < count; ++row) {
                    QString v[12];
                    for (int i = 0; i < 12; ++i)
                        v[i] = source.Fields(column[i]).text();
                    QString contact = v[1].left(30);
                    QString mailing = v[2].left(80);
                    QString key = v[0].left(40);
                    QString owner = v[1].left(30);
                    QString location = v[2].left(80);
                    for (QString *text : {&owner, &contact, &location})
                        if (text->isEmpty()) *text = QStringLiteral("?");
                    for (int i : {3, 4, 5})
                        if (v[i].isEmpty()) v[i] = QStringLiteral("0");

                    target18.AddNew();
                    const QString values[] = {key,  owner, location, v[3], v[4],  v[5],
                                              v[6], v[7],  v[8],     v[9], v[10], v[11]};
                    for (int i = 0; i < 12; ++i)
                        target18.Fields(QLatin1String(names[i])) = values[i];
                    target18.Fields(QStringLiteral("GISLINK")) = QString();
                    target18.Fields(QStringLiteral("CONTACT")) = contact;
                    target18.Fields(QStringLiteral("MAILING")) = mailing;
                    target18.Fields(QStringLiteral("EASTCOORD")) = QVariant(0.0);
                    target18.Fields(QStringLiteral("NORTHCOORD")) = QVariant(0.0);
                    target18.Update();

                    source.MoveNext();
                    rowsDone(1);
                }
                transaction.commit();
            }
            target.execute(QStringLiteral("DETACH DATABASE oldsbl"));
        }
        data18.Recordset().Close();
        db::closeConnectionsTo(built);
        if (!QFile::rename(built, target))
            throw db::Error(db::errRowRefused, QStringLiteral("Cannot write ") + target);
        open(data18, target, select);
        buildFile.setAutoRemove(false);
        gCancelled = false;
    } catch (const db::Error &e) {
        skipOnError([&] { data18.Recordset().Close(); });
        db::closeConnectionsTo(buildFile.fileName());
        if (shown) emit conversionFinished();
        shown = false;
        gCancelled = true;
        gAnswer = ui::MsgBox(QStringLiteral("The SBL conversion could not be completed.\n") +
                                 e.description(),
                             ui::vbCritical + ui::vbOKOnly, QStringLiteral(" SBL Conversion"));
    }
    if (shown) emit conversionFinished();
}
