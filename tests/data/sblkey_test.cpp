// The parcel key conversions, one named row per case.
#include "data/sblkey.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>

namespace {

enum class Op { Make, Clean, Trim, Sql, Filled, Extract, Display, PrintKey, Report };

struct Row {
    const char *name;
    Op op;
    const char *in;      // a key, the five box texts joined by "|" (for Report the six columns)
    const char *result;  // the result; for Extract the five box texts joined by "|"
    const char *written; // what the caller's variable holds afterwards (nullptr: not checked)
};

const Row kRows[] = {
    {"make with section dot", Op::Make, "12.1|3|45|2|", "12-1-0-3-45-2-0-0", nullptr},
    {"make all blank", Op::Make, "| |||", "0-0-0-0-0-0-0-0", nullptr},
    {"make upper-cases", Op::Make, "12a|3b|45||", "12A-0-0-3B-45-0-0-0", nullptr},
    {"make lot with dash cuts the ninth part", Op::Make, "12|3|45-2||", "12-0-0-3-45-2-0-0",
     nullptr},
    {"make lot with slash", Op::Make, "12|3|45/2||", "12-0-0-3-45.2-0-0-0", nullptr},
    {"make keeps a leading blank", Op::Make, " 12|3|45||", " 12-0-0-3-45-0-0-0", nullptr},
    {"make section ending in a dot keeps eight parts", Op::Make, "12.|3|45||", "12-0-0-3-45-0-0-0",
     nullptr},
    {"make section starting with a dot", Op::Make, ".5|3|45||", "0-5-0-3-45-0-0-0", nullptr},

    {"clean dots slashes and double dashes", Op::Clean, "12.-3--45/2", "12-3-45.2", "12-3-45.2"},
    {"clean dot before slash", Op::Clean, "12-3-45./2", "12-3-45.2", "12-3-45.2"},
    {"clean runs of dots, slashes and dashes", Op::Clean, "12..-3---45.//2", "12-3-45.2",
     "12-3-45.2"},
    {"clean cuts only once and not the caller's text", Op::Clean, "1-2-3-4-5-6-7-8-9-10",
     "1-2-3-4-5-6-7-8-9", "1-2-3-4-5-6-7-8-9-10"},

    {"trim trailing zero parts", Op::Trim, "12-1-0-3-45-2-0-0", "12-1-0-3-45-2", "12-1-0-3-45-2"},
    {"trim at most five", Op::Trim, "0-0-0-0-0-0-0-0", "0-0-0", "0-0-0"},
    {"trim leaves a part ending in 0", Op::Trim, "12-0-0-3-10", "12-0-0-3-10", "12-0-0-3-10"},

    {"sql all blank", Op::Sql, "||||", "[SEC] = '0' AND [BLK] = '0' AND",
     "[SEC] = '0' AND [BLK] = '0' AND"},
    {"sql block only", Op::Sql, "|3|||", "[BLK] = '3' AND", "[BLK] = '3' AND"},
    {"sql every box, trimmed, case kept, quote doubled", Op::Sql, " 12.1 | 3|o'4|a|b",
     "[SEC] = '12' AND[SUD] = '1' AND[BLK] = '3' AND[LOT] = 'o''4' AND[LOD] = 'a' AND"
     "[SUB] = 'b' AND",
     nullptr},

    {"filled when one box has text", Op::Filled, "|| x||", "1", nullptr},
    {"not filled when all blank", Op::Filled, " | |||", "0", nullptr},

    {"extract with sub-section and sublot", Op::Extract, "12-1-0-3-45-2-0-0", "12.1|3|45|2|",
     "12-1-0-3-45-2-0-0"},
    {"extract without sublots", Op::Extract, "12-0-0-3-45-0-0-0", "12|3|45||", "12-0-0-3-45-0-0-0"},
    {"extract writes back upper case and cleaned", Op::Extract, "12a-0-0-3--45/2-0-0-0",
     "12A|3|45.2||", "12A-0-0-3-45.2-0-0-0"},
    {"extract stops at an unreadable part", Op::Extract, "12-0-0-3-1234567-0-0-0", "12|3|||",
     nullptr},

    {"display with sub-section and sublot", Op::Display, "12-1-0-3-45-2-0-0", "12.1-3-45.2",
     "12-1-0-3-45-2-0-0"},
    {"display with third part", Op::Display, "12-0-7-3-45-0-0-0", "12-7-3-45", nullptr},
    {"display of no parcel", Op::Display, "0-0-0-0-0-0-0-0", "0-0-0", nullptr},
    {"display of seven parts is invalid", Op::Display, "12-1-0-3-45-2-0", "invalid SBL", nullptr},
    {"display upper-cases the caller's key", Op::Display, "12a-0-0-3-45-0-0-0", "12A-3-45",
     "12A-0-0-3-45-0-0-0"},
    {"display of a key without dash", Op::Display, "12", "invalid SBL", nullptr},
    {"display of a part longer than six", Op::Display, "12-0-0-1234567-45-0-0-0", "invalid SBL",
     nullptr},
    {"display with last part", Op::Display, "12-0-0-3-45-2-1-9", "12-3-45.2.1.9", nullptr},

    {"print key with sublot", Op::PrintKey, "12.1-3-45.2", "12-1-0-3-45-2-0-0", nullptr},
    {"print key with two sublots", Op::PrintKey, "12.1-3-45.2.1", "12-1-0-3-45-2-1-0", nullptr},
    {"print key without sub-section", Op::PrintKey, "12-3-45", "12-0-0-3-45-0-0-0", nullptr},
    {"print key of section and block", Op::PrintKey, "123-4", "123-0-0-4-0-0-0-0", nullptr},
    {"print key of a short section and block", Op::PrintKey, "1-4", "1-0-0-4-0-0-0-0", nullptr},
    {"print key without dash", Op::PrintKey, "1234", "invalid SBL", "1234"},
    {"print key upper-cased", Op::PrintKey, "12a-3-45", "12A-0-0-3-45-0-0-0", "12A-3-45"},
    {"print key with nine-character parts", Op::PrintKey, "123456789-123456789-1",
     "123456789-0-0-123456789-1-0-0-0", nullptr},
    {"print key with a ten-character section", Op::PrintKey, "1234567890-3-45", "invalid SBL",
     nullptr},

    {"report key of every part", Op::Report, "12|1|3|45|2|7", "12.1-3-45-2-7", nullptr},
    {"report key drops the trailing zero parts", Op::Report, "12|0|3|45| |", "12-3-45", nullptr},
    {"report key keeps an inner blank part as zero", Op::Report, "12||3| |2|", "12-3-0-2", nullptr},
    {"report key of no parcel", Op::Report, "|||||", "", nullptr},
    {"report key drops at most five zero parts", Op::Report, "1-0-0|||||", "1-0", nullptr},
    {"report key keeps the parts as written", Op::Report, " 12|a|3 |45||", " 12.a-3 -45", nullptr},
};

SBLBoxes boxes(const QString &joined) {
    const QStringList t = joined.split('|');
    return {t.value(0), t.value(1), t.value(2), t.value(3), t.value(4)};
}

QString joinedBoxes(const SBLBoxes &b) {
    return QStringList{b.section, b.block, b.lot, b.sublot1, b.sublot2}.join('|');
}

TEST(SBLKey, Conversions) {
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        QString arg = QString::fromUtf8(row.in);
        QString result;
        switch (row.op) {
        case Op::Make:
            result = MakeSBL(boxes(arg));
            break;
        case Op::Clean:
            result = cleanSBL(arg);
            break;
        case Op::Trim:
            result = TrimSBL(arg);
            break;
        case Op::Sql: {
            const SBLBoxes b = boxes(arg);
            arg = "stale";
            result = SBL2SQL(b, arg);
            break;
        }
        case Op::Filled:
            result = SBLfilled(boxes(arg)) ? "1" : "0";
            break;
        case Op::Extract:
            result = joinedBoxes(ExtractSBL(arg));
            break;
        case Op::Display:
            result = mysbl2SBL(arg);
            break;
        case Op::PrintKey:
            result = myssbl2SBL(arg);
            break;
        case Op::Report: {
            const QStringList c = arg.split('|');
            result =
                ReportSBL(c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5));
            break;
        }
        }
        EXPECT_EQ(result, QString::fromUtf8(row.result));
        if (row.written) {
            EXPECT_EQ(arg, QString::fromUtf8(row.written));
        }
    }
}

