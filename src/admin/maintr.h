#pragma once
// " DB Maintenance": puts ticked database files back to the empty templates of the program
// folder's wrk folder, once the access code that support staff give out has been typed. Each
// live file is kept as <name>.mdb.<yyyymmdd-hhmmss>.bak before it is replaced. Modal; answers
// through gCancelled (False after a completed reset; the close box counts as Cancel).
#include "corewindows/smalldialog.h"

#include <array>

class QCheckBox;

// The settings-store values of the access code: an installation may store the code itself,
// which the first reading turns into its salted hash.
inline const QString kResetCodeSetting = QStringLiteral("ResetCode");
inline const QString kResetCodeHashSetting = QStringLiteral("ResetCodeHash");
// True when the typed code, trimmed and in upper case, is the stored code; False while none is
// stored.
bool ResetCodeMatches(const QString &typed);

class MaintR : public SmallDialog {
    Q_OBJECT
public:
    explicit MaintR(QWidget *parent = nullptr);

    QLineEdit *Text1; // the access code
    std::array<QCheckBox *, 12> Check1;
    RuvoXPButton *iContinue;
    RuvoXPButton *iCancel;

    // The database names of the boxes, in box order ("rps", "sbl", "db1", …).
    static const std::array<const char *, 12> &fileNames();

    void iContinue_Click();
    void iCancel_Click();

private:
    // Replaces the file of box index; False when it failed (the user has been told).
    bool resetFile(int index, const QString &stamp);
};
