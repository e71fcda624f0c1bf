#pragma once
// One line of a field computer's change log (changed.txt) as the collection reads it, by fixed
// position: the module number from column 1, the key column from 15, the key value from 29 (25
// characters), and the time part: everything from column 43 on, untrimmed.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class QIODevice;

struct ChangeLine {
    int module = 0; // a text that is not a number reads as 0
    QString keyField;
    QString keyValue;
    QString timePart;
};

ChangeLine parseChangeLine(QStringView line);
ChangeLine parseChangeLine(const QString &line);

// Every line of the log, read as a text stream reads its lines (each ends at "\n"; a "\r" before
// it, or at the very end, is dropped). With `ends`, for each line the characters read up to its
// end, its line break counted as two, for a progress bar.
std::vector<ChangeLine> readChangeLog(QIODevice &log, std::vector<qint64> *ends = nullptr);
// The texts of the lines readChangeLog reads, in the same order, without their line breaks.
QStringList changeLogTexts(QIODevice &log);
