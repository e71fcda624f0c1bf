/*
 * Brings a parcel's repository row in line with its permit through a series of small statements on
 * the caller's connection. An agreed new parcel is inserted first, and its failure reaches the
 * caller; the steps after that swallow database errors one by one. The history lookup then decides
 * the path: no row means an insert and an early return, a found row means updates of history,
 * owner and location.
 */
#include "zoning/zoningparcel.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace zoning {
namespace {

QString historyEntry(const QString &permit) {
    return QStringLiteral("*Z") + permit;
}

// The history of the key's first row ("" when empty); none when the key is not listed.
std::optional<QString> historyOf(db::Connection &c, const QString &table, const QString &key) {
    // COALESCE turns a NULL history into "", so an invalid result can only mean that no row has
    // the key.
    const QVariant history = c.scalar(QStringLiteral("SELECT COALESCE(HISTORICAL, '') FROM %1 "
                                                     "WHERE SBLF = ? ORDER BY rowid LIMIT 1")
                                          .arg(table),
                                      {key});
    if (!history.isValid()) return std::nullopt;
    return history.toString();
}

// The new parcel as the repository's own add writes it, in the repository's layout.
void addNewParcel(db::Connection &c, const QString &table, const ZoningParcel &p) {
    const QString key = p.key.toUpper().left(40);
    // The cut comes after the "Z" is added, so at most 19 characters of the number are kept.
    const QString permit = (QStringLiteral("Z") + p.permit).left(20);
    // Only the 18-column layout is given CONTACT and MAILING, and its owner and location are cut
    // later than in the other layout.
    if (p.layout == 18) {
        c.execute(QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, PERMIT, HISTORICAL, LOCN1, "
                                 "CONTACT, MAILING, OTHER, FAILED, VIOL, NOTES) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, '')")
                      .arg(table),
                  {key, p.contact.left(30), permit, QString(QLatin1Char('*') + permit),
                   p.location.left(80), p.contact.left(30), p.mailing.left(80)});
        return;
    }
    c.execute(
        QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, PERMIT, HISTORICAL, LOCN1, OTHER, "
                       "FAILED, VIOL, NOTES) VALUES (?, ?, ?, ?, ?, 0, 0, 0, '')")
            .arg(table),
        {key, p.contact.left(20), permit, QString(QLatin1Char('*') + permit), p.location.left(70)});
}

// A step of the upkeep: its failure leaves the repository as it was and the next step runs.
template <typename Step> void quietly(Step step) {
    // Only db::Error is swallowed; any other exception still reaches the caller.
    try {
        step();
    } catch (const db::Error &) {
    }
}

} // namespace

int locationWidth(int layout) {
    return layout == 18 ? 80 : 70;
}

void updateParcelRow(db::Connection &c, const QString &table, const ZoningParcel &p) {
    // Deliberately outside quietly: the caller must see this failure to give up the whole unit.
    if (p.newParcel) addNewParcel(c, table, p);

    const QString key = p.key.toUpper();
    const QString owner = p.owner.trimmed().left(20);
    const QString location = p.location.trimmed().left(locationWidth(p.layout));
    const QString permit = p.permit.trimmed();

    if (key == kNoParcelKey)
        quietly([&] {
            // The test is for a row, not for text: a placeholder with an empty history still
            // counts as present.
            if (historyOf(c, table, key)) return;
            c.execute(QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, LOCN1, OTHER, FAILED, VIOL, "
                                     "PERMIT) VALUES (?, ?, ?, 0, 0, 0, '?')")
                          .arg(table),
                      {key, owner, location});
        });

    // A row inserted above is found here, so a new parcel or fresh placeholder goes on to the
    // updates below.
    std::optional<QString> history;
    quietly([&] { history = historyOf(c, table, key); });
    if (!history) {
        quietly([&] {
            c.execute(QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, LOCN1, OTHER, FAILED, VIOL, "
                                     "HISTORICAL) VALUES (?, ?, ?, 0, 0, 0, ?)")
                          .arg(table),
                      {key.left(40), owner, location, historyEntry(permit)});
        });
        return;
    }

    // The first row of the key, as the lookup leaves it current.
    const QString row = QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE SBLF = ? ORDER BY "
                                       "rowid LIMIT 1)")
                            .arg(table);
    // A new parcel was inserted with this permit in its history, so appending would list it twice.
    // Otherwise "*Z101" and permit 205 give "*Z101*Z205".
    if (p.adding && !p.newParcel)
        quietly([&] {
            c.execute(QStringLiteral("UPDATE %1 SET HISTORICAL = ? WHERE %2").arg(table, row),
                      {QString(*history + historyEntry(permit)), key});
        });
    // Owner and location are separate statements so that one failing does not hold back the other.
    quietly([&] {
        c.execute(QStringLiteral("UPDATE %1 SET ASSOC = ? WHERE %2").arg(table, row), {owner, key});
    });
    quietly([&] {
        c.execute(QStringLiteral("UPDATE %1 SET LOCN1 = ? WHERE %2").arg(table, row),
                  {location, key});
    });
}

} // namespace zoning
