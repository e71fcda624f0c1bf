// Sending and receiving databases: the layouts written and read, the collection's report, the
// log's new name and the library files that never overwrite a master file.
#include "admin/changeline.h"
#include "admin/fieldmerge.h"
#include "admin/rcvdfrm.h"
#include "admin/sendfrm.h"
#include "controls/ruvoxpbutton.h"
#include "core/changelog.h"
#include "core/folderreplacement.h"
#include "core/settingsstore.h"
#include "data/datafixture.h"
#include "documents/editor.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

namespace {

// Sends and collects databases through the transfer windows, with temporary folders in place of
// the media. A send writes a "databases" folder; a collection on the master merges the records
// named in its changed.txt, reports in the Editor window and renames the log, while a field
// computer replaces its databases as a whole. gIsMaster selects the role, and box answers must be
// queued before the button is pressed. This helper makes the parent folders too, so a test can lay
// out a tree by writing its files.
void writeText(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives "<missing>" when the file cannot be opened, so a comparison can tell an absent file from
// an empty one.
QByteArray readText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class TransferTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeModules();
        makeSbl(13);
        // Makes the configured folder and the folder in use the same, so the tests start with no
        // switch of folder pending.
        gDataPathIni = gDataPath;
    }
    // The media a collection reads, with the library folders a send includes.
    QString media() {
        const QString usb = tmp.file("usb/databases");
        QDir().mkpath(usb + "/docs");
        QDir().mkpath(usb + "/pics");
        return usb;
    }
    // Continue in the receive window with the folder typed.
    static void receiveFrom(const QString &folder) {
        rcvdfrm &form = ui::Forms::get<rcvdfrm>();
        form.Form_Activate();
        // Found by its text, because its row depends on the drives mounted and on whether an
        // earlier folder is proposed.
        form.Combo1->setCurrentIndex(form.Combo1->findText("File / Path:"));
        form.Text1->setText(folder);
        form.Command1_Click();
    }
};

// Builds lines with the log's writer and reads them back, so the two must agree on where each
// field starts.
TEST(ChangeLine, ReadsTheZonesLogChangeWrites) {
    const QDateTime when(QDate(2026, 5, 4), QTime(13, 5, 9));
    struct Case {
        QString module, field, key;
    };
    // The second key has 28 characters and the key field holds 25, so it is read back as
    // "Z-2026-0001-ABCDEFGHIJKLM". The module "x" is no number and is read as 0.
    const Case cases[] = {{"2", "RECNO", "17"},
                          {"12", "PBFCASE", "Z-2026-0001-ABCDEFGHIJKLMNOP"},
                          {"x", "PERMIT", "O'BRIEN"}};
    for (const Case &c : cases) {
        const ChangeLine line =
            parseChangeLine(ChangeLogLine(c.module, c.field, c.key.leftJustified(25), when));
        EXPECT_EQ(line.module, c.module.toInt()) << c.key.toStdString();
        EXPECT_EQ(line.keyField, c.field);
        EXPECT_EQ(line.keyValue, c.key.left(25));
        EXPECT_TRUE(line.timePart.endsWith(GeneralDateText(when)));
    }
    // An empty line gives module 0 and an empty key, with no failure.
    EXPECT_EQ(parseChangeLine("").module, 0);
    EXPECT_TRUE(parseChangeLine("").keyValue.isEmpty());
}

