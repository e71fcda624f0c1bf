#pragma once
// The shape of an SQLite statement: its tokens as SQLite's tokenizer splits them, with every
// string literal standing for one value ("'"). Two statements of the same shape differ in their
// literal values only.
#include <QString>
#include <QStringList>

namespace fuzz {

inline QStringList sqlShape(const QString &sql) {
    QStringList tokens;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n) {
                    tokens << QStringLiteral("<unterminated>");
                    return tokens;
                }
                if (sql[j] != close) continue;
                if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                    ++j; // a doubled quote stays inside
                    continue;
                }
                break;
            }
            tokens << (c == u'\'' ? QStringLiteral("'") : sql.mid(i, j + 1 - i));
            i = j + 1;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            tokens << sql.mid(i, j - i).toUpper();
            i = j;
        } else {
            tokens << QString(c);
            ++i;
        }
    }
    return tokens;
}

} // namespace fuzz
