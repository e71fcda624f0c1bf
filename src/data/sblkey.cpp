#include "data/sblkey.h"

#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"

#include <QStringList>

#include <type_traits>

namespace {

// The eight parts of a stored key, in key order.
struct SBLParts {
    QString SEC, SUD, SECA, BLK, LOT, LOD, SUB, SED;

    QString joined() const {
        const QString parts[] = {SEC, SUD, SECA, BLK, LOT, LOD, SUB, SED};
        QStringList out;
        for (const QString &p : parts)
            out << (p.isEmpty() ? QStringLiteral("0") : p);
        return out.join('-');
    }
};

// Removes the last "-" and what follows it when the text holds more than seven "-".
void cutNinthPart(QString &key) {
    if (key.count('-') > 7) key.truncate(key.lastIndexOf('-'));
}

// Reads key parts one after another. A part starting at pos is recognised when a "-" ends it
// within maxLen characters; an empty part is not recognised.
class PartReader {
public:
    explicit PartReader(const QString &text) : text_(text) {}

    bool hasFurtherDash() const { return text_.indexOf('-', pos_) >= 0; }

    bool next(QString &part, int maxLen = 6) {
        const int dash = text_.indexOf('-', pos_);
        if (dash <= pos_ || dash - pos_ > maxLen) return false;
        part = text_.mid(pos_, dash - pos_);
        pos_ = dash + 1;
        return true;
    }

    QString rest() const { return text_.mid(pos_); }

private:
    const QString &text_;
    qsizetype pos_ = 0;
};

bool isZeroOrEmpty(const QString &s) {
    return s.isEmpty() || s == QLatin1String("0");
}

void appendCondition(QString &condition, const char *column, const QString &value) {
    if (value.isEmpty()) return;
    condition += QStringLiteral("[%1] = ").arg(QLatin1String(column)) + db::quote(value) +
                 QStringLiteral(" AND");
}

// Splits a section text at its first "." into SEC and SUD.
void splitSection(const QString &section, QString &sec, QString &sud) {
    const qsizetype dot = section.indexOf('.');
    if (dot < 0) {
        sec = section;
        return;
    }
    sec = section.left(dot);
    sud = section.mid(dot + 1);
}

} // namespace

QString currentSBL(db::Recordset &rs) {
    // A part that cannot be read (no such column, no current row) counts as empty.
    return currentSBL([&rs](const char *column) {
        const std::optional<db::Field> field = rs.Fields().find(QLatin1String(column));
        if (!field) return QString();
        try {
            return field->text();
        } catch (const db::Error &) {
            return QString();
        }
    });
}

QString currentSBL(const std::function<QString(const char *column)> &read) {
    auto part = [&read](const char *column, bool trim) {
        const QString value = read(column);
        return trim ? value.trimmed() : value;
    };
    SBLParts p;
    p.SEC = part("SEC", false);
    p.SUD = part("SUD", true);
    p.SECA = part("SECA", true);
    p.BLK = part("BLK", false);
    p.LOT = part("LOT", false);
    p.LOD = part("LOD", true);
    p.SUB = part("SUB", true);
    p.SED = part("SED", true);
    return p.joined().toUpper();
}

QString cleanSBL(QString &text) {
    // Four passes, each in one sweep (a key read from a file may be long):
    // dots before a dash go, slashes after a dot go, other slashes become dots, and runs of
    // dashes become one. A key with nothing for them to do (most keys) is left as it is.
    if (!text.contains(u'/') && !text.contains(QLatin1String(".-")) &&
        !text.contains(QLatin1String("--"))) {
        QString result = text;
        cutNinthPart(result);
        return result;
    }
    auto sweep = [&text](auto keep) {
        QString out;
        out.reserve(text.size());
        for (const QChar c : std::as_const(text))
            keep(out, c);
        text = out;
    };
    // A pass that would find nothing to change is not made (most keys need none of them).
    if (text.contains(QLatin1String(".-")))
        sweep([](QString &out, QChar c) {
            if (c == u'-')
                while (out.endsWith(u'.'))
                    out.chop(1);
            out += c;
        });
    if (text.contains(u'/')) {
        sweep([](QString &out, QChar c) {
            if (!(c == u'/' && out.endsWith(u'.'))) out += c;
        });
        text.replace(u'/', u'.');
    }
    if (text.contains(QLatin1String("--")))
        sweep([](QString &out, QChar c) {
            if (!(c == u'-' && out.endsWith(u'-'))) out += c;
        });
    // The caller keeps the text before the cut.
    QString result = text;
    cutNinthPart(result);
    return result;
}

QString cleanSBL(QString &&text) {
    return cleanSBL(text);
}