// Compares readChangeLog with a QTextStream read of the same bytes, over mixed and doubled line
// endings, empty lines, byte order marks and invalid UTF-8.
TEST(ChangeLine, TheLogReadWholeHasTheLinesOfATextStream) {
    // Two literals are split after their byte order mark, because the digit 2 that follows would
    // otherwise be taken into the hex escape. The UTF-16 sample gives its length of 14, since its
    // zero bytes would end a plain C string.
    const QByteArray logs[] = {"2     RECNO  17\r\n5     CODE   A\r\n",
                               "2     RECNO  17\n5     CODE   A",
                               "a\rb\r\n",
                               "a\r\n\r\nb\r",
                               "a\r\n\r",
                               "\n\n",
                               "",
                               "x\r\r\ny",
                               "\xef\xbb\xbf"
                               "2     RECNO  \xc3\xa9t\xc3\xa9\r\n",
                               QByteArray("\xff\xfe"
                                          "2\0 \0R\0\r\0\n\0x\0",
                                          14),
                               "bad \xc3 utf-8\n"};
    for (const QByteArray &log : logs) {
        // QBuffer needs a modifiable array, and the samples are const.
        QByteArray bytes = log;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QTextStream in(&buffer);
        QStringList expected, got;
        qint64 position = 0;
        std::vector<qint64> ends;
        // The expected end of a line counts its characters plus two, whatever line ending it had.
        // In the first sample the lines have 15 and 14 characters, so they end at 17 and 33.
        for (QString raw; in.readLineInto(&raw);) {
            const ChangeLine line = parseChangeLine(raw);
            expected << QString::number(line.module) + '|' + line.keyField + '|' + line.keyValue +
                            '|' + line.timePart + '|' + QString::number(position += raw.size() + 2);
        }
        // The text stream has read the buffer to its end, so it is rewound for the second reading.
        buffer.seek(0);
        const std::vector<ChangeLine> read = readChangeLog(buffer, &ends);
        // Stops the test here on a mismatch, because the loop below indexes both vectors with one
        // counter.
        ASSERT_EQ(ends.size(), read.size());
        for (size_t i = 0; i < read.size(); ++i)
            got << QString::number(read[i].module) + '|' + read[i].keyField + '|' +
                       read[i].keyValue + '|' + read[i].timePart + '|' + QString::number(ends[i]);
        EXPECT_EQ(got, expected) << log.toStdString();
    }
}

// Sends twice, without and with the library folders. The databases and changed.txt go along both
// times, while the documents and the loose notes.txt depend on the check box.
TEST_F(TransferTest, SendWritesTheDatabasesFolder) {
    writeText(gDataPath + "/changed.txt", "log");
    writeText(gDataPath + "/docs/0117~1.pdf", "doc");
    writeText(gDataPath + "/notes.txt", "n");
    struct Case {
        const char *target;
        bool include;
    };
    // The second target ends in a slash and must still lead to usb2/databases, with no change in
    // the layout.
    const Case cases[] = {{"usb", false}, {"usb2/", true}};
    for (const Case &c : cases) {
        const QString root = tmp.file(QString(c.target).remove('/'));
        QDir().mkpath(root);
        // Written again for each round, so the check at the end proves that this send replaced the
        // stamp.
        writeText(tmp.file("homebound.txt"), "x");
        ui::TestHooks::reset();
        ui::TestHooks::answerMsgBox(ui::vbOK);
        sendfrm &form = ui::Forms::get<sendfrm>();
        form.Form_Activate();
        form.Combo1->setCurrentIndex(form.Combo1->findText("File / Path:"));
        form.Text1->setText(tmp.file(c.target));
        form.Check1->setChecked(c.include);
        form.Command1_Click();
        EXPECT_EQ(ui::TestHooks::asked().last().title, " Completed") << c.target;
        const QDir out(root + "/databases");
        EXPECT_TRUE(out.exists("db1.mdb")) << c.target;
        EXPECT_TRUE(out.exists("sbl.mdb"));
        EXPECT_TRUE(out.exists("changed.txt"));
        EXPECT_EQ(out.exists("docs/0117~1.pdf"), c.include);
        EXPECT_EQ(out.exists("notes.txt"), c.include);
        EXPECT_TRUE(readText(tmp.file("homebound.txt")).startsWith("0"));
    }
}

