/*
 * Turns Jet query text into SQLite text and supplies the functions which that text calls. Text
 * passes one way: tokenize splits it, translateTokens swaps words, operators and function names,
 * nullSafeConcat wraps the operands of joins, and render writes the result. Literals are held as
 * plain values in between, so their quoting is undone once and redone once. The jet_ names resolve
 * only on a connection that registerFunctions has prepared, so the name table and the registration
 * table must agree. The format hook is one static shared by all connections.
 */
#include "platform/db/jetsql.h"

#include "platform/db/error.h"
#include "platform/db/jettokens.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <set>
#include <sqlite3.h>

namespace db {
namespace detail {

// The kind is tested as well as the text, so the literal 'true' or the bracketed name [True] does
// not match the keyword.
bool Token::is(const char *word) const {
    return kind == Name && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

static bool isNameStart(QChar c) {
    return c.isLetter() || c == '_';
}
// render uses this test too, to decide where two pieces need a space between them.
static bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// Every branch consumes at least one character, so the loop ends on any input; empty text gives no
// tokens. The number branch stands before the punctuation branch so that .5 is read as a number
// and not as a dot followed by 5.
std::vector<Token> tokenize(const QString &s) {
    std::vector<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            int j = i;
            while (j < n && s[j].isSpace())
                ++j;
            out.push_back({Token::Space, " "});
            i = j;
        } else if (c == '\'' || c == '"') {
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                // A doubled delimiter stands for one character of the value: 'it''s' is stored as
                // it's. The other kind of quote needs no doubling, because only the character that
                // opened the literal can close it.
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += s[j++];
            }
            if (!closed) throw Error(errSyntax, "Syntax error in string in query expression.");
            out.push_back({Token::String, value});
            i = j;
        } else if (c == '#') {
            const int j = int(s.indexOf('#', i + 1));
            if (j < 0) throw Error(errSyntax, "Syntax error in date in query expression.");
            QDateTime dt;
            // A date that parseDate rejects stops the whole translation here instead of reaching
            // SQLite as text that matches no row.
            if (!parseDate(s.mid(i + 1, j - i - 1), &dt))
                throw Error(errSyntax, "Syntax error in date in query expression.");
            out.push_back({Token::Date, isoText(dt)});
            i = j + 1;
        } else if (c == '[') {
            // The name ends at the first closing bracket, so it cannot contain one. As a
            // QuotedName it escapes keyword and function translation: [Date] stays a name even
            // before a parenthesis.
            const int j = int(s.indexOf(']', i + 1));
            if (j < 0) throw Error(errSyntax, "Syntax error in query expression (missing ']').");
            out.push_back({Token::QuotedName, s.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && (s[j].isDigit() || s[j] == '.'))
                ++j;
            // The exponent is taken only when a digit follows the e, with or without a sign
            // between. 1e5 and 1e-5 are each one number, while 2eggs splits into the number 2 and
            // the name eggs.
            if (j < n && (s[j] == 'e' || s[j] == 'E') && j + 1 < n &&
                (s[j + 1].isDigit() ||
                 ((s[j + 1] == '-' || s[j + 1] == '+') && j + 2 < n && s[j + 2].isDigit()))) {
                j += 2;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            out.push_back({Token::Number, s.mid(i, j - i)});
            i = j;
        } else if (isNameStart(c)) {
            int j = i;
            while (j < n && isNameChar(s[j]))
                ++j;
            out.push_back({Token::Name, s.mid(i, j - i)});
            i = j;
        } else if (c == '(' || c == ')' || c == ',' || c == ';' || c == '.') {
            out.push_back({Token::Punct, QString(c)});
            ++i;
        } else {
            static const char *twoChar[] = {"<=", ">=", "<>", "!=", "==", "||"};
            QString op(c);
            // A two-character operator must be one token: endsOperand and nullSafeConcat compare
            // whole operator texts. Anything unmatched is taken as a single character, so a minus
            // sign is an operator and not part of the number after it.
            for (const char *t : twoChar)
                if (s.mid(i, 2) == QLatin1String(t)) op = QLatin1String(t);
            out.push_back({Token::Op, op});
            i += int(op.size());
        }
    }
    return out;
}

// Works on the value of a literal, without its quotes. For a*[?] the star becomes %, then the
// bracket finds ] two places on and only the ? is kept, which gives a%? with a literal question
// mark.
QString likePattern(const QString &p) {
    QString out;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == '*')
            out += '%';
        else if (c == '?')
            out += '_';
        else if (c == '[' && i + 2 < p.size() && p[i + 2] == ']') {
            out += p[i + 1];
            // Together with the loop's own increment this passes all three characters of [x].
            i += 2;
        } else
            out += c;
    }
    return out;
}

