// The user file reader on any bytes as Users.Set: read by its count and to its end, the rows
// go into the user table and a login is checked against it. Never a crash or a hang; at most
// 100 rows. (Hashed password items of many iterations are left out of the login check: their
// cost is the hash's, not the reader's.)
#include "fuzzsupport.h"

#include "core/globals.h"
#include "core/userfile.h"

#include <QStringList>

namespace {

bool cheapToCheck(const QList<UserRow> &rows) {
    for (const UserRow &row : rows)
        if (IsHashedPasswordItem(row.password) && row.password.section(u'$', 2, 2).toInt() > 1000)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = fuzz::scratch() + "/Users.Set";
    fuzz::writeFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const bool untilEnd : {false, true}) {
        QList<UserRow> rows;
        ReadUserFile(path, rows, untilEnd);
        fuzz::check(rows.size() <= kMaxUsers, "more rows than the user table holds");
        SetUserTable(rows);
        fuzz::check(UserTableRows().size() == rows.size(), "the user table lost rows");
        if (rows.isEmpty() || !cheapToCheck(rows)) continue;
        const UserRow &last = rows.last();
        CheckLogin(UnscrambleUserText(last.id), UnscrambleUserText(last.password));
        gLoggedIn = false;
    }
    return 0;
}