// The one-pass display form gives what mysbl2SBL gives, for plain keys and for every other
// text: parts drawn from plain and awkward pieces, seven to nine of them.
TEST(SBLKey, AppendPrintKeyGivesTheDisplayForm) {
    // Mostly plain pieces, so that many keys are plain and many are one piece away from it.
    const char *const plain[] = {"0", "12", "1", "A", "a", "00", "123456", "zZ"};
    const char *const awkward[] = {"", "1234567", "1.2", "1/2", " 1", "0.", "\u00c9", "9-"};
    QRandomGenerator random(20261219);
    QStringList keys{"12-5-0-3-14-0-0-0",
                     "12-0-0-3-45-0-0-0",
                     "1-2-3-4-5-6-7-8",
                     "abc-0-b-12a-3-0-0-1",
                     "",
                     "-",
                     "12-3-45"};
    for (int i = 0; i < 20000; ++i) {
        QStringList parts;
        const int count = 7 + int(random.bounded(3));
        for (int p = 0; p < count; ++p)
            parts << QString::fromUtf8(random.bounded(4) != 0 ? plain[random.bounded(8)]
                                                              : awkward[random.bounded(8)]);
        keys << parts.join('-');
    }
    for (const QString &key : std::as_const(keys)) {
        const QString expected = mysbl2SBL(QString(key));
        QString fromText = QStringLiteral(">"), fromBytes = QStringLiteral(">");
        appendPrintKey(QStringView(key), fromText);
        const QByteArray utf8 = key.toUtf8();
        appendPrintKey(QByteArrayView(utf8), fromBytes);
        EXPECT_EQ(fromText, ">" + expected) << key.toStdString();
        EXPECT_EQ(fromBytes, ">" + expected) << key.toStdString();
    }
    QString shown;
    appendPrintKey(QStringView(u"12-5-0-3-14-0-0-0"), shown);
    EXPECT_EQ(shown, "12.5-3-14");
}

