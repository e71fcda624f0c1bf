// The whole-repository jobs of the repository window: the cross-reference of the building
// permits' parcels and the parcel list.
#include "core/globals.h"
#include "corewindows/treewarning.h"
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

// A column of the statement's row as its stored text (Null as ""): the repository's columns are
// text columns, so SQLite hands out their stored UTF-8 as it is.
QByteArrayView cellBytes(sqlite3_stmt *row, int column) {
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(row, column)) : QByteArrayView();
}

// The part of a cell that a column of the width shows (width < 0: whole).
QByteArrayView shownPart(QByteArrayView cell, int width) {
    return width < 0 ? cell : cell.first(qMin<qsizetype>(cell.size(), width));
}

// Plain ASCII, most of the list: each byte one character. Checked without a branch per byte.
bool isAscii(QByteArrayView bytes) {
    uchar any = 0;
    for (const char c : bytes)
        any |= uchar(c);
    return any < 0x80;
}

// Writes an ASCII cell into the line filled with blanks on the right or cut to the width;
// returns where the line goes on.
char16_t *putAsciiCell(char16_t *to, QByteArrayView cell, int width) {
    const QByteArrayView shown = shownPart(cell, width);
    for (const char c : shown)
        *to++ = char16_t(uchar(c));
    for (qsizetype i = shown.size(); i < width; ++i)
        *to++ = u' ';
    return to;
}

// Appends a cell decoded, filled with blanks on the right or cut to the width (width < 0:
// whole).
void appendCell(QString &out, QByteArrayView cell, int width = -1) {
    const qsizetype start = out.size();
    out += QString::fromUtf8(cell);
    if (width >= 0) fitColumn(out, start, width);
}

// The line of the statement's row in the parcel list: the columns SBLF, ASSOC, LOCN1, PERMIT at
// the indexes given. Where what the line shows of them is ASCII, the line after the key is
// written in one piece.
void appendListLine(QString &out, sqlite3_stmt *row, const int (&column)[4]) {
    const qsizetype start = out.size();
    appendPrintKey(cellBytes(row, column[0]), out);
    fitColumn(out, start, 21);
    const QByteArrayView owner = cellBytes(row, column[1]), location = cellBytes(row, column[2]),
                         permit = cellBytes(row, column[3]);
    if (isAscii(shownPart(owner, 25)) && isAscii(shownPart(location, 34)) && isAscii(permit)) {
        const qsizetype at = out.size();
        out.resize(at + 25 + 1 + 34 + 2 + permit.size() + 2);
        char16_t *to = reinterpret_cast<char16_t *>(out.data()) + at;
        to = putAsciiCell(to, owner, 25);
        *to++ = u' ';
        to = putAsciiCell(to, location, 34);
        *to++ = u' ';
        *to++ = u' ';
        to = putAsciiCell(to, permit, -1);
        *to++ = u'\r';
        *to = u'\n';
        return;
    }
    appendCell(out, owner, 25);
    out += u' ';
    appendCell(out, location, 34);
    out += QLatin1StringView("  ");
    appendCell(out, permit);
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
