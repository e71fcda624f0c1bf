#include "core/userfile.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "core/userprompt.h"
#include "platform/sys/durablefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace {

// The scramble's key runs through 80..9F: XOR with a printable ASCII code then lands in A0..FE,
// which the Windows code page defines and which holds no separator of the file.
constexpr int kScrambleStart = 0x0B;
constexpr int kScrambleStep = 0x07;

const QString kHashPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int kHashIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Ten times the count this program writes: an item beyond it would stall the login for minutes,
// so the file holding it is taken as damaged.
constexpr int kMaxIterations = 10 * kHashIterations;

const char *const kCodePage = "windows-1252";

QByteArray b64(const QByteArray &data) {
    return data.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUpper().toUtf8(), salt, iterations, kKeyBytes);
}

// Compares without an early exit, so the time taken says nothing about where they differ.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString decodeFile(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder cp(kCodePage);
    return cp.isValid() ? cp(bytes) : QString::fromLatin1(bytes);
}

// One item as the classic line reader gives it: blanks around it dropped, and a pair of
// surrounding quotes.
QString cleanItem(QString item) {
    item = item.trimmed();
    if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
        item = item.mid(1, item.size() - 2);
    return item;
}

} // namespace

QString ScrambleUserText(const QString &text) {
    QStringEncoder encode(kCodePage);
    QByteArray bytes = encode.isValid() ? QByteArray(encode(text)) : text.toLatin1();
    int key = kScrambleStart;
    for (char &c : bytes) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ (0x80 | (key & 0x1F)));
        key += kScrambleStep;
    }
    QStringDecoder decode(kCodePage);
    return decode.isValid() ? QString(decode(bytes)) : QString::fromLatin1(bytes);
}

QString UnscrambleUserText(const QString &text) {
    return ScrambleUserText(text);
}

QString HashPassword(const QString &password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return kHashPrefix + QString::number(kHashIterations) + QLatin1Char('$') +
           QString::fromLatin1(b64(salt)) + QLatin1Char('$') +
           QString::fromLatin1(b64(derive(password, salt, kHashIterations)));
}

bool IsHashedPasswordItem(const QString &item) {
    return item.startsWith(kHashPrefix);
}

namespace {

struct HashItem {
    int iterations = 0;
    QByteArray salt, key;
};

// The parts of a hashed item; nullopt for one that is cut, garbled or asks for an absurd work.
std::optional<HashItem> hashItemOf(const QString &item) {
    const QStringList parts = item.mid(kHashPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3) return std::nullopt;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations) return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1());
    const auto key = QByteArray::fromBase64Encoding(parts[2].toLatin1());
    if (!salt || !key || key.decoded.isEmpty()) return std::nullopt;
    return HashItem{iterations, salt.decoded, key.decoded};
}

} // namespace

bool IsUsablePasswordItem(const QString &item) {
    return !IsHashedPasswordItem(item) || hashItemOf(item).has_value();
}

bool PasswordItemMatches(const QString &item, const QString &typed) {
    if (!IsHashedPasswordItem(item)) return UnscrambleUserText(item).toUpper() == typed.toUpper();
    const std::optional<HashItem> hash = hashItemOf(item);
    return hash && sameBytes(derive(typed, hash->salt, hash->iterations), hash->key);
}

