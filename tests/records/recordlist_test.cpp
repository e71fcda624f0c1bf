// The record list read on demand against the full list of items it replaced, on the same rows:
// both must show the same texts in the same colours, sort alike (letter case counting, equal
// texts keeping the order shown) and pick the same row after a find or a move.
#include "core/apppath.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "records/recordlist.h"
#include "records/recordwindow.h"
#include "support/tempfolder.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace records;

namespace {

ModuleSpec caseSpec() {
    ModuleSpec spec{Module::Zoning, FormSlot::ZPermits, "CASES",
                    "CASENO",       "CSTATUS",          "Select * from CASES order by CASENO"};
    spec.voidRowColour = voidedRowColour();
    return spec;
}

class CaseWindow : public RecordWindow {
public:
    CaseWindow() : RecordWindow(caseSpec()) {
        datPrimaryRS->setConnectionString(gConnStr[Module::Zoning]);
        datPrimaryRS->setRecordSource(QString::fromLatin1(moduleSpec().wholeSource));
        passOver([this] { datPrimaryRS->Refresh(); });
    }
    using RecordWindow::currentPosition;
    using RecordWindow::fillRecordList;
    using RecordWindow::findKey;
    using RecordWindow::Move;
    using RecordWindow::moveRecord;
    using RecordWindow::selectListRow;

protected:
    void rereadWhole() override {}
};

// The cells after the key: a column with Nulls and letter cases, a computed one, a missing one.
const QList<ListCell> kCells{QStringLiteral("NAME"), ListCell([](db::Recordset &rs) {
                                 return rs.Fields(QStringLiteral("AMOUNT")).text() + "$";
                             }),
                             QStringLiteral("NOPE")};

class RecordListTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.path());
        gDataPath = tmp.path();
        const QString file = tmp.file(QStringLiteral("db8.mdb"));
        db::createDatabase(file, QStringLiteral("CREATE TABLE CASES (CASENO VARCHAR(20) COLLATE "
                                                "NOCASE, NAME VARCHAR(30), AMOUNT INTEGER, "
                                                "CSTATUS VARCHAR(1));"));
        db::Connection c(file);
        const char *rows[] = {"('C-1', 'anna', 5, NULL)", "('C-2', 'Anna', 12, 'V')",
                              "('C-3', NULL, 5, '')",     "('C-4', 'bob', 100, 'V')",
                              "('C-5', 'Bob', 7, NULL)",  "('C-6', 'anna', 12, NULL)",
                              "('C-7', '', NULL, 'V')",   "('C-8', 'Zed', 5, NULL)",
                              "('C-9', 'anna', 7, 'X')",  "('C-10', 'émile', 1, NULL)"};
        for (const char *row : rows)
            c.execute(QStringLiteral("INSERT INTO CASES VALUES ") + QString::fromUtf8(row));
        gConnStr[Module::Zoning] = jetConnStr(file);
        full.setColumnCount(4);
        lazy.setColumnCount(4);
    }
    void TearDown() override { ui::Forms::unloadAll(); }

    // Every row of a list as texts and colours, in the order shown.
    template <class List> static QStringList shown(List &list) {
        QStringList rows;
        for (int r = 0; r < list.topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list.topLevelItem(r)->text(c) + "|" +
                             list.topLevelItem(r)->foreground(c).color().name();
            rows << cells.join(',');
        }
        return rows;
    }
    template <class List> static QString current(List &list) {
        return list.currentItem() ? list.currentItem()->text(0) : QString();
    }

    QTreeWidget full;
    RecordList lazy;
};

} // namespace

TEST_F(RecordListTest, ShowsTheRowsOfTheFullListInItsOrderAndColours) {
    CaseWindow w;
    w.moveRecord(CaseWindow::Move::Last);
    w.fillRecordList(&full, 10, kCells);
    w.fillRecordList(&lazy, 10, kCells);
    EXPECT_EQ(w.currentPosition(), 1); // both end on the first row
    ASSERT_EQ(shown(full).size(), 10);
    EXPECT_EQ(shown(lazy), shown(full));
    EXPECT_EQ(lazy.topLevelItem(2)->foreground(0).color(), voidedRowColour()); // C-2
    // Fewer rows asked for than the table holds: the first of them.
    w.fillRecordList(&full, 4, kCells);
    w.fillRecordList(&lazy, 4, kCells);
    EXPECT_EQ(shown(lazy), shown(full));
    // The model answers the view as the items do.
    const QModelIndex cell = lazy.model()->index(2, 1);
    EXPECT_EQ(cell.data().toString(), "Anna");
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), voidedRowColour());
}

TEST_F(RecordListTest, SortsLikeTheFullListColumnAfterColumn) {
    CaseWindow w;
    w.fillRecordList(&full, 10, kCells);
    w.fillRecordList(&lazy, 10, kCells);
    // Each sort starts from the order the last one left: equal texts keep that order.
    const struct {
        int column;
        Qt::SortOrder order;
    } sorts[] = {{1, Qt::DescendingOrder}, {2, Qt::AscendingOrder}, {0, Qt::DescendingOrder},
                 {3, Qt::AscendingOrder},  {1, Qt::AscendingOrder}, {2, Qt::DescendingOrder}};
    full.setCurrentItem(full.topLevelItem(4));
    lazy.setCurrentItem(lazy.topLevelItem(4));
    for (const auto &s : sorts) {
        full.sortItems(s.column, s.order);
        lazy.sortItems(s.column, s.order);
        EXPECT_EQ(shown(lazy), shown(full)) << s.column << " " << s.order;
        EXPECT_EQ(current(lazy), current(full)) << "the current row moves with its row";
    }
}

