#pragma once
// The tokens of a Jet statement, and the translation of those tokens into SQLite text.
// Internal to the layer: the recordset reads the translated tokens to find the table,
// the select list and the order of a query.
#include <QString>
#include <vector>

namespace db::detail {

struct Token {
    enum Kind { Space, String, Date, Name, QuotedName, Number, Op, Punct, Raw };
    Kind kind;
    QString text; // String: the value; Date: ISO text; QuotedName: the name; else as written
    bool is(const char *word) const; // a Name token spelled so, any case
    bool isPunct(char c) const { return kind == Punct && text.size() == 1 && text[0] == c; }
};

// Splits Jet text into tokens; throws Error 3604 for an unterminated literal or a bad date.
std::vector<Token> tokenize(const QString &jet);
// Applies the Jet-to-SQLite rules; throws Error 3604 for a second statement.
std::vector<Token> translateTokens(const std::vector<Token> &tokens);
// SQLite text of tokens.
QString render(const std::vector<Token> &tokens, size_t from = 0, size_t to = size_t(-1));
// Rewrites a LIKE pattern: * to %, ? to _, [x] to x.
QString likePattern(const QString &jetPattern);

} // namespace db::detail