TEST_F(TransferTest, TheChoicesAreTheMountedDrivesAndTheFolderLastUsed) {
    const QString stick = tmp.file("media/clerk/STICK");
    QDir().mkpath(stick);
    // This folder is never created and is still offered: the choices follow the reported drives,
    // not a look at the disk. The first drive does exist, because the send writes to it.
    const QString other = tmp.file("media/clerk/OTHER");
    // Captured by value, so the callback keeps its own copies of the paths for as long as it stays
    // installed.
    sys::setRemovableDrivesForTests([=] { return QStringList{stick, other}; });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    sendfrm &form = ui::Forms::get<sendfrm>();
    form.Form_Activate();
    QStringList choices;
    for (int i = 0; i < form.Combo1->count(); ++i)
        choices << form.Combo1->itemText(i);
    EXPECT_EQ(choices, QStringList({stick, other, "File / Path:"}));
    EXPECT_EQ(form.Combo1->currentText(), stick);
    form.Command1_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Completed");
    EXPECT_TRUE(QFile::exists(stick + "/databases/db1.mdb"));

    // A folder typed once is proposed first the next time, beside the drives.
    const QString folder = tmp.file("transfers");
    QDir().mkpath(folder);
    form.Combo1->setCurrentIndex(form.Combo1->findText("File / Path:"));
    form.Text1->setText(folder);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    form.Command1_Click();
    EXPECT_TRUE(QFile::exists(folder + "/databases/db1.mdb"));
    // With the two drives gone, the proposed folder and the typed-path choice make up the two rows
    // counted below.
    sys::setRemovableDrivesForTests({});
    form.Form_Activate();
    EXPECT_EQ(form.Combo1->currentText(), folder);
    EXPECT_EQ(form.Combo1->count(), 2);
    EXPECT_EQ(form.Combo1->findText("Floppy Disk A:"), -1);
    ui::Forms::unloadAll();
}

// A send that fails must leave homebound.txt as the last completed send wrote it, or it would
// claim a transfer that never happened.
TEST_F(TransferTest, SendToAMissingPlaceFailsAndKeepsTheStamp) {
    writeText(tmp.file("homebound.txt"), "5/1/2026");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    sendfrm &form = ui::Forms::get<sendfrm>();
    form.Form_Activate();
    form.Combo1->setCurrentIndex(form.Combo1->findText("File / Path:"));
    form.Text1->setText(tmp.file("no/such/drive"));
    form.Command1_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Transfer Failed");
    EXPECT_EQ(readText(tmp.file("homebound.txt")), "5/1/2026");
}

TEST_F(TransferTest, TheRolesTextsAndTheMailChoice) {
    // The role is set before the window is activated, since the title checked next depends on it.
    gIsMaster = false;
    sendfrm &form = ui::Forms::get<sendfrm>();
    form.Form_Activate();
    EXPECT_EQ(form.windowTitle(), " Homebound");
    // The text is typed into the combo box instead of being looked up among its rows.
    form.Combo1->setEditText("E-Mail");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    form.Command1_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"E-Mail option has not been completed yet."});
    // The choice is declined with a message and the window stays open, so another one can be made.
    EXPECT_TRUE(ui::Forms::loaded<sendfrm>());
    gIsMaster = true;
    rcvdfrm &in = ui::Forms::get<rcvdfrm>();
    in.Form_Activate();
    EXPECT_EQ(in.windowTitle(), " Collect Data from the Field");
    ui::Forms::unloadAll();
}

