#pragma once
// Process-wide state shared by every window, and the module numbering it hangs on.
// Arrays have the upper bounds the windows index them with (entry 0 unused unless noted).
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace db {
class Recordset;
}

// ---- Module numbering ---------------------------------------------------------------------
// The number names a record data set everywhere: the value of gModule, the slot of gConnStr and
// gRecSource, the code of a change-log line and the merge engine's table index.
namespace Module {
enum Id : int {
    FireInsp = 0,
    Permits = 1,
    Inspections = 2,
    Affidavits = 3,
    Certificates = 4,
    Violations = 5,
    Actions = 6,
    Insurance = 7,
    Zoning = 8,
    FireInsDB = 9,
    Contacts = 10,
    Schedule = 11,
    Fees = 12,
};
constexpr int Count = 13;
} // namespace Module
using ModuleId = Module::Id;

struct ModuleEntry {
    const char *name;  // as in gModuleNames, blank-padded to 12
    const char *file;  // database file in the database folder
    const char *table; // its one table
};
// Entries 0 to 12; nullptr for a number outside the table.
const ModuleEntry *moduleEntry(int id);
QString moduleDbFile(int id); // "db1.mdb"; empty outside 0..12
QString moduleTable(int id);  // "BLDGPERM"; empty outside 0..12
QString moduleDbPath(int id); // gDataPath + "/" + file
// "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";"
QString jetConnStr(const QString &dbPath);

// ---- Open-window slots of gFormOpen (not all module numbers) --------------------------------
namespace FormSlot {
enum : int {
    APermits = 1,
    BInspections = 2,
    CAffidavits = 3,
    CCertificates = 4,
    CViolations = 5,
    sblfrm = 6,
    PrefFrm = 7,
    ZPermits = 8,
    FInspections = 9,
    NotepadFrm = 10,
    scheduler = 11,
    feesfrm = 12,
};
}

void MarkFormOpen(int slot);
bool AnyFormOpen(); // any of slots 1 to 10

// Sets up module names, dates and month names; the start-up steps that read preferences and
// users and check the folders follow in InitGlobals (corewindows/initsteps.h).
void InitValueGlobals();
// Puts every global back to its start value (tests), with the windows' own
// (corewindows/windowglobals.h) through the steps they registered.
void ResetGlobals();
// A step ResetGlobals runs as well: how a layer above clears globals of its own.
void addGlobalsReset(void (*reset)());

// ---- Paths and files ----------------------------------------------------------------------
extern QString gDataPath, gDataPathIni, gDataPathDef, gFormsPath, gBackupPath, gDbFile;
extern QString gPathFolder, gWinDir, gTempDir, gTempFolderPath;
extern QString gDocFile, gPicFile, gLibFile, gTemplateFile;

// ---- Start-up and environment -------------------------------------------------------------
extern QString gSessionLine;
extern bool gSettingsInFiles;
extern QString gDefaultBrowser;
extern bool gBrowserFound;
extern bool gBrowserLookupDeferred; // the two above are looked up when a web address needs them
extern QString gBrowserPath;
extern QString gUseOwnBrowser; // "T" or "F"
extern bool gHaveFireDb, gResChanged, gCheckScreenSize, gHideDesktop;
extern qint32 gDesktopColor;
extern QString gDesktopPicture;
extern double gStartTime;  // time of start, then scratch of waits
extern double gStartTimer; // seconds since midnight at start, then scratch of waits
extern QDate gToday;
extern QString gMonth, gYear; // "mm", "yyyy"
extern QString gMonthNames[14];
// The scheduler's day table of its shown month: [k][w] the day of occurrence k (1 to 5 from the
// start, 6 the last) of weekday w (1 Sunday to 7 Saturday), 0 where there is none.
extern qint16 gWeekdayDays[7][8];
extern bool gEditorBusy;
extern double gFontSize;
extern int gSortOrder;
extern bool gLoggedIn;
// The command line that LaunchWithViewer built last (its messages quote it).
extern QString gLaunchCommand;

// ---- Preferences and municipality ---------------------------------------------------------
extern QString gMuniName, gMuniAddress, gMuniCity, gMuniState, gMuniZip, gMuniPhone;
extern int gBackupOption;
extern bool gIsMaster;
extern QString gStateLaw, gLocalLaw, gCodesLink, gGISServer;
extern int gSBLVersion;
extern bool gRPSImported;

// ---- Module routing -----------------------------------------------------------------------
extern int gModule;
extern QString gModuleNames[21];
extern QString gConnStr[16];
extern QString gRecSource[16];
extern bool gFormOpen[16];
extern QString gLookupKey, gViolLookup, gCurrentKey, gLastSearchSQL, gCriteria;
extern db::Recordset *gRS; // not owned
extern qint32 gRecordCount;
extern bool gFireMode2;
// The two parts of the fire parcel's FEXTRA shown last: certificate number and file number.
extern QString gFireCertNo, gFireFileNo;
// The fire checklist: the number of groups (fcat.txt), the name of group g (1 to 18) and, for
// item i (1 to 50) of group g, [g][i][1] its text and [g][i][2] its result for the visit shown
// ("/*" just after the last item once the results were collected).
extern int gFireGroupCount;
extern QString gFireGroupName[21];
extern QString gFireChecklist[21][51][3];

