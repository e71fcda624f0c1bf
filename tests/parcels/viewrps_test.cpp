// The tax-roll viewer: rows in table order with empty cells for Null, the count line, an empty
// table and a tax roll that cannot be opened.
#include "controls/ruvoxpbutton.h"
#include "corewindows/taskfrm.h"
#include "data/datafixture.h"
#include "parcels/viewrps.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTreeView>

namespace {

class Viewer : public datatest::DataTest {
protected:
    // Reads the five columns through the model, where a Null and an empty text both come out as an
    // empty string.
    QStringList line(viewRPS &v, int row) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << v.ListView1->model()->index(row, c).data().toString();
        return cells;
    }
};

TEST_F(Viewer, ListsEveryRowWithEmptyCellsForNull) {
    makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
    // The first row has Null in the first, second and fifth listed columns, so a cell that was
    // skipped instead of left empty would shift the others.
    exec("rps.mdb", "INSERT INTO RPS (RSBLF, RSSBL, RASSOC, RLOCN1, RCONTACT, RADDR1) VALUES "
                    "('1', NULL, NULL, 'SITE A', 'CONTACT A', NULL), "
                    "('2', '2-1-1', 'OWNER B', 'SITE B', 'CONTACT B', 'ADDR B')");
    // Loaded only so that the check below can show that opening the viewer unloads it.
    ui::Forms::get<TaskFrm>();
    viewRPS &v = ui::Forms::get<viewRPS>();
    EXPECT_FALSE(ui::Forms::loaded<TaskFrm>());
    EXPECT_EQ(v.windowTitle(), " View Tax Parcel Import File");
    EXPECT_EQ(v.Label1->text(), "2 records");
    ASSERT_EQ(v.ListView1->model()->rowCount(), 2);
    EXPECT_EQ(line(v, 0), (QStringList{"", "", "SITE A", "CONTACT A", ""}));
    EXPECT_EQ(line(v, 1), (QStringList{"2-1-1", "OWNER B", "SITE B", "CONTACT B", "ADDR B"}));
    EXPECT_EQ(v.ListView1->model()->headerData(2, Qt::Horizontal).toString(), " Site ");
    emit v.iContinue->Click();
    EXPECT_FALSE(ui::Forms::loaded<viewRPS>());
}

TEST_F(Viewer, EmptyTableAndMissingTaxRoll) {
    makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
    viewRPS &empty = ui::Forms::get<viewRPS>();
    EXPECT_EQ(empty.ListView1->model()->rowCount(), 0);
    // An empty table leaves the count line blank instead of showing "0 records".
    EXPECT_TRUE(empty.Label1->text().isEmpty());
    // The table is read while the viewer opens, so the old window must go before the next get can
    // meet the missing file.
    ui::Forms::unloadAll();
    QFile::remove(dbPath("rps.mdb"));
    // Queued before the get, because the error message appears during opening.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    viewRPS &missing = ui::Forms::get<viewRPS>();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(missing.ListView1->model()->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(dbPath("rps.mdb"))); // the viewer only reads
}

} // namespace
