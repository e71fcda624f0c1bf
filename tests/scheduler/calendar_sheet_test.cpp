// Draws a look sheet (into $KALVO_LOOK_SHEETS when set, else a temporary folder): the scheduler's
// calendar for a few months, both bar layouts, several cell, grid and frame styles and a gradient,
// to look at by eye.
#include "controls/propertybag.h"
#include "scheduler/caldemosettings.h"
#include "scheduler/calendar.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The saved file is the one checked result; the drawn looks are for the eye and no pixel is
// compared.
TEST(CalendarSheet, WritesTheLookSheet) {
    // One picture of the sheet: the caption, the date to show, and a setup step that runs after
    // the date and the shared properties are in place, so its styles win over those from
    // calDemoSettings.
    struct Look {
        const char *caption;
        int year, month, day;
        std::function<void(Calendar &)> setup;
    } looks[] = {
        {"calDemo March 2026", 2026, 3, 18, [](Calendar &) {}},
        {"calDemo February 2026", 2026, 2, 1, [](Calendar &) {}},
        {"calDemo December 9999", 9999, 12, 31, [](Calendar &) {}},
        {"both bars, layout 2", 2026, 6, 10,
         [](Calendar &c) {
             c.setShowNavigationBar(2);
             c.setShowInfoBar(2);
         }},
        {"both bars, layout 1, gradient", 2009, 3, 23,
         [](Calendar &c) {
             c.setShowNavigationBar(1);
             c.setShowInfoBar(1);
             c.setGradientColor(RgbColour(255, 255, 255));
             c.setGradientStyle(3);
             c.setButtonGradientStyle(1);
         }},
        {"styles 1-3, grid 2, frame 1", 2027, 4, 12,
         [](Calendar &c) {
             c.setCellDaysStyle(3);
             c.setCellHeaderStyle(2);
             c.setCellSelectStyle(1);
             c.setGridStyle(2);
             c.setFrameStyle(1);
             c.setSelectedDayMark(true);
             c.setFirstWeekDay(1);
         }},
        {"styles 5/6, grid 3, frame 2, marks", 2026, 1, 15,
         [](Calendar &c) {
             c.setCellDaysStyle(5);
             c.setCellHeaderStyle(6);
             c.setGridStyle(3);
             c.setFrameStyle(2);
             c.setAppearance(1);
             // Day 20 gets two marks that differ in their second argument and day 22 gets one, so
             // the picture shows a day with several marks beside a day with a single one.
             c.DayMarking(20, 1, true, QStringLiteral("meeting"));
             c.DayMarking(20, 3, true, QStringLiteral("inspection"));
             c.DayMarking(22, 5, true, QStringLiteral("hearing"));
             c.Refresh();
         }},
        {"grid 4, style 4 selected", 2026, 9, 30,
         [](Calendar &c) {
             c.setGridStyle(4);
             c.setCellSelectStyle(4);
             c.setShowNavigationBar(2);
             c.setLabelBorderStyle(2);
         }},
    };
    const QSize cell(300, 260);
    // Four columns by two rows, each place 300 wide and 280 high with a 20 pixel strip for the
    // caption, so 1200 by 560. The eight looks fill it exactly; a ninth would be drawn below the
    // image unless the factor 2 grows.
    QImage sheet(cell.width() * 4, (cell.height() + 20) * 2, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int i = 0;
    for (const Look &look : looks) {
        // The fixed clock keeps the sheet the same whatever day it is drawn on.
        Calendar c(nullptr, [] { return QDate(2026, 1, 15); });
        c.ReadProperties(calDemoSettings());
        c.resize(cell);
        c.setLocked(true);
        c.setCalYear(look.year);
        c.setCalMonth(look.month);
        c.setLocked(false);
        // The day is set after year and month, so that 31 is applied to December 9999 and not to
        // the month shown before.
        c.setCalDay(look.day);
        look.setup(c);
        c.Terminate();
        // Places fill row by row: look 5 has i % 4 = 1 and i / 4 = 1, so it lands at (300, 280).
        const QPoint at((i % 4) * cell.width(), (i / 4) * (cell.height() + 20));
        p.drawText(at + QPoint(4, 14), QString::fromLatin1(look.caption));
        p.drawImage(at + QPoint(0, 20), c.surface());
        ++i;
    }
    p.end();
    // The temporary folder is deleted with this object at the end of the test, so the sheet can be
    // looked at later only when the variable names a folder. That folder must exist, as save does
    // not create it.
    QTemporaryDir scratch;
    const QString folder = qEnvironmentVariableIsSet("KALVO_LOOK_SHEETS")
                               ? qEnvironmentVariable("KALVO_LOOK_SHEETS")
                               : scratch.path();
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/calendar-sheet.png")));
}

} // namespace
