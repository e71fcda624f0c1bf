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

// The log decoded whole, as a text stream decodes it (UTF-8 unless a byte order mark says
// otherwise, the mark dropped): thousands of lines read one by one cost more than their merge.
// With `feeds`, the number of line feeds of its bytes, an estimate of its lines that is quick to
// count.
QString decodedLog(QIODevice &log, qsizetype *feeds = nullptr) {
    const QByteArray bytes = log.readAll();
    QStringDecoder decode(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    if (feeds) *feeds = std::count(bytes.begin(), bytes.end(), '\n');
    return decode(bytes);
}

// Each line of the text to `take`, without its line break.
template <typename Take> void forEachLine(const QString &text, Take take) {
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        QStringView line = QStringView(text).sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        take(line);
        start = end + 1;
    }
}

} // namespace

ChangeLine parseChangeLine(QStringView line) {
    return parseAfter(line, nullptr);
}

ChangeLine parseChangeLine(const QString &line) {
    return parseChangeLine(QStringView(line));
}

std::vector<ChangeLine> readChangeLog(QIODevice &log, std::vector<qint64> *ends) {
    qsizetype feeds = 0;
    const QString text = decodedLog(log, &feeds);
    std::vector<ChangeLine> lines;
    lines.reserve(size_t(feeds) + 1);
    if (ends) ends->reserve(lines.capacity());
    qint64 read = 0;
    forEachLine(text, [&](QStringView line) {
        lines.push_back(parseAfter(line, lines.empty() ? nullptr : &lines.back()));
        read += line.size() + 2;
        if (ends) ends->push_back(read);
    });
    return lines;
}

QStringList changeLogTexts(QIODevice &log) {
    QStringList texts;
    forEachLine(decodedLog(log), [&](QStringView line) { texts.append(line.toString()); });
    return texts;
}
