// The tax-roll reader on any bytes as a roll file: its lines (ended by CR, CR LF or LF) and, for
// each line, the fields the import cuts from it and the parcel key read from them. Never a crash
// or a hang; the lines with their ends make up the file byte for byte up to a line longer than
// any record, where the reading stops, and no field is longer than its columns.
#include "fuzzsupport.h"

#include "data/sblkey.h"
#include "parcels/taxrollrecord.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzz::scratch() + "/roll.txt";
    fuzz::writeFile(path, bytes);
    QFile file(path);
    fuzz::check(file.open(QIODevice::ReadOnly), "the roll cannot be opened");
    TaxRollReader reader(file);
    QByteArray raw;
    qsizetype at = 0;
    while (reader.next(raw)) {
        fuzz::check(bytes.mid(at, raw.size()) == raw, "a line is not the file's bytes");
        at += raw.size();
        if (at < bytes.size()) {
            const char end = bytes.at(at++);
            fuzz::check(end == '\r' || end == '\n', "a line ends without a line end");
            if (end == '\r' && at < bytes.size() && bytes.at(at) == '\n') ++at;
        }
        const TaxRollLine line(raw);
        for (const auto &[first, last] : {std::pair{1, 6}, std::pair{65, 89}, std::pair{108, 132},
                                          std::pair{277, 301}, std::pair{427, 435}})
            fuzz::check(line.piece(first, last).size() <= last - first + 1,
                        "a field is longer than its columns");
        getSwis(line);
        getEGrid(line);
        getNGrid(line);
        getLoc(line);
        getOwner(line);
        getMailing(line);
        QString printKey = getSBL(line);
        const QString key = myssbl2SBL(printKey);
        mysbl2SBL(QString(key));
    }
    fuzz::check(!reader.error(), "the roll could not be read");
    if (reader.lineTooLong()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        fuzz::check(end - at > TaxRollReader::kMaxLineLength, "a line is refused as too long");
    } else {
        fuzz::check(at == bytes.size(), "the lines do not make up the file");
    }
    fuzz::endInput();
    return 0;
}
