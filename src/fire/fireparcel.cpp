/*
 * Converts parcel values between their stored form and the form shown on screen, and builds the
 * messages and SQL that go with them. Several functions work as pairs and must be changed
 * together: newLetter with newFlags, joinExtra with splitExtra, and splitSection and storedSud
 * with sectionShown. buildLocateSQL only returns the text of a query, while addToRepository runs
 * its statements on the connection it is given. No results are kept between calls, so each depends
 * on its arguments.
 */
#include "fire/fireparcel.h"

#include "core/money.h"
#include "core/preferences.h"
#include "core/vbformat.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"

#include <QCoreApplication>

namespace fire {

namespace {

// There is no window class here to supply tr, so the texts are looked up under the context
// "FInspections". Another context name would miss the translations filed under that one.
QString tr(const char *text) {
    return QCoreApplication::translate("FInspections", text);
}

// The boxes that Locate compares as a whole: the key parts.
bool exactColumn(const QString &column) {
    static const QStringList exact{QStringLiteral("SEC"), QStringLiteral("BLK"),
                                   QStringLiteral("LOT"), QStringLiteral("LOD"),
                                   QStringLiteral("SUB"), QStringLiteral("SUD")};
    return exact.contains(column);
}

// A box of -1 marks a column without a box of its own; buildLocateSQL fills it from the part of
// the Section box after the dot.
struct SearchedBox {
    const char *column;
    int box;
};

// The FPARCEL catalogue's shown boxes in catalogue order (SUD is reached from the Section box).
constexpr SearchedBox kSearched[] = {
    {"SEC", 2},         {"BLK", 3},       {"LOT", 4},         {"LOD", 5},
    {"SUB", 6},         {"SUD", -1},      {"FAPPNAME1", 8},   {"FAPPADDR1", 9},
    {"FAPPEMAIL", 11},  {"FAPPTEL", 10},  {"FOWNRNAME1", 12}, {"FOWNRADDR1", 13},
    {"FOWNEMAIL", 15},  {"FOWNTEL", 14},  {"FBLDGNAME1", 16}, {"FBLDGADDR1", 17},
    {"FBLDGEMAIL", 19}, {"FBLDGTEL", 18}, {"FTOTAREA", 36},   {"FSTORIES", 35},
    {"FTOTFEE", 7},     {"FTOTPAID", 29}, {"FTOTDUE", 30},
};

// Matches the value anywhere in the column. The clause must end in exactly " AND", because
// buildLocateSQL removes the last four characters of the finished condition.
QString likeClause(const char *prefix, const QString &column, const QString &value) {
    return QLatin1String(prefix) + u'[' + column + QStringLiteral("] like ") +
           db::quote(u'%' + value + u'%') + QStringLiteral(" AND");
}

} // namespace

QString newLetter(NewFlags f) {
    if (f.newConstruction) return f.limitByUnit ? QStringLiteral("Y") : QStringLiteral("Z");
    return f.limitByUnit ? QStringLiteral("O") : QStringLiteral("N");
}

NewFlags newFlags(const QVariant &letter) {
    if (letter.isNull()) return {};
    const QString l = letter.toString();
    if (l == QLatin1String("Y")) return {true, true};
    if (l == QLatin1String("Z")) return {true, false};
    if (l == QLatin1String("O")) return {false, true};
    return {};
}

Extra splitExtra(const QVariant &extra) {
    if (extra.isNull()) return {};
    // value() gives an empty string for a missing part, so "A1" yields certificate "A1" and no
    // file number. Anything after a second comma is not returned.
    const QStringList parts = extra.toString().split(u',');
    return {parts.value(0), parts.value(1)};
}

QString joinExtra(const QString &certNo, const QString &fileNo) {
    return certNo.trimmed() + u',' + fileNo.trimmed();
}

Section splitSection(const QString &box) {
    // Splits at the first dot only: "12.3.4" gives "12" and "3.4". "12." gives an empty second
    // part with hasSud true, which storedSud still turns into "0".
    const qsizetype dot = box.indexOf(u'.');
    if (dot < 0) return {box, QString(), false};
    return {box.left(dot), box.mid(dot + 1), true};
}

QString sectionShown(const QString &sec, const QString &sud) {
    // Hides the "0" that storedSud puts in for an empty part, so a Section typed as "12" comes
    // back as "12" and not "12.0".
    if (sud.isEmpty() || sud == QLatin1String("0")) return sec;
    return sec + u'.' + sud;
}

QString storedSud(const Section &section) {
    // The trimmed copy serves only the test for blank; a part that is not blank is returned with
    // its spaces as typed.
    const QString sud = section.sud.trimmed();
    return section.hasSud && !sud.isEmpty() ? section.sud : QStringLiteral("0");
}

QString balanceDue(const QString &totalFee, const QString &feePaid) {
    // A fee of "100.50" with "40" paid leaves 60.5 to be formatted. Nothing holds the result at 0,
    // so paying more than the fee gives a negative balance.
    const Money due =
        Money::leadingNumber(totalFee.trimmed()) - Money::leadingNumber(feePaid.trimmed());
    return Format(due, QStringLiteral("#####0.#0"));
}

QString BCode2Combo(const QString &code) {
    QString c = code.toUpper();
    return c + u' ' + InspCodeText(c);
}

QString ICode2Combo(const QString &code) {
    // The whole code is compared, so only a single letter matches. RCode2Combo looks at the first
    // letter alone and therefore also accepts a full word such as "Passed".
    const QString c = code.toUpper();
    if (c == QLatin1String("B")) return QStringLiteral("BLDG");
    if (c == QLatin1String("O")) return QStringLiteral("OTHER");
    if (c == QLatin1String("C")) return QStringLiteral("COMPLAINT");
    return QStringLiteral("UNK");
}

QString RCode2Combo(const QString &code) {
    const QString c = code.toUpper().left(1);
    if (c == QLatin1String("P")) return QStringLiteral("Passed");
    if (c == QLatin1String("F")) return QStringLiteral("Failed");
    if (c == QLatin1String("E")) return QStringLiteral("Exempt");
    if (c == QLatin1String("I")) return QStringLiteral("Incomplete");
    if (c == QLatin1String("R")) return QStringLiteral("Resolved");
    return QStringLiteral("UNK");
}

QColor vbColour(long value) {
    // Red is the lowest byte, then green, then blue: 65535 is hex 00FFFF, so red 255, green 255
    // and blue 0, which is yellow.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

Banner repositoryBanner(const RepositoryMarks &m) {
    // Without notes the other marks are not looked at, and the banner has no text and an invalid
    // colour.
    if (!m.hasNotes) return {};
    Banner b{vbColour(65280), tr(" This property had note-it notes ")};
    // Each test overwrites the one before, so the order sets the rank: a violation wins over a
    // complaint, a complaint over a failure, and a failure over plain notes.
    if (m.failed) b = {vbColour(65535), tr(" This property had a failed inspection ")};
    if (m.complaint) b = {vbColour(16711935), tr(" This property had a failed inspection ")};
    if (m.violation) b = {vbColour(255), tr(" This property had a Violation ")};
    return b;
}

QStringList missingItems(const ParcelScreen &s) {
    QStringList items;
    if (s.text1[0].trimmed().isEmpty()) items << QStringLiteral("--Location");
    if (s.text1[8].trimmed().isEmpty()) items << QStringLiteral("--Applicant");
    if (s.structure == QLatin1String(kNoStructure)) items << QStringLiteral("--Structure type");
    for (int box : {2, 3, 4})
        if (s.text1[box].trimmed().isEmpty()) {
            // Section, block and lot share one entry, so the loop stops at the first blank one and
            // "--S-B-L" is listed once.
            items << QStringLiteral("--S-B-L");
            break;
        }
    return items;
}

QString missingMessage(const QStringList &items) {
    QString list;
    for (const QString &item : items)
        list += item + u'\n';
    return tr("Missing: ") + list + u'\n' + tr("Please ensure required") + u'\n' +
           tr("fields are filled in correctly.");
}

// Every filled criterion adds a clause ending in " AND", so all of them must hold for a row to be
// found. Key parts have to match exactly; the other text boxes match anywhere in their column.
QString buildLocateSQL(const ParcelScreen &s) {
    QString where;
    const QString location = s.text1[0].trimmed();
    if (!location.isEmpty()) where += likeClause("", QStringLiteral("FLOCN1"), location);
    // "12.3" searches for SEC 12 and SUD 3. A plain "12" adds no clause for SUD, so it finds that
    // section whatever its SUD, although saving the same text would store "0" there.
    const Section section = splitSection(s.text1[2].trimmed());
    for (const SearchedBox &entry : kSearched) {
        const QString column = QLatin1String(entry.column);
        QString value;
        if (entry.box == 2)
            value = section.sec.trimmed();
        else if (entry.box < 0)
            value = section.hasSud ? section.sud.trimmed() : QString();
        else
            value = s.text1[std::size_t(entry.box)].trimmed();
        if (value.isEmpty()) continue;
        if (exactColumn(column))
            where +=
                u'[' + column + QStringLiteral("]  = ") + db::quote(value) + QStringLiteral(" AND");
        else
            where += likeClause("", column, value);
    }
    // FEXTRA holds the certificate and file numbers joined by a comma. Both searches look through
    // the whole column, so a certificate number can also match inside a file number.
    if (!s.certNo.trimmed().isEmpty())
        where += likeClause(" ", QStringLiteral("FEXTRA"), s.certNo.trimmed());
    if (!s.fileNo.trimmed().isEmpty())
        where += likeClause(" ", QStringLiteral("FEXTRA"), s.fileNo.trimmed());
    if (!s.unit.trimmed().isEmpty())
        where += likeClause(" ", QStringLiteral("FMAPNO"), s.unit.trimmed());
    if (s.structure != QLatin1String(kNoStructure) && !s.structure.trimmed().isEmpty())
        where += likeClause(" ", QStringLiteral("FSTRUCTYPE"), s.structure);
    // A date picker shows a date even when nobody chose one, so the date counts as a criterion
    // only after it was changed.
    if (s.fileDateChanged && s.fileDate.isValid())
        where += QStringLiteral("[FILEDATE] = ") + db::jetDate(s.fileDate) + QStringLiteral(" AND");
    // Returning here gives the caller an empty text for "no criteria", instead of a query with
    // nothing after "where".
    if (where.isEmpty()) return {};
    where.chop(4); // the last " AND"
    return QStringLiteral("Select * from FPARCEL where ") + where +
           QStringLiteral(" order by [FSEQ]");
}

void addToRepository(db::Connection &c, const QString &table, const RepositoryParcel &p) {
    // The key is put in upper case and cut to 40 characters before the lookup, so it is compared
    // in the same form in which it would be inserted.
    const QString key = p.key.toUpper().left(40);
    // scalar gives a valid value only when a row was found, and that row is then left as it is,
    // even if the owner or location differs. The table name goes into the text because SQL cannot
    // bind a name as a parameter; the values are bound.
    if (c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE SBLF = ? LIMIT 1").arg(table), {key})
            .isValid())
        return;
    // The short layout is written without CONTACT and MAILING, and cuts the owner to 20 characters
    // and the location to 70, against 30 and 80 in the long one.
    if (p.layout == 13) {
        c.execute(QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, PERMIT, HISTORICAL, LOCN1, OTHER, "
                                 "FAILED, VIOL, NOTES) VALUES (?, ?, '', '*', ?, 0, 0, 0, '')")
                      .arg(table),
                  {key, p.owner.left(20), p.location.left(70)});
        return;
    }
    // The long layout stores the owner twice, as ASSOC and as CONTACT.
    c.execute(QStringLiteral("INSERT INTO %1 (SBLF, ASSOC, PERMIT, HISTORICAL, LOCN1, CONTACT, "
                             "MAILING, OTHER, FAILED, VIOL, NOTES) "
                             "VALUES (?, ?, '', '*', ?, ?, ?, 0, 0, 0, '')")
                  .arg(table),
              {key, p.owner.left(30), p.location.left(80), p.owner.left(30), p.mailing.left(80)});
}

} // namespace fire
