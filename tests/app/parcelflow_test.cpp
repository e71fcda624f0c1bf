// The parcel repository as a clerk and an administrator use it, on either layout of sbl.mdb:
// opened from the main menu, listed, sorted, searched and reset; a parcel added through the
// Parcel Handler, edited, noted, flagged, cleared and deleted; Continue brings the menu back.
#include "programfolder.h"

#include "admin/adminforms.h"
#include "admin/scan.h"
#include "controls/ruvoxpbutton.h"
#include "core/sidefiles.h"
#include "corewindows/delconfirm.h"
#include "corewindows/menufrm.h"
#include "corewindows/oldsbl.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "documents/postit.h"
#include "parcels/parcelsforms.h"
#include "parcels/rps.h"
#include "parcels/rpsimport.h"
#include "parcels/sbledit.h"
#include "parcels/sblfrm.h"
#include "parcels/sbllistmodel.h"
#include "parcels/viewrps.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

namespace {

// Events run first, since they may be what unloads a window; the deletions they leave behind are
// then sent explicitly, because processEvents alone does not carry them out here.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A schema file that cannot be opened gives an empty string rather than an error.
QString schemaText(const char *name) {
    QFile f(QStringLiteral(KALVO_SOURCE_DIR "/schema/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The parameter is the layout number of sbl.mdb, 13 or 18. Each test runs once on either, with the
// same expectations except where it asks for the number.
class ParcelFlow : public ProgramFolder, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        const QString sbl = data + "/sbl.mdb";
        QFile::remove(sbl);
        db::createDatabase(sbl, schemaText(GetParam() == 18 ? "sbl18.sql" : "sbl.sql"));
        db::Connection c(sbl);
        // Two parcels whose owners sort differently up and down. Only the second has VIOL set, and
        // the list must show it in red.
        c.execute("INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, OTHER, FAILED, VIOL) VALUES "
                  "('1-0-0-1-1-0-0-0', 'ADAMS', '1 ELM ST', '24-1', 0, 0, 0), "
                  "('2-0-0-1-1-0-0-0', 'BAKER', '2 ELM ST', '24-2', 0, 0, 1)");
        db::closeConnectionsTo(sbl);
    }
    MenuFrm &start() {
        answerLogin("CHIEF", "secret");
        Main({registerDataForms, registerDocumentsForms, registerParcelsForms, registerAdminForms});
        MenuFrm *menu = ui::Forms::loaded<MenuFrm>();
        // A function that returns a reference cannot use ASSERT_TRUE, which returns nothing, so a
        // missing menu is raised as an exception and fails the test.
        if (!menu) throw ProgramEnded{};
        return *menu;
    }
    // Reads the file itself rather than the window, so an edit that only reached the list does not
    // pass. The key is bound as a value; the column name has to be put into the text, as SQL
    // cannot bind one. The deletion check relies on an invalid value for a key that is gone.
    QVariant stored(const QString &key, const char *column) {
        return db::Connection(gDataPath + "/sbl.mdb")
            .scalar(QStringLiteral("SELECT %1 FROM SBL WHERE SBLF = ?").arg(column), {key});
    }
    static QStringList keys(sblfrm &w) {
        QStringList k;
        for (int r = 0; r < w.listModel->rowCount(); ++r)
            k << w.listModel->row(r).cells[0];
        return k;
    }
    // Emits the view's clicked signal for the row with this key, as a mouse click would. The
    // assertion leaves only this helper: the calling test goes on, with the failure recorded.
    static void pick(sblfrm &w, const QString &key) {
        const int row = int(keys(w).indexOf(key));
        ASSERT_GE(row, 0);
        w.ListView1->clicked(w.listModel->index(row, 1));
    }
    // Prepares the answer to the next note window, so it must be called before the action that
    // opens it. A null text accepts the note as it stands, while an empty but non-null one would
    // replace it with nothing. The text is captured by value because the window opens after this
    // function has returned.
    static void note(const QString &text) {
        ui::TestHooks::answerModal([text](QWidget &f) {
            auto &n = static_cast<Postit &>(f);
            if (!text.isNull()) {
                n.noteEdit_Click();
                n.Text1->setPlainText(text);
            }
            emit n.NoteOveride->Click();
        });
    }
    void expectNoUnexpectedBox() {
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty())
            << ui::TestHooks::unexpected().join(" | ").toStdString();
    }
};

INSTANTIATE_TEST_SUITE_P(Layouts, ParcelFlow, ::testing::Values(13, 18),
                         [](const auto &info) { return "Layout" + std::to_string(info.param); });

TEST_P(ParcelFlow, RepositoryFromTheMenuAndBack) {
    MenuFrm &menu = start();
    ASSERT_TRUE(gIsAdmin);
    menu.dosbl->trigger();
    settle();
    auto *w = qobject_cast<sblfrm *>(ui::Forms::find("sblfrm"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(w->Label5->text(), "2");
    EXPECT_EQ(w->listModel->index(1, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));

    // Sorted by owner, Z to A first; then a quick search and back to every parcel.
    QTest::mouseClick(w->ListView1->header()->viewport(), Qt::LeftButton, {},
                      QPoint(w->ListView1->header()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(keys(*w), (QStringList{"2-0-0-1-1-0-0-0", "1-0-0-1-1-0-0-0"}));
    emit w->iLook->Click();
    // Three lower-case letters find ADAMS: the search takes part of a name and ignores case.
    w->Text2->setText("ada");
    emit w->ILocate->Click();
    EXPECT_EQ(keys(*w), QStringList{"1-0-0-1-1-0-0-0"});
    emit w->iReset->Click();
    EXPECT_EQ(w->Label5->text(), "2");

    // A parcel added through the Parcel Handler.
    ui::TestHooks::answerModal([](QWidget &f) {
        auto &scan = static_cast<Scan &>(f);
        // Section, block and lot become the stored key: 12.5 splits into 12 and 5, followed by a
        // 0, then 3 and 14, and zeros fill the rest, giving 12-5-0-3-14-0-0-0. The list shows the
        // short form 12.5-3-14.
        scan.Text1[2]->setText("12.5");
        scan.Text1[3]->setText("3");
        scan.Text1[4]->setText("14");
        scan.Text2->setText("CLARK");
        scan.Text4->setText("3 ELM ST"); // the location
        emit scan.Command1->Click();
    });
    emit w->IAdd->Click();
    settle();
    expectNoUnexpectedBox();
    const QString key = "12-5-0-3-14-0-0-0";
    ASSERT_EQ(keys(*w).size(), 3);
    pick(*w, key);
    EXPECT_EQ(w->listModel->row(int(keys(*w).indexOf(key))).cells[1], "12.5-3-14");

    // Edited, noted, flagged and cleared.
    ui::TestHooks::answerModal([](QWidget &f) {
        auto &e = static_cast<SBLEdit &>(f);
        e.Text4->setText("26-7");
        e.Text3->setPlainText("built 1920");
        emit e.ILocate->Click();
    });
    emit w->IEdit->Click();
    settle();
    EXPECT_EQ(stored(key, "PERMIT").toString(), "26-7");
    EXPECT_EQ(stored(key, "HISTORICAL").toString(), "built 1920");
    pick(*w, key);
    note("corner lot");
    emit w->iNote->Click();
    EXPECT_EQ(stored(key, "NOTES").toString(), "corner lot");
    // The flag opens the note window too. It is accepted unchanged, so the earlier note must still
    // be there once OTHER is 1. Clearing then takes away both the flag and the note.
    note(QString());
    w->fother->trigger();
    EXPECT_EQ(stored(key, "OTHER").toInt(), 1);
    EXPECT_EQ(stored(key, "NOTES").toString(), "corner lot");
    w->clearit->trigger();
    EXPECT_EQ(stored(key, "OTHER").toInt(), 0);
    EXPECT_TRUE(stored(key, "NOTES").toString().isEmpty());

    // Deleted by an administrator after Ctrl+U.
    QTest::keyClick(w->ListView1, Qt::Key_U, Qt::ControlModifier);
    ASSERT_TRUE(w->iDelete->isVisible());
    ui::TestHooks::answerModal([](QWidget &f) { static_cast<Delconfirm &>(f).Command1->click(); });
    emit w->iDelete->Click();
    settle();
    EXPECT_FALSE(stored(key, "SBLF").isValid());
    EXPECT_EQ(keys(*w).size(), 2);
    expectNoUnexpectedBox();

    emit w->iContinue->Click();
    settle();
    EXPECT_FALSE(ui::Forms::isLoaded("sblfrm"));
    EXPECT_TRUE(menu.isVisible());
}

// One tax-roll record of 437 bytes for the parcel 12.5-3-14.
QByteArray taxRollRecord(const QByteArray &printKey, const QByteArray &owner) {
    // Blanks for 435 columns, and the closing "14" makes up the 437 bytes.
    QByteArray line(435, ' ');
    auto put = [&](int column, const QByteArray &text) {
        // Columns count from 1 and byte positions from 0, so column 65 is byte 64. Each text
        // overwrites as many blanks as it is long, which keeps the later columns in place.
        line.replace(column - 1, text.size(), text);
    };
    put(1, "123456");
    put(65, printKey);
    put(133, "9");
    put(108, "ELM ST");
    put(277, owner);
    put(352, "PO BOX 5");
    return line + "14";
}

TEST_P(ParcelFlow, TaxRollImportedViewedAndSynchronized) {
    MenuFrm &menu = start();
    // One record is for a new parcel and one for 1-1-1, which the repository stores as
    // 1-0-0-1-1-0-0-0. The synchronisation thus has one row to add and one to rewrite.
    const QString roll =
        tmp.write("RPS995T1.txt", taxRollRecord("12.5-3-14", "ROLL OWNER") + "\r\n" +
                                      taxRollRecord("1-1-1", "OTHER OWNER") + "\r\n");
    menu.updateparcel->trigger();
    settle();
    auto *entry = qobject_cast<rps *>(ui::Forms::find("rps"));
    ASSERT_TRUE(entry);
    // The same code as in column 1 of both records.
    entry->Text14->setText("123456");
    ui::TestHooks::answerOpenFile(roll);
    emit entry->RuvoXPButton1->Click();
    settle();
    auto *preview = ui::Forms::loaded<rpsimport>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Text17->text(), "2");
    // isVisibleTo asks whether the button would show along with its window, so the check does not
    // depend on the window itself being on screen.
    ASSERT_TRUE(preview->iContinue->isVisibleTo(preview));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit preview->iContinue->Click();
    settle();
    expectNoUnexpectedBox();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "Completed. 2 records processed.");
    EXPECT_TRUE(gRPSImported);
    EXPECT_TRUE(menu.viewparcel->isVisible());
    EXPECT_TRUE(menu.syncSBL->isVisible());
    EXPECT_EQ(readSideFile(gDataPath + "/imported.txt").value_or(QStringList{}).value(1), "2");

    ui::TestHooks::answerModal([](QWidget &f) {
        auto &viewer = static_cast<viewRPS &>(f);
        EXPECT_EQ(viewer.Label1->text(), "2 records");
        emit viewer.iContinue->Click();
    });
    menu.viewparcel->trigger();
    settle();

    menu.dosbl->trigger();
    settle();
    auto *w = qobject_cast<sblfrm *>(ui::Forms::find("sblfrm"));
    ASSERT_TRUE(w);
    // Still two parcels: the import alone leaves the repository unchanged until it is
    // synchronised.
    ASSERT_EQ(keys(*w).size(), 2);
    // Only the older layout asks to be converted first. Setting an answer for layout 18 as well
    // would leave one that no window takes.
    if (GetParam() == 13)
        ui::TestHooks::answerModal(
            [](QWidget &f) { emit static_cast<oldSBL &>(f).Command1->Click(); });
    menu.syncSBL->trigger();
    settle();
    expectNoUnexpectedBox();
    // Looked up again, because the synchronisation may have closed the list and opened another,
    // and the old pointer would then be dangling.
    w = qobject_cast<sblfrm *>(ui::Forms::find("sblfrm"));
    ASSERT_TRUE(w);
    // 1-1-1 is a parcel the repository holds already: rewritten, not added.
    EXPECT_EQ(keys(*w).size(), 3);
    EXPECT_EQ(stored("1-0-0-1-1-0-0-0", "ASSOC").toString(), "OTHER OWNER");
    // The permit number is not in the tax roll, so it must survive while the owner is replaced.
    EXPECT_EQ(stored("1-0-0-1-1-0-0-0", "PERMIT").toString(), "24-1");
    EXPECT_EQ(stored("12-5-0-3-14-0-0-0", "ASSOC").toString(), "ROLL OWNER");
    EXPECT_EQ(stored("12-5-0-3-14-0-0-0", "MAILING").toString(), "PO BOX 5  ,");
}
