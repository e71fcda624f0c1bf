/*
 * Translates a fire visit between its FINSP columns and the texts of the window, and works out its
 * fee figures. Several functions come in pairs that must agree on a stored form, such as
 * encodeEquipment() with decodeEquipment() and appointmentText() with appointmentTime(). Money is
 * read from text by its leading number and written through moneyText(), so boxes, fees and totals
 * look alike. Nothing is remembered between calls, and only visitTypes() goes to a file.
 */
#include "fire/firevisit.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "platform/db/jetsql.h"
#include "records/notapplicabledate.h"
#include "records/recordmodule.h"

#include <QDateTime>

namespace fire {

records::ModuleSpec visitModule() {
    // The statement repeats the one in allVisitsSource(); change the order in both.
    return {Module::FireInsp, FormSlot::FInspections,
            "FINSP",          "FCERT",
            "STATUS",         "Select * from FINSP order by FISEQ"};
}

QString allVisitsSource() {
    return QStringLiteral("Select * from FINSP order by FISEQ");
}

QString visitsSource(const QString &parcelKey, const std::optional<QString> &unit) {
    QString sql = QStringLiteral("Select * from FINSP where [FISBL] = ") + db::quote(parcelKey);
    if (unit) sql += QStringLiteral(" and [FIUNIT] = ") + db::quote(*unit);
    return sql + QStringLiteral(" order by FISEQ");
}

QString resultsColumn(int group) {
    return QStringLiteral("FIRESULTS%1").arg(group, 2, 10, QLatin1Char('0'));
}

QString notesColumn(int group) {
    return QStringLiteral("FINOTES%1").arg(group, 2, 10, QLatin1Char('0'));
}

// ---- Choice lists ---------------------------------------------------------------------------

QStringList visitStatuses() {
    // periodReportSource() searches FISTATUS for "Pending", "Scheduled" and "ReInspection"; a word
    // changed here alone would drop those visits from its reports.
    return {QStringLiteral("Pending"), QStringLiteral("Scheduled"), QStringLiteral("ReInspection"),
            QStringLiteral("Completed")};
}

QStringList visitResults() {
    return {QStringLiteral("Pass"), QStringLiteral("Fail"), QStringLiteral("Incomplete"),
            QStringLiteral("Pending")};
}

QStringList visitUses() {
    return {QStringLiteral("Accessory"),
            QStringLiteral("Residential"),
            QStringLiteral("Res. One Family"),
            QStringLiteral("Res. Two Family"),
            QStringLiteral("Res. Multi Family"),
            QStringLiteral("Res. Apartments"),
            QStringLiteral("Res. Town House"),
            QStringLiteral("Non-Residential"),
            QStringLiteral("Non-Res. Hotel/Motel"),
            QStringLiteral("Non-Res. Resort"),
            QStringLiteral("Non-Res. Retail/Store"),
            QStringLiteral("Non-Res. Religious"),
            QStringLiteral("Non-Res. Bar/Restaurant"),
            QStringLiteral("Non-Res. Service"),
            QStringLiteral("Non-Res. Bank"),
            QStringLiteral("Non-Res. Entertainment"),
            QStringLiteral("Non-Res. Office"),
            QStringLiteral("Non-Res. Assembly")};
}

QStringList visitTypes(const QString &dataPath) {
    // A file that can be read wins even when all its lines are blank, and then the list is empty.
    if (const auto lines = readSideFile(sideFilePath(dataPath, QStringLiteral("filist.txt")))) {
        QStringList types;
        for (const QString &line : *lines)
            if (!line.trimmed().isEmpty()) types << line;
        return types;
    }
    return {QStringLiteral("Annual"),
            QStringLiteral("Quarterly"),
            QStringLiteral("Bi-Annual"),
            QStringLiteral("Monthly"),
            QStringLiteral("Incident"),
            QStringLiteral("Monthly Sprinkler"),
            QStringLiteral("Monthly Fire Escape"),
            QStringLiteral("Monthly Ansul"),
            QStringLiteral("Qtr Sprinkler"),
            QStringLiteral("Qtr Fire Escape"),
            QStringLiteral("Qtr Ansul"),
            QStringLiteral("Bi-Ann Sprinkler"),
            QStringLiteral("Bi-Ann Fire Escape"),
            QStringLiteral("Bi-Ann Ansul"),
            QStringLiteral("Annual Sprinkler"),
            QStringLiteral("Annual Fire Escape"),
            QStringLiteral("Annual Ansul"),
            QStringLiteral("Periodic"),
            QStringLiteral("Multires")};
}

// ---- Dates ----------------------------------------------------------------------------------

std::optional<QDate> visitBoxDate(const QString &box) {
    const QString typed = box.trimmed();
    // An empty box is a valid entry and gives the empty date; nullopt is kept for text that cannot
    // be read as a date.
    if (typed.isEmpty()) return kNoDate;
    // A year of one or two digits is widened by the rule of typed dates; the text is read
    // month/day/year by our own reader, never by the locale.
    const QString widened = FormatDate(typed);
    // FormatDate() may give nothing, or a text that does not parse; in both cases the typed text
    // itself is tried.
    auto parsed = VbDateValue(widened.isEmpty() ? typed : widened);
    if (!parsed && !widened.isEmpty()) parsed = VbDateValue(typed);
    if (!parsed || !parsed->date().isValid()) return std::nullopt;
    return parsed->date();
}

QString visitDateShown(const QVariant &stored) {
    // insDateText() marks a missing date with kNotApplicable; the box shows it blank, which
    // visitBoxDate() reads back as the empty date.
    const QString text = insDateText(stored);
    return text == kNotApplicable ? QString() : text;
}

// ---- Equipment ------------------------------------------------------------------------------

QString encodeEquipment(const Equipment &e) {
    const auto flag = [](bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); };
    // The first and third flags on with occupancy " 120 " give "101120". The QString around the
    // first flag makes each + join text.
    return QString(flag(e.sprinkler)) + flag(e.fireAlarm) + flag(e.knoxBox) + e.occupancy.trimmed();
}

