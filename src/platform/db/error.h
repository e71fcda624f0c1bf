#pragma once
// The one exception type of the record databases. It carries the error numbers the
// windows branch on (the numbers the old database engine gave), so a window can tell
// a missing file from a faulty search from a refused row.
#include <QByteArray>
#include <QString>
#include <exception>

namespace db {

enum ErrorNumber : int {
    errFileNotFound = 16389,       // the database file named by a connection string is missing
    errSyntax = 3604,              // a faulty query text (syntax, more than one statement)
    errBadName = 3639,             // a query names a table, column or function the file lacks
    errNoCurrentRecord = 3021,     // BOF or EOF is true, or the current row was deleted
    errArguments = 3001,           // a faulty argument: criterion, bookmark, position
    errItemNotFound = 3265,        // no field of that name or index
    errNotUpdatable = 3251,        // the recordset cannot be changed (a join, a grouping)
    errObjectClosed = 3704,        // the recordset or connection is not open
    errMultipleStep = -2147217887, // a value that the column cannot take
    errRowRefused = -2147467259, // the row was refused: duplicate key, locked file, not a database
};

class Error : public std::exception {
public:
    Error(int number, const QString &description);
    int number() const noexcept { return number_; }
    QString description() const { return description_; }
    const char *what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray what_;
};

} // namespace db