TEST_F(TransferTest, CollectionMergesReportsAndRenamesTheLog) {
    gIsMaster = true;
    const QString usb = tmp.file("usb/databases");
    QDir().mkpath(usb);
    // The same table is created on both sides, empty on the master, so record 7 can only arrive
    // through the merge.
    const QString schema = "CREATE TABLE INSPDTL (RECNO VARCHAR(10) UNIQUE, NOTE VARCHAR(20), "
                           "TSTAMP DATETIME);";
    // The fixture's own db2.mdb has to go before one with this table can take its place.
    QFile::remove(dbPath("db2.mdb"));
    makeDb("db2.mdb", schema);
    db::createDatabase(usb + "/db2.mdb", schema);
    db::Connection(usb + "/db2.mdb").execute("INSERT INTO INSPDTL VALUES ('7','field',NULL)");
    const QDateTime when(QDate(2026, 5, 4), QTime(13, 5, 9));
    // The record is logged twice on purpose. The first line finds no record 7 on the master and
    // adds it; the second finds it and updates it, which gives Added = 1 and Updated = 1 from two
    // processed lines.
    writeText(usb + "/changed.txt",
              (ChangeLogLine("2", "RECNO", QString("7").leftJustified(25), when) + "\r\n" +
               ChangeLogLine("2", "RECNO", QString("7").leftJustified(25), when) + "\r\n")
                  .toUtf8());
    // The first document is the same on both sides and needs no copy. The second has the same name
    // with other content, so the master's is kept and the field's goes to the next free number,
    // 0217~3.pdf.
    writeText(usb + "/docs/0217~1.pdf", "same");
    writeText(gDataPath + "/docs/0217~1.pdf", "same");
    writeText(usb + "/docs/0217~2.pdf", "field");
    writeText(gDataPath + "/docs/0217~2.pdf", "master");

    // No pictures folder arrived, which is no failure; the folder given is the one the send
    // wrote to.
    rcvdfrm &form = ui::Forms::get<rcvdfrm>();
    form.Form_Activate();
    form.Combo1->setCurrentIndex(form.Combo1->findText("File / Path:"));
    // The folder is given without "databases", and the collection has to find that part by itself.
    form.Text1->setText(tmp.file("usb"));
    form.Command1_Click();
    // A collection in which everything arrived shows no message box; the report is all the user
    // sees.
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty())
        << ui::TestHooks::msgBoxPrompts().join('|').toStdString();

    EXPECT_EQ(scalar("db2.mdb", "SELECT NOTE FROM INSPDTL WHERE RECNO = '7'").toString(), "field");
    EXPECT_FALSE(QFile::exists(usb + "/changed.txt"));
    // The pattern fits the month-day-year start of a processed log's name. The time of day in it
    // is not known here, so a count of one file stands in for the full name.
    const QStringList logs = QDir(usb).entryList({"*-*-20*"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(readText(gDataPath + "/docs/0217~2.pdf"), "master");
    EXPECT_EQ(readText(gDataPath + "/docs/0217~3.pdf"), "field");

    // A report row starts with the module name cut or padded to 12 characters, a space and the key
    // in 25.
    const QString start =
        gModuleNames[2].leftJustified(12, ' ', true) + ' ' + QString("7").leftJustified(25);
    // The time is taken from position 42 of a real log line, where it follows the module, field
    // and key columns.
    const QString time = ChangeLogLine("2", "RECNO", QString("7").leftJustified(25), when).mid(42);
    const QString expected =
        "The following changes from the field were recorded:\n\n"
        "Database     Record                              Field Time            Status\n" +
        QString(77, '-') + "\n" + start + time + "* New Record *\n" + start + time +
        "*  Changes   *\nLibrary file kept under a new name: 0217~2.pdf -> 0217~3.pdf\n"
        "Added = 1  Updated = 1  Kept = 0  Refused = 0\n\nProcessed = 2";
    Editor &report = ui::Forms::get<Editor>();
    EXPECT_EQ(report.RichTextBox1->Text().replace("\r\n", "\n").trimmed(), expected);
    ui::Forms::unloadAll();
}

TEST_F(TransferTest, CollectionSaysTransferFailedOnlyForLibraryFilesLeftBehind) {
    gIsMaster = true;
    const QString usb = tmp.file("usb/databases");
    // An empty log gives no record to merge, so the one message expected can only concern the
    // library files.
    writeText(usb + "/changed.txt", "");
    writeText(usb + "/pics/0217~1.jpg", "field");
    // A plain file called "pics" on the master stops the folder of that name from being made, so
    // the picture cannot be copied.
    writeText(gDataPath + "/pics", "a file where the folder belongs");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    rcvdfrm &form = ui::Forms::get<rcvdfrm>();
    form.Form_Activate();
    form.Combo1->setCurrentIndex(form.Combo1->findText("File / Path:"));
    form.Text1->setText(usb);
    form.Command1_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Transfer Failed");
    ui::Forms::unloadAll();
}

// Lines whose records were refused are not lost with the processed log: a new changed.txt holds
// them for the next collection.
TEST_F(TransferTest, RefusedLinesAreKeptForTheNextCollection) {
    gIsMaster = true;
    const QString usb = media();
    QFile::remove(dbPath("db2.mdb"));
    // The master's table refuses a note that the media's table accepts, so record 2 fails during
    // the merge and not while the test sets up its data.
    makeDb("db2.mdb", "CREATE TABLE INSPDTL (RECNO VARCHAR(10) UNIQUE, NOTE VARCHAR(20) "
                      "CHECK (NOTE <> 'refused'), TSTAMP DATETIME);");
    db::createDatabase(usb + "/db2.mdb", "CREATE TABLE INSPDTL (RECNO VARCHAR(10) UNIQUE, NOTE "
                                         "VARCHAR(20), TSTAMP DATETIME);");
    db::Connection(usb + "/db2.mdb")
        .execute("INSERT INTO INSPDTL VALUES ('1','fine',NULL), ('2','refused',NULL), "
                 "('3','fine',NULL)");
    const QDateTime when(QDate(2026, 5, 4), QTime(13, 5, 9));
    const auto line = [&](const char *module, const char *key) {
        return ChangeLogLine(module, "RECNO", QString(key).leftJustified(25), when);
    };
    // A line naming a database the media lacks (db3.mdb) is kept as well.
    writeText(usb + "/changed.txt", (line("2", "1") + "\r\n" + line("2", "2") + "\r\n" +
                                     line("3", "9") + "\r\n" + line("2", "3") + "\r\n")
                                        .toUtf8());
    ui::TestHooks::answerMsgBox(ui::vbOK); // the one message for the unreadable database
    receiveFrom(usb);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Transfer Failed");
    // The message counts just the line for the database that is not there. The record refused by
    // the constraint is told in the report instead.
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("1 line(s)"));

    // Record 3 comes after both failing lines in the log and is still merged, so a refusal does
    // not end the collection.
    EXPECT_EQ(scalar("db2.mdb", "SELECT group_concat(RECNO) FROM INSPDTL").toString(), "1,3");
    // The kept lines are unchanged and in their old order, so the next collection can read them
    // like any other log.
    EXPECT_EQ(readText(usb + "/changed.txt"),
              (line("2", "2") + "\r\n" + line("3", "9") + "\r\n").toUtf8());
    const QStringList logs = QDir(usb).entryList({"*-*-20*"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(readText(usb + '/' + logs[0]).count('\n'), 4) << "the processed log stays whole";
    const QString report = ui::Forms::get<Editor>().RichTextBox1->Text();
    EXPECT_TRUE(report.contains(QString("2").leftJustified(25) + line("2", "2").mid(42) +
                                mergestatus::kConstraint))
        << report.toStdString();
    // Two different counts: one record was refused by the table, while two lines are kept, that
    // one and the line for db3.mdb.
    EXPECT_TRUE(report.contains("Refused = 1"));
    EXPECT_TRUE(report.contains("Not recorded, kept in changed.txt for the next collection = 2"));
    ui::Forms::unloadAll();
}

// A change log of garbage brings one message, however many lines it has.
TEST_F(TransferTest, AGarbageLogIsToldOnce) {
    gIsMaster = true;
    const QString usb = media();
    // The length 7 is given because the bytes include a zero, which would otherwise end the string
    // early. The number added makes each line different, so the single message cannot come from
    // equal lines being merged.
    QByteArray garbage;
    for (int i = 0; i < 300; ++i)
        garbage += QByteArray("\x89PNG\x1a\x00\xff", 7) + QByteArray::number(i * 7919) + '\n';
    writeText(usb + "/changed.txt", garbage);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    receiveFrom(usb);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("300 line(s)"));
    EXPECT_TRUE(ui::Forms::get<Editor>().RichTextBox1->Text().contains("Processed = 300"));
    ui::Forms::unloadAll();
}

TEST_F(TransferTest, ProcessedLogNames) {
    // The date is followed by the seconds since midnight: 01:00:05 is 3600 + 5 = 3605.
    EXPECT_EQ(rcvdfrm::processedLogName(QDateTime(QDate(2026, 3, 7), QTime(1, 0, 5))),
              "03-07-20263605");
}

TEST_F(TransferTest, ReadFromMasterReplacesTheDatabasesAndKeepsTheOldFolder) {
    gIsMaster = false;
    db::Connection(dbPath("db1.mdb")).execute("INSERT INTO BLDGPERM (PERMIT) VALUES ('old')");
    // Held through the whole loop, so the replacement has to work while a connection to the old
    // file is open.
    db::Connection held(dbPath("db1.mdb")); // something still has the database open
    const QString usb = tmp.file("usb");
    QDir().mkpath(usb + "/databases");
    db::createDatabase(usb + "/databases/db1.mdb", "CREATE TABLE BLDGPERM (PERMIT VARCHAR(20));");
    db::Connection(usb + "/databases/db1.mdb").execute("INSERT INTO BLDGPERM VALUES ('new')");
    struct Case {
        QString source, title;
    };
    // The media may be named by its root or by the databases folder itself, with a slash at the
    // end. The last folder has nothing to read, and the databases taken in before must survive
    // that failure.
    const Case cases[] = {{usb, " Completed"},
                          {usb + "/databases/", " Completed"},
                          {tmp.file("empty"), " Transfer Failed"}};
    QDir().mkpath(tmp.file("empty"));
    for (const Case &c : cases) {
        ui::TestHooks::reset();
        ui::TestHooks::answerMsgBox(ui::vbOK);
        rcvdfrm &form = ui::Forms::get<rcvdfrm>();
        form.Combo1->setCurrentIndex(form.Combo1->findText("File / Path:"));
        form.Text1->setText(c.source);
        form.Command1_Click();
        EXPECT_EQ(ui::TestHooks::asked().last().title, c.title) << c.source.toStdString();
        EXPECT_EQ(scalar("db1.mdb", "SELECT PERMIT FROM BLDGPERM").toString(), "new");
    }
    EXPECT_EQ(gDataPathIni, gDataPath);
    // The names come sorted, and the first kept folder must hold the databases from before the
    // first replacement; by the second one the field already had the "new" record.
    const QStringList kept = QDir(tmp.path()).entryList({"databases.bak-*"}, QDir::Dirs);
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(db::Connection(tmp.file(kept.first() + "/db1.mdb"))
                  .scalar("SELECT PERMIT FROM BLDGPERM")
                  .toString(),
              "old");
}

// A "USER" changes nothing through the transfer windows, whatever the menu offered: each
// handler refuses and says so.
TEST_F(TransferTest, AUserWithUSERRightsIsRefusedByEveryTransfer) {
    // Both signs of a view-only user are set, and the four windows below must each refuse on their
    // own account.
    gUserRights = "USER";
    gIsUserOnly = true;
    exec("db1.mdb", "INSERT INTO BLDGPERM (PERMIT, OWNER) VALUES ('26-7', 'MASTER')");
    const QString usb = tmp.file("usb/databases");
    QDir().mkpath(usb);
    QFile::copy(dbPath("db1.mdb"), usb + "/db1.mdb");
    // The media differs from the master and the log names the changed record, so a transfer that
    // did run would turn MASTER into FIELD.
    db::Connection(usb + "/db1.mdb").execute("UPDATE BLDGPERM SET OWNER = 'FIELD'");
    const QByteArray log = ChangeLogLine("1", "PERMIT", QString("26-7").leftJustified(25),
                                         QDateTime::currentDateTime())
                               .toUtf8() +
                           "\r\n";
    writeText(usb + "/changed.txt", log);
    const QString out = tmp.file("out");
    QDir().mkpath(out);
    struct Case {
        const char *name;
        bool master, send;
        QString folder;
    } cases[] = {{"collect from field", true, false, usb},
                 {"read from master", false, false, usb},
                 {"send from the master", true, true, out},
                 {"homebound", false, true, out}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHooks::reset();
        gIsMaster = c.master;
        ui::TestHooks::answerMsgBox(ui::vbOK);
        // The two windows are cast to their common base, because the conditional needs one type
        // for both branches.
        TransferForm *form = c.send ? static_cast<TransferForm *>(&ui::Forms::get<sendfrm>())
                                    : static_cast<TransferForm *>(&ui::Forms::get<rcvdfrm>());
        form->show();
        form->Form_Activate();
        form->Combo1->setCurrentIndex(2);
        form->Text1->setText(c.folder);
        // Presses the real button on a visible window, so the refusal is tested along the path a
        // user takes and not by calling the handler.
        QTest::mouseClick(form->Command1, Qt::LeftButton, {}, form->Command1->rect().center());
        ASSERT_EQ(ui::TestHooks::asked().size(), 1);
        EXPECT_EQ(ui::TestHooks::asked()[0].title, " Access Denied");
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("viewing records only"));
        EXPECT_EQ(scalar("db1.mdb", "SELECT OWNER FROM BLDGPERM").toString(), "MASTER");
        EXPECT_EQ(readText(usb + "/changed.txt"), log);
        // No folder was set aside and, below, none was written to the target, so the refusal came
        // before any file work.
        EXPECT_TRUE(QDir(tmp.path()).entryList({"*.bak-*"}, QDir::Dirs).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(out + "/databases"));
        ui::Forms::unloadAll();
    }
}

