/*
 * Builds record numbers and stores a module's counter through the string pointers of its
 * NumberPriming entry, so the strings behind them change along with the file.
 */
#include "records/counterfile.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/launchers.h"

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

void saveCounter(int module) {
    const NumberPriming *p = numberPriming(module);
    if (!p) return;
    QString &next = *p->next, &hi = *p->hi, &start = *p->nb;
    hi = next;
    const char *target = p->hiFile;
    // With next "501" and start "500", start becomes "501" and nbFile gets that line; with start
    // "0" only hi changes and hiFile gets it.
    if (startingNumberSet(start)) {
        start = hi;
        next = start;
        target = p->nbFile;
    }
    writeSideFile(sideFilePath(gDataPath, QString::fromLatin1(target)), {hi});
}

} // namespace records