// Gives the index of the first token at or after i that is not a space, or t.size() when there is
// none. Callers must compare the result with the size before using it.
static size_t nextSolid(const std::vector<Token> &t, size_t i) {
    while (i < t.size() && t[i].kind == Token::Space)
        ++i;
    return i;
}

// Jet functions and the SQLite function that stands for each.
static const QHash<QString, QString> &functionNames() {
    // Keys are upper case because translateTokens looks names up in upper case. Each value that
    // starts with jet_ must also be in the table of registerFunctions, with the number of
    // arguments that queries pass.
    static const QHash<QString, QString> names = {
        {"IIF", "iif"},
        {"UCASE", "upper"},
        {"LCASE", "lower"},
        {"MID", "substr"},
        {"LEN", "length"},
        {"TRIM", "trim"},
        {"LTRIM", "ltrim"},
        {"RTRIM", "rtrim"},
        {"LEFT", "jet_left"},
        {"RIGHT", "jet_right"},
        {"VAL", "jet_val"},
        {"FORMAT", "jet_format"},
        {"DATEVALUE", "jet_datevalue"},
        {"CDATE", "jet_datevalue"},
        {"YEAR", "jet_year"},
        {"MONTH", "jet_month"},
        {"DAY", "jet_day"},
        {"NZ", "jet_nz"},
        {"INSTR", "jet_instr"},
        {"CSTR", "jet_cstr"},
        {"CLNG", "jet_clng"},
        {"CINT", "jet_clng"},
        {"CDBL", "jet_val"},
        {"INT", "jet_int"},
        {"DATESERIAL", "jet_dateserial"},
        {"STR", "jet_cstr"},
        {"ABS", "abs"},
    };
    return names;
}

// Where an operand of & ends: a comparison, a logical word, a comma, a clause word or the
// next &, at the operand's own depth.
static bool endsOperand(const Token &t) {
    static const QStringList words = {"AND",    "OR",   "NOT",     "SELECT", "WHERE",  "ON",
                                      "BY",     "LIKE", "BETWEEN", "IS",     "IN",     "THEN",
                                      "ELSE",   "WHEN", "AS",      "FROM",   "HAVING", "SET",
                                      "VALUES", "END",  "CASE",    "ORDER",  "GROUP",  "LIMIT"};
    // Arithmetic operators are left out on purpose: they belong to the operand. In a & b + 1 the
    // second operand is b + 1, and its coalesce( ) keeps the sum together although SQLite's ||
    // binds tighter than +.
    static const QStringList ops = {"=", "<>", "<", ">", "<=", ">=", "!=", "==", "||"};
    return t.isPunct(',') || t.isPunct(';') || (t.kind == Token::Op && ops.contains(t.text)) ||
           (t.kind == Token::Name && words.contains(t.text.toUpper()));
}