// A stop (as a kill) at any file or step of Read from Master: after the next start's recovery the
// field computer holds its own databases or all of the master's, never a mixture, and is told
// when its own came back.
TEST_F(TransferTest, ReadFromMasterIsOneUnitAtAnyStop) {
    // Thrown from the step hook to leave the transfer at that point, with the files as they are at
    // that moment.
    struct Stop {};
    gIsMaster = false;
    const QString usb = tmp.file("usb");
    QDir().mkpath(usb + "/databases");
    for (const char *name : {"db1.mdb", "db2.mdb", "sbl.mdb"}) {
        db::createDatabase(usb + "/databases/" + name, "CREATE TABLE MARK (WHO VARCHAR(10));");
        db::Connection(usb + "/databases/" + name).execute("INSERT INTO MARK VALUES ('master')");
    }
    // Gives the field computer its own three databases again, since a round may end with the
    // master's in their place.
    const auto own = [&] {
        for (const char *name : {"db1.mdb", "db2.mdb", "sbl.mdb"}) {
            QFile::remove(dbPath(name));
            makeDb(name, "CREATE TABLE MARK (WHO VARCHAR(10));");
            exec(name, "INSERT INTO MARK VALUES ('field')");
        }
    };
    const auto holder = [&](const char *name) {
        return db::Connection(dbPath(name)).scalar("SELECT WHO FROM MARK").toString();
    };
    const auto readMaster = [&] { receiveFrom(usb); };
    // Every step of a whole run.
    own();
    // An uninterrupted run records the name of each step, and the loop below then stops at them
    // one by one. A step added later is covered without a change here.
    QStringList steps;
    setFolderReplaceStopForTests([&](const QString &step) { steps << step; });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    readMaster();
    setFolderReplaceStopForTests({});
    // If the hook were never called, the list would be empty and the loop would pass without
    // testing anything.
    ASSERT_GE(steps.size(), 6) << steps.join(", ").toStdString();
    EXPECT_TRUE(steps.contains("copy db2.mdb"));
    ui::Forms::unloadAll();
    // The recording run leaves a kept folder behind. It is removed because the loop takes such a
    // folder as the sign of a finished replacement.
    for (const QString &dir : QDir(tmp.path()).entryList({"databases.bak-*"}, QDir::Dirs))
        QDir(tmp.file(dir)).removeRecursively();

    for (const QString &at : steps) {
        SCOPED_TRACE(at.toStdString());
        ui::TestHooks::reset();
        own();
        setFolderReplaceStopForTests([&](const QString &step) {
            if (step == at) throw Stop{};
        });
        EXPECT_THROW(readMaster(), Stop);
        // The hook is taken away before the recovery runs, so that it cannot stop that as well.
        setFolderReplaceStopForTests({});
        ui::Forms::unloadAll();
        // The next start.
        const bool undone = at != "renamed";
        EXPECT_EQ(recoverFolderReplacement(gDataPath), undone);
        const QString expected = undone ? "field" : "master";
        for (const char *name : {"db1.mdb", "db2.mdb", "sbl.mdb"})
            EXPECT_EQ(holder(name), expected) << name;
        // The checks above opened connections to these files; they are closed before the folders
        // are cleared and rebuilt for the next stop.
        for (const char *name : {"db1.mdb", "db2.mdb", "sbl.mdb"})
            db::closeConnectionsTo(dbPath(name));
        // Hidden entries are listed too, because the working folders looked for begin with a dot
        // and would otherwise be missed.
        const QStringList left =
            QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : left) {
            EXPECT_FALSE(name.startsWith(".databases")) << name.toStdString();
            if (name.startsWith("databases.bak-")) {
                EXPECT_FALSE(undone) << "a kept folder only beside a new one";
                // Removed so that the next stop is judged by its own leftovers.
                QDir(tmp.file(name)).removeRecursively();
            }
        }
    }
}

} // namespace
