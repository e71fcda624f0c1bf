// Day information: the phase of the Moon, the quarter, the season and the zodiac sign of a date.
#include "core/vbformat.h"
#include "scheduler/calendar.h"
#include "scheduler/calendarpictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

} // namespace

double Calendar::FixAngle(double a) {
    return a - 360 * std::floor(a / 360);
}

double Calendar::ToDegrees(double r) {
    return r * (180 / kPi);
}

double Calendar::ToRadians(double d) {
    return d * (kPi / 180);
}

// Solves Kepler's equation for the eccentric anomaly (radians) by Newton's method.
double Calendar::Kepler(double meanAnomaly, double eccentricity) {
    const double m = ToRadians(meanAnomaly);
    double e = m;
    double delta = 0;
    do {
        delta = e - eccentricity * std::sin(e) - m;
        e -= delta / (1 - eccentricity * std::cos(e));
    } while (std::abs(delta) > 0.000001);
    return e;
}

// The Moon's age at noon of the date as a fraction of the synodic month: 0 new moon, 0.25 first
// quarter, 0.5 full moon, 0.75 last quarter. Epoch 1980 January 0.0.
double Calendar::MoonPhase(int month, int day, int year) {
    const double t = GetJulianDay(year, month, day) - 2444238.5;
    const double n = FixAngle((360 / 365.2422) * t);
    const double m = FixAngle(n - 3.762863);
    double e = Kepler(m, 0.016718);
    e = 2 * ToDegrees(std::atan(std::sqrt(1.016718 / 0.983282) * std::tan(e / 2)));
    const double sunLongitude = FixAngle(e + 282.596403);

    const double l = FixAngle(13.1763966 * t + 64.975464);
    const double mm = FixAngle(l - 0.1114041 * t - 349.383063);
    const double evection = 1.2739 * std::sin(ToRadians(2 * (l - sunLongitude) - mm));
    const double annual = 0.1858 * std::sin(ToRadians(m));
    const double a3 = 0.37 * std::sin(ToRadians(m));
    const double mmCorrected = mm + evection - annual - a3;
    const double centre = 6.2886 * std::sin(ToRadians(mmCorrected));
    const double a4 = 0.214 * std::sin(ToRadians(2 * mmCorrected));
    const double lCorrected = l + evection + centre - annual + a4;
    const double variation = 0.6583 * std::sin(ToRadians(2 * (lCorrected - sunLongitude)));
    const double trueLongitude = lCorrected + variation;
    return FixAngle(trueLongitude - sunLongitude) / 360;
}

// The principal phase that falls on today, from the fractions of yesterday, today and tomorrow.
// The count continues past a new moon, whether it wraps before today or before tomorrow.
int Calendar::ExactPhase(double p1, double p2, double p3) {
    if (p2 < p1) {
        p2 += 1;
        p3 += 1;
    }
    while (p3 < p2)
        p3 += 1;
    for (int k = 1; k <= 4; ++k) {
        const double q = k / 4.0;
        const double today = std::abs(p2 - q);
        if (p1 < q && p3 > q && q - p1 > today && p3 - q > today) return k % 4 + 1;
    }
    return 0;
}

double Calendar::GetMoonPhaseDetail(const QDate &IsDate) const {
    return MoonPhase(IsDate.month(), IsDate.day(), IsDate.year());
}

int Calendar::GetMoonPhaseExact(const QDate &IsDate) const {
    return ExactPhase(GetMoonPhaseDetail(IsDate.addDays(-1)), GetMoonPhaseDetail(IsDate),
                      GetMoonPhaseDetail(IsDate.addDays(1)));
}

// A principal phase falls within every eight days; the bound only keeps a broken date from
// stepping for ever.
QDate Calendar::NextExactPhaseDate(const QDate &from, int step) const {
    QDate d = from;
    for (int i = 0; i < 40; ++i) {
        d = d.addDays(step);
        if (GetMoonPhaseExact(d) >= 1) break;
    }
    return d;
}

