#pragma once
// The parcel keys a pass over a tax roll has met, to tell a repeated one: each key's UTF-8 bytes
// one after another in one block, found again through an open table of their places. About 35
// bytes a key, where a set of strings takes over a hundred (a roll holds a million keys).
#include <QByteArray>
#include <QStringView>
#include <vector>

class SeenKeys {
public:
    // True when the key was met before; otherwise it is kept and false is the answer.
    bool add(QStringView key);
    void clear();

private:
    // A slot: 0 when empty, else the key's place in bytes_ plus one, shifted above a tag of
    // its hash's low 16 bits.
    static quint64 slot(qsizetype place, size_t hash) {
        return quint64(place + 1) << 16 | (hash & 0xFFFF);
    }
    QByteArrayView keyAt(quint64 slot) const;
    void grow();

    QByteArray bytes_; // each key: its length in two bytes, then its bytes
    std::vector<quint64> slots_;
    qsizetype count_ = 0;
    QByteArray utf8_; // the key being looked up
};
