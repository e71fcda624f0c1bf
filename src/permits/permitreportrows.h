#pragma once
// Column readers the permit reports share.
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace permitreports {

// The column as text; "" for Null or a column the row does not have.
QString field(db::Recordset &rs, const char *column);
// The text, or "--" when it is empty.
QString orDashes(const QString &text);
// A date column as "mm/dd/yyyy" ("" for Null).
QString dateField(db::Recordset &rs, const char *column);
// The filing date from FILEMONTH, FILEDATE and FILEYEAR (a longer year cut to its last two).
QString filingDate(db::Recordset &rs);
// The columns one report reads, each found by name the first time it is asked for: the same
// answers as field(), filingDate() and printKey() without a search by name on every row. Kept for
// one recordset while it stays open (another recordset starts the search again).
class ReportColumns {
public:
    QString field(db::Recordset &rs, const char *column);
    QString filingDate(db::Recordset &rs);
    QString printKey(db::Recordset &rs); // as printKey()

private:
    struct Found {
        const char *name;
        std::optional<db::Field> field;
    };
    const db::Recordset *rs_ = nullptr;
    std::vector<Found> found_;
};

// The row's parcel key in print form.
QString printKey(db::Recordset &rs);
// A date in the short date form of titles and statements ("3/1/2012").
QString shortDate(const QDate &date);

// The statement of the last expired (1) or expiring (2) listing; its letters and labels go to
// the permits it showed.
QString &expiryListingSource(int kind);

} // namespace permitreports
