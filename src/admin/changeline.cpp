#include "admin/changeline.h"

#include <QIODevice>
#include <QStringConverter>
#include <algorithm>

namespace {

// The text of `view`, sharing `previous` when it reads the same: a log's lines mostly repeat
// their key column and often their time.
QString sharedText(QStringView view, const QString &previous) {
    return view == previous ? previous : view.toString();
}

// parseChangeLine, its key column and time part shared with the line before where they repeat.
ChangeLine parseAfter(QStringView line, const ChangeLine *before) {
    ChangeLine out;
    // The leading number of the first zone, as Val reads it.
    const QStringView zone = line.left(14).trimmed();
    qsizetype digits = 0;
    if (digits < zone.size() && (zone[digits] == '-' || zone[digits] == '+')) ++digits;
    while (digits < zone.size() && zone[digits].isDigit() && digits < 9)
        ++digits;
    out.module = zone.left(digits).toInt();
    const QStringView keyField = line.mid(14, 14).trimmed(), timePart = line.mid(42);
    out.keyField = before ? sharedText(keyField, before->keyField) : keyField.toString();
    out.keyValue = line.mid(28, 25).trimmed().toString();
    out.timePart = before ? sharedText(timePart, before->timePart) : timePart.toString();
    return out;
}

} // namespace

ChangeLine parseChangeLine(QStringView line) {
    return parseAfter(line, nullptr);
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
    // As many as the bytes hold line feeds: near enough for any encoding, and quick to count.
    lines.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    if (ends) ends->reserve(lines.capacity());
    qint64 read = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        QStringView line = QStringView(text).sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(parseAfter(line, lines.empty() ? nullptr : &lines.back()));
        read += line.size() + 2;
        if (ends) ends->push_back(read);
        start = end + 1;
    }
    return lines;
}
