// The field computer's change log (changed.txt) on any bytes, read line by line as the
// collection reads it. Never a crash or a hang; each line gives a key column and key value cut
// to their zones and trimmed, and the time part is the rest of the line from its zone; the
// fields read, written again as the change log writes them, read back the same.
#include "fuzzsupport.h"

#include "admin/changeline.h"
#include "core/changelog.h"

#include <QBuffer>
#include <QDateTime>
#include <QTextStream>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QTextStream in(&file);
    const QDateTime when(QDate(2026, 5, 4), QTime(13, 5, 9));
    QString raw;
    while (in.readLineInto(&raw)) {
        const ChangeLine line = parseChangeLine(raw);
        fuzz::check(line.keyField.size() <= 14 && line.keyField == line.keyField.trimmed(),
                    "the key column is not its zone trimmed", raw);
        fuzz::check(line.keyValue.size() <= 25 && line.keyValue == line.keyValue.trimmed(),
                    "the key value is not its zone trimmed", raw);
        fuzz::check(line.timePart == raw.mid(42), "the time part is not the rest of the line", raw);
        // A log line needs a key column to keep its zones.
        if (line.keyField.isEmpty()) continue;
        const ChangeLine again = parseChangeLine(ChangeLogLine(
            QString::number(line.module), line.keyField, line.keyValue.leftJustified(25), when));
        fuzz::check(again.module == line.module && again.keyField == line.keyField &&
                        again.keyValue == line.keyValue,
                    "a line written again reads otherwise", raw);
    }
    fuzz::endInput();
    return 0;
}