// ---- Login and users ----------------------------------------------------------------------
extern QString gUserName;
extern int gUserIndex;
extern QString gUserRights;
extern bool gIsAdmin, gIsUserOnly;
extern int gUserCount;
extern QString gUsers[101][4]; // rows 1..100: [1] user ID, [2] password item, [3] rights
extern QVariant gEditUser;
extern QString gEditUserName, gEditUserPassword, gEditUserRights;
extern bool gChangePswMode;

// ---- Dialog answers and hand-overs --------------------------------------------------------
extern bool gCancelled;
extern qint32 gAnswer;
extern QString gPassText;
// Field transfer: the outcome of the last merged record, and the received table's column names
// (slots 1 onward).
extern QString gMergeStatus;
extern QString gMergeFields[201];
extern bool gDupeOK;
extern QVariant gQCCount;
extern bool gQCRunning;
extern QDate gPickedDate, gPickDateStart;
extern QString gPeriodText;
extern bool gPeriodOpt1, gPeriodOpt2, gByRange;
extern QString gReportPeriod;
extern int gReportKind;
extern int gCoordAction;
extern QString gLatitude, gLongitude;
extern QString gOldSBL, gNewSBL;
// The keys the global key change's warning showed, and the old key's repository notes.
extern QString gWarnOldSBL, gWarnNewSBL, gOldSBLNotes;
extern bool gDate1Changed, gDate2Changed, gDate3Changed;

// ---- Numbering: preference, kept number, proposal -----------------------------------------
extern QString gPermitNB, gPermitHI, gPermitNext;
extern QString gZoningNB, gZoningHI, gZoningNext;
extern QString gInspNB, gInspHI, gInspNext;
extern QString gAffidNB, gAffidHI, gAffidNext;
extern QString gCertNB, gCertHI, gCertNext;
extern QString gViolNB, gViolHI, gViolNext;
// The SEQ of the last action of the incident whose history was read last ("0": none).
extern QString gLastActionSeq;

// ---- Parcel repository answers ------------------------------------------------------------
extern QString gSBLPermit, gSBLAssoc, gSBLLocation, gSBLMailing;
extern QString gCertList[51];
extern int gCertFlag[51];

// ---- Reference lists ----------------------------------------------------------------------
extern QString gInspectors[51];
extern QString gFeeLines[31];
extern int gFeeCount;
extern bool gFeesLoaded;
extern QString gCheckList[21];
extern int gCheckListCount;
extern bool gCheckListLoaded;
extern QString gBldgInspCodes[100];
extern QString gOtherInspCodes[31];
extern QString gGISTitle, gGISCount, gGISName;
extern QVariant gGISLinks[101];
extern QString gReceiptLines[26];

// ---- Fee window ---------------------------------------------------------------------------
// The case handed to the fee window at its last activation, the case it last opened (outliving
// the window), and the number of entry boxes each module's window clears and locks.
extern QString gFeeCase, gLastFeeCase;
extern int gBoxCount[41];

// ---- Field catalogue ----------------------------------------------------------------------
extern QString gFieldName[201];
extern int gFieldBox[201];
extern int gFieldWidth[201];
extern int gFieldCount;

// ---- List-view column set-up --------------------------------------------------------------
extern int gColCount, gCol2Count, gCol3Count;
extern QString gColTitle[21], gCol2Title[21], gCol3Title[11];
extern int gColWidth[21], gCol2Width[21], gCol3Width[11];

// ---- Printing -----------------------------------------------------------------------------
extern int gCopies;
extern bool gPreviewEdit;
extern QString gPrintType;
extern int gPrintTypeCount, gPrintTypeIndex;
extern QString gPrintTypes[16];
extern QString gHeaderRTF;
extern double gMarginTop, gMarginBottom, gMarginLeft, gMarginRight; // inches
extern int gPageNo;
// The top of the fire checklist's two columns on the first page, twips (below 1: the default).
extern qint32 gChecklistTop;
extern bool gFooterOn;
extern QString gNameLine, gAddressLine, gCityLine;
extern bool gLabelJob, gLabelsOK;
extern int gLabelsAcross, gLabelsDown, gLabelCol, gLabelRow;
extern double gLabelTop, gLabelLeft, gLabelHeight, gLabelWidth, gLabelGapX, gLabelGapY; // inches
extern QString gLabelFiles[11];
extern QString gLabelPicture;

// ---- Record library -----------------------------------------------------------------------
extern int gLibIndex;
extern bool gLibDocs, gLibPics, gLibAdded;

// ---- Editors ------------------------------------------------------------------------------
extern bool gTextChanged, gFormatChanged, gCanPaste;
extern QString gPadFontName;
extern double gPadFontSize;
extern double gPadFontColor;
extern bool gPadFontBold, gPadFontItalic, gPadFontUnderline, gPadFontStrikethru;
