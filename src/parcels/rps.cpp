/*
 * Keeps the tax roll table RPS behind one recordset, data2, which lookups, additions and updates
 * share. A lookup moves the current row and copies it into the working boxes; a write first cuts
 * the row to its limits, then fills the fields through fillRow(). Because the current row is
 * shared, a method must place it itself before relying on it. Refused additions and updates of a
 * missing key are told through gCancelled, which both writers clear at the start.
 */
#include "parcels/rps.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/templates.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "records/recordwrite.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// The columns in the order a write fills them, and the working box of each (0: none).
struct Column {
    const char *name;
    int box;
};
// The order is binding: fillRow() pairs its eleven values with the first eleven entries by
// position and writes TSTAMP and FLAG by name. A column inserted here needs its value at the same
// place there.
const Column kColumns[] = {{"RSBLF", 1},  {"RSSBL", 2},   {"RASSOC", 3},  {"RCONTACT", 4},
                           {"RLOCN1", 5}, {"RADDR1", 6},  {"RCOORD1", 7}, {"RCOORD2", 8},
                           {"RMAP", 9},   {"RPRICE", 10}, {"RNOTES", 11}, {"TSTAMP", 12},
                           {"FLAG", 13}};

QString rpsPath() {
    return gDataPath + QStringLiteral("/rps.mdb");
}

} // namespace

void prepareRPSRow(RPSRow &r) {
    // Works on the caller's row, which afterwards holds what is to be stored: a key of at most 40
    // characters in upper case, and the other texts cut to their limits. The notes are left at
    // full length.
    r.key = r.key.left(40).toUpper();
    r.owner.truncate(30);
    r.contact.truncate(30);
    r.location.truncate(80);
    r.mailing.truncate(80);
    r.east.truncate(20);
    r.north.truncate(20);
    r.map.truncate(20);
    r.price.truncate(20);
    r.flag.truncate(10);
    // Owner, contact and location are stored as "?" when empty; mailing, coordinates, map, price
    // and flag may stay empty.
    for (QString *text : {&r.owner, &r.contact, &r.location})
        if (text->isEmpty()) *text = QStringLiteral("?");
}

rps::rps(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rps"));
    setWindowTitle(tr("   Import Tax Parcels"));
    // The working boxes lie outside the visible area, beside labels naming their columns.
    for (const Column &c : kColumns) {
        // Box 1 lies at 6000 + 315 = 6315 twips and box 13 at 6000 + 4095 = 10095.
        const int top = 6000 + 315 * c.box;
        auto *caption = new QLabel(QLatin1String(c.name), this);
        caption->setGeometry(twips(120, top, 1200, 285));
        Text1[size_t(c.box)] = new QLineEdit(this);
        Text1[size_t(c.box)]->setObjectName(QStringLiteral("Text%1").arg(c.box));
        Text1[size_t(c.box)]->setGeometry(twips(1440, top, 3000, 285));
    }
    buildEntry();
    resetRPSsbl();
}

void rps::resetRPSsbl() {
    // A database folder without the tax roll gets the empty one.
    if (!QFileInfo::exists(rpsPath())) {
        const QString wrk = appPath() + QStringLiteral("/wrk");
        // The template must be in place before the copy below takes rps.mdb from the same folder.
        db::ensureTemplateDatabases(wrk);
        db::copyDatabase(wrk + QStringLiteral("/rps.mdb"), rpsPath());
    }
    data2.setConnectionString(jetConnStr(rpsPath()));
    data2.setRecordSource(QStringLiteral("Select * from RPS"));
    data2.Refresh();
}

bool rps::RPSSBLExists(QString &key) {
    // The caller's own string is changed to upper case, the form in which prepareRPSRow() leaves
    // stored keys.
    key = key.toUpper();
    db::Recordset &rs = data2.Recordset();
    if (rs.RecordCount() < 1) return false;
    rs.MoveLast();
    // The search starts at the first row, whatever row an earlier call left current. A match stays
    // the current row, which RPSSBLUpdate2() relies on.
    rs.MoveFirst();
    ui::DoEvents();
    gCriteria = QStringLiteral("RSBLF = ") + db::quote(key);
    rs.Find(gCriteria);
    if (rs.isEOF()) return false;
    // Box 12, the time stamp, is not refilled and keeps its earlier text.
    for (const Column &c : kColumns)
        if (c.box != 12) Text1[size_t(c.box)]->setText(rs.Fields(QLatin1String(c.name)).text());
    return true;
}

bool rps::RPSSBLExists(const QString &key) {
    // The copy takes the change to upper case, so the caller's key stays as it was.
    QString copy = key;
    return RPSSBLExists(copy);
}

void rps::fillRow(const RPSRow &r) {
    db::Recordset &rs = data2.Recordset();
    // The second value, the display form, is derived from the key, so the two columns cannot drift
    // apart on a write.
    const QString values[] = {r.key,      mysbl2SBL(QString(r.key)),
                              r.owner,    r.contact,
                              r.location, r.mailing,
                              r.east,     r.north,
                              r.map,      r.price,
                              r.notes};
    for (int i = 0; i < 11; ++i)
        rs.Fields(QLatin1String(kColumns[i].name)) = values[i];
    rs.Fields(QStringLiteral("TSTAMP")) = QVariant(QDateTime::currentDateTime());
    rs.Fields(QStringLiteral("FLAG")) = r.flag;
}

void rps::RPSSBLAdd(RPSRow &row) {
    gCancelled = false;
    prepareRPSRow(row);
    db::Recordset &rs = data2.Recordset();
    try {
        if (rs.RecordCount() > 0) {
            rs.MoveLast();
            rs.MoveFirst();
        }
    } catch (const db::Error &) {
        return;
    }
    // The true asks for a new row, where RPSSBLUpdate2() passes false to write over the current
    // one.
    const std::optional<db::Error> failed = records::storeRow(rs, true, [&] { fillRow(row); });
    // A refused row (a key already stored) says so through gCancelled only.
    if (failed && failed->number() == db::errRowRefused) gCancelled = true;
}

void rps::RPSSBLUpdate2(RPSRow &row) {
    gCancelled = false;
    prepareRPSRow(row);
    db::Recordset &rs = data2.Recordset();
    // The row of this key, wherever another call left the current row.
    const bool onRow =
        !rs.isBOF() && !rs.isEOF() &&
        rs.Fields(QStringLiteral("RSBLF")).text().compare(row.key, Qt::CaseInsensitive) == 0;
    if (!onRow) {
        QString key = row.key;
        if (!RPSSBLExists(key)) {
            // A key that is not in the roll is reported through gCancelled and nothing is written;
            // a write that fails is thrown to the caller instead.
            gCancelled = true;
            return;
        }
    }
    if (const std::optional<db::Error> failed = records::storeRow(rs, false, [&] { fillRow(row); }))
        throw *failed;
    rs.MovePrevious();
    rs.MoveNext();
    ui::DoEvents();
}
