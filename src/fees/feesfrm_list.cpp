// The list of the case's lines (ListView3) and its totals line (Label1): built again after a
// case is opened and after every write, with the wait window's bar following the rows.
#include "fees/feesfrm.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "fees/feelines.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "records/waitwindow.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

namespace {

// An amount column of the current line; none for Null, and an unreadable one counts as 0.
std::optional<Money> amountOf(db::Recordset &rs, const char *column) {
    const db::Field f = rs.Fields(QLatin1String(column));
    if (f.isNull()) return std::nullopt;
    const QVariant v = f.Value();
    if (v.typeId() == QMetaType::Double) return Money::fromDouble(v.toDouble());
    return Money::leadingNumber(v.toString());
}

} // namespace

void feesfrm::setListColumns() {
    QList<records::ListColumn> columns;
    for (int i = 1; i <= gCol2Count && i <= 20; ++i)
        columns << records::ListColumn{gCol2Title[i], gCol2Width[i]};
    setupListColumns(ListView3, columns);
}

void feesfrm::fillFeeList() {
    savePosition();
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([&] { rs.MoveLast(); });
    passOver([&] { rs.MoveFirst(); });
    long n = 0;
    passOver([&] { n = rs.RecordCount(); });

    records::WaitWindow wait;
    wait.setMessage(tr("Reading database.."));
    wait.setProgress(0);
    fees::FeeTotals totals(verboseCode(feeCase).isEmpty());
    auto voided = [this] { return isVoided(); };
    const QList<records::ListCell> cells{
        QStringLiteral("PBFCASE"),
        records::ListCell([voided](db::Recordset &r) {
            const QString text = r.Fields(QStringLiteral("PBFPAYDESC")).text();
            return voided() ? tr("** VOIDED ** ") + text : text;
        }),
        records::ListCell(
            [](db::Recordset &r) { return fees::listMoney(amountOf(r, "PBFAMOUNT")); }),
        records::ListCell([](db::Recordset &r) { return fees::listMoney(amountOf(r, "PBFPAID")); }),
        records::ListCell([](db::Recordset &r) {
            const QVariant day = r.Fields(QStringLiteral("PBFPAIDDATE")).Value();
            return day.isNull() ? QString() : Format(day, QStringLiteral("mm/dd/yyyy"));
        }),
        // The last column adds the line to the totals, once per row.
        records::ListCell([&totals, voided](db::Recordset &r) {
            fees::FeeLineAmounts line;
            line.voided = voided();
            RecordWindow::passOver([&] { line.charged = amountOf(r, "PBFAMOUNT"); });
            RecordWindow::passOver([&] { line.paid = amountOf(r, "PBFPAID"); });
            RecordWindow::passOver([&] { line.balance = amountOf(r, "PBFBALDUE"); });
            return fees::listMoney(totals.add(line));
        }),
    };
    fillRecordList(ListView3, n, cells, [&wait](double width) {
        wait.setProgress(width);
        ui::DoEvents();
    });

    // A case with no charge above 0 shows no totals line, never the one of a case before.
    const QString line = totals.totalsLine();
    Label1->setText(line);
    Label1->setVisible(!line.isEmpty());
    restorePosition();
}

void feesfrm::selectFeeRow(const QString &seq) {
    for (int i = 0; i < ListView3->topLevelItemCount(); ++i)
        if (ListView3->topLevelItem(i)->text(0) == seq) {
            selectListRow(ListView3, i + 1);
            return;
        }
}

void feesfrm::ListView3_ItemClick(QTreeWidgetItem *item) {
    if (!item) return;
    if (findKey(item->text(0)))
        showFeeLine();
    else
        QApplication::beep();
}
