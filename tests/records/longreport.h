#pragma once
// A long report in the print canvas, rows of fixed-width text handed over in pieces as the
// report frame does, and the rows read back from the printed pages.
#include "documents/editor.h"
#include "documents/pdftext.h"
#include "platform/ui/forms.h"
#include "records/reportframe.h"

#include <QRegularExpression>
#include <QStringList>

namespace reporttest {

inline QString rowKey(int i) {
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// rows lines "ROWnnnn  OWNER OF n", a blank line and "TOTAL".
inline void writeLongReport(int rows) {
    PrepareReportCanvas();
    AppendReportHeader(QString(), QString(), {});
    ReportText out;
    for (int i = 1; i <= rows; ++i) {
        out.column(QStringLiteral("ROW") + rowKey(i), 10)
            .column(QStringLiteral("OWNER OF %1").arg(i), 30)
            .newLine();
        if (i % 37 == 0) AppendReportText(std::move(out));
    }
    out.newLine().text(QStringLiteral("TOTAL")).newLine();
    AppendReportText(std::move(out));
}

inline QStringList expectedRows(int rows) {
    QStringList keys;
    for (int i = 1; i <= rows; ++i)
        keys << rowKey(i);
    return keys;
}

// The row numbers as the pages show them, page after page.
inline QStringList printedRows(const std::vector<pdftext::Page> &pages) {
    static const QRegularExpression row(QStringLiteral("\\bROW(\\d{4})\\b"));
    QStringList seen;
    for (const auto &page : pages)
        for (auto m = row.globalMatch(page.text); m.hasNext();)
            seen << m.next().captured(1);
    return seen;
}

} // namespace reporttest
