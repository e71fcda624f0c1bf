// The tax-roll file import: the fields cut from a record, line ends and encodings, the SWIS
// filter, the confidence, the import and re-import, repeated keys, and a bad file rolled back.
#include "controls/ruvoxpbutton.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "data/datafixture.h"
#include "parcels/cancelrun.h"
#include "parcels/rpsimport.h"
#include "parcels/taxrollrecord.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"
#include "support/reach.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <ctime>
#include <utility>

namespace {

struct Fields {
    QByteArray swis = "123456", printKey = "12.5-3-14", east = "612345", north = "1234567",
               loc1 = "100", loc2 = "MAIN ST", owner1 = "SMITH", owner2 = "JOHN",
               mail1 = "PO BOX 1", mail2 = "", mail3 = "ALDER NY", mail4 = "    12000";
};

// A parcel record of 437 bytes with the fields in their columns.
QByteArray record(const Fields &f) {
    QByteArray line(435, ' ');
    auto put = [&](int column, const QByteArray &text) {
        line.replace(column - 1, text.size(), text);
    };
    put(1, f.swis);
    put(65, f.printKey);
    put(90, f.east);
    put(97, f.north);
    put(133, f.loc1);
    put(108, f.loc2);
    put(277, f.owner1);
    put(302, f.owner2);
    put(352, f.mail1);
    put(377, f.mail2);
    put(402, f.mail3);
    put(427, f.mail4);
    return line + "14";
}

TEST(TaxRollRecord, FieldsFromTheirColumns) {
    const TaxRollLine line(record({}));
    EXPECT_EQ(getSwis(line), "123456");
    EXPECT_EQ(getSBL(line), "12.5-3-14");
    EXPECT_EQ(getEGrid(line), "612345");
    EXPECT_EQ(getNGrid(line), "1234567");
    EXPECT_EQ(getLoc(line), "100 MAIN ST");
    EXPECT_EQ(getOwner(line), "SMITH JOHN");
    // An empty second piece leaves two blanks before the comma; the last piece keeps its blanks.
    EXPECT_EQ(getMailing(line), "PO BOX 1  , ALDER NY     12000");
    const TaxRollLine shortLine(QByteArray(300, 'x') + "14");
    EXPECT_EQ(getMailing(shortLine), "");
    EXPECT_EQ(getOwner(TaxRollLine("14")), "");
    Fields none;
    none.mail1 = none.mail3 = none.mail4 = "";
    EXPECT_EQ(getMailing(TaxRollLine(record(none))), "");
    // Bytes of the code page, or characters of a UTF-8 line.
    Fields accented;
    accented.owner1 = "CAF\xC9";
    EXPECT_EQ(getOwner(TaxRollLine(record(accented))), QString::fromUtf8("CAFÉ JOHN"));
    QString text = QString::fromLatin1(record({}));
    text.replace(276, 5, QString::fromUtf8("MÜLLR"));
    EXPECT_EQ(getOwner(TaxRollLine(text.toUtf8())), QString::fromUtf8("MÜLLR JOHN"));
}

// CPU time of the process, which a busy machine does not inflate as it does the clock.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Lines read, and the CPU time the reading of the file took (the best of three).
std::pair<long, double> readAll(const QString &path) {
    long lines = 0;
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        TaxRollReader reader(file);
        QByteArray line;
        lines = 0;
        const double start = cpuSeconds();
        while (reader.next(line))
            ++lines;
        best = std::min(best, cpuSeconds() - start);
    }
    return {lines, best};
}