// Jet's & reads Null as empty text, SQLite's || gives Null: every operand of a join is
// wrapped in coalesce(operand, '').
static std::vector<Token> nullSafeConcat(const std::vector<Token> &t) {
    struct Span {
        size_t from, to; // tokens [from, to)
    };
    std::vector<Span> spans;
    std::set<std::pair<size_t, size_t>> seen; // each operand wrapped once
    for (size_t i = 0; i < t.size(); ++i) {
        // For a || b || c the first operator yields the operands a and b, the second yields b
        // again and c. The result is coalesce(a,'') || coalesce(b,'') || coalesce(c,'').
        if (t[i].kind != Token::Op || t[i].text != "||") continue;
        int depth = 0;
        size_t from = i;
        // Walking left, a closing parenthesis goes one level deeper and an opening one comes back.
        // An opening one met at depth 0 encloses the whole join, so the operand starts just after
        // it. The walk to the right mirrors this.
        while (from > 0) {
            const Token &k = t[from - 1];
            if (k.isPunct(')'))
                ++depth;
            else if (k.isPunct('(')) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && endsOperand(k))
                break;
            --from;
        }
        depth = 0;
        size_t to = i + 1;
        while (to < t.size()) {
            const Token &k = t[to];
            if (k.isPunct('('))
                ++depth;
            else if (k.isPunct(')')) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && endsOperand(k))
                break;
            ++to;
        }
        for (Span s : {Span{from, i}, Span{i + 1, to}}) {
            // Trimming makes the spans of one operand equal whether it was reached from its left
            // or its right operator, which the duplicate check below relies on.
            while (s.from < s.to && t[s.from].kind == Token::Space)
                ++s.from;
            while (s.to > s.from && t[s.to - 1].kind == Token::Space)
                --s.to;
            // An empty span, as with a missing operand, is not wrapped; the faulty text is left
            // for SQLite to refuse.
            if (s.from < s.to && seen.insert({s.from, s.to}).second) spans.push_back(s);
        }
    }
    if (spans.empty()) return t;
    // At each token: the closings of the operands that end before it, then the openings of
    // those that start at it (every closing and every opening is the same text).
    std::vector<int> closings(t.size() + 1), openings(t.size() + 1);
    // Spans are half open, so s.to is the first token after the operand. It can equal t.size(),
    // which is why both counters have one element more than there are tokens.
    for (const Span &s : spans) {
        ++closings[s.to];
        ++openings[s.from];
    }
    std::vector<Token> out;
    // The extra pass at i == t.size() writes the closings of an operand that ends the statement.
    for (size_t i = 0; i <= t.size(); ++i) {
        for (int c = 0; c < closings[i]; ++c)
            out.push_back({Token::Raw, ",'')"});
        for (int o = 0; o < openings[i]; ++o)
            out.push_back({Token::Raw, "coalesce("});
        if (i < t.size()) out.push_back(t[i]);
    }
    return out;
}

// Copies tokens from left to right, replacing those that Jet and SQLite spell differently. Only
// Name tokens and the & and ; marks are examined, so literals, dates and bracketed names go
// through as they are. A branch that consumes more than one token moves i to the last one it used.
std::vector<Token> translateTokens(const std::vector<Token> &in) {
    std::vector<Token> out;
    QString limit;
    for (size_t i = 0; i < in.size(); ++i) {
        const Token &t = in[i];
        if (t.isPunct(';')) {
            // One closing semicolon with nothing but space after it is accepted and dropped, which
            // also leaves room for LIMIT at the end.
            if (nextSolid(in, i + 1) < in.size())
                throw Error(errSyntax, "Characters found after end of SQL statement.");
            break;
        }
        if (t.kind == Token::Op && t.text == "&") {
            out.push_back({Token::Op, "||"});
            continue;
        }
        if (t.kind != Token::Name) {
            out.push_back(t);
            continue;
        }
        // Jet's True is -1, not 1, so a comparison with a stored -1 holds only with this value.
        if (t.is("TRUE")) {
            out.push_back({Token::Number, "-1"});
            continue;
        }
        if (t.is("FALSE")) {
            out.push_back({Token::Number, "0"});
            continue;
        }
        if (t.is("MOD")) {
            out.push_back({Token::Op, "%"});
            continue;
        }
        if (t.is("DISTINCTROW")) {
            out.push_back({Token::Name, "DISTINCT"});
            continue;
        }
        if (t.is("TOP")) {
            const size_t j = nextSolid(in, i + 1);
            // Without a number after it TOP is treated as an ordinary name. With one, the count is
            // held back, since SQLite wants it at the end: SELECT TOP 5 Name FROM T becomes SELECT
            // Name FROM T LIMIT 5.
            if (j < in.size() && in[j].kind == Token::Number) {
                limit = in[j].text;
                i = j;
                // Drops the space after the count, because the one before TOP has already been
                // copied.
                if (i + 1 < in.size() && in[i + 1].kind == Token::Space) ++i;
                continue;
            }
        }
        if (t.is("LIKE")) {
            out.push_back(t);
            const size_t j = nextSolid(in, i + 1);
            // Only a literal directly after LIKE has its wildcards rewritten. A pattern that comes
            // from a column or begins with a function call goes on through the normal rules.
            if (j < in.size() && in[j].kind == Token::String) {
                out.push_back({Token::Space, " "});
                out.push_back({Token::String, likePattern(in[j].text)});
                i = j;
            }
            continue;
        }
        // A name counts as a function only when a parenthesis follows, so a column called Year or
        // the LEFT of LEFT JOIN is not renamed.
        const size_t open = nextSolid(in, i + 1);
        if (open < in.size() && in[open].isPunct('(')) {
            const size_t close = nextSolid(in, open + 1);
            const bool noArgs = close < in.size() && in[close].isPunct(')');
            const QString upper = t.text.toUpper();
            // The three clock functions are replaced with their parentheses, as SQLite needs
            // arguments in them: Now() becomes datetime('now','localtime'). Without localtime
            // SQLite would answer in UTC.
            if (noArgs && (upper == "NOW" || upper == "DATE" || upper == "TIME")) {
                const char *fn = upper == "NOW" ? "datetime" : upper == "DATE" ? "date" : "time";
                out.push_back({Token::Raw, QString("%1('now','localtime')").arg(fn)});
                i = close;
                continue;
            }
            const auto f = functionNames().find(upper);
            if (f != functionNames().end()) {
                out.push_back({Token::Name, f.value()});
                continue;
            }
        }
        out.push_back(t);
    }
    if (!limit.isEmpty()) {
        out.push_back({Token::Raw, " LIMIT " + limit});
    }
    // Must come last: nullSafeConcat looks for ||, which exists for Jet's & only after the loop
    // above.
    return nullSafeConcat(out);
}

