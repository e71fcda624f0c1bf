// The support reports: the disk identity over a fake sysfs folder and an identify block, the
// 15 lines of appinfo.txt, and the main menu's preview and print of it.
#include "admin/adminforms.h"
#include "admin/appinfo.h"
#include "admin/clsmaininfo.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "corewindows/frmabout.h"
#include "corewindows/menucommands.h"
#include "documents/documentsforms.h"
#include "documents/editor.h"
#include "documents/pdftext.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// An identify block stores text in 16-bit words with the two characters of each pair swapped. The
// second argument picks the field: 0 the model at bytes 54 to 93, 1 the serial number at 20 to 39,
// 2 the firmware at 46 to 53.
TEST(IdentifyText, ReadsTheWordsInReadingOrder) {
    // Model "ST3500418AS" padded with blanks to 40 characters.
    QByteArray block(512, '\0');
    const QByteArray model = QByteArray("ST3500418AS").leftJustified(40, ' ');
    for (int i = 0; i < 40; i += 2) {
        // For i = 0 the "S" goes to byte 55 and the "T" to byte 54, so a reader that takes the
        // bytes in order would return "TS" first. The trailing blanks have to be trimmed for the
        // result to match.
        block[54 + i] = model[i + 1]; // lower byte: the second character
        block[55 + i] = model[i];
    }
    EXPECT_EQ(clsMainInfo::IdentifyText(block, 0), "ST3500418AS");

    // A serial number shorter than 20 characters ends at its first zero byte.
    QByteArray serial(512, '\0');
    // The length is even, so s[i + 1] stays inside the text. The last pair fills bytes 24 and 25,
    // which makes 26 and 27 the first word left at zero.
    const QByteArray s = "5VMJ12";
    for (int i = 0; i < s.size(); i += 2) {
        serial[20 + i] = s[i + 1];
        serial[21 + i] = s[i];
    }
    serial[27] = 'Q'; // the first character of the next word, after a zero
    EXPECT_EQ(clsMainInfo::IdentifyText(serial, 1), "5VMJ12Q")
        << "a word whose second byte is zero gives its first character";
    serial[27] = '\0';
    serial[40] = 'X'; // outside the field
    EXPECT_EQ(clsMainInfo::IdentifyText(serial, 1), "5VMJ12");

    // Four of the eight firmware characters are set; the zero word at 50 and 51 ends the text.
    QByteArray firmware(512, '\0');
    firmware[47] = 'C';
    firmware[46] = 'C';
    firmware[49] = '4';
    firmware[48] = '3';
    EXPECT_EQ(clsMainInfo::IdentifyText(firmware, 2), "CC43");

    // The failure line is reached when the call returns normally, so a missing exception cannot
    // pass unnoticed.
    try {
        clsMainInfo::IdentifyText(block, 3);
        ADD_FAILURE() << "kind 3 raised nothing";
    } catch (const clsMainInfo::Error &e) {
        EXPECT_EQ(e.number, 10001);
        EXPECT_EQ(e.description, "Illegal HD Data type");
    }
}

// Drive 3 is the highest number shown to be accepted. The setter must check the number before
// storing it, or the refused 4 would replace the 3.
TEST(MainInfo, DriveNumberAndPlatform) {
    clsMainInfo info;
    EXPECT_EQ(info.Platform(), "Unk");
    info.setCurrentDrive(3);
    try {
        info.setCurrentDrive(4);
        ADD_FAILURE() << "drive 4 raised nothing";
    } catch (const clsMainInfo::Error &e) {
        EXPECT_EQ(e.number, 10000);
        EXPECT_EQ(e.description, "Illegal Drive Number");
    }
    EXPECT_EQ(info.CurrentDrive(), 3) << "left unchanged";
}

// Points the application folder and the sysfs root at a temporary folder, so the reports describe
// the disks that disk() makes up and not those of the machine running the tests.
struct Reports : ::testing::Test {
    kalvotest::TempFolder tmp;
    void SetUp() override {
        // The globals are reset before the report's values are assigned, so nothing left from an
        // earlier test shows in the lines.
        ResetGlobals();
        setAppPath(tmp.path());
        clsMainInfo::setSysfsRoot(tmp.file("sys"));
        gMuniName = "Town of Ash";
        gDataPath = "/srv/kalvo/databases";
        gFormsPath = "/srv/kalvo/forms";
        gUserName = "clerk";
    }
    void TearDown() override {
        // The sysfs root, the printer and the application path outlive the fixture, so they are
        // put back for the tests that follow.
        clsMainInfo::setSysfsRoot({});
        print::Printer::instance().reset();
        setAppPath({});
    }
    // A null argument leaves that attribute file out, which stands for a disk that does not report
    // it. The newline copies how sysfs ends its values, and the reports must drop it.
    void disk(const char *name, const char *model, const char *serial, const char *rev) {
        const QString device = QString("sys/block/%1/device/").arg(name);
        QDir().mkpath(tmp.file(device));
        if (model) tmp.write(device + "model", QByteArray(model) + "\n");
        if (serial) tmp.write(device + "serial", QByteArray(serial) + "\n");
        if (rev) tmp.write(device + "rev", QByteArray(rev) + "\n");
    }
    // The final CR LF leaves one empty string at the end of the list, so 15 lines give 16 entries.
    QStringList report() { return QString(tmp.read("appinfo.txt")).split("\r\n"); }
};