TEST(TaxRollReader, LinesEndAtEveryKindOfTerminatorAcrossBlocks) {
    kalvotest::TempFolder tmp;
    // Lines of many lengths (some spanning the reader's blocks) with the three terminators
    // mixed, files with only one kind, and a last line without one.
    const char *const ends[] = {"\r\n", "\r", "\n"};
    for (int mix : {0, 1, 2, 3}) {
        QByteArray content;
        QList<QByteArray> expected;
        for (int i = 0; i < 600; ++i) {
            const QByteArray line(int((i * 7919) % 1500), char('a' + i % 26));
            expected << line;
            content += line + ends[mix == 3 ? i % 3 : mix];
        }
        expected << "last";
        content += "last";
        QFile file(tmp.write("mixed.txt", content));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TaxRollReader reader(file);
        QList<QByteArray> read;
        QByteArray line;
        while (reader.next(line))
            read << line;
        EXPECT_EQ(read, expected) << "terminators " << mix;
    }
}

TEST(TaxRollReader, ALineTooLongEndsTheReadingAtOnce) {
    kalvotest::TempFolder tmp;
    const QString path = tmp.write("long.txt", "first\r\n" + QByteArray(16 << 20, 'a') + "\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TaxRollReader reader(file);
    QByteArray line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "first");
    EXPECT_FALSE(reader.next(line));
    EXPECT_TRUE(reader.lineTooLong());
    EXPECT_FALSE(reader.error());
    // Read no further than the longest line allowed and one block.
    EXPECT_LE(file.pos(), TaxRollReader::kMaxLineLength + (2 << 16));
    EXPECT_FALSE(reader.next(line));
}

TEST(TaxRollReader, ReadingGrowsWithTheFileWhateverItsLineLengths) {
    kalvotest::TempFolder tmp;
    // Lines just within the limit, each spanning blocks, and a run of line ends.
    const QByteArray longLine = QByteArray(TaxRollReader::kMaxLineLength - 1, 'a') + "\r\n";
    const auto make = [&](const char *name, int blocks) {
        QByteArray content;
        for (int i = 0; i < blocks; ++i)
            content += longLine + QByteArray(4096, '\n');
        return tmp.write(name, content);
    };
    const auto [quarterLines, quarter] = readAll(make("quarter.txt", 64));
    const auto [wholeLines, whole] = readAll(make("whole.txt", 256));
    EXPECT_EQ(quarterLines, 64 * 4097);
    EXPECT_EQ(wholeLines, 256 * 4097);
    // Linear reading takes about four times as long; reading again from each line's start would
    // take far more. The allowance covers timer grain on small figures.
    EXPECT_LT(whole, 8 * quarter + 0.02) << whole << " s against " << quarter << " s";
}

class Import : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
    }
    QString file(const QByteArray &content) { return tmp.write("roll.txt", content); }
    rpsimport &analyse(const QString &path, const QString &swis = {}) {
        rpsimport &w = ui::Forms::get<rpsimport>();
        w.Text10->setText(swis);
        w.Text15->setText(path);
        w.ImportIn(1);
        return w;
    }
    int rows() { return scalar("rps.mdb", "SELECT COUNT(*) FROM RPS").toInt(); }
    QVariant rollColumn(const QString &key, const char *column) {
        return scalar("rps.mdb", QStringLiteral("SELECT %1 FROM RPS WHERE RSBLF = ?").arg(column),
                      {key});
    }
};

