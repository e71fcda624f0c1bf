#pragma once
// The rules of a fire inspection visit (a row of FINSP in fins.mdb) that the fire window applies
// to its inspection tab: the record sources, the choice lists, the empty date, the equipment
// flags and appointment time, the proposed certificate number and the fee figures. No window is
// involved, so each rule is tested on its own.
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <optional>

namespace records {
struct ModuleSpec;
}

namespace fire {

// The visits as the kit sees them: module 0, FINSP keyed (and logged) by FCERT, voided by STATUS.
records::ModuleSpec visitModule();

// ---- Record sources over FINSP (values quoted) ---------------------------------------------
QString allVisitsSource();
// The visits of one parcel; with a unit, only those whose FIUNIT equals it (an empty unit
// selects the visits without one).
QString visitsSource(const QString &parcelKey, const std::optional<QString> &unit = {});
// The results and notes columns of checklist group g (1 to 18): "FIRESULTS07", "FINOTES07".
QString resultsColumn(int group);
QString notesColumn(int group);

// ---- The choice lists of the inspection tab -------------------------------------------------
QStringList visitStatuses();
QStringList visitResults();
QStringList visitUses();
// The inspection types: the non-blank lines of filist.txt in the folder when it can be read,
// else the built-in list.
QStringList visitTypes(const QString &dataPath);

// ---- Dates ----------------------------------------------------------------------------------
// The stored value of a date box: the empty date (12/31/2298) for an empty box, the date typed
// (month/day/year whatever the locale; a short year widened) otherwise; nothing when the text
// is no date.
std::optional<QDate> visitBoxDate(const QString &box);
// What a date box shows for a stored value: "" for the empty date, Null or no date, else
// "mm/dd/yyyy".
QString visitDateShown(const QVariant &stored);

// ---- EXTRA2: the equipment flags and the maximum occupancy ----------------------------------
struct Equipment {
    bool sprinkler = false, fireAlarm = false, knoxBox = false;
    QString occupancy;
};
// "1"/"0" for each flag, then the occupancy trimmed.
QString encodeEquipment(const Equipment &equipment);
// A flag character that is missing, blank or "0" is off, any other on; characters 4 to 8 are
// the occupancy. Null reads all off.
Equipment decodeEquipment(const QVariant &stored);

// ---- EXTRA1: the appointment time -----------------------------------------------------------
// "h:mm:ss AM" or "h:mm:ss PM" (within the column's 14 characters).
QString appointmentText(const QTime &time);
// Reads a stored time in any of the forms the old conversion wrote ("9:00:00 AM", "14:30",
// "2:30 PM", a date with a time); Null, empty or unreadable gives 09:00.
QTime appointmentTime(const QVariant &stored);

// ---- The certificate number of a new visit --------------------------------------------------
// The two-digit year, "-" and the serial without leading zeros.
QString certificateNumber(const QDate &today, qint64 serial);
// The first serial of a new visit in a window that counted insTotal rows: insTotal + 1001.
inline qint64 firstSerial(qint64 insTotal) {
    return insTotal + 1001;
}

// ---- Fee figures ----------------------------------------------------------------------------
// An amount in the picture "#####0.#0", with its minus sign when negative.
QString moneyText(const Money &amount);
// A money box as shown: blank stays blank, anything else becomes its leading number as money
// text.
QString moneyShown(const QString &box);
struct VisitFee {
    QString totalFee, balanceDue;
};
// The visit's fee from the area, the fee per square foot and the fee paid (each read by its
// leading number); nothing when the rate is not above 0.
std::optional<VisitFee> visitFee(const QString &area, const QString &rate, const QString &paid);
// One visit's part in the parcel's totals.
struct VisitAmounts {
    QString totalFee, paid;
    bool voided = false;
};
struct ParcelTotals {
    QString fees, paid, due;
};
// The parcel's totals over its visits; a voided visit counts in none.
ParcelTotals parcelTotals(const QList<VisitAmounts> &visits);

} // namespace fire