// A form's Text1 array is read and written through its control indexes 2 to 6.
struct KeyForm {
    std::array<QLineEdit *, 7> Text1{};
    std::array<QLineEdit *, 7> Text2{};
    std::array<QLineEdit, 14> edits;
    KeyForm() {
        for (int i = 0; i < 7; ++i) {
            Text1[i] = &edits[i];
            Text2[i] = &edits[7 + i];
        }
    }
};

TEST(SBLKey, FormBoxes) {
    KeyForm form;
    form.Text1[6]->setText("stale");
    QString key = "12-1-0-3-45-2-0-0";
    ExtractSBL(form, key);
    EXPECT_EQ(form.Text1[2]->text(), "12.1");
    EXPECT_EQ(form.Text1[5]->text(), "2");
    EXPECT_EQ(form.Text1[6]->text(), "");
    EXPECT_EQ(MakeSBL(form), key);
    EXPECT_TRUE(SBLfilled(form));

    form.Text2[2]->setText("7");
    EXPECT_EQ(MakeSBL2(form), "7-0-0-0-0-0-0-0");
    QString condition;
    EXPECT_EQ(SBL2SQL(form, condition), "[SEC] = '12' AND[SUD] = '1' AND[BLK] = '3' AND"
                                        "[LOT] = '45' AND[LOD] = '2' AND");
}

} // namespace
