/*
 * Collects SQL conditions as text and joins them into one Select when query is called. The form
 * chosen at construction decides the column brackets, the wildcard and the joining word, so it
 * stays fixed for the life of the object. Conditions keep the order in which they were added. The
 * criteria count is kept apart from the list because some conditions do not count and section
 * counts its two as one.
 */
#include "records/examplesearch.h"

#include "platform/db/jetsql.h"

namespace records {

QString containsPattern(const QString &text) {
    QString escaped;
    for (QChar c : text) {
        // Brackets turn a wildcard into a plain character of the pattern: "A*1" becomes "*A[*]1*"
        // before quoting, where only the outer stars match anything.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            escaped += u'[' + QString(c) + u']';
        else
            escaped += c;
    }
    return db::quote(u'*' + escaped + u'*');
}

QString ExampleSearch::name(const QString &column) const {
    return form_ == Form::Bracketed ? u'[' + column + u']' : column;
}

void ExampleSearch::add(const QString &condition, bool counted) {
    conditions_ << condition;
    if (counted) ++criteria_;
}

void ExampleSearch::contains(const QString &column, const QString &value) {
    if (value.isEmpty()) return;
    // The value goes in unescaped, unlike in containsPattern, so wildcards typed by the user stay
    // active.
    if (form_ == Form::Bracketed)
        add(name(column) + QStringLiteral(" like ") + db::quote(u'%' + value + u'%'), true);
    else
        add(column + QStringLiteral(" LIKE ") + db::quote(u'*' + value + u'*'), true);
}

void ExampleSearch::containsText(const QString &column, const QString &value) {
    if (!value.isEmpty())
        add(QStringLiteral("InStr(") + name(column) + QStringLiteral(", ") + db::quote(value) +
                QStringLiteral(") > 0"),
            true);
}

void ExampleSearch::equals(const QString &column, const QString &value, bool evenEmpty) {
    if (!value.isEmpty() || evenEmpty)
        add(name(column) + QStringLiteral(" = ") + db::quote(value), true);
}

void ExampleSearch::number(const QString &column, const QString &value) {
    if (value.isEmpty()) return;
    bool whole = false;
    // Only the success flag matters here. "1234" passes and goes in bare, while "12a" or a number
    // too large for 64 bits is quoted.
    value.toLongLong(&whole);
    add(name(column) + QStringLiteral(" = ") + (whole ? value : db::quote(value)), true);
}

void ExampleSearch::onDate(const QString &column, const QDate &date) {
    if (date.isValid()) add(name(column) + QStringLiteral(" = ") + db::jetDate(date), false);
}

void ExampleSearch::between(const QString &column, const QDate &after, const QDate &before) {
    // Both ends are needed: with one date missing or invalid no condition is made, not a half-open
    // range.
    if (!after.isValid() || !before.isValid()) return;
    add(name(column) + QStringLiteral(" > ") + db::jetDate(after), false);
    add(name(column) + QStringLiteral(" < ") + db::jetDate(before), false);
}

void ExampleSearch::section(const QString &text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) return;
    const qsizetype dot = typed.indexOf(u'.');
    // contains and equals each raise the count, so it is reset afterwards to one more than before,
    // if a condition was made at all. "12.3" gives SEC containing "12" and SUD = "3" as one
    // criterion; "12." gives only SEC, ".3" only SUD, and "." neither, with the count unchanged.
    const int before = criteria_;
    const qsizetype made = conditions_.size();
    contains(QStringLiteral("SEC"), dot < 0 ? typed : typed.left(dot));
    if (dot >= 0) equals(QStringLiteral("SUD"), typed.mid(dot + 1));
    criteria_ = before + (conditions_.size() > made ? 1 : 0);
}

QString ExampleSearch::query(const QString &table, const QString &orderBy) const {
    // Without this a search with no field filled would end in a bare "where"; the caller has to
    // test for the empty text before running it.
    if (conditions_.isEmpty()) return {};
    const QString join =
        form_ == Form::Bracketed ? QStringLiteral(" AND") : QStringLiteral(" AND ");
    return QStringLiteral("Select * from ") + table + QStringLiteral(" where ") +
           conditions_.join(join) + QStringLiteral(" order by ") + name(orderBy);
}

} // namespace records
