#include "admin/changeline.h"

#include <QIODevice>
#include <QStringConverter>

ChangeLine parseChangeLine(QStringView line) {
    ChangeLine out;
    // The leading number of the first zone, as Val reads it.
    const QStringView zone = line.left(14).trimmed();
    qsizetype digits = 0;
    if (digits < zone.size() && (zone[digits] == '-' || zone[digits] == '+')) ++digits;
    while (digits < zone.size() && zone[digits].isDigit() && digits < 9)
        ++digits;
    out.module = zone.left(digits).toInt();
    out.keyField = line.mid(14, 14).trimmed().toString();
    out.keyValue = line.mid(28, 25).trimmed().toString();
    out.timePart = line.mid(42).toString();
    return out;
}

ChangeLine parseChangeLine(const QString &line) {
    return parseChangeLine(QStringView(line));
}

std::vector<ChangeLine> readChangeLog(QIODevice &log, std::vector<qint64> *ends) {
    // Decoded whole, as a text stream decodes it (UTF-8 unless a byte order mark says otherwise,
    // the mark dropped), then cut into lines: thousands of lines read one by one cost more than
    // their merge.
    const QByteArray bytes = log.readAll();
    QStringDecoder decode(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decode(bytes);
    std::vector<ChangeLine> lines;
    lines.reserve(size_t(text.count('\n')) + 1);
    if (ends) ends->reserve(lines.capacity());
    qint64 read = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        QStringView line = QStringView(text).sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(parseChangeLine(line));
        read += line.size() + 2;
        if (ends) ends->push_back(read);
        start = end + 1;
    }
    return lines;
}
