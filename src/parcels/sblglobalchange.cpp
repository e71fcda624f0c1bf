#include "parcels/sblglobalchange.h"

#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct PassTable {
    int module;
    const char *table;
    const char *keyColumn; // the whole key column besides the parts, or nullptr
    const char *records;   // what its rows are, for a message
};
const PassTable kPasses[SBLChangePassCount] = {
    {Module::Permits, "BLDGPERM", nullptr, "permit"},
    {Module::Inspections, "INSPDTL", nullptr, "inspection"},
    {Module::Affidavits, "AFFIDAVI", nullptr, "affidavit"},
    {Module::Certificates, "CERTOCCU", nullptr, "certificate"},
    {Module::Violations, "VIOLDATA", nullptr, "violation"},
    {Module::Zoning, "ZONEDAT", nullptr, "zoning permit"},
    {Module::FireInsp, "FINSP", "FISBL", "fire inspection"},
    {Module::FireInsDB, "FPARCEL", "FSBL", "fire parcel"},
};
// The six parts that tell a parcel, in the order of the stored key's parts 0, 1, 3, 4, 5, 6.
const char *const kParts[] = {"SEC", "SUD", "BLK", "LOT", "LOD", "SUB"};
const int kKeyIndex[] = {0, 1, 3, 4, 5, 6};

QString normalPart(const QString &part) {
    const QString p = part.trimmed().toUpper();
    return p == QLatin1String("0") ? QString() : p;
}

// A part stored as a number (the violations file keeps its parts in number columns, where a
// stored 12 reads back as text "12.0") is compared by value; a part stored as text by its
// text. Binds the old part's number (0 for an empty part, Null when it is no number), then its
// text.
QString partMatch(const char *column) {
    const QString c = QString::fromLatin1(column);
    return QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 = ? ELSE "
                          "(CASE WHEN %1 IS NULL OR trim(%1) IN ('', '0') THEN '' ELSE "
                          "upper(trim(%1)) END) = ? END)")
        .arg(c);
}

QVariant partNumber(const QString &normal) {
    if (normal.isEmpty()) return 0.0;
    bool ok = false;
    const double d = normal.toDouble(&ok);
    return ok && std::isfinite(d) ? QVariant(d) : QVariant();
}

// The part columns of the attached table that keep numbers (a declared type of numeric
// affinity, as the violations file's DOUBLE columns).
QStringList numberColumns(db::Connection &c, const QString &schema, const char *table) {
    QStringList out;
    for (const QVariantList &col :
         c.rows(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, QLatin1String(table)))) {
        const QString type = col.value(2).toString().toUpper();
        const bool text = type.contains(QLatin1String("CHAR")) ||
                          type.contains(QLatin1String("TEXT")) ||
                          type.contains(QLatin1String("CLOB"));
        if (!text && !type.isEmpty() && !type.contains(QLatin1String("BLOB")))
            out << col.value(1).toString().toUpper();
    }
    return out;
}

const char *const kWriteOrder[] = {"SEC", "BLK", "LOT", "LOD", "SUB", "SUD"};

// The new parts as a table takes them: text columns the text typed; number columns its number,
// Null for an empty part (as the record windows' own saves store it). A part that is no number
// for a number column that has rows to change refuses the whole change.
QVariantList partsFor(const QVariantList &typed, const QStringList &numbers,
                      const char *records) {
    QVariantList out;
    for (int i = 0; i < typed.size(); ++i) {
        const QString part = typed[i].toString();
        if (!numbers.contains(QLatin1String(kWriteOrder[i]))) {
            out << part;
            continue;
        }
        if (part.isEmpty()) {
            out << QVariant();
            continue;
        }
        bool ok = false;
        const double d = part.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw db::Error(db::errMultipleStep,
                            QStringLiteral("the %1 records keep the parcel key part %2 as a "
                                           "number, and \"%3\" is not a number.")
                                .arg(QLatin1String(records), QLatin1String(kWriteOrder[i]), part));
        out << d;
    }
    return out;
}

} // namespace

