#pragma once
// One line of a field computer's change log (changed.txt) as the collection reads it, by fixed
// position: the module number from column 1, the key column from 15, the key value from 29 (25
// characters), and the time part: everything from column 43 on, untrimmed.
#include <QString>

struct ChangeLine {
    int module = 0; // a text that is not a number reads as 0
    QString keyField;
    QString keyValue;
    QString timePart;
};

ChangeLine parseChangeLine(const QString &line);
