#pragma once
// The change log of a field computer: one line in the database folder's changed.txt per saved
// record, so the master can copy exactly those records back; homebound.txt in the program
// folder holds the time of the last logged save. The master computer logs nothing.
#include <QDateTime>
#include <QString>

// Appends the line for a saved record: the module code, the key column and the key value (padded
// in place to 25 characters), then the date and time, in 14-column print zones, and stamps
// homebound.txt. When either file cannot be written the user is told that the save stands but
// was not logged, and the result is false.
bool LogChange(QString &moduleCode, QString &keyField, QString &keyValue);
// The line LogChange writes (without its line end).
QString ChangeLogLine(const QString &moduleCode, const QString &keyField, const QString &keyValue,
                      const QDateTime &when);
// The general date format of the lines: "M/d/yyyy h:mm:ss AP".
QString GeneralDateText(const QDateTime &when);
