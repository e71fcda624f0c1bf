/*
 * Defines the storage for the variables the windows share, next to a fixed table that ties each
 * module number to a name, a database file and a table. The module lookups go through moduleEntry,
 * so a number outside the table ends as an empty text instead of a read past the array.
 * InitValueGlobals fills in names and dates at start-up. ResetGlobals clears the variables one by
 * one, refills the name arrays, sets two defaults and then runs the steps collected by
 * addGlobalsReset. That list of assignments is kept by hand, so a global added here needs its own
 * line there.
 */
#include "core/globals.h"

#include <QDateTime>

#include <cstring>
#include <type_traits>
#include <vector>

// Variables in this block without an initializer start as zero, false or empty, because they have
// static storage. The non-zero defaults of gSortOrder and gFontSize are not set here but at the
// end of ResetGlobals.
QString gDataPath, gDataPathIni, gDataPathDef, gFormsPath, gBackupPath, gDbFile;
QString gPathFolder, gWinDir, gTempDir, gTempFolderPath;
QString gDocFile, gPicFile, gLibFile, gTemplateFile;
QString gSessionLine;
bool gSettingsInFiles;
QString gDefaultBrowser;
bool gBrowserFound;
bool gBrowserLookupDeferred;
QString gBrowserPath;
QString gUseOwnBrowser;
bool gHaveFireDb, gResChanged, gCheckScreenSize, gHideDesktop;
qint32 gDesktopColor;
QString gDesktopPicture;
double gStartTime;
double gStartTimer;
QDate gToday;
QString gMonth, gYear;
QString gMonthNames[14];
qint16 gWeekdayDays[7][8];
bool gEditorBusy;
double gFontSize;
int gSortOrder;
bool gLoggedIn;
QString gLaunchCommand;
QString gMuniName, gMuniAddress, gMuniCity, gMuniState, gMuniZip, gMuniPhone;
int gBackupOption;
bool gIsMaster;
QString gStateLaw, gLocalLaw, gCodesLink, gGISServer;
int gSBLVersion;
bool gRPSImported;
int gModule;
QString gModuleNames[21];
QString gConnStr[16];
QString gRecSource[16];
bool gFormOpen[16];
QString gLookupKey, gViolLookup, gCurrentKey, gLastSearchSQL, gCriteria;
qint32 gRecordCount;
db::Recordset *gRS = nullptr;
bool gFireMode2;
QString gFireCertNo, gFireFileNo;
int gFireGroupCount;
QString gFireGroupName[21];
QString gFireChecklist[21][51][3];
QString gUserName;
int gUserIndex;
QString gUserRights;
bool gIsAdmin, gIsUserOnly;
int gUserCount;
QString gUsers[101][4];
QVariant gEditUser;
QString gEditUserName, gEditUserPassword, gEditUserRights;
bool gChangePswMode;
bool gCancelled;
qint32 gAnswer;
QString gPassText;
QString gMergeStatus;
QString gMergeFields[201];
bool gDupeOK;
QVariant gQCCount;
bool gQCRunning;
QDate gPickedDate, gPickDateStart;
QString gPeriodText;
bool gPeriodOpt1, gPeriodOpt2, gByRange;
QString gReportPeriod;
int gReportKind;
int gCoordAction;
QString gLatitude, gLongitude;
QString gOldSBL, gNewSBL;
QString gWarnOldSBL, gWarnNewSBL, gOldSBLNotes;
bool gDate1Changed, gDate2Changed, gDate3Changed;
QString gPermitNB, gPermitHI, gPermitNext;
QString gZoningNB, gZoningHI, gZoningNext;
QString gInspNB, gInspHI, gInspNext;
QString gAffidNB, gAffidHI, gAffidNext;
QString gCertNB, gCertHI, gCertNext;
QString gViolNB, gViolHI, gViolNext;
QString gLastActionSeq;
QString gSBLPermit, gSBLAssoc, gSBLLocation, gSBLMailing;
QString gCertList[51];
int gCertFlag[51];
QString gInspectors[51];
QString gFeeLines[31];
int gFeeCount;
bool gFeesLoaded;
QString gCheckList[21];
int gCheckListCount;
bool gCheckListLoaded;
QString gBldgInspCodes[100];
QString gOtherInspCodes[31];
QString gGISTitle, gGISCount, gGISName;
QVariant gGISLinks[101];
QString gReceiptLines[26];
QString gFeeCase, gLastFeeCase;
int gBoxCount[41];
QString gFieldName[201];
int gFieldBox[201];
int gFieldWidth[201];
int gFieldCount;
int gColCount, gCol2Count, gCol3Count;
QString gColTitle[21], gCol2Title[21], gCol3Title[11];
int gColWidth[21], gCol2Width[21], gCol3Width[11];
int gCopies;
bool gPreviewEdit;
QString gPrintType;
int gPrintTypeCount, gPrintTypeIndex;
QString gPrintTypes[16];
QString gHeaderRTF;
double gMarginTop, gMarginBottom, gMarginLeft, gMarginRight;
int gPageNo;
qint32 gChecklistTop;
bool gFooterOn;
QString gNameLine, gAddressLine, gCityLine;
bool gLabelJob, gLabelsOK;
int gLabelsAcross, gLabelsDown, gLabelCol, gLabelRow;
double gLabelTop, gLabelLeft, gLabelHeight, gLabelWidth, gLabelGapX, gLabelGapY;
QString gLabelFiles[11];
QString gLabelPicture;
int gLibIndex;
bool gLibDocs, gLibPics, gLibAdded;
bool gTextChanged, gFormatChanged, gCanPaste;
QString gPadFontName;
double gPadFontSize;
double gPadFontColor;
bool gPadFontBold, gPadFontItalic, gPadFontUnderline, gPadFontStrikethru;

