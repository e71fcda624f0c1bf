/*
 * Keys are appended to bytes_ and found by linear probing through slots_, which holds places
 * rather than pointers, so the block may move as it grows. add looks up and inserts in one walk,
 * and calls grow beforehand so that an empty slot is there to end it.
 */
#include "parcels/seenkeys.h"

#include <QHash>

QByteArrayView SeenKeys::keyAt(quint64 s) const {
    const qsizetype place = qsizetype(s >> 16) - 1;
    const auto *at = reinterpret_cast<const unsigned char *>(bytes_.constData()) + place;
    return QByteArrayView(bytes_.constData() + place + 2, qsizetype(at[0] | at[1] << 8));
}

void SeenKeys::grow() {
    std::vector<quint64> old = std::move(slots_);
    // The size stays a power of two, as the mask needs: 1024 slots take 768 keys, and the 769th
    // doubles them.
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (const quint64 s : old) {
        if (!s) continue;
        // A slot keeps only 16 bits of the hash, too few for a larger table, so it is taken again
        // from the key.
        size_t i = qHash(keyAt(s)) & mask;
        while (slots_[i])
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

bool SeenKeys::add(QStringView key) {
    utf8_ = key.toUtf8();
    // A key longer than its length field holds is kept cut (no parcel key comes near it).
    const QByteArrayView bytes =
        QByteArrayView(utf8_).first(std::min<qsizetype>(utf8_.size(), 0xFFFF));
    const size_t hash = qHash(bytes);
    // At most three quarters of the slots in use.
    if ((count_ + 1) * 4 > qsizetype(slots_.size()) * 3) grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint64 s = slots_[i];
        if (!s) {
            slots_[i] = slot(bytes_.size(), hash);
            bytes_.append(char(bytes.size() & 0xFF)).append(char(bytes.size() >> 8)).append(bytes);
            ++count_;
            return false;
        }
        // Different keys can share a tag, so the bytes decide.
        if ((s & 0xFFFF) == (hash & 0xFFFF) && keyAt(s) == bytes) return true;
    }
}

void SeenKeys::clear() {
    bytes_.clear();
    slots_.clear();
    count_ = 0;
}
