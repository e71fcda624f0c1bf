#pragma once
// The data-access form: one hidden window, never shown, that holds a data control per
// database it serves and the operations through which every window looks records up
// across modules and reads and writes the parcel repository. Reach it through mdb::get():
// the first use runs the load step, and so does the next use after the form unloaded itself
// on a data error (the instance stays, so a caller holding it never dangles).
//
// It answers through results and globals: gCancelled is its not-found / failed flag, which
// callers test right after the call. Its data controls are its own connections: walking
// them never moves a record window.
#include "data/sblkey.h"
#include "platform/db/datacontrol.h"

#include <QString>
#include <QWidget>

// The eleven text arguments of the extended-row operations, written back cut, upper-cased
// and defaulted as stored.
struct SBLExtendedRow {
    QString key;      // SBLF: 40, upper case
    QString contact;  // CONTACT: 30, "?" when empty
    QString owner;    // ASSOC: 30 (20 below layout 14), "?" when empty
    QString location; // LOCN1: 80, "?" when empty
    QString east;     // EASTCOORD: 20, its leading number
    QString north;    // NORTHCOORD: 20, its leading number
    QString mailing;  // MAILING: 80
    QString extra8;   // 20, not stored
    QString extra9;   // 20, not stored
    QString extra10;  // not stored
    QString extra11;  // 10, not stored
};

// Cuts, upper-cases and defaults the values as the extended-row operations store them.
void prepareExtended(SBLExtendedRow &row);
// The value of the number a text starts with (blanks before it allowed), 0 when none.
double leadingNumber(const QString &text);

class mdb : public QWidget {
    Q_OBJECT
public:
    mdb();
    ~mdb() override;
    // The default instance, loaded.
    static mdb &get();

    // One per database, each with its own connection.
    db::DataControl datPrimaryRS{"datPrimaryRS"};   // db1.mdb BLDGPERM
    db::DataControl datZPrimaryRS{"datZPrimaryRS"}; // db8.mdb ZONEDAT
    db::DataControl inspections{"inspections"};     // db2.mdb INSPDTL
    db::DataControl affi{"affi"};                   // db3.mdb AFFIDAVI
    db::DataControl data3{"data3"};                 // db4.mdb CERTOCCU
    db::DataControl viol{"viol"};                   // db5.mdb VIOLDATA
    db::DataControl data4{"data4"};                 // db6.mdb ORDINSP
    db::DataControl datFPrimaryRS{"datFPrimaryRS"}; // fdb.mdb FPARCEL
    db::DataControl ins{"ins"};                     // fins.mdb FINSP
    db::DataControl data2{"data2"};                 // sbl.mdb SBL, the parcel repository
    db::DataControl data18{"data18"};               // sbl18.mdb SBL, the converted repository

    // ---- Module lookups -------------------------------------------------------------------
    // gCancelled False when the permit is in module 1's stored record source; the row found
    // is then datPrimaryRS's current row. A source that cannot be opened answers not found
    // (after the control's error event).
    void ValidatePermit(const QString &permit);
    // The same over ZONEDAT (module 8, column ZNPERMIT) on datZPrimaryRS.
    void ValidateZPermit(const QString &permit);
    // The column of datPrimaryRS's current row as text, "" for Null.
    QString getmdbdata(const QString &column);
    // Opens on datPrimaryRS the permits whose key parts match the form's key boxes.
    void SBLtoPermit(const SBLBoxes &boxes);
    template <class Form> void SBLtoPermit(const Form &form) {
        SBLtoPermit(sblBoxesOf(form.Text1));
    }
    // Fills gCertList/gCertFlag from slot 1 with the certificates of the permit (type codes
    // O 1, C 2, D 3, A 4, F 5, other 0); returns the certificate recordset's row count.
    int permittocert(const QString &permit);

    // The populate family: opens the SQL on the member's control and sets gDbFile,
    // gRecordCount, gCancelled (True: missing file or no row) and the module's gConnStr
    // slot. Members marked * test the file first (missing: gCancelled True, nothing opened);
    // for the others, and for faulty SQL, the db::Error of the opening reaches the caller.
    void populatePermit(const QString &sql);     // * datPrimaryRS, db1.mdb, slot 1
    void populateZPermit(const QString &sql);    // * datZPrimaryRS, db8.mdb, slot 8
    void populateInspection(const QString &sql); //   inspections, db2.mdb, slot 2
    void populateAffidavit(const QString &sql);  //   affi, db3.mdb, slot 3
    void populateCert(const QString &sql);       //   data3, db4.mdb, slot 4
    void populateViol(const QString &sql);       //   viol, db5.mdb, slot 5
    void populateAction(const QString &sql);     //   data4, db6.mdb, slot 6
    void populateFDB(const QString &sql);        // * datFPrimaryRS, fdb.mdb, slot 9
    void populateInsFDB(const QString &sql);     // * ins, fins.mdb, no slot
    // Reopen the whole SBL (setting gSBLVersion to its column count), CERTOCCU or INSPDTL.
    void resetsbl();
    void resetcerts();
    void resetinsp();

