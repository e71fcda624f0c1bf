#pragma once
// The user file Users.Set and the login check.
//
// Layout: line 1 the user count; then one line per user: user ID item, a comma, password item,
// a comma, rights item. ID and rights are scrambled with ScrambleUserText. The password item is
// "$pbkdf2-sha256$<iterations>$<salt>$<key>" (base64) of the upper-cased password; an item
// without that prefix comes from an older file (the scrambled password) and is still accepted at
// login; it is replaced by its hash whenever the file is written.
#include <QList>
#include <QString>

// Self-inverse character scramble of user IDs and rights (and of old password items). Printable
// ASCII maps into A0..FE, so a scrambled ID never holds a comma, quote or line break.
QString ScrambleUserText(const QString &text);
QString UnscrambleUserText(const QString &text);

// Password items.
QString HashPassword(const QString &password); // salted hash of the upper-cased password
bool IsHashedPasswordItem(const QString &item);
// True when the typed password (compared without regard to case) matches the stored item.
bool PasswordItemMatches(const QString &item, const QString &typed);

// One row of the user table as it is stored: scrambled ID, password item, scrambled rights.
struct UserRow {
    QString id;
    QString password;
    QString rights;
};

inline constexpr int kMaxUsers = 100; // rows 1..100 of gUsers

// The program folder's user file (an existing file is found without regard to case).
QString UserFilePath();

// Reads the file. untilEnd False: the count on line 1, then that many rows (at most 100);
// True: every row up to the end of the file (at most 100), whatever line 1 says. A damaged row
// ends the reading; the rows before it are kept. False when the file cannot be read at all.
// whole (when given) tells whether the file was read without fault: a count, that many good
// rows (up to 100), and at least one.
bool ReadUserFile(const QString &path, QList<UserRow> &rows, bool untilEnd, bool *whole = nullptr);
// Writes the rows through a temporary file that replaces the old one only when it is complete;
// the file is readable by its owner only. Old password items are hashed on the way. On failure
// the old file stays as it was and error (when given) says why.
bool WriteUserFile(const QString &path, const QList<UserRow> &rows, QString *error = nullptr);

// gUsers rows 1..gUserCount from / to a list of rows.
QList<UserRow> UserTableRows();
void SetUserTable(const QList<UserRow> &rows);

// Installation settings of a new installation's first account (settings store names).
inline const QString kFirstUserIdSetting = QStringLiteral("FirstUserID");
inline const QString kFirstUserPasswordSetting = QStringLiteral("FirstUserPassword");
// The user ID of the first account: the installation setting, "ADMIN" when none is set.
QString InitialUserID();

// Makes the user file of a new installation: one account with rights "ADMIN", the ID upper-cased,
// the password kept only as its hash; once written, the password setting is removed from the
// store and the user ID setting names this account. The user table holds the account even when the
// file cannot be written (this run can log in); error then says why.
bool CreateFirstUserFile(const QString &userId, const QString &password, QString *error);

// Start-up: fills gUserCount and gUsers from Users.Set. A missing file is created with the first
// account from the installation settings; the password setting is removed once its hash is
// stored. A file that cannot be read whole (empty, cut, garbage) is named to the user; with the
// password setting present it is kept as Users.Set.bak and replaced by the first account, else it
// stays as it is. A readable file is never overwritten here. False when no user could be read
// (no file and no first-account password set, or an unreadable file).
bool LoadUserFile();

// The login check: for the first row whose ID matches (without regard to case) sets gUserRights
// and, by the password, gLoggedIn and gUserIndex. No row: gLoggedIn keeps its value.
void CheckLogin(const QString &userId, const QString &password);