QString render(const std::vector<Token> &tokens, size_t from, size_t to) {
    QString out;
    // The default for to is the largest size_t, so this clamp is what makes it mean the end of the
    // list.
    to = std::min(to, tokens.size());
    for (size_t i = from; i < to; ++i) {
        const Token &t = tokens[i];
        QString piece;
        switch (t.kind) {
        // tokenize undid the doubling of quotes, so quote applies it again. A Jet literal in
        // double quotes thereby becomes a single-quoted one.
        case Token::String:
            piece = quote(t.text);
            break;
        case Token::Date:
            piece = "'" + t.text + "'";
            break;
        case Token::QuotedName:
            // Brackets, not double quotes: SQLite never reads a bracketed name as text.
            piece = "[" + t.text + "]";
            break;
        default:
            piece = t.text;
        }
        // Two tokens must never run together into a comment or into one longer word.
        if (!out.isEmpty() && !piece.isEmpty()) {
            const QChar last = out.back(), first = piece.front();
            // For 5-True the tokens are 5, - and -1. Joined directly they would read 5--1, where
            // SQLite starts a comment; the space gives 5- -1.
            if ((last == '-' && first == '-') || (last == '/' && first == '*') ||
                (isNameChar(last) && isNameChar(first)))
                out += ' ';
        }
        out += piece;
    }
    return out;
}

} // namespace detail

QString JetSql::translate(const QString &jetSql) {
    return detail::render(detail::translateTokens(detail::tokenize(jetSql))).trimmed();
}

QString quote(const QString &value) {
    // One pass (QString::replace moves the tail for every quote it doubles). SQLite ends the
    // statement text at a NUL, which would cut the literal short: a NUL, never part of a real
    // value, is left out.
    QString quoted;
    // Room for the text and its two outer quotes; the string grows only when inner quotes are
    // doubled. O'Brien becomes 'O''Brien', and an empty value becomes ''.
    quoted.reserve(value.size() + 2);
    quoted += u'\'';
    for (const QChar c : value) {
        if (c.isNull()) continue;
        quoted += c;
        if (c == u'\'') quoted += c;
    }
    quoted += u'\'';
    return quoted;
}

// Month comes first whatever the user's locale, as Jet literals require: 5 March 2024 gives
// #03/05/2024#.
QString jetDate(const QDate &date) {
    return "#" + date.toString("MM/dd/yyyy") + "#";
}

QString jetDate(const QDateTime &dt) {
    // Midnight is written as a date alone, so a value without a time of day gives the same literal
    // through either overload.
    return dt.time() == QTime(0, 0) ? jetDate(dt.date())
                                    : "#" + dt.toString("MM/dd/yyyy HH:mm:ss") + "#";
}

// ---- Jet functions registered on every connection ----

