// The conversion of the 13-column repository into the 18-column layout.
#include "datafixture.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/qtprint.h"

namespace {

using datatest::Parcel;

class Convert : public datatest::DataTest {
protected:
    QString target() const { return tmp.file("sbl18.mdb"); }
    void makeTemplate() {
        db::createDatabase(tmp.file("wrk/sbl18.mdb"), datatest::schemaFile("sbl18.sql"));
    }
    QVariant converted(const QString &key, const QString &column) {
        return db::Connection(target()).scalar(
            QStringLiteral("SELECT %1 FROM SBL WHERE SBLF = ?").arg(column), {key});
    }
    int convertedCount() {
        return db::Connection(target()).scalar("SELECT COUNT(*) FROM SBL").toInt();
    }
    // Runs the conversion and returns the progress it reported.
    QList<double> convert(bool *started = nullptr) {
        QList<double> widths;
        mdb &m = form();
        bool begun = false, ended = false;
        // The connections end with this call, so a later conversion does not reach its locals.
        QObject scope;
        QObject::connect(&m, &mdb::conversionStarted, &scope, [&](const QString &message) {
            EXPECT_EQ(message, "Converting SBL info..");
            begun = true;
        });
        QObject::connect(&m, &mdb::conversionProgress, &scope, [&](double w) { widths << w; });
        QObject::connect(&m, &mdb::conversionFinished, &scope, [&] { ended = true; });
        m.convertOldSBLtoSBL18();
        EXPECT_EQ(begun, ended);
        if (started) *started = begun;
        return widths;
    }
};

TEST_F(Convert, RowsAreMappedIntoTheNewLayout) {
    makeModules();
    const QString longKey = QString("1-2-3-4-5-6-7-") + QString(40, 'K');
    const QString owner35 = QString(35, 'O');
    makeSbl(13, {{"A-1", "", "", "24-1", "*24-1*23-9", "a note", -1, -1, -1},
                 {longKey, owner35, QString(90, 'L'), "", "", "", 1, 2, 1},
                 {"C-3", "SMITH", "1 MAIN ST"}});
    exec("sbl.mdb", "UPDATE SBL SET CITY = 'TOWN', STATE = 'NY', ZIP = '01234' WHERE SBLF = 'A-1'");
    const QByteArray before = tmp.read("databases/sbl.mdb");
    makeTemplate();
    tmp.write("sbl18.mdb", "an older file");

    const QList<double> widths = convert();
    EXPECT_FALSE(gCancelled);
    ASSERT_EQ(widths.size(), 4);
    EXPECT_EQ(widths[0], 0);
    EXPECT_NEAR(widths[1], 1453.33, 0.01);
    EXPECT_NEAR(widths[2], 2906.67, 0.01);
    EXPECT_NEAR(widths[3], 4360, 0.01);

    EXPECT_EQ(convertedCount(), 3);
    // Empty owner and location, empty marks; the carried-over columns unchanged.
    EXPECT_EQ(converted("A-1", "ASSOC"), "?");
    EXPECT_EQ(converted("A-1", "CONTACT"), "?");
    EXPECT_EQ(converted("A-1", "LOCN1"), "?");
    EXPECT_EQ(converted("A-1", "MAILING").toString(), "");
    for (const char *mark : {"OTHER", "FAILED", "VIOL"})
        EXPECT_EQ(converted("A-1", mark), 0) << mark;
    EXPECT_EQ(converted("A-1", "PERMIT"), "24-1");
    EXPECT_EQ(converted("A-1", "HISTORICAL"), "*24-1*23-9");
    EXPECT_EQ(converted("A-1", "NOTES"), "a note");
    EXPECT_EQ(converted("A-1", "CITY"), "TOWN");
    EXPECT_EQ(converted("A-1", "STATE"), "NY");
    EXPECT_EQ(converted("A-1", "ZIP"), "01234");
    EXPECT_EQ(converted("A-1", "GISLINK").toString(), "");
    EXPECT_EQ(converted("A-1", "EASTCOORD"), 0.0);
    EXPECT_EQ(converted("A-1", "NORTHCOORD"), 0.0);
    // Cuts.
    const QString key40 = longKey.left(40);
    EXPECT_EQ(converted(key40, "ASSOC"), owner35.left(30));
    EXPECT_EQ(converted(key40, "CONTACT"), owner35.left(30));
    EXPECT_EQ(converted(key40, "LOCN1"), QString(80, 'L'));
    EXPECT_EQ(converted(key40, "MAILING"), QString(80, 'L'));
    EXPECT_EQ(converted(key40, "FAILED"), 2);
    EXPECT_EQ(converted("C-3", "CONTACT"), "SMITH");
    EXPECT_EQ(converted("C-3", "MAILING"), "1 MAIN ST");

    // The current repository is only read; the controls stay on source and target.
    EXPECT_EQ(tmp.read("databases/sbl.mdb"), before);
    EXPECT_EQ(form().data18.Recordset().RecordCount(), 3);
    EXPECT_EQ(form().data2.Recordset().RecordCount(), 3);
    EXPECT_EQ(gSBLVersion, 13);
}

// A value the copy by statement does not expect (a fraction in a mark) sends the whole copy
// the row-by-row way, which reads the mark as a whole number.
TEST_F(Convert, UnusualValuesAreConvertedRowByRow) {
    makeModules();
    makeSbl(13, {{"A-1", "SMITH", "1 MAIN ST"}, {"B-2", "JONES", "2 MAIN ST"}});
    exec("sbl.mdb", "UPDATE SBL SET FAILED = 2.5, OTHER = 1 WHERE SBLF = 'B-2'");
    makeTemplate();
    const QList<double> widths = convert();
    EXPECT_FALSE(gCancelled);
    ASSERT_FALSE(widths.isEmpty());
    EXPECT_NEAR(widths.back(), 4360, 0.01);
    EXPECT_EQ(convertedCount(), 2);
    EXPECT_EQ(converted("B-2", "FAILED"), 2);
    EXPECT_EQ(converted("B-2", "OTHER"), 1);
    EXPECT_EQ(converted("A-1", "FAILED"), 0);
    EXPECT_EQ(converted("A-1", "CONTACT"), "SMITH");
}

// Values of every kind the copy by statement takes, each stored as the row-by-row copy
// stores it: texts cut by UTF-16 units (an accented or astral text as well as plain ASCII),
// Null and empty texts, numbers kept as text, empty marks.
TEST_F(Convert, ValuesOfEveryKindAreCopiedAsTheRowByRowCopyStoresThem) {
    makeModules();
    makeSbl(13);
    const QString clef = QString::fromUtf8("\U0001D11E"); // two UTF-16 units
    struct Row {
        QVariantList source; // SBLF, ASSOC, LOCN1, ZIP, NOTES, OTHER
        QStringList stored;  // quote() of SBLF, ASSOC, CONTACT, LOCN1, MAILING, ZIP, NOTES, OTHER
    };
    const QList<Row> rows{
        {{"N-1", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
         {"'N-1'", "'?'", "'?'", "'?'", "''", "''", "''", "0"}},
        {{"E-2", "", "", "", "", 0}, {"'E-2'", "'?'", "'?'", "'?'", "''", "''", "''", "0"}},
        {{"007", "0012", "1.50", "01234", "1e5", 1},
         {"'007'", "'0012'", "'0012'", "'1.50'", "'1.50'", "'01234'", "'1e5'", "1"}},
        {{QString(45, 'K'), QString(30, 'O'), QString(81, 'L'), "", "", 2},
         {"'" + QString(40, 'K') + "'", "'" + QString(30, 'O') + "'", "'" + QString(30, 'O') + "'",
          "'" + QString(80, 'L') + "'", "'" + QString(80, 'L') + "'", "''", "''", "2"}},
        {{"A-3", QString(30, 'a') + QString(5, u'é'), QString(20, u'é') + QString(70, 'x'), "",
          QString(300, u'ü'), QVariant()},
         {"'A-3'", "'" + QString(30, 'a') + "'", "'" + QString(30, 'a') + "'",
          "'" + QString(20, u'é') + QString(60, 'x') + "'",
          "'" + QString(20, u'é') + QString(60, 'x') + "'", "''", "'" + QString(300, u'ü') + "'",
          "0"}},
        {{"A-4", QString(25, 'b') + QString(10, u'é'), clef.repeated(45), "", "", QVariant()},
         {"'A-4'", "'" + QString(25, 'b') + QString(5, u'é') + "'",
          "'" + QString(25, 'b') + QString(5, u'é') + "'", "'" + clef.repeated(40) + "'",
          "'" + clef.repeated(40) + "'", "''", "''", "0"}},
        {{"A-5", QString(16, u'é'), clef.repeated(20), "", "", QVariant()},
         {"'A-5'", "'" + QString(16, u'é') + "'", "'" + QString(16, u'é') + "'",
          "'" + clef.repeated(20) + "'", "'" + clef.repeated(20) + "'", "''", "''", "0"}},
    };
    for (const Row &row : rows)
        exec("sbl.mdb",
             "INSERT INTO SBL (SBLF, ASSOC, LOCN1, ZIP, NOTES, OTHER) VALUES (?,?,?,?,?,?)",
             row.source);
    makeTemplate();
    convert();
    EXPECT_FALSE(gCancelled);
    ASSERT_EQ(convertedCount(), rows.size());
    const QStringList columns{"SBLF",    "ASSOC", "CONTACT", "LOCN1",
                              "MAILING", "ZIP",   "NOTES",   "OTHER"};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            EXPECT_EQ(
                db::Connection(target())
                    .scalar(
                        QStringLiteral("SELECT quote(%1) FROM SBL WHERE rowid = ?").arg(columns[c]),
                        {r + 1})
                    .toString(),
                rows[r].stored[c])
                << "row " << r << " " << columns[c].toStdString();
}

// Values the copy by statement leaves to the row-by-row copy, which reads them as text: a blob in
// a text column, and numbers in text columns whose declared type lets SQLite keep them as
// numbers (copied by statement they would be stored as X'3132', '1.0e+20', '-1.0e+20', '5.0').
TEST_F(Convert, ValuesOfUnusualKindsAreConvertedRowByRow) {
    makeModules();
    struct Case {
        const char *what;
        const char *declared; // the ZIP column's declaration in the source
        const char *zip;      // SQL of the stored ZIP value
        const char *stored;   // quote() of the converted ZIP
    };
    const Case cases[] = {
        {"a blob", "ZIP VARCHAR(10) COLLATE NOCASE", "x'3132'", "'12'"},
        {"a large number", "ZIP NUMERIC", "1e20", "'1e+20'"},
        {"a number in an untyped column", "ZIP", "-1e20", "'-1e+20'"},
        {"a whole number kept as a fraction", "ZIP DOUBLE", "5", "'5'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db::closeConnectionsTo(dbPath("sbl.mdb"));
        QFile::remove(dbPath("sbl.mdb"));
        makeDb("sbl.mdb", datatest::schemaFile("sbl.sql").replace("ZIP VARCHAR(10) COLLATE NOCASE",
                                                                  QLatin1String(c.declared)));
        exec("sbl.mdb", "INSERT INTO SBL (SBLF, ASSOC) VALUES ('A-1', 'SMITH'), ('B-2', 'JONES')");
        exec("sbl.mdb", QStringLiteral("UPDATE SBL SET ZIP = %1 WHERE SBLF = 'B-2'").arg(c.zip));
        makeTemplate();
        convert();
        EXPECT_FALSE(gCancelled);
        EXPECT_EQ(convertedCount(), 2);
        EXPECT_EQ(converted("B-2", "quote(ZIP)"), c.stored);
        EXPECT_EQ(converted("A-1", "quote(ZIP)"), "''");
        EXPECT_EQ(converted("B-2", "CONTACT"), "JONES");
    }
}

TEST_F(Convert, OneRowFillsTheBar) {
    makeModules();
    makeSbl(13, {{"A-1", "SMITH", "1 MAIN ST"}});
    makeTemplate();
    EXPECT_EQ(convert(), (QList<double>{0, 4360}));
}

TEST_F(Convert, EmptySourceGivesAnEmptyTemplateCopy) {
    makeModules();
    makeSbl(13);
    makeTemplate();
    bool started = true;
    EXPECT_TRUE(convert(&started).isEmpty());
    EXPECT_FALSE(started);
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(convertedCount(), 0);
}

TEST_F(Convert, MissingTemplateLeavesNoTargetAndTellsTheUser) {
    makeModules();
    makeSbl(13, {{"A-1", "SMITH", "1 MAIN ST"}});
    ui::TestHooks::answerMsgBox(ui::vbOK);
    convert();
    EXPECT_TRUE(gCancelled);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_TRUE(
        ui::TestHooks::asked()[0].prompt.startsWith("The SBL conversion could not be completed."));
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_EQ(parcelCount(), 1);
}

TEST_F(Convert, RefusedRowLeavesNoHalfFilledTarget) {
    makeModules();
    // A source whose keys clash once cut to 40 characters: the target refuses the second.
    const QString stem(40, 'K');
    makeSbl(13, {{stem + "1", "A"}, {stem + "2", "B"}});
    makeTemplate();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    convert();
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(QFile::exists(target()));
    const QStringList left = QDir(tmp.path()).entryList({"sbl18-*"});
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
    EXPECT_EQ(parcelCount(), 2);
}

} // namespace