QString TrimSBL(QString &key) {
    // Measured on the text, cut once: listings trim a key a row.
    const QStringView text(key);
    qsizetype end = text.size();
    for (int i = 0; i < 5 && end >= 2 && text[end - 2] == u'-' && text[end - 1] == u'0'; ++i)
        end -= 2;
    key.truncate(end);
    return key;
}

QString TrimSBL(QString &&key) {
    return TrimSBL(key);
}

QString ReportSBL(const QString &sec, const QString &sud, const QString &blk, const QString &lot,
                  const QString &lod, const QString &sub) {
    // Written into one buffer of the key's length: a report writes a key a row.
    const bool withSud = !sud.isEmpty() && sud != QLatin1String("0");
    const QString *const parts[] = {&blk, &lot, &lod, &sub};
    bool blank[std::size(parts)];
    qsizetype length = sec.size() + (withSud ? 1 + sud.size() : 0);
    for (size_t i = 0; i < std::size(parts); ++i) {
        blank[i] = QStringView(*parts[i]).trimmed().isEmpty();
        length += 1 + (blank[i] ? 1 : parts[i]->size());
    }
    QString key(length, Qt::Uninitialized);
    QChar *at = key.data();
    const auto put = [&at](const QString &text) { at = std::copy(text.begin(), text.end(), at); };
    put(sec);
    if (withSud) {
        *at++ = u'.';
        put(sud);
    }
    for (size_t i = 0; i < std::size(parts); ++i) {
        *at++ = u'-';
        if (blank[i])
            *at++ = u'0';
        else
            put(*parts[i]);
    }
    return TrimSBL(key);
}

QString MakeSBL(const SBLBoxes &boxes) {
    auto part = [](const QString &box) {
        return box.trimmed().isEmpty() ? QStringLiteral("0") : box;
    };
    SBLParts p;
    p.SEC = part(boxes.section);
    p.BLK = part(boxes.block);
    p.LOT = part(boxes.lot);
    p.LOD = part(boxes.sublot1);
    p.SUB = part(boxes.sublot2);
    if (p.SEC.contains('.')) {
        const QString section = p.SEC;
        splitSection(section, p.SEC, p.SUD);
    }
    // An empty SEC or SUD ("12." or ".5") is written "0" like any empty part, so the key
    // keeps its eight parts.
    return cleanSBL(p.joined().toUpper());
}

QString SBL2SQL(const SBLBoxes &boxes, QString &condition) {
    condition.clear();
    QString sec, sud;
    splitSection(boxes.section.trimmed(), sec, sud);
    appendCondition(condition, "SEC", sec);
    appendCondition(condition, "SUD", sud);
    appendCondition(condition, "BLK", boxes.block.trimmed());
    appendCondition(condition, "LOT", boxes.lot.trimmed());
    appendCondition(condition, "LOD", boxes.sublot1.trimmed());
    appendCondition(condition, "SUB", boxes.sublot2.trimmed());
    if (condition.isEmpty()) condition = QStringLiteral("[SEC] = '0' AND [BLK] = '0' AND");
    return condition;
}

bool SBLfilled(const SBLBoxes &boxes) {
    for (const QString *box :
         {&boxes.section, &boxes.block, &boxes.lot, &boxes.sublot1, &boxes.sublot2})
        if (!box->trimmed().isEmpty()) return true;
    return false;
}

SBLBoxes ExtractSBL(QString &key) {
    key = key.toUpper();
    key = cleanSBL(key);
    // Parts are taken as far as they are recognised; the rest of the boxes stay blank.
    SBLParts p;
    PartReader reader(key);
    QString *order[] = {&p.SEC, &p.SUD, &p.SECA, &p.BLK, &p.LOT, &p.LOD, &p.SUB};
    for (QString *part : order)
        if (!reader.next(*part)) break;

    QString section = p.SEC;
    if (!isZeroOrEmpty(p.SUD)) section += '.' + p.SUD;
    auto box = [](const QString &value) {
        const QString t = value.trimmed();
        return isZeroOrEmpty(t) ? QString() : t;
    };
    return {box(section), box(p.BLK), box(p.LOT), box(p.LOD), box(p.SUB)};
}

QString mysbl2SBL(QString &key) {
    key = key.toUpper();
    if (!key.contains('-')) return kInvalidSBL;
    // A part that is not recognised (empty, or longer than six characters) makes the whole
    // text unreadable as a key.
    SBLParts p;
    PartReader reader(key);
    QString *order[] = {&p.SEC, &p.SUD, &p.SECA, &p.BLK, &p.LOT, &p.LOD, &p.SUB};
    for (QString *part : order)
        if (!reader.next(*part)) return kInvalidSBL;
    p.SED = reader.rest();
    if (p.SED == QLatin1String("0-0")) p.SED.clear();

    QString shown = p.SEC;
    if (!isZeroOrEmpty(p.SUD)) shown += '.' + p.SUD;
    shown += '-';
    if (p.SECA != QLatin1String("0")) shown += p.SECA + '-';
    shown += p.BLK + '-' + p.LOT;
    if (p.LOD != QLatin1String("0")) shown += '.' + p.LOD;
    if (p.SUB != QLatin1String("0")) shown += '.' + p.SUB;
    if (!isZeroOrEmpty(p.SED)) shown += '.' + p.SED;
    return cleanSBL(shown);
}