TEST_F(Import, LineEndsFilterAndConfidence) {
    Fields other;
    other.swis = "123457";
    other.printKey = "9-9-9";
    Fields noKey;
    noKey.printKey = "NODASH";
    const QByteArray content =
        record({}) + "\r\n" + record(other) + "\r" + "filler line\n" + record(noKey) + "\n";
    rpsimport &w = analyse(file(content), "123456");
    EXPECT_EQ(w.Text17->text(), "1");
    EXPECT_EQ(w.Text2->text(), "NODASH"); // the last record that passed the filter
    EXPECT_TRUE(w.iContinue->isVisibleTo(&w));
    EXPECT_FALSE(w.Notice->text().isEmpty());
    // A target that is only the start of the code never matches.
    ui::Forms::unloadAll();
    rpsimport &prefix = analyse(file(content), "1234");
    EXPECT_EQ(prefix.Text17->text(), "0");
    EXPECT_FALSE(prefix.iContinue->isVisibleTo(&prefix));
    // Only accepted records: all of the file, the bar filling its scale and no more.
    ui::Forms::unloadAll();
    rpsimport &all = analyse(file(record({}) + record({}).replace("12.5-3-14", "12.5-3-15")));
    EXPECT_EQ(all.Label19->text(), "100.00 %");
    EXPECT_EQ(all.Label18->width(), all.Label12->width());
    // Half of it parcel records: half.
    ui::Forms::unloadAll();
    rpsimport &half = analyse(file(record({}) + "\n" + QByteArray(record({}).size(), 'x') + "\n"));
    const double shown = half.Label19->text().section(' ', 0, 0).toDouble();
    EXPECT_GT(shown, 49.0) << half.Label19->text().toStdString();
    EXPECT_LT(shown, 50.0);
    EXPECT_LT(half.Label18->width(), half.Label12->width());
    // The analysed file shown as the user meets it, in the font the program's start sets: the
    // introduction whole, the bar inside its red whole.
    const QFont font = QApplication::font();
    QApplication::setFont(ui::formFont());
    ui::Forms::unloadAll();
    rpsimport &window = analyse(file(record({}) + record({}).replace("12.5-3-14", "12.5-3-15")));
    ASSERT_TRUE(kalvotest::showForUser(window));
    EXPECT_EQ(window.Label18->geometry(), window.Label12->geometry());
    const QStringList faults =
        kalvotest::reachFaultsOnEveryPage(window, {}, QStringLiteral("rpsimport analysed"));
    QApplication::setFont(font);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST_F(Import, TheAnalysisNamesTheFirstRepeatedKey) {
    // Thousands of keys before the repeat, so that the keys kept are found among many.
    QByteArray content;
    for (int i = 0; i < 3000; ++i) {
        Fields f;
        f.printKey = QByteArray::number(i) + "-2-" + QByteArray::number(i % 7);
        content += record(f) + "\r\n";
    }
    Fields repeat;
    repeat.printKey = "5-2-5"; // the sixth key again
    content += record(repeat) + "\r\n" + record(repeat) + "\r\n";
    rpsimport &w = analyse(file(content));
    EXPECT_EQ(w.Text17->text(), "3002");
    EXPECT_EQ(w.Notice->text(), "Line 3001 repeats the parcel key 5-0-0-2-5-0-0-0.");
}

TEST_F(Import, ImportWritesReimportRewritesAndTheLaterKeyWins) {
    Fields later;
    later.owner1 = "LATER";
    Fields second;
    second.printKey = "7-1-2";
    const QString path =
        file(record({}) + "\r\n" + record(second) + "\r\n" + record(later) + "\r\n");
    ui::TestHooks::answerMsgBox(ui::vbOK); // "Completed. 3 records processed."
    rpsimport &w = analyse(path);
    emit w.iContinue->Click();
    EXPECT_FALSE(gCancelled);
    EXPECT_TRUE(gRPSImported);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"Completed. 3 records processed."});
    EXPECT_EQ(rows(), 2);
    const QString key = "12-5-0-3-14-0-0-0";
    EXPECT_EQ(rollColumn(key, "RASSOC").toString(), "LATER JOHN");
    EXPECT_EQ(rollColumn(key, "RCONTACT").toString(), "LATER JOHN");
    EXPECT_EQ(rollColumn(key, "RSSBL").toString(), "12.5-3-14");
    EXPECT_EQ(rollColumn(key, "RLOCN1").toString(), "100 MAIN ST");
    EXPECT_EQ(rollColumn(key, "RCOORD1").toString(), "612345");
    const QStringList marker = readSideFile(dbPath("imported.txt")).value_or(QStringList{});
    ASSERT_EQ(marker.size(), 2);
    EXPECT_TRUE(IsDate(marker[0])) << marker[0].toStdString();
    EXPECT_EQ(marker[1], "3");

    // Again: every row rewritten, the previous import named first.
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK});
    rpsimport &again = analyse(path);
    emit again.iContinue->Click();
    EXPECT_EQ(rows(), 2);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 3);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts()[1], "Completed. Previous update was " + marker[0]);
}

