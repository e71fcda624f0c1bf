#include "data/sblkey.h"

#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"

#include <QStringList>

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
    sweep([](QString &out, QChar c) {
        if (c == u'-')
            while (out.endsWith(u'.'))
                out.chop(1);
        out += c;
    });
    sweep([](QString &out, QChar c) {
        if (!(c == u'/' && out.endsWith(u'.'))) out += c;
    });
    text.replace(u'/', u'.');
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
    for (int i = 0; i < 5 && key.endsWith(QLatin1String("-0")); ++i)
        key.chop(2);
    return key;
}

QString TrimSBL(QString &&key) {
    return TrimSBL(key);
}

QString ReportSBL(const QString &sec, const QString &sud, const QString &blk, const QString &lot,
                  const QString &lod, const QString &sub) {
    const auto part = [](const QString &p) {
        return p.trimmed().isEmpty() ? QStringLiteral("0") : p;
    };
    QString key = sec;
    if (!sud.isEmpty() && sud != QLatin1String("0")) key += u'.' + sud;
    key += u'-' + part(blk) + u'-' + part(lot) + u'-' + part(lod) + u'-' + part(sub);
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

QString myssbl2SBL(QString &printKey) {
    printKey = printKey.toUpper();
    if (!printKey.contains('-')) return kInvalidSBL;
    SBLParts p;
    PartReader reader(printKey);
    QString first;
    if (!reader.next(first, 9)) return kInvalidSBL;
    splitSection(first, p.SEC, p.SUD);
    if (!reader.hasFurtherDash()) {
        // Section and block only ("123-4").
        p.BLK = reader.rest();
    } else {
        if (!reader.next(p.BLK, 9)) return kInvalidSBL;
        const QString rest = reader.rest();
        const qsizetype dot = rest.indexOf('.');
        if (dot < 0) {
            p.LOT = rest;
        } else {
            p.LOT = rest.left(dot);
            const QString sublots = rest.mid(dot + 1);
            splitSection(sublots, p.LOD, p.SUB);
        }
    }
    QString key = p.joined();
    cutNinthPart(key);
    return key;
}

QString myssbl2SBL(QString &&printKey) {
    return myssbl2SBL(printKey);
}
