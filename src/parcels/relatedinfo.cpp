/*
 * Builds the text in one pass over the history, then appends notes and flag lines.
 */
#include "parcels/relatedinfo.h"

QString relatedInfoText(const QString &history, const QString &notes,
                        const QStringList &flagNotes) {
    const QString crlf = QStringLiteral("\r\n");
    QString permits;
    for (qsizetype i = 0; i < history.size(); ++i) {
        // A star at position 0 is dropped: "*A*B" gives "A", a line break, then "B".
        if (history[i] != u'*')
            permits += history[i];
        else if (i > 0)
            permits += crlf;
    }
    QString text = QStringLiteral("Associated Permits: ") + permits + crlf +
                   QStringLiteral("Associated Notes: ");
    if (!notes.trimmed().isEmpty()) text += notes + crlf;
    for (const QString &note : flagNotes)
        text += crlf + note;
    return text;
}
