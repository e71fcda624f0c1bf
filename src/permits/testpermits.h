#pragma once
// The values of a generated test permit (the administrator's quality-control run) and the
// count the run accepts.
#include <QString>
#include <QVariant>
#include <optional>

class QRandomGenerator;

struct TestPermitValues {
    QString use;          // Combo1 (USEBLDG)
    QString kind;         // Combo2 (PRMFOR)
    QString section;      // Text1(2): 0 to 999
    QString block;        // Text1(3): 0 to 999
    QString lot;          // Text1(4): 0 to 99
    QString sublot1;      // Text1(5): 0 to 49
    QString sublot2;      // Text1(6): 0 to 19
    QString expires;      // Text1(13)
    QString owner;        // Text1(18)
    QString ownerAddress; // Text1(17)
    QString location;     // Text1(34)
};

// The fields of the test permit that carries the number.
TestPermitValues MakeTestPermit(const QString &permitNumber, QRandomGenerator &random);

// The count typed into the quality-control dialog when it is a whole number of at least 1;
// nullopt for anything else (empty, 0, negative, decimals, text), which starts no run.
std::optional<int> TestPermitCount(const QVariant &typed);
