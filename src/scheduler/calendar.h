#pragma once
// The month calendar control: one month as a grid of weekday names, week numbers and days, with
// an optional navigation bar above and an information bar (moon phase, sign, quarter, season)
// below. It carries its own date arithmetic and texts in five languages.
//
// The model (properties, dates, texts, cell table) is kept apart from the painting so that it can
// be read without pixels. Colours are VbColour values (red in the low byte; the high bit names a
// system colour). Events are signals; a handler connected directly may change a reference
// argument and the control reads it back.
#include "controls/ruvoxpbutton.h" // ButtonRect
#include "scheduler/calendarproperties.h"

#include <QDate>
#include <QImage>
#include <QPointF>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class PropertyBag;
class QMouseEvent;
class QTimer;

// One of the ten bar buttons: 0 to 4 navigation, 5 to 8 information, 9 the information bar.
struct CalendarButton {
    QString ToolTipText;
    ButtonRect rect; // pixels; right and bottom lie one past the last pixel
};

// One of the 56 cells of the month grid (row = index / 8, column = index % 8).
struct CalendarCell {
    // 0 weekday name, 1 neighbouring month or blank, 2 day, 3 selected day, 4 corner, 5 week.
    int kind = 0;
    qint16 markBits = 0;
    std::array<QString, 5> markTexts;
    QString text; // three characters, left-aligned
    QString toolTip;
    float x = 0;
    float y = 0;
};

