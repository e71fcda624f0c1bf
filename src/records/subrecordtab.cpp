/*
 * Works on the rows that a data control holds for one record: builds their statement, lists them,
 * finds one again by its sequence text and stores changes. A tab would select with rowsOf, show
 * with fillList, move with findRow and write through appendRow or updateRow, which share store.
 * The control's current row is the state they have in common, so fillList and findRow move what
 * columnText reads and updateRow changes. Database errors end here as a return value or a message
 * box.
 */
#include "records/subrecordtab.h"

#include "core/globals.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "records/notapplicabledate.h"

#include <QObject>
#include <QTreeWidget>
#include <exception>

namespace subrecords {

QString rowsOf(const char *table, const char *keyColumn, const QString &key,
               const char *orderColumn) {
    // The four values go in with one arg() call, which replaces all places in a single pass, so a
    // key that contains "%4" stays as it is. Only the key is quoted; the table and column names
    // enter the statement unchanged.
    return QStringLiteral("Select * from %1 where [%2] = %3 order by %4")
        .arg(QLatin1String(table), QLatin1String(keyColumn), db::quote(key),
             QLatin1String(orderColumn ? orderColumn : keyColumn));
}

QString columnText(db::DataControl &control, const QString &column) {
    try {
        db::Recordset &rs = control.Recordset();
        if (rs.isBOF() || rs.isEOF()) return QStringLiteral("*");
        return rs.Fields(column).text();
    } catch (const std::exception &) {
        return QStringLiteral("*");
    }
}

double fillList(QTreeWidget *list, db::DataControl &control, const QStringList &subColumns,
                const char *seqColumn) {
    // The list is cleared before the checks, so a control without rows leaves it empty instead of
    // showing the former record's entries.
    list->clear();
    if (!control.hasOpenRecordset()) return -1;
    try {
        db::Recordset &rs = control.Recordset();
        if (rs.RecordCount() < 1) return -1;
        rs.MoveFirst();
        const double count = double(rs.RecordCount());
        while (!rs.isEOF()) {
            // Passing the list as parent appends the item and gives the list its ownership.
            auto *item = new QTreeWidgetItem(list);
            item->setText(0, rs.Fields(QLatin1String(seqColumn)).text());
            for (int c = 0; c < subColumns.size(); ++c) {
                const db::Field field = rs.Fields(subColumns[c]);
                // Column 0 holds the sequence, so sub-column c goes to c + 1: the first sub-column
                // lands in column 1.
                item->setText(c + 1, field.Type() == db::adDate ? insDateText(field.Value())
                                                                : field.text());
            }
            rs.MoveNext();
        }
        rs.MoveFirst();
        return count;
    } catch (const std::exception &) {
        return -1;
    }
}

bool findRow(db::DataControl &control, const QString &seq, const char *seqColumn) {
    try {
        db::Recordset &rs = control.Recordset();
        // On an empty recordset a failing move ends in the catch, which answers false. The search
        // starts from the first row, and a miss shows as EOF.
        rs.MoveLast();
        rs.MoveFirst();
        gCriteria = QLatin1String(seqColumn) + QStringLiteral(" = ") + db::quote(seq);
        rs.Find(gCriteria);
        return !rs.isEOF();
    } catch (const std::exception &) {
        return false;
    }
}

bool requireFields(const QStringList &missing) {
    // The flag is cleared even when nothing is missing, so a cancel left by an earlier step does
    // not outlast a passed check.
    gCancelled = false;
    if (missing.isEmpty()) return true;
    gCancelled = true;
    QString text = QObject::tr("Missing: ");
    for (const QString &item : missing)
        text += item + QLatin1Char('\n');
    text += QLatin1Char('\n') + QObject::tr("Please ensure required") + QLatin1Char('\n') +
            QObject::tr("fields are filled in correctly.");
    gAnswer = ui::MsgBox(text, ui::vbOKOnly + ui::vbCritical, QObject::tr(" Missing Information"));
    return false;
}

namespace {

bool store(db::DataControl &control, bool append, const std::function<void()> &fill,
           const QString &failureText) {
    // An empty reason is the go-ahead for fill and Update; a missing current row sets it and skips
    // both. Success leaves gCancelled as it was.
    QString reason;
    try {
        db::Recordset &rs = control.Recordset();
        if (append) {
            rs.AddNew();
        } else if (rs.isBOF() || rs.isEOF()) {
            reason = QObject::tr("The entry shown is no longer there; pick it in the list again.");
        }
        if (reason.isEmpty()) {
            // fill must run after AddNew and before Update, since its field writes belong to the
            // pending row.
            fill();
            rs.Update();
            return true;
        }
    } catch (const db::Error &e) {
        reason = e.description();
        // Cancelling has its own try, so an error from it cannot replace the reason already taken
        // from the first failure.
        try {
            control.Recordset().CancelUpdate();
        } catch (const std::exception &) {
            // The layer has dropped the pending change already.
        }
    }
    gCancelled = true;
    ui::MsgBox(failureText + QLatin1Char('\n') + reason, ui::vbExclamation);
    return false;
}

} // namespace

bool appendRow(db::DataControl &control, const std::function<void()> &fill,
               const QString &failureText) {
    return store(control, true, fill, failureText);
}

bool updateRow(db::DataControl &control, const std::function<void()> &fill,
               const QString &failureText) {
    return store(control, false, fill, failureText);
}

} // namespace subrecords