TEST_F(Import, AUserWithUSERRightsImportsNothing) {
    gUserRights = "USER";
    gIsUserOnly = true;
    rpsimport &w = analyse(file(record({}) + "\r\n"));
    ASSERT_TRUE(w.iContinue->isVisibleTo(&w)); // the analysis reads only
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit w.iContinue->Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Access Denied");
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(gRPSImported);
    EXPECT_FALSE(QFile::exists(dbPath("imported.txt")));
    EXPECT_FALSE(ui::Forms::loaded<rpsimport>());
}

TEST_F(Import, BadFilesAreRolledBackWhole) {
    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"binary line", record({}) + "\r\n" + QByteArray("\x01\x02", 2) + record({}) + "\r\n"},
        {"UTF-16", QByteArray("\xFF\xFE", 2) + record({})},
        {"line too long", record({}) + "\r\n" + QByteArray(3 << 16, 'x') + "14\r\n"},
    };
    for (const Case &c : cases) {
        ui::TestHooks::reset();
        gRPSImported = false;
        ui::TestHooks::answerMsgBox(ui::vbOK);
        rpsimport &w = ui::Forms::get<rpsimport>();
        w.Text15->setText(file(c.content));
        emit w.iContinue->Click();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1) << c.name;
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("roll.txt")) << c.name;
        if (c.name == std::string("line too long")) {
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("Line 2 ")) << c.name;
        }
        EXPECT_EQ(rows(), 0) << c.name;
        EXPECT_TRUE(gCancelled) << c.name;
        EXPECT_FALSE(gRPSImported) << c.name;
        EXPECT_FALSE(QFile::exists(dbPath("imported.txt"))) << c.name;
        ui::Forms::unloadAll();
    }
}

TEST_F(Import, CancelDuringTheImportLeavesTheRollAsItWasAndSaysSo) {
    Fields first;
    first.owner1 = "FIRST";
    ui::TestHooks::answerMsgBox(ui::vbOK); // "Completed. 1 records processed."
    emit analyse(file(record(first) + "\r\n")).iContinue->Click();
    ASSERT_EQ(rows(), 1);
    const auto marker = readSideFile(dbPath("imported.txt"));
    // A roll whose first record rewrites that row and whose others are new: long enough for the
    // run to yield in its midst whatever the machine's speed.
    QByteArray content;
    for (int i = 0; i < 5000; ++i) {
        Fields f;
        f.owner1 = "SECOND";
        if (i > 0) f.printKey = QByteArray::number(i) + "-1-1";
        content += record(f) + "\r\n";
    }
    rpsimport &w = analyse(file(content));
    ASSERT_TRUE(kalvotest::showForUser(w));
    parceltest::CancelClick seen;
    parceltest::cancelWhen([] { return parceltest::barMoved("Importing.."); }, seen);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ASSERT_TRUE(kalvotest::clickAt(w.iContinue));
    EXPECT_TRUE(seen.clicked);
    EXPECT_TRUE(seen.inFront);
    EXPECT_TRUE(seen.faults.isEmpty()) << seen.faults.join("\n").toStdString();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().mid(1),
              QStringList{"The import was cancelled; the tax roll is as it was."});
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(rollColumn("12-5-0-3-14-0-0-0", "RASSOC").toString(), "FIRST JOHN");
    EXPECT_EQ(readSideFile(dbPath("imported.txt")), marker);
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(ui::Forms::loaded<rpsimport>());
    EXPECT_FALSE(ui::Forms::loaded<TaskFrm>());
}

TEST_F(Import, MissingFileIsToldAndNothingWritten) {
    ui::TestHooks::answerMsgBox(ui::vbOK);
    rpsimport &w = ui::Forms::get<rpsimport>();
    w.Text15->setText(tmp.file("none.txt"));
    w.ImportIn(2);
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(rows(), 0);
}

} // namespace
