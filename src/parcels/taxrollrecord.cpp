#include "parcels/taxrollrecord.h"

#include "data/sblkey.h"
#include "platform/rtf/textsupport.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace {

// Whether every byte is printable ASCII (0x20 to 0x7E), eight bytes at a time.
bool printableAscii(const unsigned char *b, qsizetype n) {
    constexpr quint64 ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    quint64 outside = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x;
        std::memcpy(&x, b + i, 8);
        // A byte below 0x20, or above 0x7E (0x7F and every byte with its high bit).
        outside |= ((x - ones * 0x20) & ~x) | ((x + ones * 0x01) | x);
    }
    quint64 tail = 0;
    for (; i < n; ++i)
        tail |= unsigned(b[i] - 0x20u) >= 0x5Fu;
    return (outside & highs) == 0 && tail == 0;
}

} // namespace

TaxRollLine::TaxRollLine(QByteArray bytes) : bytes_(std::move(bytes)) {
    // One look at every byte: control bytes, and whether the text is plain ASCII. Most lines
    // are printable ASCII through and through, which one branch-free sweep tells.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes_.constData());
    if (printableAscii(b, bytes_.size())) return;
    for (qsizetype i = 0, n = bytes_.size(); i < n; ++i) {
        if (b[i] >= 0x80)
            ascii_ = false;
        else if ((b[i] < 0x20 && b[i] != '\t') || b[i] == 0x7F)
            binary_ = true;
    }
    if (ascii_) return;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes_);
    if (!utf8.hasError()) {
        utf8_ = text;
        byCharacters_ = true;
    }
}

QString TaxRollLine::piece(int first, int last) const {
    const qsizetype from = first - 1, count = last - first + 1;
    if (byCharacters_) return utf8_.mid(from, count);
    if (from >= bytes_.size()) return {};
    const QByteArray cut = bytes_.mid(from, count);
    return ascii_ ? QString::fromLatin1(cut) : rtf::decodeCodePage(1252, cut);
}

void TaxRollLine::appendTrimmed(QString &out, int first, int last) const {
    if (byCharacters_ || !ascii_) {
        out += piece(first, last).trimmed();
        return;
    }
    // Bytes of ASCII text are its characters: trimmed as they stand.
    const qsizetype from = first - 1;
    if (from >= bytes_.size()) return;
    out += QLatin1StringView(QByteArrayView(bytes_).sliced(from).first(
                                 std::min<qsizetype>(last - first + 1, bytes_.size() - from)))
               .trimmed();
}

namespace {

// Trimmed pieces joined by a blank, the whole trimmed again (an empty piece leaves no blank).
QString joined(const TaxRollLine &line, int first1, int last1, int first2, int last2) {
    QString out;
    out.reserve(last1 - first1 + last2 - first2 + 3);
    line.appendTrimmed(out, first1, last1);
    out += u' ';
    line.appendTrimmed(out, first2, last2);
    return std::move(out).trimmed();
}

QString trimmedPiece(const TaxRollLine &line, int first, int last) {
    QString out;
    line.appendTrimmed(out, first, last);
    return out;
}

} // namespace

QString getSwis(const TaxRollLine &line) {
    return trimmedPiece(line, 1, 6);
}

QString getSBL(const TaxRollLine &line) {
    return cleanSBL(trimmedPiece(line, 65, 89));
}

QString getEGrid(const TaxRollLine &line) {
    return trimmedPiece(line, 90, 96);
}

QString getNGrid(const TaxRollLine &line) {
    return trimmedPiece(line, 97, 103);
}

QString getLoc(const TaxRollLine &line) {
    return joined(line, 133, 141, 108, 132);
}

QString getOwner(const TaxRollLine &line) {
    return joined(line, 277, 301, 302, 326);
}

QString getMailing(const TaxRollLine &line) {
    QString text;
    text.reserve(90);
    line.appendTrimmed(text, 352, 376);
    text += u' ';
    line.appendTrimmed(text, 377, 401);
    text += QLatin1StringView(" , ");
    line.appendTrimmed(text, 402, 426);
    text += u' ';
    text += line.piece(427, 435);
    const QString trimmed = std::move(text).trimmed();
    // An address with none of its pieces is no address.
    return trimmed == QLatin1String(",") ? QString() : trimmed;
}

bool TaxRollReader::fill() {
    if (ended_) return false;
    if (at_ > 0) {
        buffer_.remove(0, at_);
        // Places ahead move with the bytes; a search goes on where the last one stopped.
        for (qsizetype *place : {&nextCR_, &nextLF_})
            *place = *place >= at_ ? *place - at_ : -1;
        for (qsizetype *place : {&searchedCR_, &searchedLF_})
            *place = std::max<qsizetype>(0, *place - at_);
        at_ = 0;
    }
    const QByteArray more = file_.read(1 << 16);
    if (more.isEmpty()) {
        ended_ = true;
        if (file_.error() != QFileDevice::NoError) error_ = true;
        return false;
    }
    buffer_ += more;
    return true;
}

qsizetype TaxRollReader::lineEnd(qsizetype from) {
    // Each terminator kind found with memchr, its place kept until the reading passes it, so
    // that a file without one kind is not searched for it again from every line's start.
    const char *data = buffer_.constData();
    const qsizetype size = buffer_.size();
    const auto find = [&](char c, qsizetype &at, qsizetype &searchedTo) {
        if (at >= from) return at;
        const qsizetype start = std::max(from, searchedTo);
        const void *hit =
            start < size ? std::memchr(data + start, c, size_t(size - start)) : nullptr;
        at = hit ? static_cast<const char *>(hit) - data : -1;
        searchedTo = hit ? at + 1 : size;
        return hit ? at : size;
    };
    return std::min(find('\r', nextCR_, searchedCR_), find('\n', nextLF_, searchedLF_));
}

bool TaxRollReader::next(QByteArray &line) {
    if (tooLong_) return false;
    while (true) {
        if (skipLineFeed_ && at_ < buffer_.size()) {
            if (buffer_.at(at_) == '\n') ++at_;
            skipLineFeed_ = false;
        }
        const qsizetype end = lineEnd(at_);
        if (end - at_ > kMaxLineLength) {
            tooLong_ = true;
            return false;
        }
        if (end < buffer_.size()) {
            line = buffer_.mid(at_, end - at_);
            skipLineFeed_ = buffer_.at(end) == '\r';
            at_ = end + 1;
            return true;
        }
        if (!fill()) {
            if (at_ >= buffer_.size()) return false;
            line = buffer_.mid(at_);
            at_ = buffer_.size();
            return true;
        }
    }
}