class Calendar : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDate()>;

    // A new control as a window designer places it. The clock gives today's date (the system
    // date when none is given).
    explicit Calendar(QWidget *parent = nullptr, Clock clock = {});
    ~Calendar() override;

    // --- Properties ------------------------------------------------------------------------------
    int Appearance() const { return p_.Appearance; }
    void setAppearance(int v);
    VbColour ArrowColor() const { return p_.ArrowColor; }
    void setArrowColor(VbColour c);
    VbColour BackColor() const { return surfaceBackColor_; }
    void setBackColor(VbColour c);
    int BorderStyle() const { return surfaceBorderStyle_; }
    void setBorderStyle(int v);
    VbColour ButtonColor() const { return p_.ButtonColor; }
    void setButtonColor(VbColour c);
    VbColour ButtonGradientColor() const { return p_.ButtonGradientColor; }
    void setButtonGradientColor(VbColour c);
    int ButtonGradientStyle() const { return p_.ButtonGradientStyle; }
    void setButtonGradientStyle(int v);
    qint16 CalDay() const { return p_.CalDay; }
    void setCalDay(int day);
    qint16 CalMonth() const { return p_.CalMonth; }
    void setCalMonth(int month);
    qint16 CalYear() const { return p_.CalYear; }
    void setCalYear(int year);
    VbColour CellDayOfYearBackColor() const { return p_.CellDayOfYearBackColor; }
    void setCellDayOfYearBackColor(VbColour c);
    VbColour CellDayOfYearForeColor() const { return p_.CellDayOfYearForeColor; }
    void setCellDayOfYearForeColor(VbColour c);
    int CellDayOfYearStyle() const { return p_.CellDayOfYearStyle; }
    void setCellDayOfYearStyle(int v);
    VbColour CellDaysBackColor() const { return p_.CellDaysBackColor; }
    void setCellDaysBackColor(VbColour c);
    int CellDaysStyle() const { return p_.CellDaysStyle; }
    void setCellDaysStyle(int v);
    VbColour CellForeColorFriday() const { return p_.CellForeColorFriday; }
    void setCellForeColorFriday(VbColour c);
    VbColour CellForeColorMonday() const { return p_.CellForeColorMonday; }
    void setCellForeColorMonday(VbColour c);
    VbColour CellForeColorSaturday() const { return p_.CellForeColorSaturday; }
    void setCellForeColorSaturday(VbColour c);
    VbColour CellForeColorSunday() const { return p_.CellForeColorSunday; }
    void setCellForeColorSunday(VbColour c);
    VbColour CellForeColorThursday() const { return p_.CellForeColorThursday; }
    void setCellForeColorThursday(VbColour c);
    VbColour CellForeColorTuesday() const { return p_.CellForeColorTuesday; }
    void setCellForeColorTuesday(VbColour c);
    VbColour CellForeColorWednesday() const { return p_.CellForeColorWednesday; }
    void setCellForeColorWednesday(VbColour c);
    VbColour CellHeaderBackColor() const { return p_.CellHeaderBackColor; }
    void setCellHeaderBackColor(VbColour c);
    int CellHeaderStyle() const { return p_.CellHeaderStyle; }
    void setCellHeaderStyle(int v);
    VbColour CellOtherMonthBackColor() const { return p_.CellOtherMonthBackColor; }
    void setCellOtherMonthBackColor(VbColour c);
    VbColour CellOtherMonthForeColor() const { return p_.CellOtherMonthForeColor; }
    void setCellOtherMonthForeColor(VbColour c);
    int CellOtherMonthStyle() const { return p_.CellOtherMonthStyle; }
    void setCellOtherMonthStyle(int v);
    bool CellOtherMonthView() const { return p_.CellOtherMonthView; }
    void setCellOtherMonthView(bool on);
    VbColour CellSelectBackColor() const { return p_.CellSelectBackColor; }
    void setCellSelectBackColor(VbColour c);
    VbColour CellSelectForeColor() const { return p_.CellSelectForeColor; }
    void setCellSelectForeColor(VbColour c);
    VbColour CellSelectHeaderForeColor() const { return p_.CellSelectHeaderForeColor; }
    void setCellSelectHeaderForeColor(VbColour c);
    int CellSelectStyle() const { return p_.CellSelectStyle; }
    void setCellSelectStyle(int v);
    int DateFormat() const { return p_.DateFormat; }
    void setDateFormat(int v);
    // The control's own enabled flag; a disabled control gets no mouse input.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool on);
    // 0 Sunday to 6 Saturday; held as 1 to 7.
    int FirstWeekDay() const { return p_.FirstWeekDay - 1; }
    void setFirstWeekDay(int v);
    QFont Font() const { return font(); }
    void setFont(const QFont &f);
    int FrameStyle() const { return p_.FrameStyle; }
    void setFrameStyle(int v);
    VbColour FrameColor() const { return p_.FrameColor; }
    void setFrameColor(VbColour c);
    VbColour GradientColor() const { return p_.GradientColor; }
    void setGradientColor(VbColour c);
    int GradientStyle() const { return p_.GradientStyle; }
    void setGradientStyle(int v);
    VbColour GridColor() const { return p_.GridColor; }
    void setGridColor(VbColour c);
    int GridStyle() const { return p_.GridStyle; }
    void setGridStyle(int v);
    // 0 northern, 1 southern.
    int Hemisphere() const { return p_.Hemisphere; }
    void setHemisphere(int v);
    VbColour LabelBackColor() const { return p_.LabelBackColor; }
    void setLabelBackColor(VbColour c);
    int LabelBackStyle() const { return p_.LabelBackStyle; }
    void setLabelBackStyle(int v);
    int LabelBorderStyle() const { return p_.LabelBorderStyle; }
    void setLabelBorderStyle(int v);
    bool LabelFontBold() const { return p_.LabelFontBold; }
    void setLabelFontBold(bool on);
    VbColour LabelForeColor() const { return p_.LabelForeColor; }
    void setLabelForeColor(VbColour c);
    // 0 the system's language, 1 English, 2 Spanish, 3 Dutch, 4 French, 5 Italian; any other
    // value is kept and acts as English.
    int Language() const { return p_.Language; }
    void setLanguage(int v);
    // True suspends every repaint; False computes the layout and redraws.
    bool Locked() const { return p_.Locked; }
    void setLocked(bool on);
    bool LockInfoBar() const { return p_.LockInfoBar; }
    void setLockInfoBar(bool on);
    QPixmap Picture() const { return p_.Picture; }
    void setPicture(const QPixmap &picture);
    // 0 single selection, 1 multiple selection.
    int SelectionType() const { return p_.SelectionType; }
    void setSelectionType(int v);
    bool SelectedDayMark() const { return p_.SelectedDayMark; }
    void setSelectedDayMark(bool on);
    bool ShowDayOfYear() const { return p_.ShowDayOfYear; }
    void setShowDayOfYear(bool on);
    int ShowInfoBar() const { return p_.ShowInfoBar; }
    void setShowInfoBar(int v);
    int ShowNavigationBar() const { return p_.ShowNavigationBar; }
    void setShowNavigationBar(int v);
    bool ShowToolTipText() const { return p_.ShowToolTipText; }
    void setShowToolTipText(bool on);
    // 0 one, 1 two, 2 three leading characters of the weekday names; held as 1 to 3.
    int WeekDayViewChar() const { return p_.WeekDayViewChar - 1; }
    void setWeekDayViewChar(int v);
    VbColour WeekNumberForeColor() const { return p_.WeekNumberForeColor; }
    void setWeekNumberForeColor(VbColour c);

    // --- Dates and names -------------------------------------------------------------------------
    // Days from the selected date to the date (0 for a year before 1583; time of day ignored).
    qint32 DaysBetween(const QDate &IsDate) const;
    qint32 DaysBetween(const QDateTime &IsDate) const { return DaysBetween(IsDate.date()); }
    qint16 DayOfYear() const;
    // Replaces the eight lists of the language in effect; False with the reasons otherwise.
    bool FillExternalLanguage(QStringList &NewLanguageText, QString &ErrorReturn);
    // Month outside 1 to 12: the shown month.
    qint16 GetMonthDays(int IsMonth) const;
    QString GetMonthName(int IsMonth) const;

    // --- Day information -------------------------------------------------------------------------
    // The Moon's age as a fraction of the synodic month at noon of the day, 0 to below 1.
    double GetMoonPhaseDetail(const QDate &IsDate) const;
    double GetMoonPhaseDetail(const QDateTime &IsDate) const {
        return GetMoonPhaseDetail(IsDate.date());
    }
    // 1 new moon, 2 first quarter, 3 full moon, 4 last quarter on that day, else 0.
    int GetMoonPhaseExact(const QDate &IsDate) const;
    int GetMoonPhaseExact(const QDateTime &IsDate) const {
        return GetMoonPhaseExact(IsDate.date());
    }
    QString GetMoonPhaseInfo(const QDate &IsDate, QPixmap &IsIcon) const;
    QString GetMoonPhaseInfo(const QDateTime &IsDate, QPixmap &IsIcon) const {
        return GetMoonPhaseInfo(IsDate.date(), IsIcon);
    }
    QString GetQuarterInfo(int IsQuarter, QPixmap &IsIcon) const;
    QString GetSeasonInfo(int IsSeason, QPixmap &IsIcon) const;

    // A weekday number (1 Sunday) or a date (or a date text in the locale's order); empty text
    // for anything else.
    QString GetWeekdayName(const QVariant &IsDayDate) const;
    QString GetZodiacInfo(int IsZodiacSign, QPixmap &IsIcon) const;
    // The Julian day number of a date (Gregorian from 15 October 1582 on).
    static double GetJulianDay(qint32 IsYear, qint32 IsMonth, qint32 IsDay);

    // --- Selected and marked days ------------------------------------------------------------
    // A day of the shown month whose cell lies outside the table answers False and changes
    // nothing. None of these repaints; Refresh shows what the table holds.
    bool IsDaySel(int IsDay) const;
    void DaySelect(int IsDay, bool OnOff);
    // Mark 1 to 5 (held to that range) of a day on or off, with its tooltip text.
    void DayMarking(int IsDay, int MarkIndex, bool OnOff, const QString &TipText);
    void Refresh();
    // The day-change timer's tick (once a second in a running program).
    void tmrIsOtherDay_Timer();

    // --- Host events -----------------------------------------------------------------------------
    // New control: every property as new, back colour and font from the parent, today's date.
    void InitProperties();
    // Loads saved settings; a missing key takes its default.
    void ReadProperties(const PropertyBag &bag);
    // Saves every value that differs from its key's default.
    void WriteProperties(PropertyBag &bag) const;
    // Release: stops the timer, drops the picture and empties the tables.
    void Terminate();
    // Placed in a designer rather than running in a program (no day-change timer then).
    bool designMode() const { return designMode_; }
    void setDesignMode(bool on) { designMode_ = on; }

    // --- Operations shared by the drawing, input and information code ----------------------------
    // The language row in effect (1 English ... 5 Italian).
    int languageInEffect() const;
    // Item n (from 1) of a list text; empty below 1 or beyond the list.
    static QString ListItem(const QString &list, int n);
    // List `list` (0 to 7) of the language in effect.
    QString LanguageList(int list) const;
    // Highest item index of a list; with countOnly false the requirement text.
    static QVariant ListInfo(int list, bool countOnly);
    // The language row of the user's locale.
    static int SystemLanguage();
    QString DateFormatString(bool longForm) const;
    QString DayMonthText(const QString &day, const QString &monthName) const;
    std::optional<VbColour> WeekdayColor(int weekday) const;
    // A plain RGB value of a colour (system colours from the palette), -1 when it names none.
    qint32 TranslateColor(VbColour colour) const;
    static int ColorChannel(qint32 rgb, int channel);
    static qint16 Channel16(int channel);
    static int ButtonHitTest(const std::array<CalendarButton, 10> &records, int x, int y, int last,
                             int one);
    QString DateRangeText(const QString &boundary) const;
    static double MoonPhase(int month, int day, int year);
    static double Kepler(double meanAnomaly, double eccentricity);
    static double FixAngle(double a);
    static double ToDegrees(double r);
    static double ToRadians(double d);
    static int ExactPhase(double p1, double p2, double p3);
    QDate NextExactPhaseDate(const QDate &from, int step) const;
    // One month on or back from the shown month, held to the calendar's range.
    void StepMonth(int &month, int &year, bool forward) const;
    int CurrentSeason() const;
    int CurrentZodiac() const;
    // The texts joined into the information texts (", ", ", ", "" outside the info bar).
    const std::array<QString, 3> &InfoSeparators() const { return infoSeparators_; }
    void setInfoSeparators(const QString &s0, const QString &s1, const QString &s2);
    // The colours of marks 1 to 5.
    void SetMarkColors(VbColour Color1, VbColour Color2, VbColour Color3, VbColour Color4,
                       VbColour Color5);
    // The held first weekday in use: an unlisted value acts as Monday.
    int firstWeekDayInUse() const;

    // --- Read-only state, for the drawing code and tests -----------------------------------------
    const CalendarProperties &properties() const { return p_; }
    QDate today() const { return clock_(); }
    // The selected date (a day beyond the month's end runs on into the next month).
    QDate selectedDate() const;
    double baseFontSize() const { return baseFontSize_; }
    int pickedDay() const { return pickedDay_; }
    bool monthEndFlag() const { return monthEnd_; }
    QDate lastSeenDate() const { return lastSeenDate_; }
    const std::array<VbColour, 5> &markColors() const { return markColors_; }
    const std::array<CalendarButton, 10> &buttonRecords() const { return buttons_; }
    const std::array<CalendarCell, 56> &cells() const { return cells_; }
    int daysOfShownMonth() const { return monthDays_; }
    // Layout values and the month's place in the grid, as the last layout and full redraw left
    // them.
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    int navigationOffset() const { return navOffset_; }
    int firstDayPosition() const { return firstDayPos_; }
    int gridOffset() const { return gridOffset_; }
    int currentCell() const { return currentCell_; }
    const std::array<qint16, 2> &highlightedHeaders() const { return highlightedHeaders_; }
    double picToDayFontSize() const { return picToDayFontSize_; }
    // The month caption between the arrow buttons, its text and fitted font size.
    const ButtonRect &labelRect() const { return labelRect_; }
    const QString &monthCaption() const { return captionText_; }
    double captionFontSize() const { return captionFontSize_; }
    // The bar pictures: 0 the today icon, 5 to 8 the day information of the info bar.
    const QPixmap &imgButton(int i) const { return imgButton_[std::size_t(i)]; }
    // The retained drawing surface (the inner area) and its frozen background.
    const QImage &surface() const { return surface_; }
    // The off-screen copy of the finished background, sized to the inner drawing area.
    const QImage &picCalCell() const { return picCalCell_; }
    bool dayTimerActive() const;
    // The repaint operations that ran, in order (cleared by the caller).
    const QStringList &repaintLog() const { return repaintLog_; }
    void clearRepaintLog() { repaintLog_.clear(); }