    // ---- Parcel repository: lookup and rows -----------------------------------------------
    // True when a row with SBLF = key exists (key upper-cased in place); the row becomes
    // data2's current row and fills gSBLPermit, gSBLAssoc, gSBLLocation, gSBLMailing.
    // False at once while gQCRunning. Errors inside are ignored.
    bool SBLExists(QString &key);
    // Append a parcel row in the 13- / 18-column layout. gCancelled True when the row was
    // refused (a key already stored gives the " Duplicate SBL" box); nothing is left pending.
    void SBLAdd(QString &key, const QString &permit, const QString &owner, const QString &notes,
                const QString &location);
    void SBLAdd18(QString &key, const QString &permit, const QString &owner, const QString &notes,
                  const QString &location, const QString &contact, const QString &mailing);
    // Rewrites data2's current row (found by SBLExists); a blank permit leaves PERMIT and
    // HISTORICAL alone, otherwise the permit is put in front of the history. The notes
    // argument is not used. gCancelled True when the row could not be saved.
    void SBLUpdate2(QString &key, const QString &permit, const QString &owner, const QString &notes,
                    const QString &location);

    // ---- Marks, notes and history of data2's current row (the key is not used) ----------
    // Readers: True when the mark holds its number (FAILED: 1 failed, 2 complaint); a mark
    // that is not Null copies NOTES into gPassText. Data errors reach the caller.
    bool SBLHasOther(const QString &key);
    bool SBLHasViol(const QString &key);
    bool SBLHasFailed(const QString &key);
    bool SBLHasComplaint(const QString &key);
    bool SBLHasNotes(const QString &key); // gPassText := NOTES, always
    // Setters store the mark and NOTES := gPassText; clearers store 0 and keep NOTES;
    // SBLClearFlag clears all three marks and the note. Data errors reach the caller.
    void SBLSetOther(const QString &key);
    void SBLSetViol(const QString &key);
    void SBLSetFailed(const QString &key);
    void SBLSetComplaint(const QString &key);
    void SBLClearOther(const QString &key);
    void SBLClearViol(const QString &key);
    void SBLClearFailed(const QString &key);
    void SBLClearFlag(const QString &key);
    // VIOL := 0 and NOTES := gPassText, in one write. Data errors reach the caller.
    void SBLClearViolAndNote(const QString &key);
    // HISTORICAL := the history box's text. Data errors reach the caller.
    void SBLHistoryUpdate(const QString &history);
    // ASSOC := owner ("UNK" when empty, cut to the layout's width), NOTES := the note box's
    // text. Errors inside are ignored.
    void SBLUpdate(const QString &key, const QString &owner, const QString &note);

    // ---- Extended rows (tax-roll synchronisation) ----------------------------------------
    // Append / rewrite data2's current row with key, owner and location, and in the
    // 18-column layout contact, mailing address and grid coordinates. gCancelled True when
    // a new row was refused; the update ignores errors.
    void SBLAddExtended(SBLExtendedRow &row);
    void SBLUpdateExtended(SBLExtendedRow &row);

    // ---- Layout conversion ---------------------------------------------------------------
    // Builds the program folder's sbl18.mdb from the 18-column template (wrk/sbl18.mdb) with
    // every row of the database folder's sbl.mdb; the current repository is only read. The
    // new file is built beside the target and put in place only when whole. Throws db::Error
    // (missing template or source, a row the target refuses); then no target is replaced.
    void convertOldSBLtoSBL18();

    // A full progress bar of the conversion's wait window.
    static constexpr double kProgressFull = 4360;

signals:
    // The conversion's wait window: shown with its message, its bar's width after each row,
    // and closed. Not emitted for an empty source.
    void conversionStarted(const QString &message);
    void conversionProgress(double width);
    void conversionFinished();

private:
    struct Populate;
    void populate(const Populate &member, const QString &sql);
    void loadStep();
    void validateIn(db::DataControl &control, int module, const char *column,
                    const QString &number);
    void setMark(const char *column, int value, bool withNote);
    // awaitedFile: a missing database file that has to be there before the next load.
    void unloadSelf(const QString &awaitedFile = {});
    bool needsLoad_ = false;
    QString awaitedFile_;
    void onPrimaryError(int number, bool *cancelDisplay);
    int assocWidth() const;
    int locationWidth() const;
};
