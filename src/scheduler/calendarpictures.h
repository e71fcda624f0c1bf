#pragma once
// The small pictures of the day information, with the period each one stands for: the first
// and the last day as "dd-mm dd-mm". The artwork is drawn in code, 32 pixels square.
#include <QPixmap>
#include <QString>

struct InfoPicture {
    QPixmap picture;
    QString boundary;  // empty for the moon phases
    QString latinName; // the zodiac signs only
};

// Quarters 1 to 4.
const InfoPicture &imgQuarter(int index);
// Spring, summer, autumn, winter; the periods are those of the northern hemisphere.
const InfoPicture &imgSeason(int index);
// New moon, first quarter, full moon, last quarter.
const InfoPicture &imgMoonPhase(int index);
// The signs from the Ram (21 March) on, 1 to 12.
const InfoPicture &imgZodiac(int index);

// The marker of the selected day.
const QImage &imgToDay();

// The icon of the today button; its lower part takes today's day number.
const QImage &imgTodayIcon();