Equipment decodeEquipment(const QVariant &stored) {
    const QString text = stored.isNull() ? QString() : stored.toString();
    const auto present = [&text](int i) {
        // The size test comes first, so a short text reads its missing flags as off instead of
        // indexing past the end.
        return i < text.size() && text[i] != QLatin1Char(' ') && text[i] != QLatin1Char('0');
    };
    Equipment e;
    e.sprinkler = present(0);
    e.fireAlarm = present(1);
    e.knoxBox = present(2);
    e.occupancy = text.mid(3, 5);
    return e;
}

// ---- Appointment time -----------------------------------------------------------------------

QString appointmentText(const QTime &time) {
    const QTime t = time.isValid() ? time : QTime(9, 0);
    // Hour 0 shows as 12 AM and hour 12 as 12 PM: 00:05 gives "12:05:00 AM", 13:05 gives "1:05:00
    // PM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QTime appointmentTime(const QVariant &stored) {
    const QTime fallback(9, 0);
    if (stored.isNull()) return fallback;
    if (stored.typeId() == QMetaType::QDateTime) return stored.toDateTime().time();
    if (stored.typeId() == QMetaType::QTime) return stored.toTime();
    const QString text = stored.toString().trimmed();
    if (text.isEmpty()) return fallback;
    // Each form has to match the whole text, so "2:30 PM" fails the first and matches the second
    // as 14:30. appointmentText() writes the first form. A date with a time matches none and is
    // left to VbDateValue().
    for (const char *form : {"h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP", "H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text.toUpper(), QLatin1String(form));
        if (t.isValid()) return t;
    }
    if (const auto when = VbDateValue(text)) return when->time();
    return fallback;
}

// ---- Certificate number ---------------------------------------------------------------------

QString certificateNumber(const QDate &today, qint64 serial) {
    // The last two characters of MM-dd-yyyy are the short year: March 5, 2011 with serial 1001
    // gives "11-1001".
    return today.toString(QStringLiteral("MM-dd-yyyy")).right(2) + QLatin1Char('-') +
           QString::number(serial);
}

// ---- Fee figures ----------------------------------------------------------------------------

QString moneyText(const Money &amount) {
    return Format(amount, QStringLiteral("#####0.#0"));
}

QString moneyShown(const QString &box) {
    if (box.trimmed().isEmpty()) return box;
    return moneyText(Money::leadingNumber(box.trimmed()));
}

std::optional<VisitFee> visitFee(const QString &area, const QString &rate, const QString &paid) {
    const Money perFoot = Money::leadingNumber(rate.trimmed());
    // A rate of 0 or less gives no result rather than a fee of 0, so the caller can tell the two
    // apart.
    if (perFoot <= Money()) return std::nullopt;
    try {
        // Area 2000, rate 0.05 and 40 paid give a fee of 100 and 60 due; with 120 paid the due
        // amount is -20.
        const Money fee = Money::leadingNumber(area.trimmed()) * perFoot;
        const Money due = fee - Money::leadingNumber(paid.trimmed());
        return VisitFee{moneyText(fee), moneyText(due)};
    } catch (const std::exception &) {
        return std::nullopt; // beyond any amount a box can hold
    }
}

ParcelTotals parcelTotals(const QList<VisitAmounts> &visits) {
    // Due comes from the two sums, not from balances of the visits. Visits of 100 with 40 paid and
    // 30 with 30 paid give 130, 70 and 60; an empty list gives zero in all three.
    Money fees, paid;
    for (const VisitAmounts &v : visits) {
        if (v.voided) continue;
        fees += Money::leadingNumber(v.totalFee.trimmed());
        paid += Money::leadingNumber(v.paid.trimmed());
    }
    return {moneyText(fees), moneyText(paid), moneyText(fees - paid)};
}

} // namespace fire
