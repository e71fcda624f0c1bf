#include "parcels/taxrollrecord.h"

#include "data/sblkey.h"
#include "platform/rtf/textsupport.h"

#include <QStringDecoder>
#include <algorithm>

TaxRollLine::TaxRollLine(QByteArray bytes) : bytes_(std::move(bytes)) {
    // One look at every byte: control bytes, and whether the text is plain ASCII.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes_.constData());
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

QString getSwis(const TaxRollLine &line) {
    return line.piece(1, 6).trimmed();
}

QString getSBL(const TaxRollLine &line) {
    return cleanSBL(line.piece(65, 89).trimmed());
}

QString getEGrid(const TaxRollLine &line) {
    return line.piece(90, 96).trimmed();
}

QString getNGrid(const TaxRollLine &line) {
    return line.piece(97, 103).trimmed();
}

QString getLoc(const TaxRollLine &line) {
    return (line.piece(133, 141).trimmed() + u' ' + line.piece(108, 132).trimmed()).trimmed();
}

QString getOwner(const TaxRollLine &line) {
    return (line.piece(277, 301).trimmed() + u' ' + line.piece(302, 326).trimmed()).trimmed();
}

QString getMailing(const TaxRollLine &line) {
    const QString text = line.piece(352, 376).trimmed() + u' ' + line.piece(377, 401).trimmed() +
                         QStringLiteral(" , ") + line.piece(402, 426).trimmed() + u' ' +
                         line.piece(427, 435);
    const QString trimmed = text.trimmed();
    // An address with none of its pieces is no address.
    return trimmed == QLatin1String(",") ? QString() : trimmed;
}

bool TaxRollReader::fill() {
    if (ended_) return false;
    if (at_ > 0) {
        buffer_.remove(0, at_);
        scanned_ -= at_;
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

bool TaxRollReader::next(QByteArray &line) {
    if (tooLong_) return false;
    while (true) {
        if (skipLineFeed_ && at_ < buffer_.size()) {
            if (buffer_.at(at_) == '\n') ++at_;
            skipLineFeed_ = false;
        }
        // The search goes on where the last one stopped: the line's start was looked at already.
        const char *data = buffer_.constData();
        qsizetype end = std::max(scanned_, at_);
        while (end < buffer_.size() && data[end] != '\r' && data[end] != '\n')
            ++end;
        scanned_ = end;
        if (end - at_ > kMaxLineLength) {
            tooLong_ = true;
            return false;
        }
        if (end < buffer_.size()) {
            line = buffer_.mid(at_, end - at_);
            skipLineFeed_ = data[end] == '\r';
            at_ = scanned_ = end + 1;
            return true;
        }
        if (!fill()) {
            if (at_ >= buffer_.size()) return false;
            line = buffer_.mid(at_);
            at_ = scanned_ = buffer_.size();
            return true;
        }
    }
}
