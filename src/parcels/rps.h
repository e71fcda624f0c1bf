#pragma once
// The tax roll's window "   Import Tax Parcels" as the owner of the table RPS in rps.mdb: its one
// data control data2 on the table, and the members through which the import writes the roll and
// the record windows and locators look parcels up. A lookup that finds its row leaves the row's
// values in the working boxes Text1 to Text13 (Text12 is never filled), where callers read them.
// All callers use the one instance, loaded (hidden) by the first use.
#include "platform/db/datacontrol.h"

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class RuvoXPButton;

// The eleven values of a tax-roll row, in the members' argument order; the writes hand them
// back cut, upper-cased and defaulted as stored.
struct RPSRow {
    QString key;      // RSBLF: 40, upper case
    QString contact;  // RCONTACT: 30, "?" when empty
    QString owner;    // RASSOC: 30, "?" when empty
    QString location; // RLOCN1: 80, "?" when empty
    QString east;     // RCOORD1: 20
    QString north;    // RCOORD2: 20
    QString mailing;  // RADDR1: 80
    QString map;      // RMAP: 20
    QString price;    // RPRICE: 20
    QString notes;    // RNOTES: not cut
    QString flag;     // FLAG: 10
};

// The cuts, upper case and "?" defaults of every write, in the row's own values.
void prepareRPSRow(RPSRow &row);

class rps : public QWidget {
    Q_OBJECT
public:
    explicit rps(QWidget *parent = nullptr);

    db::DataControl data2{QStringLiteral("data2")};
    std::array<QLineEdit *, 14> Text1{}; // the working boxes Text1..Text13 (index = number)

    // The import entry in sight: the target SWIS code and the three buttons.
    QLabel *Label15;
    QLabel *Label16;
    QLabel *Label17;
    QLineEdit *Text14; // target SWIS, at most 12 characters
    RuvoXPButton *ICancel;
    RuvoXPButton *RuvoXPButton1; // "Proceed to RPS Import"
    RuvoXPButton *RuvoXPButton2; // "Custom Import"
    QString importFile;

    void ICancel_Click();
    void RuvoXPButton1_Click();
    void RuvoXPButton2_Click();

    // Opens data2 on rps.mdb with "Select * from RPS"; a missing rps.mdb is first made from the
    // empty template. A database error reaches the caller.
    void resetRPSsbl();
    // Whether a row with this key exists (the key upper-cased in place); on true the row is
    // data2's current row and its values are in the working boxes. gCriteria holds the search.
    bool RPSSBLExists(QString &key);
    // The same for a caller that keeps no variable (the record windows' call by name).
    Q_INVOKABLE bool RPSSBLExists(const QString &key);
    // Appends a row. gCancelled True when the database refuses it (a key already stored);
    // nothing is shown and nothing stays pending.
    void RPSSBLAdd(RPSRow &row);
    // Rewrites the row of the key (the one its lookup found). gCancelled True when no row holds
    // the key; then nothing is written. A database error reaches the caller, nothing pending.
    void RPSSBLUpdate2(RPSRow &row);

    // The repository brought in step with the tax roll: rows whose key has more than seven "-"
    // deleted, then every tax-roll row written into the repository row of its key or added as a
    // new one, all in one unit: a database error, or Cancel on the run's wait window, undoes the
    // whole run and is told once. The repository window, when open, lists the result.
    void syncSBL();

    // The working box of a number, 1 to 13.
    QLineEdit *box(int number) const { return Text1[size_t(number)]; }

private:
    void buildEntry();
    // Hands the file and the target code to the import window and runs its analysis.
    void startImport(const QString &path);
    void fillRow(const RPSRow &row);
    // The verification inside the run's unit: the malformed keys deleted.
    void checkSBLdb(db::Connection &repository);
};
