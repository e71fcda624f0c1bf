#pragma once
// The reports of the building-permit window, built with the report frame (documents/
// reportframe.h) on the print canvas and shown in the report preview: permits by month or date
// range, expired / expiring / closed / open permits with the letters and labels of a listing,
// expiring insurance, permits by type and use, permits with and without a certificate of
// occupancy, parcels with no dwelling permit, and the list of the permits the window browses.
//
// Every permit report leaves the window as it found it: the same record source, the same
// permit shown, and the permits slot of gRecSource holding its former statement (so a later
// printout finds the window's own permit). The certificate reports instead end on the whole
// table, as their normal end does.
#include "records/reportcolumns.h"

#include <QDate>
#include <QString>

namespace db {
class DataControl;
}
namespace rtf {
class RichTextBox;
}

// What the reports need of the permit window.
class PermitReportHost {
public:
    virtual ~PermitReportHost() = default;

    // The main data control (BLDGPERM) and the insurance data control (INSBASE).
    virtual db::DataControl &permitControl() = 0;
    virtual db::DataControl &insuranceControl() = 0;
    // The window's record count (rows of the set it browses).
    virtual double permitCount() = 0;
    // Saves / restores the view: record source, current row and count; the restore shows the
    // permit again.
    virtual void savePosition() = 0;
    virtual void restorePosition() = 0;
    // The open step on gRecSource(1), the browse state, the Reset button hidden.
    virtual void openReportRows() = 0;
    // The Reset command: the whole table from its first permit.
    virtual void resetWholeTable() = 0;
    // The trimmed text of the permit-number box.
    virtual QString permitOnScreen() = 0;
    // The insurance merge of the insurance printout.
    virtual void plugInsVars(rtf::RichTextBox &box) = 0;
    virtual void setInsuranceCount(double count) = 0;
    virtual void setPermitSBL(const QString &key) = 0;
};

// ---- Period reports ---------------------------------------------------------------------------

// "MARCH 2012" (records/reportcolumns.h).
using records::PeriodWords;
// The period statement: by FILEMONTH and FILEYEAR (month 13: the year), or with byRange by VD3
// strictly between the two dates (the picker's days outside the range, "mm/dd/yyyy").
QString PeriodReportSource(int month, int year2, bool byRange, const QString &after,
                           const QString &before);
// Permits by month (gByRange False) or by date range (True), with the two dates of the range
// picker. gReportKind is left as the caller set it (0).
void buildPeriodReport(PermitReportHost &window, int month, int year2, const QString &after,
                       const QString &before);

// ---- Expired and expiring permits -------------------------------------------------------------

enum ExpiryKind { ExpiredPermits = 1, ExpiringPermits = 2, ClosedPermits = 3, OpenPermits = 4 };

// The listing's statement (kinds 1 and 2 between the two dates, the category only for kind 1).
QString ExpiryReportSource(int kind, const QDate &after, const QDate &before,
                           const QString &category);
// The date of a picker box (records/reportcolumns.h).
using records::ReportDate;
// The listing of a kind, from the dates and category the window's boxes hold.
void buildExpiryReport(PermitReportHost &window, int kind, const QString &after,
                       const QString &before, const QString &category);
// The letters (gLabelsOK False, template gTemplateFile) or labels (gLabelsOK True) of the last
// expired (1) or expiring (2) listing: the permits that listing showed.
void labexpexpired(PermitReportHost &window, int kind);

// ---- Insurance --------------------------------------------------------------------------------

QString InsExpiryReportSource(int kind, const QDate &after, const QDate &before);
void buildInsExpiryReport(PermitReportHost &window, int kind, const QString &after,
                          const QString &before);

// ---- Classification reports -------------------------------------------------------------------

// Type and use are cut to 10 characters and matched as contained text, any letter case.
QString TypeUseReportSource(int month, int year2, const QString &type, const QString &use);
void buildTypeUseReport(PermitReportHost &window, int month, int year2, const QString &type,
                        const QString &use);

enum COKind { WithCO = 0, DwellingWithoutCO = 1 };
void buildCOReport(PermitReportHost &window, int kind, const QString &after, const QString &before);
// Points the data-access form's certificate control at the occupancy certificates; gCancelled
// True when there is none.
void openOccupancyCerts();
// True when the certificate control holds a certificate of the permit; it stays on that row.
bool hasCO(QString &permit);

// Parcels of the repository marked "?" (no dwelling permit recorded).
void buildSBLnoDwelling();

// ---- The list ---------------------------------------------------------------------------------

// The List button: above 500 permits the long-list warning first.
void permitListButton(PermitReportHost &window);
void buildPermitList(PermitReportHost &window);