QString mysbl2SBL(QString &&key) {
    return mysbl2SBL(key);
}

namespace {

// mysbl2SBL of a plain key: eight parts of one to six ASCII letters or digits. Such a key has
// every part recognised, its eighth part is the rest, and its display form holds nothing that
// cleanSBL changes. False (out untouched) for any other key.
template <class Char> bool appendPlainPrintKey(const Char *key, qsizetype size, QString &out) {
    constexpr int kParts = 8, kMaxPart = 6;
    if (size > kParts * (kMaxPart + 1)) return false;
    char upper[kParts * (kMaxPart + 1)];
    qsizetype start[kParts], length[kParts];
    int parts = 0;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        const auto c = i < size ? char32_t(std::make_unsigned_t<Char>(key[i])) : U'-';
        if (c == U'-') {
            if (parts == kParts || i - begin < 1 || i - begin > kMaxPart) return false;
            start[parts] = begin;
            length[parts++] = i - begin;
            begin = i + 1;
        } else if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z')) {
            upper[i] = char(c);
        } else if (c >= U'a' && c <= U'z') {
            upper[i] = char(c - U'a' + U'A');
        } else {
            return false;
        }
    }
    if (parts != kParts) return false;
    enum { SEC, SUD, SECA, BLK, LOT, LOD, SUB, SED };
    char shown[sizeof upper];
    int n = 0;
    const auto put = [&](int part) {
        for (qsizetype i = 0; i < length[part]; ++i)
            shown[n++] = upper[start[part] + i];
    };
    const auto zero = [&](int part) { return length[part] == 1 && upper[start[part]] == '0'; };
    put(SEC);
    if (!zero(SUD)) shown[n++] = '.', put(SUD);
    shown[n++] = '-';
    if (!zero(SECA)) put(SECA), shown[n++] = '-';
    put(BLK);
    shown[n++] = '-';
    put(LOT);
    for (int part : {LOD, SUB, SED})
        if (!zero(part)) shown[n++] = '.', put(part);
    out.append(QLatin1StringView(shown, n));
    return true;
}

} // namespace

void appendPrintKey(QStringView key, QString &out) {
    if (!appendPlainPrintKey(key.utf16(), key.size(), out)) out += mysbl2SBL(key.toString());
}

void appendPrintKey(QByteArrayView utf8Key, QString &out) {
    if (!appendPlainPrintKey(utf8Key.data(), utf8Key.size(), out))
        out += mysbl2SBL(QString::fromUtf8(utf8Key));
}

QString myssbl2SBL(QString &printKey) {
    // The parts are read as views of the print key and the key written once: the tax-roll
    // import converts every record's print key.
    printKey = printKey.toUpper();
    const QStringView text(printKey);
    const qsizetype firstDash = text.indexOf(u'-');
    // The section part: one to nine characters before the first "-".
    if (firstDash <= 0 || firstDash > 9) return kInvalidSBL;
    const auto split = [](QStringView part, QStringView &before, QStringView &after) {
        const qsizetype dot = part.indexOf(u'.');
        before = dot < 0 ? part : part.first(dot);
        if (dot >= 0) after = part.sliced(dot + 1);
    };
    QStringView sec, sud, blk, lot, lod, sub;
    split(text.first(firstDash), sec, sud);
    const qsizetype blockStart = firstDash + 1;
    const qsizetype secondDash = text.indexOf(u'-', blockStart);
    if (secondDash < 0) {
        // Section and block only ("123-4").
        blk = text.sliced(blockStart);
    } else {
        if (secondDash == blockStart || secondDash - blockStart > 9) return kInvalidSBL;
        blk = text.sliced(blockStart, secondDash - blockStart);
        const QStringView rest = text.sliced(secondDash + 1);
        const qsizetype dot = rest.indexOf(u'.');
        lot = dot < 0 ? rest : rest.first(dot);
        if (dot >= 0) split(rest.sliced(dot + 1), lod, sub);
    }
    QString key;
    key.reserve(text.size() + 16);
    bool firstPart = true;
    for (const QStringView part : {sec, sud, QStringView(), blk, lot, lod, sub, QStringView()}) {
        if (!firstPart) key += u'-';
        firstPart = false;
        if (part.isEmpty())
            key += u'0';
        else
            key += part;
    }
    cutNinthPart(key);
    return key;
}

QString myssbl2SBL(QString &&printKey) {
    return myssbl2SBL(printKey);
}