TEST_F(RecordListTest, FindsAndMovesToTheSameRowAndPosition) {
    CaseWindow w;
    w.fillRecordList(&full, 10, kCells);
    w.fillRecordList(&lazy, 10, kCells);
    auto pick = [&] {
        const long q = w.currentPosition();
        CaseWindow::selectListRow(&full, q);
        CaseWindow::selectListRow(&lazy, q);
        return q;
    };
    ASSERT_TRUE(w.findKey(QStringLiteral("c-5")));
    EXPECT_EQ(pick(), 6); // C-1, C-10, C-2, … by the text of the key
    EXPECT_EQ(current(lazy), "C-5");
    EXPECT_EQ(current(lazy), current(full));
    EXPECT_EQ(w.getdata(QStringLiteral("NAME")), "Bob"); // reading rows left the cursor there
    w.moveRecord(CaseWindow::Move::Next);
    pick();
    EXPECT_EQ(current(lazy), current(full));
    w.moveRecord(CaseWindow::Move::Last);
    EXPECT_EQ(pick(), 10);
    EXPECT_EQ(current(lazy), current(full));
    // A click on a row of the list finds that row's key.
    ASSERT_TRUE(w.findKey(lazy.topLevelItem(2)->text(0)));
    EXPECT_EQ(w.currentPosition(), 3);
}

TEST_F(RecordListTest, RowsTheWindowWritesKeepWhatWasWritten) {
    CaseWindow w;
    w.fillRecordList(&lazy, 10, kCells);
    lazy.sortItems(1, Qt::AscendingOrder);
    RecordListItem *added = lazy.addItem();
    added->setText(0, QStringLiteral("C-11"));
    added->setText(1, QStringLiteral("AARON"));
    EXPECT_EQ(lazy.topLevelItemCount(), 11);
    EXPECT_EQ(lazy.topLevelItem(10), added) << "an added row comes last";
    lazy.listedItem(0)->setText(1, QStringLiteral("edited"));
    lazy.sortItems(1, Qt::AscendingOrder);
    // "" and "--" (Null) before capitals, capitals before small letters.
    EXPECT_EQ(lazy.topLevelItem(0)->text(0), "C-7");
    EXPECT_EQ(lazy.topLevelItem(1)->text(0), "C-3");
    EXPECT_EQ(lazy.topLevelItem(2)->text(0), "C-11");
    EXPECT_EQ(lazy.topLevelItem(lazy.indexOfTopLevelItem(lazy.listedItem(0)))->text(1), "edited");
    EXPECT_EQ(lazy.findItem(0, QStringLiteral("C-11")), added);
    EXPECT_EQ(lazy.findItem(0, QStringLiteral("C-99")), nullptr);
}

TEST_F(RecordListTest, NothingIsReadWhileAnEditIsPending) {
    CaseWindow w;
    w.fillRecordList(&lazy, 10, kCells);
    db::Recordset &rs = w.datPrimaryRS->Recordset();
    rs.Fields(QStringLiteral("NAME")) = QStringLiteral("PENDING");
    ASSERT_EQ(rs.EditMode(), db::adEditInProgress);
    // Reading another row would move the recordset and store the edit.
    EXPECT_EQ(lazy.topLevelItem(4)->text(0), "");
    EXPECT_EQ(rs.EditMode(), db::adEditInProgress);
    rs.CancelUpdate();
    EXPECT_EQ(lazy.topLevelItem(4)->text(0), "C-4");
}

// A table larger than the rows a recordset opens with, in the order of an index: the list, read
// while the recordset has only its first rows, shows, sorts and finds as the full list does.
TEST_F(RecordListTest, ALargeTableOpenedInPartListsAsTheFullList) {
    {
        db::Connection c(tmp.file(QStringLiteral("db8.mdb")));
        db::Transaction t(c);
        c.execute(QStringLiteral("CREATE INDEX CASES_CASENO ON CASES (CASENO)"));
        for (int i = 0; i < 5000; ++i)
            c.execute(QStringLiteral("INSERT INTO CASES VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("D-%1").arg(i, 4, 10, QChar('0')),
                       i % 3 ? QStringLiteral("name %1").arg(i % 97) : QStringLiteral("Name"), i,
                       i % 7 ? QString() : QStringLiteral("V")});
        t.commit();
    }
    CaseWindow w;
    const long n = w.datPrimaryRS->Recordset().RecordCount();
    ASSERT_EQ(n, 5010);
    w.fillRecordList(&lazy, n, kCells);
    // The last rows first, then the row the position line names after a find past the first.
    EXPECT_EQ(lazy.topLevelItem(int(n) - 1)->text(0), "D-4999");
    EXPECT_EQ(lazy.topLevelItem(int(n) - 2)->foreground(0).color(), voidedRowColour()); // D-4998
    ASSERT_TRUE(w.findKey(QStringLiteral("D-4500")));
    const long q = w.currentPosition();
    CaseWindow::selectListRow(&lazy, q);
    EXPECT_EQ(current(lazy), "D-4500");
    w.fillRecordList(&full, n, kCells);
    CaseWindow::selectListRow(&full, q);
    EXPECT_EQ(current(full), "D-4500");
    EXPECT_EQ(shown(lazy), shown(full));
    lazy.sortItems(1, Qt::DescendingOrder);
    full.sortItems(1, Qt::DescendingOrder);
    EXPECT_TRUE(shown(lazy) == shown(full)) << "sorted alike";
    EXPECT_EQ(current(lazy), current(full));
    EXPECT_EQ(lazy.indexOfTopLevelItem(lazy.findItem(0, QStringLiteral("D-4321"))),
              full.indexOfTopLevelItem(
                  full.findItems(QStringLiteral("D-4321"), Qt::MatchExactly).value(0)));
}
