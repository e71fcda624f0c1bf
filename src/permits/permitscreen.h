#pragma once
// The permit form's values as the write and the search read them. The window takes them from
// its controls in one place, so the conversions of both can be tested without the window.
#include <QDate>
#include <QString>
#include <Qt>
#include <array>

namespace db {
class Recordset;
}

struct PermitScreen {
    std::array<QString, 64> text1;         // Text1 boxes by index; "" where there is no box
    QString text2;                         // renewal fee
    QString text4;                         // use classification
    QString text5;                         // construction type
    QString combo1, combo2, combo3;        // type, use, heat plant, as typed
    Qt::CheckState check1 = Qt::Unchecked; // variance approved (may be greyed)
    bool check2 = false;                   // green compliant / certified
    bool check3 = false;                   // permit closed
    QDate filed;                           // the filing-date picker
    QString pass1, pass2;                  // the range the date-range picker answered
};

// The conversions of the permit write: fills the recordset's current or pending row from the
// screen (the catalogue columns, the split Section, the filing, expiration and renewal dates,
// the split number, the fees, check boxes and padded texts, the user and time stamps). A
// column that refuses its value keeps what it held and the others are still written. The row
// is not stored.
void writePermitRow(db::Recordset &rs, const PermitScreen &screen);

// The search by example over BLDGPERM from the filled fields, ordered by PERMIT; empty when no
// field was filled. The filing date counts when gDate1Changed, the range when gByRange, the
// expiration date when gDate2Changed and the box holds a date.
QString permitSearchSQL(const PermitScreen &screen);