QString sblChangeSummary(const SBLChangeCounts &counts) {
    static const char *const kWords[] = {
        " Permit(s) replaced",         " Inspection(s) replaced", " Affidavit(s) replaced",
        " Certificate(s) replaced",    " Violation(s) replaced",  " Zoning Permit(s) replaced",
        " Fire Inspection(s) replaced"};
    const QString crlf = QStringLiteral("\r\n");
    QString lines;
    for (int kind = 0; kind < 7; ++kind) {
        qint64 n = counts.rows[size_t(kind)];
        if (kind == PassFireInspections) n += counts.rows[PassFireParcels];
        if (n > 0)
            lines += QStringLiteral(" ") + QString::number(n) + QLatin1String(kWords[kind]) + crlf;
    }
    if (lines.isEmpty()) return QStringLiteral("No replacement conducted.");
    return QStringLiteral("The following replacement was done:") + crlf + crlf + lines;
}

SBLChangeCounts replaceSBLEverywhere(const QString &oldKey, const SBLBoxes &newBoxes,
                                     const QString &repositoryNotes,
                                     const std::function<void(int pass)> &progress) {
    const QStringList oldParts = oldKey.split(QLatin1Char('-'));
    QVariantList oldValues;
    for (int i : kKeyIndex) {
        const QString part = normalPart(i < oldParts.size() ? oldParts[i] : QString());
        oldValues << partNumber(part) << part;
    }

    const QString section = newBoxes.section.trimmed();
    const qsizetype dot = section.indexOf(QLatin1Char('.'));
    const QString newSec = dot >= 0 ? section.left(dot) : section;
    const QString newSud = dot >= 0 ? section.mid(dot + 1) : QString();
    const QString newKey = MakeSBL(newBoxes);
    const QVariantList newParts{newSec,
                                newBoxes.block.trimmed(),
                                newBoxes.lot.trimmed(),
                                newBoxes.sublot1.trimmed(),
                                newBoxes.sublot2.trimmed(),
                                newSud};

    db::Connection repository(gDataPath + QStringLiteral("/sbl.mdb"));
    std::vector<std::unique_ptr<db::Attachment>> attached;
    std::array<bool, SBLChangePassCount> present{};
    for (int pass = 0; pass < SBLChangePassCount; ++pass) {
        const QString path = moduleDbPath(kPasses[pass].module);
        present[size_t(pass)] = FileExists(path);
        if (present[size_t(pass)])
            attached.push_back(std::make_unique<db::Attachment>(repository, path,
                                                                QStringLiteral("f%1").arg(pass)));
    }

    QStringList where;
    for (const char *part : kParts)
        where << partMatch(part);
    SBLChangeCounts counts;
    db::Transaction unit(repository);
    for (int pass = 0; pass < SBLChangePassCount; ++pass) {
        if (progress) progress(pass);
        if (!present[size_t(pass)]) continue;
        QString sql = QStringLiteral("UPDATE f%1.%2 SET SEC = ?, BLK = ?, LOT = ?, LOD = ?, "
                                     "SUB = ?, SUD = ?")
                          .arg(pass)
                          .arg(QLatin1String(kPasses[pass].table));
        const QString schema = QStringLiteral("f%1").arg(pass);
        const QStringList numbers = numberColumns(repository, schema, kPasses[pass].table);
        if (!numbers.isEmpty()) {
            // Only a table that has rows to change can refuse the new key.
            const QVariant rowsToChange = repository.scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE ")
                        .arg(schema, QLatin1String(kPasses[pass].table)) +
                    where.join(QStringLiteral(" AND ")),
                oldValues);
            if (rowsToChange.toLongLong() == 0) continue;
        }
        QVariantList values =
            numbers.isEmpty() ? newParts : partsFor(newParts, numbers, kPasses[pass].records);
        if (kPasses[pass].keyColumn) {
            sql += QStringLiteral(", %1 = ?").arg(QLatin1String(kPasses[pass].keyColumn));
            values << newKey;
        }
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        values << oldValues;
        counts.rows[size_t(pass)] = repository.execute(sql, values);
    }
    repository.execute(QStringLiteral("UPDATE SBL SET NOTES = ?, SBLF = ? WHERE SBLF = ?"),
                       {repositoryNotes, newKey, oldKey});
    unit.commit();
    return counts;
}