TEST_F(Reports, AppInfoHasItsFifteenLines) {
    // The expected disk is sda, although a loop device and sdb are created before it. This rules
    // out taking the first folder made or counting loop devices as disks.
    disk("loop0", "LOOP", "L", "0");
    disk("sdb", "Second disk", "2", "2");
    disk("sda", "Samsung SSD 860   ", "S3Z9NB0K", "RVT01B6Q");
    WriteSetting("Kalvo", "Settings", "AE", "kalvo");
    WriteAppInfoReport();
    WriteAppInfoReport(); // run twice: only the second report is in the file
    const QStringList l = report();
    ASSERT_EQ(l.size(), 16) << "15 lines, each ended by CR LF";
    EXPECT_EQ(l[0], "Town of Ash");
    EXPECT_TRUE(l[1].startsWith("PC Name "));
    EXPECT_EQ(l[2], "Application executable kalvo");
    EXPECT_EQ(l[3], "Path where executable resides NI");
    EXPECT_EQ(l[4], "Base directory for Databases /srv/kalvo/databases");
    EXPECT_EQ(l[5], "Base directory for     Forms /srv/kalvo/forms");
    EXPECT_EQ(l[6], "HD Model Samsung SSD 860");
    EXPECT_EQ(l[7], "HD Ser # S3Z9NB0K");
    EXPECT_EQ(l[8], "HD Firmw RVT01B6Q");
    // Either wording passes, as the result depends on the machine running the test.
    EXPECT_TRUE(l[9] == "Document Viewer ocx registered properly" ||
                l[9] == "Document Viewer ocx failed to register");
    EXPECT_TRUE(l[11].startsWith("Document Viewer plugin "));
    EXPECT_EQ(l[12], "Current User clerk");
    EXPECT_EQ(l[13], QString(42, '='));
    EXPECT_EQ(l[14], QString(42, '='));
    QString stored;
    EXPECT_TRUE(RegReadValue(RegRoot::LocalMachine, kSettingsKey, "EP", stored));
    EXPECT_EQ(stored, "NI") << "a missing setting is stored as NI";
}

TEST_F(Reports, UnreadableDiskGivesEmptyLines) {
    disk("nvme0n1", "NVMe disk", nullptr, nullptr);
    // This disk has its revision in firmware_rev instead of rev, and the report must find it
    // there. The missing serial file leaves the label with nothing after it.
    tmp.write("sys/block/nvme0n1/device/firmware_rev", "1.0\n");
    WriteAppInfoReport();
    EXPECT_EQ(report().mid(6, 3), (QStringList{"HD Model NVMe disk", "HD Ser # ", "HD Firmw 1.0"}));
    QDir(tmp.file("sys")).removeRecursively();
    WriteSystemInfoReport();
    EXPECT_EQ(report().mid(6, 3), (QStringList{"HD Model ", "HD Ser # ", "HD Firmw "}));
    EXPECT_FALSE(QFile::exists(tmp.file("debug2.txt")));
}

TEST_F(Reports, ApplicationInfoPreviewsAndPrintsTheReport) {
    registerDocumentsForms();
    registerAdminForms();
    disk("sda", "Test disk", "1", "2");
    print::Printer::instance().usePdf(tmp.file("out"));
    // Jobs already listed by the shared printer are counted first, so that mid(before) leaves
    // those of this test.
    const int before = int(print::Printer::instance().jobFiles().size());
    // The answer is set up before the preview opens, because the modal window holds up
    // ShowApplicationInfo until it is closed. The handler therefore prints and then closes the
    // window itself.
    ui::TestHooks::answerModal([](QWidget &w) {
        auto &editor = static_cast<Editor &>(w);
        EXPECT_TRUE(editor.RichTextBox1->Text().startsWith("Town of Ash\n"));
        editor.iPrint_Click();
        editor.ICancel_Click();
    });
    ShowApplicationInfo();
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const QString page = pdftext::pages(jobs[0]).at(0).text;
    EXPECT_TRUE(page.contains("HD Model Test disk")) << page.toStdString();
    EXPECT_TRUE(page.contains("Current User clerk"));
}

} // namespace
