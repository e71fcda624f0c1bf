#pragma once
// The zoning-permit window's values as the row write and the row display use them. The window
// takes them from its controls (and puts them back) in one place, so both conversions can be
// tested without the window.
#include <QDate>
#include <QString>
#include <array>

namespace db {
class Recordset;
}

namespace zoning {

struct ZoningScreen {
    std::array<QString, 63> text1; // Text1 boxes 0 to 62 by index
    std::array<QString, 9> combo;  // Combo1 to Combo8 by index (0 unused), as typed
    bool signLighted = false;      // Check11
    bool sitePlan = false;         // Check3
    // "Private" selected for water, sewage, electric and gas (Option2, Option3, Option5, Option7).
    bool privateWater = false, privateSewage = false, privateElectric = false, privateGas = false;
    QDate filed; // DTPicker3
};

// The number a number column takes from a box: its leading number, digit groups kept whole
// ("1,500" gives 1500, "12 ft" gives 12); an empty text gives 0.
double boxNumber(const QString &text);

// Fills the pending (new or edited) ZONEDAT row from the screen: the catalogue boxes trimmed and
// cut to their widths (number columns take the box's number), the split Section, the combos and
// check boxes, the supply choices, the three dates with the permit date's parts, the number and
// its parts, the user and the time. A column that refuses its value keeps what it held; the
// others are still written. ZSTATUS, ZGISCOORD and the columns the window never shows are left
// alone. The row is not stored.
void writeZoningRow(db::Recordset &rs, const ZoningScreen &screen);

// The current row as the window shows it: the Section box "SEC.SUD" unless SUD is "0" or
// empty, dates "mm/dd/yyyy" (box 62 the permit date, box 21 the expiration date), Null as "".
ZoningScreen readZoningRow(db::Recordset &rs);

} // namespace zoning
