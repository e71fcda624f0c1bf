// The whole-repository jobs of the repository window: the cross-reference of the building
// permits' parcels and the parcel list.
#include "core/globals.h"
#include "core/treewarning.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "parcels/sblfrm.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/sqlite.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/reportframe.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// What was appended from start on, filled with blanks on the right or cut to the width.
void fitColumn(QString &out, qsizetype start, int width) {
    if (out.size() - start > width)
        out.truncate(start + width);
    else
        out.resize(start + width, u' ');
}

// Appends a column of the statement's row as its stored text (Null as ""), filled with blanks
// on the right or cut to the width (width < 0: whole). The repository's columns are text
// columns, so SQLite hands out their stored UTF-8 as it is; plain ASCII, most of the list, is
// written straight into the list text, other text is decoded first.
void appendCell(QString &out, sqlite3_stmt *row, int column, int width = -1) {
    const auto *bytes = sqlite3_column_text(row, column);
    const qsizetype size = bytes ? sqlite3_column_bytes(row, column) : 0;
    const qsizetype shown = width < 0 ? size : qMin<qsizetype>(size, width);
    const qsizetype start = out.size();
    out.resize(start + (width < 0 ? size : width));
    char16_t *to = reinterpret_cast<char16_t *>(out.data()) + start;
    qsizetype i = 0;
    for (; i < shown && bytes[i] < 0x80; ++i)
        to[i] = bytes[i];
    if (i < shown) {
        out.truncate(start);
        out += QString::fromUtf8(reinterpret_cast<const char *>(bytes), size);
        if (width >= 0) fitColumn(out, start, width);
        return;
    }
    std::fill(to + shown, to + (width < 0 ? size : width), u' ');
}

// The line of the statement's row in the parcel list: the columns SBLF, ASSOC, LOCN1, PERMIT at
// the indexes given.
void appendListLine(QString &out, sqlite3_stmt *row, const int (&column)[4]) {
    const qsizetype start = out.size();
    const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(row, column[0]));
    appendPrintKey(QByteArrayView(key, key ? sqlite3_column_bytes(row, column[0]) : 0), out);
    fitColumn(out, start, 21);
    appendCell(out, row, column[1], 25);
    out += u' ';
    appendCell(out, row, column[2], 34);
    out += QLatin1StringView("  ");
    appendCell(out, row, column[3]);
    out += QLatin1StringView("\r\n");
}

} // namespace

void sblfrm::xref() {
    xrefCount = 0;
    mdb &data = mdb::get();
    try {
        data.populatePermit(QStringLiteral("Select * from BLDGPERM order by [PERMIT]"));
    } catch (const db::Error &) {
        return;
    }
    if (gCancelled || gRecordCount < 1) return;
    const qint64 permits = gRecordCount;
    db::Recordset &rs = data.datPrimaryRS.Recordset();
    try {
        // The whole walk is one unit on the repository file, committed at its end.
        db::Connection repository(gDataPath + QStringLiteral("/sbl.mdb"));
        db::Transaction unit(repository);
        {
            ReportProgress progress(QStringLiteral("Checking SBL References.."));
            progress.start(long(permits));
            rs.MoveFirst();
            for (qint64 i = 0; i < permits && !rs.isEOF(); ++i) {
                gRS = &rs;
                mySBL = currentSBL(rs);
                QString key = mySBL;
                bool refused = false;
                if (!data.SBLExists(key)) {
                    ++xrefCount;
                    data.SBLAdd(key, getpdata(QStringLiteral("PERMIT")),
                                getpdata(QStringLiteral("OWNNAME1")), QString(),
                                getpdata(QStringLiteral("LOCN1")));
                    refused = gCancelled;
                } else {
                    const QString named = gSBLPermit.trimmed();
                    if (named.isEmpty() || named == QLatin1String("--") ||
                        named == QLatin1String("?"))
                        data.SBLUpdate2(key, getpdata(QStringLiteral("PERMIT")),
                                        getpdata(QStringLiteral("OWNNAME1")), QString(),
                                        getpdata(QStringLiteral("LOCN1")));
                }
                rs.MoveNext();
                progress.advance();
                if (refused) break;
            }
        }
        gRS = nullptr;
        unit.commit();
    } catch (const db::Error &e) {
        gRS = nullptr;
        records::reportFailedWrite(e);
        return;
    }
    if (xrefCount >= 1) {
        ui::MsgBox(tr("There were ") + QString::number(xrefCount) + tr(" SBL's found") +
                       QStringLiteral("\n") + tr("in the Permits Database which were") +
                       QStringLiteral("\n") + tr("added to the repository."),
                   ui::vbOKOnly);
        iReset_Click();
    }
}

void sblfrm::RuvoXPButton1_Click() {
    if (sblTotal > 500) {
        treewarning &warning = ui::Forms::get<treewarning>();
        warning.Label3->setVisible(sblTotal > 1500);
        ui::Forms::showModal(warning);
        if (gCancelled) return;
    }
    printList();
}

ReportText sblfrm::listText(ReportProgress &progress) {
    const qint64 rows = qint64(sblTotal);
    progress.start(long(rows));
    QString lines;
    // The window's record source read once, front to back, in its own order.
    try {
        db::Connection source(data2.ConnectionString());
        // The window's sources select every column; the list reads four of them.
        static const QRegularExpression everyColumn(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s"),
                                                    QRegularExpression::CaseInsensitiveOption);
        QString sql = db::JetSql::translate(data2.RecordSource());
        if (const QRegularExpressionMatch m = everyColumn.match(sql); m.hasMatch())
            sql.replace(0, m.capturedLength(),
                        QStringLiteral("SELECT SBLF, ASSOC, LOCN1, PERMIT FROM "));
        db::detail::Statement st(source.handle(), sql);
        int column[4];
        const char *const names[] = {"SBLF", "ASSOC", "LOCN1", "PERMIT"};
        for (int c = 0; c < 4; ++c) {
            column[c] = -1;
            for (int i = 0; i < st.columnCount() && column[c] < 0; ++i)
                if (st.columnName(i).compare(QLatin1String(names[c]), Qt::CaseInsensitive) == 0)
                    column[c] = i;
            if (column[c] < 0) return ReportText();
        }
        lines.reserve(qsizetype(qMin<qint64>(rows, 1 << 20)) * 96);
        for (qint64 i = 0; i < rows && st.step(); ++i) {
            appendListLine(lines, st.get(), column);
            progress.advance(true);
        }
    } catch (const db::Error &) {
    }
    ReportText text;
    text.text(lines);
    return text;
}

void sblfrm::printList() {
    if (sblTotal < 1) return;
    gCancelled = false;
    ReportText text;
    {
        ReportProgress progress(QStringLiteral("Generating SBL List.."));
        PrepareReportCanvas();
        // The preview's Print prints this list itself.
        Editor &canvas = ui::Forms::get<Editor>();
        canvas.Text1->setText(QStringLiteral("LST"));
        gReportKind = 0;
        text = listText(progress);
    }
    AppendReportText(std::move(text));
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.RichTextBox1->setSelStart(0);
    ui::Forms::showModal(canvas);
}