namespace {

// The row position is the module number, so the rows must stay in the order of Module::Id. A
// surplus row fails to compile, but a missing one would leave null pointers at the end. The names
// keep their padding blanks when copied to gModuleNames, so a comparison with an unpadded word
// needs trimming first.
constexpr ModuleEntry kModules[Module::Count] = {
    {"FireInsp    ", "fins.mdb", "FINSP"},    {"Permits     ", "db1.mdb", "BLDGPERM"},
    {"Inspections ", "db2.mdb", "INSPDTL"},   {"Affidavits  ", "db3.mdb", "AFFIDAVI"},
    {"Certificates", "db4.mdb", "CERTOCCU"},  {"Violations  ", "db5.mdb", "VIOLDATA"},
    {"Actions     ", "db6.mdb", "ORDINSP"},   {"Insurance   ", "db7.mdb", "INSBASE"},
    {"Zoning      ", "db8.mdb", "ZONEDAT"},   {"FireInsDB   ", "fdb.mdb", "FPARCEL"},
    {"Contacts    ", "cont.mdb", "CONBASE"},  {"Schedule    ", "meeting.mdb", "MEETING"},
    {"Fees        ", "pbfees.mdb", "PBFEES"},
};

const char *const kMonths[12] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};

// Takes the array by reference so that its length N is known and no count has to be passed. An
// array of arrays is cleared by recursion: for gUsers, T is QString[4] and N is 101, so the inner
// call runs 101 times over 4 strings. T{} yields 0, false, an empty QString or an invalid
// QVariant, depending on the element type.
template <class T, std::size_t N> void clearAll(T (&a)[N]) {
    for (auto &e : a) {
        if constexpr (std::is_array_v<T>)
            clearAll(e);
        else
            e = T{};
    }
}

// Slot 0 is in use here, since module numbers start at 0. Slots 13 to 20 are not written, so they
// hold whatever they had before.
void fillModuleNames() {
    for (int i = 0; i < Module::Count; ++i)
        gModuleNames[i] = QString::fromLatin1(kModules[i].name);
}

// Shifts the zero-based table by one, so that a calendar month number indexes the array directly:
// gMonthNames[1] is January and gMonthNames[12] December. Slot 0 is left alone.
void fillMonthNames() {
    for (int i = 0; i < 12; ++i)
        gMonthNames[i + 1] = QString::fromLatin1(kMonths[i]);
    // The slot after December is kept empty, so an index one past the last month reads as no name.
    gMonthNames[13].clear();
}

// The list is a local static, built on the first call. A registration made while other files'
// static objects are still being constructed therefore finds a working vector, whatever the
// initialization order.
std::vector<void (*)()> &globalsResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

// The range test comes before the address is taken: 12 gives the last row, while 13 and -1 give
// nullptr. The pointer refers to static data, so it stays valid for the whole run and must not be
// freed.
const ModuleEntry *moduleEntry(int id) {
    return id >= 0 && id < Module::Count ? &kModules[id] : nullptr;
}

QString moduleDbFile(int id) {
    const ModuleEntry *e = moduleEntry(id);
    return e ? QString::fromLatin1(e->file) : QString();
}

QString moduleTable(int id) {
    const ModuleEntry *e = moduleEntry(id);
    return e ? QString::fromLatin1(e->table) : QString();
}

// Works on a copy of the folder, so gDataPath keeps its own spelling. An unknown module number
// adds no file name, which leaves the folder followed by a slash.
QString moduleDbPath(int id) {
    QString folder = gDataPath;
    // Removes one trailing separator of either kind, so that the join below does not double it:
    // "C:/data/" and "C:/data" both lead to "C:/data/db1.mdb" for module 1.
    if (folder.endsWith('/') || folder.endsWith('\\')) folder.chop(1);
    return folder + '/' + moduleDbFile(id);
}

