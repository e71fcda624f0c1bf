/*
 * Writes what a permit means for its parcel into the repository table, and separately filters the
 * keys of the money boxes. writeParcelStep chooses the path: addRow inserts a row outright, while
 * bringInStep reads the row's history through historyOf and then updates the row or inserts a
 * missing one. Reading and updating both settle on the lowest rowid of a key, so further rows with
 * the same key stay untouched. The table name is spliced into the SQL text and the permit's values
 * are bound as parameters.
 */
#include "permits/permitparcel.h"

#include "core/texthelpers.h"
#include "platform/db/connection.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace {

// The history of the parcel's row ("" when empty); none when the parcel is not listed.
std::optional<QString> historyOf(db::Connection &c, const QString &table, const QString &key) {
    // COALESCE turns a NULL history into "", which leaves an invalid result to mean that no row
    // matched.
    const QVariant history =
        c.scalar(QStringLiteral("SELECT COALESCE(HISTORICAL, '') FROM %1 WHERE SBLF = ? "
                                "ORDER BY rowid LIMIT 1")
                     .arg(table),
                 {key});
    if (!history.isValid()) return std::nullopt;
    return history.toString();
}

// A new row with the permit as its dwelling permit and its history, no marks and no notes.
void addRow(db::Connection &c, const QString &table, const PermitParcel &p, int layout) {
    // Upper case matches the lookup in bringInStep, which must find this row again in the
    // AddThenInStep path.
    const QString key = p.key.toUpper().left(40);
    const QString permit = p.permit.left(20);
    // The 18 layout also fills CONTACT and MAILING and has wider texts: 30 characters of owner and
    // 80 of location, against 20 and 70 below. In both, permit "205" starts the history as "*205".
    if (layout == 18) {
        c.execute(QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, PERMIT, HISTORICAL, LOCN1, CONTACT, "
                                 "MAILING, OTHER, FAILED, VIOL, NOTES) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)")
                      .arg(table),
                  {key, p.owner.left(30), permit, QString('*' + permit), p.location.left(80),
                   p.owner.left(30), p.mailing.left(80), QString()});
        return;
    }
    c.execute(
        QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, PERMIT, HISTORICAL, LOCN1, OTHER, "
                       "FAILED, VIOL, NOTES) VALUES (?, ?, ?, ?, ?, 0, 0, 0, ?)")
            .arg(table),
        {key, p.owner.left(20), permit, QString('*' + permit), p.location.left(70), QString()});
}

void bringInStep(db::Connection &c, const QString &table, const PermitParcel &p) {
    const QString key = p.key.toUpper();
    const bool dwelling = IsResidentialUse(QString(p.use));
    const std::optional<QString> history = historyOf(c, table, key);
    // Permits without a parcel share this key, so an existing row is left as it is and does not
    // take on the owner and location of the latest such permit.
    if (key == kNoParcelKey) {
        if (dwelling && !history) addRow(c, table, p, 13);
        return;
    }
    if (!history) return addRow(c, table, p, 13);

    // The placeholders are positional: each clause added to sets needs its value added to values
    // at the same point, and the key for the WHERE comes last.
    QStringList sets{QStringLiteral("ASSOC = ?"), QStringLiteral("LOCN1 = ?")};
    QVariantList values{p.owner.left(20), p.location};
    if (p.appendHistory) {
        sets << QStringLiteral("HISTORICAL = ?");
        // A history of "*100" and permit "205" give "*100*205".
        values << QString(*history + '*' + p.permit);
    }
    if (dwelling) {
        sets << QStringLiteral("PERMIT = ?");
        values << p.permit;
    }
    values << key;
    c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE SBLF = ? "
                             "ORDER BY rowid LIMIT 1)")
                  .arg(table, sets.join(QStringLiteral(", "))),
              values);
}

} // namespace

void writeParcelStep(db::Connection &c, const QString &table, ParcelStep step,
                     const PermitParcel &p) {
    switch (step) {
    case ParcelStep::None:
        return;
    case ParcelStep::InStep:
        return bringInStep(c, table, p);
    case ParcelStep::Add:
        return addRow(c, table, p, p.layout);
    case ParcelStep::AddThenInStep: {
        addRow(c, table, p, p.layout);
        // The new row holds the permit in its history already.
        PermitParcel again = p;
        // Left true, the update would append the permit to the history a second time.
        again.appendHistory = false;
        return bringInStep(c, table, again);
    }
    }
}

void digitsOnly(int &KeyAscii) {
    // These two control codes are let through by name, since the digit test below would zero them
    // like a letter.
    constexpr int backspace = 8, tab = 9;
    if (KeyAscii == backspace || KeyAscii == tab || KeyAscii == '.') return;
    if (KeyAscii >= '0' && KeyAscii <= '9') return;
    KeyAscii = 0;
}
