#pragma once
// A fresh program folder whose database folder holds pbfees.mdb as the schema makes it, and
// helpers that store fee lines and open the fee window on a case as a caller hands it over.
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "fees/feesforms.h"
#include "fees/feesfrm.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "records/formboxtext.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace feestest {

class FeesTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        kalvotest::freshProgramFolder(tmp);
        gUserName = QStringLiteral("clerk");
        registerFeesForms();
    }
    void TearDown() override { ui::Forms::unloadAll(); }

    QString dbPath(const QString &file) const { return gDataPath + '/' + file; }
    db::Connection fees() const { return db::Connection(dbPath(QStringLiteral("pbfees.mdb"))); }

    // A fee line of a case: charged, paid and balance (an empty text stores Null), status.
    void addLine(const QString &caseNo, const QString &desc, const QString &charged,
                 const QString &paid, const QString &balance, const QString &status = "A") {
        auto amount = [](const QString &t) {
            return t.isEmpty() ? QVariant() : QVariant(t.toDouble());
        };
        fees().execute(
            QStringLiteral("INSERT INTO PBFEES (PBFCASE, PBFSTATUS, PBFEXTRA, PBFPAYDESC, "
                           "PBFAMOUNT, PBFPAID, PBFBALDUE, PBFPAIDDATE, PBFAPPNAME1, "
                           "PBFAPPADDR1, PBFPAYID) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
            {caseNo, status, caseNo.left(1), desc, amount(charged), amount(paid), amount(balance),
             QStringLiteral("2026-03-05"), QStringLiteral("JOHN SMITH"),
             QStringLiteral("12 ELM ST, SPRINGFIELD NY 12345"), QStringLiteral("512")});
    }
    QVariant column(const QString &sql, const QVariantList &values = {}) {
        return fees().scalar(sql, values);
    }
    QString changeLog() {
        QFile f(dbPath(QStringLiteral("changed.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The fee window as a caller opens it: the hand-over boxes written, then shown.
    feesfrm &handOver(const QString &caseNo, const QString &name = {}, const QString &address = {},
                      const QString &parcel = QStringLiteral("0-0-0-0-0-0-0-0")) {
        QWidget &w = ui::Forms::byName(QStringLiteral("feesfrm"));
        // The caller's window is the active one when its fee button is pressed.
        caller.show();
        caller.activateWindow();
        QCoreApplication::processEvents();
        SetFormBoxText(w, QStringLiteral("vPass1"), caseNo);
        SetFormBoxText(w, QStringLiteral("vPass2"), name);
        SetFormBoxText(w, QStringLiteral("vPass3"), address);
        SetFormBoxText(w, QStringLiteral("vPass4"), parcel);
        ui::Forms::show(w);
        QCoreApplication::processEvents();
        return static_cast<feesfrm &>(w);
    }
    QWidget caller;
};

} // namespace feestest