QString jetConnStr(const QString &dbPath) {
    return QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + dbPath + ';';
}

// A slot outside 0 to 15 stops a build with assertions on; in other builds the second test ignores
// it, so the array is not overrun. The mark stays until something else clears it, as ResetGlobals
// does.
void MarkFormOpen(int slot) {
    Q_ASSERT(slot >= 0 && slot < 16);
    if (slot >= 0 && slot < 16) gFormOpen[slot] = true;
}

// Slots 11 and 12, the scheduler and the fee window, do not count: after MarkFormOpen(11) alone
// the answer is still false.
bool AnyFormOpen() {
    for (int i = 1; i <= 10; ++i)
        if (gFormOpen[i]) return true;
    return false;
}

void InitValueGlobals() {
    fillModuleNames();
    gLatitude.clear();
    gLongitude.clear();
    gViolLookup.clear();
    // The date is read once, so month, year and gToday agree even when start-up runs across
    // midnight.
    const QDate today = QDate::currentDate();
    // Capital letters matter to Qt, where "MM" is the month with a leading zero. In March the text
    // is "03".
    gMonth = today.toString(QStringLiteral("MM"));
    gYear = today.toString(QStringLiteral("yyyy"));
    fillMonthNames();
    // This is true after start-up but false after ResetGlobals, so code run after a reset alone
    // begins with the other value.
    gEditorBusy = true;
    gToday = today;
}

// Steps run in the order they were added and duplicates are not filtered, so a step registered
// twice runs twice. The pointer must not be null, since it is called without a test.
void addGlobalsReset(void (*reset)()) {
    globalsResets().push_back(reset);
}

