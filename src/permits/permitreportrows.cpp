#include "permits/permitreportrows.h"

#include "core/texthelpers.h"
#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QDateTime>

namespace permitreports {

QString field(db::Recordset &rs, const char *column) {
    const std::optional<db::Field> f = rs.Fields().find(QLatin1String(column));
    if (!f) return QString();
    try {
        return f->text();
    } catch (const db::Error &) {
        return QString();
    }
}

QString orDashes(const QString &text) {
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString dateField(db::Recordset &rs, const char *column) {
    const std::optional<db::Field> f = rs.Fields().find(QLatin1String(column));
    if (!f) return QString();
    QVariant value;
    try {
        value = f->Value();
    } catch (const db::Error &) {
        return QString();
    }
    if (!value.isValid() || value.isNull()) return QString();
    if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
        return value.toDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
    return FormatDate(value.toString());
}

QString filingDate(db::Recordset &rs) {
    QString year = field(rs, "FILEYEAR");
    if (year.size() > 2) year = year.right(2);
    return FormatDate(field(rs, "FILEMONTH") + u'/' + field(rs, "FILEDATE") + u'/' + year);
}

QString printKey(db::Recordset &rs) {
    return mysbl2SBL(currentSBL(rs));
}

QString shortDate(const QDate &date) {
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString &expiryListingSource(int kind) {
    static QString sources[3];
    return sources[kind == 2 ? 2 : 1];
}

} // namespace permitreports