signals:
    // A property was set (its name is its key in the saved settings).
    void PropertyChanged(const QString &PropertyName);
    void ButtonClick(int ButtonID);
    void DateChanged(int ButtonID);
    void DayClick(qint16 Button, qint16 Shift, qint16 IsDay, qint16 IsMonth, bool &cancel);
    void DayDblClick(qint16 IsDay);
    void SelChanged();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    enum class Redraw { None, Partial, Full };
    // Stores a value, reports it and runs the repaint the property asks for.
    template <class T> void store(T &member, const T &value, const char *name, Redraw redraw);
    void changed(const char *name);
    void runRedraw(Redraw redraw);

    void Initialize();
    void ResizeHandling();
    void applySurfaceBackColor();
    void applySurfaceBorder();
    VbColour ambientBackColor() const;
    QFont ambientFont() const;
    void setLanguageInEffect();
    std::optional<QDate> readDateText(const QString &text) const;
    QString dayInfoDateText(const QDate &date) const;

    // Cell table.
    int cellOfDay(int day) const;
    void setDayCell(int day, int kind);
    void toggleDayCell(int day);
    void switchToSingleSelection();

    // Layout and the month's cells (calendarmonth.cpp).
    void ComputeLayout();
    void RedrawMonth();
    void FillWeekdayNames();
    void FillWeekNumbers();
    int weekNumber(const QDate &date) const;

    // Painting (calendarpaint.cpp).
    void RedrawCells();
    void clearSurface(bool month);
    VbColour plain(VbColour c) const;
    int weekdayOfColumn(int column) const;
    void DrawCell(int cell, int enlargement, bool highlight);
    void DrawCellMarks(int cell);
    void paintCellWithMarks(int cell);
    void DrawSelectedDay();
    void DrawGridLines();
    void DrawFrameLines();
    void FillGradient(const ButtonRect &r, VbColour first, VbColour second, int style);
    void DrawButtonFace(int left, int top, int right, int bottom, int state);

    // The bars (calendarbars.cpp).
    void DrawNavigationBar();
    void DrawArrow(int direction, int x, int y);
    void DrawButtonPressed(int button, bool pressed, bool keepContent);
    void DrawInfoBar();
    void DrawMonthCaption();
    void DrawTodayButton();
    void SetNavigationTips();

    // Mouse input (calendarinput.cpp): buttons 1 left, 2 right, 4 middle; shift 1, ctrl 2, alt 4.
    QPointF areaPoint(const QMouseEvent *e) const;
    int hitIndex(double x, double y) const;
    int dayOfCell(int cell) const;
    void MouseDown(qint16 button, qint16 shift, double x, double y);
    void MouseUp(qint16 button, qint16 shift, double x, double y);
    void MouseMove(qint16 button, qint16 shift, double x, double y);
    void DblClick();
    void goToToday();

    // Records the repaint operations that ran.
    void logRepaint(const char *operation);

    Clock clock_;
    CalendarProperties p_;
    VbColour surfaceBackColor_ = 0;
    int surfaceBorderStyle_ = 0;
    bool designMode_ = false;

    int languageInEffect_ = 1;
    // Rows 1 to 5 (index 0 to 4) of eight lists each.
    std::array<std::array<QString, 8>, 5> LanguageText;
    std::array<QString, 3> infoSeparators_;
    std::array<CalendarButton, 10> buttons_;
    std::array<CalendarCell, 56> cells_;
    std::array<VbColour, 5> markColors_{};

    double baseFontSize_ = 0;
    QDate lastSeenDate_;
    int pickedDay_ = 0;
    bool monthEnd_ = false;
    int gridOffset_ = 0;
    int currentCell_ = 0;
    int monthDays_ = 31;
    int firstDayPos_ = 0;
    qint16 cellWidth_ = 0;
    qint16 cellHeight_ = 0;
    qint16 navOffset_ = 0;
    double picToDayFontSize_ = 10;
    std::array<qint16, 2> highlightedHeaders_{};
    QImage surface_;
    QImage background_;
    ButtonRect labelRect_;
    // Input state.
    qint16 lastButton_ = 0;
    QPointF lastPressPos_;
    int lastPressCell_ = 0;
    bool lastPressWasCell_ = false;
    int pressedButton_ = -1;
    bool barPressPending_ = false;
    bool dayPickPending_ = false;
    bool overPressed_ = false;
    bool neighbourPressPending_ = false;
    bool barsRepainted_ = false;
    int lastHovered_ = -1;
    QString captionText_;
    double captionFontSize_ = 0;
    QString captionFit_; // what the caption's font size was last fitted for
    std::array<QPixmap, 9> imgButton_;
    QImage picToDay_{18, 17, QImage::Format_RGB32};

    bool inResize_ = false;
    QImage picCalCell_;
    QTimer *tmrIsOtherDay = nullptr;
    QStringList repaintLog_;
};
