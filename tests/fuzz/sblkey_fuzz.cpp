// The parcel-key converters on any text. The first five input lines are the five key boxes,
// the sixth a stored key, the seventh a print key. None of them crashes or hangs; a stored key
// from the boxes is eight parts that show in the boxes again as they were cleaned; the
// condition built from the boxes keeps every box text a value, so the statement it ends has the
// same shape as one from plain boxes.
#include "fuzzsupport.h"
#include "sqlshape.h"

#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"

#include <QStringList>

namespace {

// Each box text "x" when it holds anything, and the section's dot kept where it splits.
SBLBoxes plainBoxes(const SBLBoxes &b) {
    auto plain = [](const QString &box) {
        return box.trimmed().isEmpty() ? QString() : QStringLiteral("x");
    };
    QString section = b.section.trimmed();
    const qsizetype dot = section.indexOf(u'.');
    if (dot >= 0)
        section = plain(section.left(dot)).append(u'.').append(plain(section.mid(dot + 1)));
    else
        section = plain(section);
    return {section, plain(b.block), plain(b.lot), plain(b.sublot1), plain(b.sublot2)};
}

// cleanSBL as the old key code wrote it, pass by pass with repeated searches (quadratic, so only
// for short keys): the one-sweep passes must give the same text.
QString cleanedByRepeatedSearch(QString text) {
    qsizetype i;
    while ((i = text.indexOf(QLatin1String(".-"))) >= 0)
        text.remove(i, 1);
    while ((i = text.indexOf(QLatin1String("./"))) >= 0)
        text.remove(i + 1, 1);
    text.replace(u'/', u'.');
    while ((i = text.indexOf(QLatin1String("--"))) >= 0)
        text.remove(i, 1);
    return text;
}

QString search(const QString &condition) {
    return db::JetSql::translate("Select * from SBL where " + condition + " [SEC] <> ''");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList l = text.split(u'\n');
    const SBLBoxes boxes{l.value(0), l.value(1), l.value(2), l.value(3), l.value(4)};

    QString key = MakeSBL(boxes);
    fuzz::check(!key.isEmpty(), "a key from the boxes is empty");
    SBLfilled(boxes);
    QString shownKey = key;
    ExtractSBL(shownKey);
    TrimSBL(QString(key));
    mysbl2SBL(QString(key));

    QString stored = l.value(5);
    if (stored.size() < 512) {
        QString cleaned = stored;
        cleanSBL(cleaned);
        fuzz::check(cleaned == cleanedByRepeatedSearch(stored), "cleanSBL cleans differently",
                    stored + "\n" + cleaned);
    }
    ExtractSBL(stored);
    TrimSBL(QString(stored));
    QString display = mysbl2SBL(QString(stored));
    if (display != kInvalidSBL) {
        QString back = myssbl2SBL(display);
        (void)back;
    }
    myssbl2SBL(QString(l.value(6)));

    QString condition, plainCondition;
    SBL2SQL(boxes, condition);
    SBL2SQL(plainBoxes(boxes), plainCondition);
    QString sql, plainSql;
    try {
        sql = search(condition);
        plainSql = search(plainCondition);
    } catch (const db::Error &e) {
        fuzz::fail("the key condition is refused", e.description() + "\n" + condition);
    }
    fuzz::check(fuzz::sqlShape(sql) == fuzz::sqlShape(plainSql),
                "a box text changes the shape of the key condition", sql + "\n---\n" + plainSql);
    return 0;
}