QString Calendar::GetMoonPhaseInfo(const QDate &IsDate, QPixmap &IsIcon) const {
    int k = GetMoonPhaseExact(IsDate);
    qint64 n = 0;
    QDate phaseDate = IsDate;
    if (k == 0) {
        // The nearest principal phase and the direction in which it lies.
        struct Nearest {
            double below;
            int phase;
            int step;
        };
        static constexpr Nearest kNearest[] = {{0.125, 1, -1}, {0.25, 2, 1},   {0.375, 2, -1},
                                               {0.5, 3, 1},    {0.626, 3, -1}, {0.75, 4, 1},
                                               {0.875, 4, -1}};
        const double p = float(GetMoonPhaseDetail(IsDate));
        int step = 1;
        k = 1;
        for (const Nearest &row : kNearest)
            if (p < row.below) {
                k = row.phase;
                step = row.step;
                break;
            }
        phaseDate = NextExactPhaseDate(IsDate, step);
        n = IsDate.daysTo(phaseDate);
    }
    IsIcon = imgMoonPhase(k).picture;
    const QString name = ListItem(LanguageList(5), k);
    if (n == 0) return name;

    const QString phrases = LanguageList(6);
    const int item = n == 1 ? 1 : n == -1 ? 2 : n > 1 ? 3 : 4;
    QString text = ListItem(phrases, item);
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0) text.replace(hash, 1, QString::number(std::abs(n)));
    text += QLatin1Char(' ');
    if (k == 2 || k == 4) text += ListItem(phrases, 5) + QLatin1Char(' ');
    return text +
           (name + infoSeparators_[1] + dayInfoDateText(phaseDate) + infoSeparators_[2]).toLower();
}

QString Calendar::dayInfoDateText(const QDate &date) const {
    return Format(QVariant(date), DateFormatString(false));
}

// "21-03 20-04" as "21 march - 20 april" (the order of day and month follows DateFormat).
QString Calendar::DateRangeText(const QString &boundary) const {
    const qsizetype space = boundary.indexOf(QLatin1Char(' '));
    if (space < 0) return {};
    auto part = [&](const QString &dayMonth) {
        const int day = dayMonth.section(QLatin1Char('-'), 0, 0).toInt();
        const int month = dayMonth.section(QLatin1Char('-'), 1, 1).toInt();
        return DayMonthText(QString::number(day), ListItem(LanguageList(2), month).toLower());
    };
    return part(boundary.left(space)) + QStringLiteral(" - ") + part(boundary.mid(space + 1));
}

int Calendar::CurrentSeason() const {
    const int md = p_.CalMonth * 100 + p_.CalDay;
    int season = md >= 321 && md <= 620    ? 1
                 : md >= 621 && md <= 921  ? 2
                 : md >= 922 && md <= 1220 ? 3
                                           : 4;
    if (p_.Hemisphere == 1) season = (season + 1) % 4 + 1; // 1 and 3 swap, 2 and 4
    return season;
}

int Calendar::CurrentZodiac() const {
    // The first day of the sign that begins in each month, and that sign.
    static constexpr int kFirstDay[12] = {21, 21, 21, 21, 21, 21, 23, 23, 23, 23, 23, 22};
    static constexpr int kSign[12] = {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const int m = std::clamp(int(p_.CalMonth), 1, 12) - 1;
    if (p_.CalDay >= kFirstDay[m]) return kSign[m];
    return kSign[(m + 11) % 12];
}

QString Calendar::GetQuarterInfo(int IsQuarter, QPixmap &IsIcon) const {
    const int q = std::clamp(IsQuarter, 1, 4);
    const InfoPicture &info = imgQuarter(q);
    IsIcon = info.picture;
    return ListItem(LanguageList(3), q) + infoSeparators_[1] + DateRangeText(info.boundary) +
           infoSeparators_[2];
}

// In the southern hemisphere each season takes the dates of the opposite one.
QString Calendar::GetSeasonInfo(int IsSeason, QPixmap &IsIcon) const {
    const int s = std::clamp(IsSeason, 1, 4);
    IsIcon = imgSeason(s).picture;
    const int range = p_.Hemisphere == 1 ? (s <= 2 ? s + 2 : s - 2) : s;
    return ListItem(LanguageList(4), s) + infoSeparators_[1] +
           DateRangeText(imgSeason(range).boundary) + infoSeparators_[2];
}

QString Calendar::GetZodiacInfo(int IsZodiacSign, QPixmap &IsIcon) const {
    const int z = std::clamp(IsZodiacSign, 1, 12);
    const InfoPicture &info = imgZodiac(z);
    IsIcon = info.picture;
    return ListItem(LanguageList(7), z) + infoSeparators_[0] + DateRangeText(info.boundary) +
           infoSeparators_[1] + info.latinName + infoSeparators_[2];
}
