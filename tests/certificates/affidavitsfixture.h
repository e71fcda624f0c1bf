/*
 * Prepares the global state an affidavits window reads on opening, on top of what the certificates
 * fixture sets up. Rows go into AFFIDAVI through the database directly and are read back the same
 * way, so a test compares the window with what is really stored. Seed the rows first and open the
 * window afterwards, since it shows what it loaded.
 */
#pragma once
// The certificates fixture's program folder with the affidavits module primed: helpers that seed
// affidavits and open the affidavits window on them.
#include "certificates/caffidavits.h"
#include "certificatesfixture.h"

namespace certificatestest {

class AffidavitWindow : public CertificateWindow {
protected:
    void SetUp() override {
        CertificateWindow::SetUp();
        gAffidNext = QStringLiteral("138");
        gAffidHI = gAffidNext;
        gConnStr[Module::Affidavits] = jetConnStr(moduleDbPath(Module::Affidavits));
        gRecSource[Module::Affidavits] = QStringLiteral("Select * from AFFIDAVI order by [AFFIN]");
        gModule = Module::Affidavits;
        gDbFile = moduleDbPath(Module::Affidavits);
    }

    // FILENO, AFFIY and AFFIN go in after the caller's columns and replace any of the same name.
    // The number is cut at its first dash: 24-137 gives AFFIY 24 and AFFIN 137.
    void addAffidavit(const QString &number, const QVariantMap &columns = {}) {
        QVariantMap row = columns;
        row.insert(QStringLiteral("FILENO"), number);
        row.insert(QStringLiteral("AFFIY"), number.section('-', 0, 0).toDouble());
        row.insert(QStringLiteral("AFFIN"), number.section('-', 1).toDouble());
        insert("db3.mdb", QStringLiteral("AFFIDAVI"), row);
    }
    QVariant affidavitScalar(const QString &sql, const QVariantList &args = {}) {
        return db::Connection(dbPath("db3.mdb")).scalar(sql, args);
    }
    // The column name is pasted into the text because a ? can stand for a value but not for a
    // name.
    QVariant affidavit(const QString &number, const char *column) {
        return affidavitScalar(
            QStringLiteral("SELECT %1 FROM AFFIDAVI WHERE FILENO = ?").arg(QLatin1String(column)),
            {number});
    }
    int affidavits() {
        return affidavitScalar(QStringLiteral("SELECT COUNT(*) FROM AFFIDAVI")).toInt();
    }
    CAffidavits &openAffidavits() { return ui::Forms::get<CAffidavits>(); }
    // New (from the File menu) on the affidavit shown, with an applicant type picked.
    CAffidavits &enterAffidavit() {
        CAffidavits &w = openAffidavits();
        w.newr->trigger();
        w.Combo1->setCurrentText(QStringLiteral("O - Owner"));
        w.DTPicker3->setDate(QDate(2024, 3, 15));
        return w;
    }
};

inline const QVariantMap kAffidavitParcel = {
    {"PERMIT", "24-100"}, {"SEC", "12"}, {"BLK", "4"}, {"LOT", "45"}, {"APPLTYPE", "O"}};

} // namespace certificatestest