QString UserFilePath() {
    const QString folder = appPath();
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        if (name.compare(QLatin1String("Users.Set"), Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + name;
    return folder + QStringLiteral("/Users.Set");
}

bool ReadUserFile(const QString &path, QList<UserRow> &rows, bool untilEnd, bool *whole) {
    rows.clear();
    if (whole) *whole = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QStringList lines =
        decodeFile(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    if (lines.isEmpty()) return false;
    bool ok = false;
    const int count = lines.takeFirst().trimmed().toInt(&ok);
    if (!ok && !untilEnd) return false;
    const int wanted = qMin(untilEnd ? int(lines.size()) : count, kMaxUsers);
    for (int i = 0; i < wanted && i < lines.size(); ++i) {
        const QStringList items = lines[i].split(QLatin1Char(','));
        if (items.size() != 3) break;
        rows.append({cleanItem(items[0]), cleanItem(items[1]), cleanItem(items[2])});
    }
    if (whole)
        *whole = ok && !rows.isEmpty() && rows.size() == qMin(count, kMaxUsers) &&
                 std::all_of(rows.begin(), rows.end(),
                             [](const UserRow &row) { return IsUsablePasswordItem(row.password); });
    return true;
}

bool WriteUserFile(const QString &path, const QList<UserRow> &rows, QString *error) {
    QString text = QString::number(rows.size()) + QStringLiteral("\r\n");
    for (const UserRow &row : rows) {
        const QString password = IsHashedPasswordItem(row.password)
                                     ? row.password
                                     : HashPassword(UnscrambleUserText(row.password));
        text += row.id + QLatin1Char(',') + password + QLatin1Char(',') + row.rights +
                QStringLiteral("\r\n");
    }
    return sys::writeFileDurably(path, text.toUtf8(), error,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QList<UserRow> UserTableRows() {
    QList<UserRow> rows;
    for (int i = 1; i <= qMin(gUserCount, kMaxUsers); ++i)
        rows.append({gUsers[i][1], gUsers[i][2], gUsers[i][3]});
    return rows;
}

void SetUserTable(const QList<UserRow> &rows) {
    gUserCount = int(qMin(rows.size(), qsizetype(kMaxUsers)));
    for (int i = 1; i <= kMaxUsers; ++i) {
        const bool used = i <= gUserCount;
        gUsers[i][1] = used ? rows[i - 1].id : QString();
        gUsers[i][2] = used ? rows[i - 1].password : QString();
        gUsers[i][3] = used ? rows[i - 1].rights : QString();
    }
}

QString InitialUserID() {
    const QString id = ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                                   kFirstUserIdSetting, QStringLiteral("ADMIN"))
                           .trimmed();
    return id.isEmpty() ? QStringLiteral("ADMIN") : id;
}

bool CreateFirstUserFile(const QString &userId, const QString &password, QString *error) {
    const QList<UserRow> first{{ScrambleUserText(userId.trimmed().toUpper()),
                                HashPassword(password), ScrambleUserText(QStringLiteral("ADMIN"))}};
    SetUserTable(first);
    if (!WriteUserFile(UserFilePath(), first, error)) return false;
    // The password setting has served; the ID setting names the account made (user management
    // keeps that account), never a default that a cancelled start left there.
    DeleteSetting(kFirstUserPasswordSetting);
    WriteSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"), kFirstUserIdSetting,
                 userId.trimmed());
    return true;
}

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("LoadUserFile", text);
}

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The first account's password setting; a blank one is removed (reading stores a blank).
QString firstPasswordSetting() {
    const QString password = ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                                         kFirstUserPasswordSetting, QString());
    if (password.trimmed().isEmpty()) {
        DeleteSetting(kFirstUserPasswordSetting);
        return {};
    }
    return password;
}

// The first account from the installation settings; the password setting goes once its hash
// is stored, and stays for the next start when the file cannot be written.
bool createFromSettings(const QString &password) {
    QString error;
    if (CreateFirstUserFile(InitialUserID(), password, &error)) return true;
    userPrompt(tr("The user file %1 could not be written: %2").arg(shown(UserFilePath()), error) +
                   "\r\n" +
                   tr("The first administrator can log in during this run only; the "
                      "installation setting is kept for the next start."),
               ui::vbOKOnly | ui::vbExclamation, tr(" User file"));
    return false;
}

// Keeps the damaged file's bytes beside it as <name>.bak, owner-only like the user file.
bool keepDamagedFile(const QString &path, QString *backup, QString *error) {
    *backup = path + QStringLiteral(".bak");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return sys::writeFileDurably(*backup, file.readAll(), error,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

bool LoadUserFile() {
    const QString path = UserFilePath();
    if (!QFileInfo::exists(path)) {
        // A new installation: the first account's password is taken from its setting once and
        // only its hash is kept. Without the setting the start-up asks for the account.
        const QString password = firstPasswordSetting();
        if (password.isEmpty()) {
            SetUserTable({});
            return false;
        }
        createFromSettings(password);
        return true;
    }
    QList<UserRow> rows;
    bool whole = false;
    ReadUserFile(path, rows, false, &whole);
    if (whole) {
        // A readable user file is never replaced, so a first-account password left in the
        // settings serves nothing and must not stay there in the clear.
        DeleteSetting(kFirstUserPasswordSetting);
        SetUserTable(rows);
        return true;
    }

    // An unreadable file is not a missing one: nothing replaces it unless the installation
    // setting asks for a new first account, and then the damaged file is kept.
    const QString damaged = tr("The user file %1 cannot be read: it is empty, cut short or "
                               "damaged.")
                                .arg(shown(path));
    const QString password = firstPasswordSetting();
    if (password.isEmpty()) {
        SetUserTable(rows);
        userPrompt(damaged + "\r\n" +
                       tr("To make a new first administrator, set %1 (and %2) in the installation "
                          "settings and start the program again; the damaged file will be kept "
                          "as %3.")
                           .arg(kFirstUserPasswordSetting, kFirstUserIdSetting,
                                QFileInfo(path).fileName() + QStringLiteral(".bak")),
                   ui::vbOKOnly | ui::vbExclamation, tr(" User file"));
        return !rows.isEmpty();
    }
    QString backup, error;
    if (!keepDamagedFile(path, &backup, &error)) {
        SetUserTable(rows);
        userPrompt(damaged + "\r\n" +
                       tr("It could not be kept as %1 (%2), so it was left as it is.")
                           .arg(shown(backup), error),
                   ui::vbOKOnly | ui::vbExclamation, tr(" User file"));
        return !rows.isEmpty();
    }
    userPrompt(damaged + "\r\n" +
                   tr("It was kept as %1, and a new user file was made with the first "
                      "administrator %2 from the installation settings.")
                       .arg(shown(backup), InitialUserID().toUpper()),
               ui::vbOKOnly | ui::vbInformation, tr(" User file"));
    createFromSettings(password);
    return true;
}

void CheckLogin(const QString &userId, const QString &password) {
    const QString wanted = userId.toUpper();
    for (int i = 1; i <= qMin(gUserCount, kMaxUsers); ++i) {
        if (UnscrambleUserText(gUsers[i][1]).toUpper() != wanted) continue;
        gUserRights = UnscrambleUserText(gUsers[i][3]);
        gLoggedIn = PasswordItemMatches(gUsers[i][2], password);
        if (gLoggedIn) gUserIndex = i;
        return;
    }
}