namespace {

// Keeps the storage class of the argument. Null becomes an invalid QVariant, which argDate tests
// for. Blobs and text are copied by byte count, so the results do not depend on SQLite's buffers
// afterwards.
QVariant argValue(sqlite3_value *v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant();
    }
}

QString argText(sqlite3_value *v) {
    return detail::displayText(argValue(v));
}

void resultText(sqlite3_context *ctx, const QString &s) {
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the byte array is gone when this
    // function returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context *ctx, double d) {
    // Whole values go back as integers, so 5.0 is shown as 5. The bound lies under 2^53, where a
    // double still holds each whole number exactly, and keeps the cast in range. Infinity and NaN
    // fail the test and take the other branch.
    if (d == std::floor(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Text is parsed, other values are converted from their stored form. Returns false for Null and
// for anything that gives no valid date; callers that must tell the two apart test for Null first.
bool argDate(sqlite3_value *v, QDateTime *out) {
    const QVariant value = argValue(v);
    if (!value.isValid()) return false;
    if (value.typeId() == QMetaType::QString) return detail::parseDate(value.toString(), out);
    *out = detail::fromStorage(value, adDate).toDateTime();
    return out->isValid();
}

void jetLeft(sqlite3_context *ctx, int, sqlite3_value **a) {
    const int type = sqlite3_value_type(a[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    // A negative width becomes 0 and gives empty text; QString::left would return the whole text
    // for it.
    const int width = std::max(0, sqlite3_value_int(a[1]));
    if (type == SQLITE_TEXT) {
        // Text whose first `width` bytes are plain ASCII is cut by its bytes, each one UTF-16
        // unit, without the trip through QString.
        const auto *text = sqlite3_value_text(a[0]);
        // A width beyond the end takes the whole text. For 'héllo', width 1 sees only the h and is
        // cut here; width 2 meets the first byte of é and goes to the QString path, since a cut by
        // bytes would split that letter.
        const int cut = std::min(width, sqlite3_value_bytes(a[0]));
        if (text && std::all_of(text, text + cut, [](unsigned char c) { return c < 0x80; }))
            return sqlite3_result_text(ctx, reinterpret_cast<const char *>(text), cut,
                                       SQLITE_TRANSIENT);
    }
    resultText(ctx, argText(a[0]).left(width));
}

void jetRight(sqlite3_context *ctx, int, sqlite3_value **a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, argText(a[0]).right(std::max(0, sqlite3_value_int(a[1]))));
}

void jetVal(sqlite3_context *ctx, int, sqlite3_value **a) {
    const int type = sqlite3_value_type(a[0]);
    // A number is returned as it is, keeping its integer or real type; other values are read
    // through their text.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, a[0]);
    resultNumber(ctx, detail::val(argText(a[0])));
}

void jetInt(sqlite3_context *ctx, int, sqlite3_value **a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Rounds toward minus infinity, as Jet's Int does: -2.5 gives -3, where a cast would give -2.
    resultNumber(ctx, std::floor(sqlite3_value_double(a[0])));
}

void jetClng(sqlite3_context *ctx, int, sqlite3_value **a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int type = sqlite3_value_type(a[0]);
    const double d = type == SQLITE_TEXT ? detail::val(argText(a[0])) : sqlite3_value_double(a[0]);
    // In the default rounding mode halves go to the even neighbour, as in Jet: 2.5 gives 2 and 3.5
    // gives 4.
    sqlite3_result_int64(ctx, sqlite3_int64(std::nearbyint(d)));
}

void jetCstr(sqlite3_context *ctx, int, sqlite3_value **a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultText(ctx, argText(a[0]));
}

void jetNz(sqlite3_context *ctx, int argc, sqlite3_value **a) {
    if (sqlite3_value_type(a[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, a[0]);
    // Null with a second argument gives that argument in its own type; with one argument it gives
    // empty text.
    if (argc > 1) return sqlite3_result_value(ctx, a[1]);
    resultText(ctx, QString());
}

void jetInstr(sqlite3_context *ctx, int argc, sqlite3_value **a) {
    // InStr([start,] text, sought): 1-based position, 0 when absent, Null with a Null text.
    int start = 1, at = 0;
    // With three arguments the first is the start, so the text and the sought part move one place
    // on. A start below 1 counts as 1.
    if (argc == 3) {
        start = std::max(1, sqlite3_value_int(a[0]));
        at = 1;
    }
    if (sqlite3_value_type(a[at]) == SQLITE_NULL || sqlite3_value_type(a[at + 1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString text = argText(a[at]), sought = argText(a[at + 1]);
    // Positions change from 1-based to 0-based and back, and a miss, -1, becomes 0. InStr(3,
    // 'abcabc', 'B') searches from index 2, finds index 4 and returns 5; case is ignored.
    sqlite3_result_int64(ctx, text.indexOf(sought, start - 1, Qt::CaseInsensitive) + 1);
}

void jetDateValue(sqlite3_context *ctx, int, sqlite3_value **a) {
    QDateTime dt;
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Null has been answered already, so a failure here means a value that is no date, and the
    // query stops with an error.
    if (!argDate(a[0], &dt))
        return sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
    resultText(ctx, dt.date().toString("yyyy-MM-dd"));
}

template <int Part> void jetDatePart(sqlite3_context *ctx, int, sqlite3_value **a) {
    QDateTime dt;
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (!argDate(a[0], &dt))
        return sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
    const QDate d = dt.date();
    // Part is fixed when the function is registered: 0 is the year, 1 the month, anything else the
    // day.
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void jetDateSerial(sqlite3_context *ctx, int, sqlite3_value **a) {
    // Starts from 1 January and adds the rest, so months and days out of range roll over. For
    // (2024, 14, 0), 13 months on is 2025-02-01 and one day back is 2025-01-31.
    const QDate first(sqlite3_value_int(a[0]), 1, 1);
    const QDate d =
        first.addMonths(sqlite3_value_int(a[1]) - 1).addDays(sqlite3_value_int(a[2]) - 1);
    if (!d.isValid()) return sqlite3_result_error(ctx, "Invalid procedure call or argument.", -1);
    resultText(ctx, d.toString("yyyy-MM-dd"));
}

// A static inside a function is built at first use, so the hook can be installed during start-up
// in any order.
JetSql::FormatHook &formatHook() {
    static JetSql::FormatHook hook;
    return hook;
}

void jetFormat(sqlite3_context *ctx, int argc, sqlite3_value **a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) return resultText(ctx, QString());
    QVariant value = argValue(a[0]);
    QDateTime dt;
    // Text that reads as a date is handed on as a date, so that a date picture can apply to it;
    // other text stays text.
    if (value.typeId() == QMetaType::QString && argDate(a[0], &dt)) value = dt;
    const QString picture = argc > 1 ? argText(a[1]) : QString();
    // The hook receives an empty picture when the query gave none. With no hook the picture has no
    // effect.
    if (formatHook()) return resultText(ctx, formatHook()(value, picture));
    resultText(ctx, detail::displayText(value));
}

} // namespace

// Replaces the hook for all connections at once; an empty function brings back the plain display.
void JetSql::setFormatHook(FormatHook hook) {
    formatHook() = std::move(hook);
}

// Must run on a connection before a translated query that uses a jet_ function is prepared there,
// or SQLite reports an unknown function.
void JetSql::registerFunctions(sqlite3 *db) {
    struct Fn {
        const char *name;
        int argc;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    // SQLite tells functions apart by name and argument count, so one with an optional argument
    // has a row for each count. A call with another count fails when the statement is prepared.
    static const Fn functions[] = {
        {"jet_left", 2, jetLeft},
        {"jet_right", 2, jetRight},
        {"jet_val", 1, jetVal},
        {"jet_int", 1, jetInt},
        {"jet_clng", 1, jetClng},
        {"jet_cstr", 1, jetCstr},
        {"jet_nz", 1, jetNz},
        {"jet_nz", 2, jetNz},
        {"jet_instr", 2, jetInstr},
        {"jet_instr", 3, jetInstr},
        {"jet_datevalue", 1, jetDateValue},
        {"jet_year", 1, jetDatePart<0>},
        {"jet_month", 1, jetDatePart<1>},
        {"jet_day", 1, jetDatePart<2>},
        {"jet_dateserial", 3, jetDateSerial},
        {"jet_format", 1, jetFormat},
        {"jet_format", 2, jetFormat},
    };
    for (const Fn &f : functions)
        sqlite3_create_function_v2(db, f.name, f.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   f.fn, nullptr, nullptr, nullptr);
}

} // namespace db
