#pragma once
// The values of a statement's row, bound from buffers of their own that are reused row after
// row: no copy of each value for the statement, and a binding kept until it is replaced.
#include "platform/db/sqlite.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>
#include <array>

class RowBinder {
public:
    explicit RowBinder(sqlite3_stmt *statement) : statement_(statement) {}
    void text(int column, QStringView value) {
        QByteArray &buffer = buffers_[size_t(column)];
        buffer.resize(utf8_.requiredSpace(value.size()));
        const char *end = utf8_.appendToBuffer(buffer.data(), value);
        const int rc = sqlite3_bind_text(statement_, column, buffer.constData(),
                                         int(end - buffer.constData()), SQLITE_STATIC);
        if (rc != SQLITE_OK) db::detail::throwSqlite(sqlite3_db_handle(statement_), rc, false);
    }

    void number(int column, double value) {
        const int rc = sqlite3_bind_double(statement_, column, value);
        if (rc != SQLITE_OK) db::detail::throwSqlite(sqlite3_db_handle(statement_), rc, false);
    }

private:
    sqlite3_stmt *statement_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::array<QByteArray, 16> buffers_; // by column number, 1 to 15
};