// The order is clear, refill, defaults, then registered steps. Moving the refill up would let the
// clearing below wipe the names again.
void ResetGlobals() {
    // Filling with zero bytes works here because the elements are plain integers. Arrays of
    // QString or QVariant must go through clearAll, since overwriting their bytes would destroy
    // the objects' internals.
    std::memset(gWeekdayDays, 0, sizeof gWeekdayDays);
    gDataPath = {};
    gDataPathIni = {};
    gDataPathDef = {};
    gFormsPath = {};
    gBackupPath = {};
    gDbFile = {};
    gPathFolder = {};
    gWinDir = {};
    gTempDir = {};
    gTempFolderPath = {};
    gDocFile = {};
    gPicFile = {};
    gLibFile = {};
    gTemplateFile = {};
    gSessionLine = {};
    gSettingsInFiles = false;
    gDefaultBrowser = {};
    gBrowserFound = false;
    gBrowserLookupDeferred = false;
    gBrowserPath = {};
    gUseOwnBrowser = {};
    gHaveFireDb = false;
    gResChanged = false;
    gCheckScreenSize = false;
    gHideDesktop = false;
    gDesktopColor = 0;
    gDesktopPicture = {};
    gStartTime = 0;
    gStartTimer = 0;
    // The date becomes invalid, and month and year become empty. Nothing later in this function
    // fills them, so a caller that needs them runs InitValueGlobals afterwards.
    gToday = {};
    gMonth = {};
    gYear = {};
    clearAll(gMonthNames);
    gEditorBusy = false;
    gFontSize = 0;
    gSortOrder = 0;
    gLoggedIn = false;
    gLaunchCommand = {};
    gMuniName = {};
    gMuniAddress = {};
    gMuniCity = {};
    gMuniState = {};
    gMuniZip = {};
    gMuniPhone = {};
    gBackupOption = 0;
    gIsMaster = false;
    gStateLaw = {};
    gLocalLaw = {};
    gCodesLink = {};
    gGISServer = {};
    gSBLVersion = 0;
    gRPSImported = false;
    gModule = 0;
    clearAll(gModuleNames);
    clearAll(gConnStr);
    clearAll(gRecSource);
    clearAll(gFormOpen);
    gLookupKey = {};
    gViolLookup = {};
    gCurrentKey = {};
    gLastSearchSQL = {};
    gCriteria = {};
    gRecordCount = 0;
    // Only the pointer is dropped. The recordset is not owned here, so closing or deleting it
    // remains the owner's task.
    gRS = nullptr;
    gFireMode2 = false;
    gFireCertNo.clear();
    gFireGroupCount = 0;
    gChecklistTop = 0;
    for (auto &name : gFireGroupName)
        name.clear();
    // Visits all 21 x 51 x 3 strings, including the unused zero entries, so no text or result of
    // an earlier checklist survives.
    for (auto &group : gFireChecklist)
        for (auto &entry : group)
            for (auto &field : entry)
                field.clear();
    gFireFileNo.clear();
    gUserName = {};
    gUserIndex = 0;
    gUserRights = {};
    gIsAdmin = false;
    gIsUserOnly = false;
    gUserCount = 0;
    clearAll(gUsers);
    gEditUser = {};
    gEditUserName = {};
    gEditUserPassword = {};
    gEditUserRights = {};
    gChangePswMode = false;
    gCancelled = false;
    gAnswer = 0;
    gPassText = {};
    gMergeStatus = {};
    clearAll(gMergeFields);
    gDupeOK = false;
    gQCCount = {};
    gQCRunning = false;
    gPickedDate = {};
    gPickDateStart = {};
    gPeriodText = {};
    gPeriodOpt1 = false;
    gPeriodOpt2 = false;
    gByRange = false;
    gReportPeriod = {};
    gReportKind = 0;
    gCoordAction = 0;
    gLatitude = {};
    gLongitude = {};
    gOldSBL = {};
    gNewSBL = {};
    gWarnOldSBL = {};
    gWarnNewSBL = {};
    gOldSBLNotes = {};
    gDate1Changed = false;
    gDate2Changed = false;
    gDate3Changed = false;
    gPermitNB = {};
    gPermitHI = {};
    gPermitNext = {};
    gZoningNB = {};
    gZoningHI = {};
    gZoningNext = {};
    gInspNB = {};
    gInspHI = {};
    gInspNext = {};
    gAffidNB = {};
    gAffidHI = {};
    gAffidNext = {};
    gCertNB = {};
    gCertHI = {};
    gCertNext = {};
    gViolNB = {};
    gViolHI = {};
    gViolNext = {};
    gLastActionSeq = {};
    gSBLPermit = {};
    gSBLAssoc = {};
    gSBLLocation = {};
    gSBLMailing = {};
    clearAll(gCertList);
    clearAll(gCertFlag);
    clearAll(gInspectors);
    clearAll(gFeeLines);
    gFeeCount = 0;
    gFeesLoaded = false;
    clearAll(gCheckList);
    gCheckListCount = 0;
    gCheckListLoaded = false;
    clearAll(gBldgInspCodes);
    clearAll(gOtherInspCodes);
    gGISTitle = {};
    gGISCount = {};
    gGISName = {};
    clearAll(gGISLinks);
    clearAll(gReceiptLines);
    gFeeCase.clear();
    gLastFeeCase.clear();
    clearAll(gBoxCount);
    clearAll(gFieldName);
    clearAll(gFieldBox);
    clearAll(gFieldWidth);
    gFieldCount = 0;
    gColCount = 0;
    gCol2Count = 0;
    gCol3Count = 0;
    clearAll(gColTitle);
    clearAll(gCol2Title);
    clearAll(gCol3Title);
    clearAll(gColWidth);
    clearAll(gCol2Width);
    clearAll(gCol3Width);
    gCopies = 0;
    gPreviewEdit = false;
    gPrintType = {};
    gPrintTypeCount = 0;
    gPrintTypeIndex = 0;
    clearAll(gPrintTypes);
    gHeaderRTF = {};
    gMarginTop = 0;
    gMarginBottom = 0;
    gMarginLeft = 0;
    gMarginRight = 0;
    gPageNo = 0;
    gFooterOn = false;
    gNameLine = {};
    gAddressLine = {};
    gCityLine = {};
    gLabelJob = false;
    gLabelsOK = false;
    gLabelsAcross = 0;
    gLabelsDown = 0;
    gLabelCol = 0;
    gLabelRow = 0;
    gLabelTop = 0;
    gLabelLeft = 0;
    gLabelHeight = 0;
    gLabelWidth = 0;
    gLabelGapX = 0;
    gLabelGapY = 0;
    clearAll(gLabelFiles);
    gLabelPicture = {};
    gLibIndex = 0;
    gLibDocs = false;
    gLibPics = false;
    gLibAdded = false;
    gTextChanged = false;
    gFormatChanged = false;
    gCanPaste = false;
    gPadFontName = {};
    gPadFontSize = 0;
    gPadFontColor = 0;
    gPadFontBold = false;
    gPadFontItalic = false;
    gPadFontUnderline = false;
    gPadFontStrikethru = false;

    // Needed because both name arrays were emptied above; that clearing also removed anything left
    // in the slots these two functions do not write.
    fillModuleNames();
    fillMonthNames();
    // These two replace the zeros assigned earlier, so the start value after a reset is 4 for the
    // sort order and 9.0 for the font size.
    gSortOrder = 4;
    gFontSize = 9.0;
    // Runs last, so the steps see the globals in their final state and may overrule them. A step
    // must not call addGlobalsReset, because growing the vector would invalidate this loop, nor
    // ResetGlobals, which would recurse without end.
    for (const auto reset : globalsResets())
        reset();
}
