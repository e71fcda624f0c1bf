// The rules of a fire parcel: its letters and parts, the required fields, the search by example,
// the code texts, the banner and its row in the parcel repository.
#include "fire/fireparcel.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace fire;

// Checks how a fire parcel's values are converted between the screen and the stored row, and how
// the screen is used for checking and searching. Most tests are tables of cases run through one
// function with no shared state. ParcelScreen is the common input: missingItems lists what is
// still to be filled in, and buildLocateSQL turns whatever was typed into a query. Two tests go
// further and create a database from the schema text in a temporary folder, to run the query and
// to add repository rows.
TEST(FireParcel, NewLetterKeepsBothBoxesBothWays) {
    struct Case {
        bool newConstruction, limitByUnit;
        const char *letter;
    } cases[] = {{true, true, "Y"}, {true, false, "Z"}, {false, false, "N"}, {false, true, "O"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(newLetter({c.newConstruction, c.limitByUnit}), c.letter);
        const NewFlags read = newFlags(QString::fromLatin1(c.letter));
        EXPECT_EQ(read.newConstruction, c.newConstruction);
        EXPECT_EQ(read.limitByUnit, c.limitByUnit);
    }
    // The letters are matched by case: a small "y" reads like "N", with both boxes clear, and so
    // do a null and an unknown letter.
    for (const QVariant &other : {QVariant(QStringLiteral("y")), QVariant(), QVariant("X")}) {
        const NewFlags read = newFlags(other);
        EXPECT_FALSE(read.newConstruction || read.limitByUnit);
    }
}

TEST(FireParcel, ExtraSplitsAtTheCommaAndJoinsTrimmed) {
    struct Case {
        QVariant stored;
        const char *cert, *file;
    } cases[] = {{QStringLiteral("A-17,F-203"), "A-17", "F-203"},
                 {QStringLiteral("A-17"), "A-17", ""},
                 {QVariant(), "", ""}};
    for (const Case &c : cases) {
        // Without a comma the whole text is the certificate number and the file number stays
        // empty.
        const Extra e = splitExtra(c.stored);
        EXPECT_EQ(e.certNo, c.cert);
        EXPECT_EQ(e.fileNo, c.file);
    }
    EXPECT_EQ(joinExtra(" A-17 ", "F-203 "), "A-17,F-203");
    // The comma is written even between two empty parts.
    EXPECT_EQ(joinExtra("", ""), ",");
}

TEST(FireParcel, SectionBothWays) {
    EXPECT_EQ(sectionShown("12", "3"), "12.3");
    // A second part of "0" counts as none, the counterpart of the "0" that storedSud gives for a
    // section without a dot.
    for (const char *none : {"0", ""})
        EXPECT_EQ(sectionShown("12", none), "12");
    const Section dotted = splitSection("12.4");
    EXPECT_EQ(dotted.sec, "12");
    EXPECT_EQ(dotted.sud, "4");
    EXPECT_EQ(storedSud(dotted), "4");
    // Without a dot the row stores "0", as its key does.
    const Section plain = splitSection("12");
    EXPECT_EQ(plain.sec, "12");
    EXPECT_FALSE(plain.hasSud);
    EXPECT_EQ(storedSud(plain), "0");
    // A dot with nothing after it stores the same "0" as no dot at all.
    EXPECT_EQ(storedSud(splitSection("12.")), "0");
}

TEST(FireParcel, RequiredFields) {
    // The smallest screen that passes: location in text1[0], applicant in text1[8], the structure
    // type, and section, block and lot in text1[2] to text1[4]. The later screens are copies with
    // parts taken out.
    ParcelScreen full;
    full.text1[0] = "1 Main St";
    full.text1[8] = "DOE JOHN";
    full.structure = "Retail";
    full.text1[2] = "12";
    full.text1[3] = "1";
    full.text1[4] = "7";
    EXPECT_TRUE(missingItems(full).isEmpty());

    ParcelScreen noLocationNoType = full;
    // Blanks alone count as missing, and so does the structure list left at kNoStructure.
    noLocationNoType.text1[0] = "   ";
    noLocationNoType.structure = kNoStructure;
    EXPECT_EQ(missingItems(noLocationNoType), (QStringList{"--Location", "--Structure type"}));
    EXPECT_EQ(missingMessage(missingItems(noLocationNoType)),
              "Missing: --Location\n--Structure type\n\nPlease ensure required\nfields are "
              "filled in correctly.");

    ParcelScreen noKey = full;
    noKey.text1[8].clear();
    // Block and lot are both cleared while the section stays. The three make one key, so one
    // "--S-B-L" is reported, not one line for each part.
    noKey.text1[3].clear();
    noKey.text1[4].clear();
    EXPECT_EQ(missingItems(noKey), (QStringList{"--Applicant", "--S-B-L"}));
}

// The clauses are compared as exact text, including the uneven spaces and the missing space after
// some ANDs, so a change of spacing in buildLocateSQL fails here too.
TEST(FireParcel, LocateClauses) {
    struct Case {
        const char *name;
        std::function<void(ParcelScreen &)> fill;
        const char *where; // "" for no query
    } cases[] = {
        {"nothing typed", [](ParcelScreen &) {}, ""},
        {"only blanks", [](ParcelScreen &s) { s.text1[12] = "  "; }, ""},
        {"dotted section", [](ParcelScreen &s) { s.text1[2] = "12.3"; },
         "[SEC]  = '12' AND[SUD]  = '3'"},
        {"a quote", [](ParcelScreen &s) { s.text1[12] = "O'Brien"; },
         "[FOWNRNAME1] like '%O''Brien%'"},
        {"location first",
         [](ParcelScreen &s) {
             // The block is set before the location, yet the location clause comes first: the
             // order belongs to the query builder and not to the order of typing.
             s.text1[3] = "4";
             s.text1[0] = " Main ";
         },
         "[FLOCN1] like '%Main%' AND[BLK]  = '4'"},
        {"structure type", [](ParcelScreen &s) { s.structure = "Retail"; },
         " [FSTRUCTYPE] like '%Retail%'"},
        {"certificate and unit",
         [](ParcelScreen &s) {
             s.certNo = "A-1";
             s.unit = "U2";
         },
         " [FEXTRA] like '%A-1%' AND [FMAPNO] like '%U2%'"},
        {"file date untouched", [](ParcelScreen &s) { s.fileDate = QDate(2026, 3, 4); }, ""},
        {"file date picked",
         [](ParcelScreen &s) {
             // A date takes part in the search only with fileDateChanged set; the case before has
             // the same date without it and gives no query. The literal is month first, so 4 March
             // is #03/04/2026#.
             s.fileDate = QDate(2026, 3, 4);
             s.fileDateChanged = true;
         },
         "[FILEDATE] = #03/04/2026#"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ParcelScreen s;
        c.fill(s);
        const QString where = QString::fromLatin1(c.where);
        // With no clause the result is empty, not a Select without a condition, which would fetch
        // the whole table.
        EXPECT_EQ(buildLocateSQL(s),
                  where.isEmpty() ? QString()
                                  : "Select * from FPARCEL where " + where + " order by [FSEQ]");
    }
}

TEST(FireParcel, LocateFindsATextHoldingAQuote) {
    // Declared first, so it is destroyed last, after the recordset and the connection that use a
    // file in it.
    kalvotest::TempFolder tmp;
    const QString path = tmp.file("fdb.mdb");
    db::createDatabase(path, db::schemaText("fdb.mdb"));
    db::Connection c(path);
    c.execute("INSERT INTO FPARCEL (FOWNRNAME1, SEC) VALUES ('O''BRIEN PAT', '12')");
    // The same name without the quote must not match. Both rows have section 12, so the name alone
    // decides between them.
    c.execute("INSERT INTO FPARCEL (FOWNRNAME1, SEC) VALUES ('OBRIEN', '12')");
    ParcelScreen s;
    // Typed in small letters against a stored name in capitals: the like comparison ignores case.
    s.text1[12] = "o'brien";
    s.text1[2] = "12";
    db::Recordset rs;
    rs.Open(buildLocateSQL(s), c);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("FOWNRNAME1").text(), "O'BRIEN PAT");
}

TEST(FireParcel, BalanceDueIsExact) {
    EXPECT_EQ(balanceDue("100.5", "40"), "60.50");
    // An amount that is not a number counts as zero, so the full fee remains due.
    EXPECT_EQ(balanceDue("100.5", "abc"), "100.50");
    // Blanks around an amount are ignored. In binary floating point 0.3 - 0.1 falls just below
    // 0.2; the balance has to come out as 0.20.
    EXPECT_EQ(balanceDue(" 0.3 ", "0.1"), "0.20");
}

TEST(FireParcel, CodeTexts) {
    EXPECT_EQ(ICode2Combo("b"), "BLDG");
    EXPECT_EQ(ICode2Combo("C"), "COMPLAINT");
    // More than the one letter is not cut down to "B": it gives "UNK", as an empty result code
    // does below.
    EXPECT_EQ(ICode2Combo("BO"), "UNK");
    EXPECT_EQ(RCode2Combo("passed"), "Passed");
    EXPECT_EQ(RCode2Combo("R"), "Resolved");
    EXPECT_EQ(RCode2Combo(""), "UNK");
}

TEST(FireParcel, BannerStates) {
    struct Case {
        RepositoryMarks marks;
        // Red is in the lowest byte, then green, then blue: 65535 is 255 + 255 * 256, red and
        // green together, which is yellow.
        long colour; // -1: the button face
        const char *text;
    } cases[] = {
        {{false, true, true, true}, -1, ""},
        {{true, false, false, false}, 65280, " This property had note-it notes "},
        {{true, true, false, false}, 65535, " This property had a failed inspection "},
        {{true, false, true, false}, 16711935, " This property had a failed inspection "},
        {{true, true, false, true}, 255, " This property had a Violation "},
    };
    // The first mark switches the banner on: without it the other three are ignored. The last one
    // outranks a failed inspection, as the final case shows with both set.
    for (const Case &c : cases) {
        const Banner b = repositoryBanner(c.marks);
        EXPECT_EQ(b.text, c.text);
        if (c.colour < 0) {
            // No banner is told by an invalid colour, which leaves the button face as it is.
            EXPECT_FALSE(b.colour.isValid());
        } else {
            EXPECT_EQ(b.colour, vbColour(c.colour));
        }
    }
    EXPECT_EQ(vbColour(255), QColor(255, 0, 0));
    EXPECT_EQ(vbColour(16711935), QColor(255, 0, 255));
}

TEST(FireParcel, RepositoryRowByLayout) {
    kalvotest::TempFolder tmp;
    // The two table layouts have separate schemas, and each gets its own file, so the count of one
    // row below is not disturbed by the other.
    for (int layout : {13, 18}) {
        SCOPED_TRACE(layout);
        const QString path = tmp.file(QStringLiteral("sbl%1.mdb").arg(layout));
        db::createDatabase(path, db::schemaText(layout == 13 ? "sbl.mdb" : "sbl18.mdb"));
        db::Connection c(path);
        const RepositoryParcel p{"12-0-0-1-7-0-0-0", "DOE JOHN", "1 MAIN ST", "PO BOX 9, TOWN",
                                 layout};
        addToRepository(c, "SBL", p);
        addToRepository(c, "SBL", p); // a key already held adds nothing
        EXPECT_EQ(c.scalar("SELECT count(*) FROM SBL").toInt(), 1);
        EXPECT_EQ(c.scalar("SELECT ASSOC FROM SBL").toString(), "DOE JOHN");
        EXPECT_EQ(c.scalar("SELECT LOCN1 FROM SBL").toString(), "1 MAIN ST");
        // The mailing address is checked only in the layout of 18.
        if (layout == 18) {
            EXPECT_EQ(c.scalar("SELECT MAILING FROM SBL").toString(), "PO BOX 9, TOWN");
        }
    }
}
