#include "records/counterfile.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"

namespace records {

bool startingNumberSet(const QString &start) {
    return Val(start) > 0;
}

QString YearSerialNo(const QString &year, const QString &serial) {
    return year.right(2) + QLatin1Char('-') + serial;
}

QString counterText(double value) {
    return QString::number(value, 'f', 0);
}

void saveCounter(const CounterFiles &files, QString &next, QString &hi, QString &start) {
    hi = next;
    const char *target = files.next;
    if (startingNumberSet(start)) {
        start = hi;
        next = start;
        target = files.start;
    }
    writeSideFile(sideFilePath(gDataPath, QString::fromLatin1(target)), {hi});
}

} // namespace records
