#pragma once
// A fresh program folder whose database folder holds every module's empty database, the permit
// window registered under its name as the program has it (the pickers answer into it by name),
// and helpers that seed permits and parcels and open the permit window on them.
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "permits/apermits.h"
#include "permits/permitsforms.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace permitstest {

struct ProgramEnded {};

class PermitsTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        kalvotest::freshProgramFolder(tmp);
        gYear = QStringLiteral("2026");
        gUserName = QStringLiteral("clerk");
        gSBLVersion = 13;
        kalvotest::useModule(Module::Permits,
                             QStringLiteral("Select * from BLDGPERM order by PERMIT"));
        setEndProgramHook([] { throw ProgramEnded(); });
        registerPermitsForms();
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        setEndProgramHook(nullptr);
    }

    QString dbPath(const QString &file) const { return gDataPath + '/' + file; }

    // A permit row: PERMIT and the split number, then any other columns given.
    void addPermit(const QString &permit, const QVariantMap &columns = {}) {
        QVariantMap row = columns;
        row.insert(QStringLiteral("PERMIT"), permit);
        if (!row.contains(QStringLiteral("BLDGPRM")))
            row.insert(QStringLiteral("BLDGPRM"), permit.mid(3).toDouble());
        kalvotest::insertRow(dbPath(QStringLiteral("db1.mdb")), QStringLiteral("BLDGPERM"), row);
    }

    // A parcel of the repository; -1 marks and empty notes are stored as Null.
    void addParcel(const QString &key, const QString &notes, int failed = -1, int viol = -1) {
        auto mark = [](int m) { return m < 0 ? QVariant() : QVariant(m); };
        db::Connection(dbPath(QStringLiteral("sbl.mdb")))
            .execute(QStringLiteral("INSERT INTO SBL (SBLF, ASSOC, NOTES, FAILED, VIOL) VALUES "
                                    "(?,?,?,?,?)"),
                     {key, QStringLiteral("OWNER"), notes.isEmpty() ? QVariant() : QVariant(notes),
                      mark(failed), mark(viol)});
    }

    void writeDataFile(const QString &name, const QByteArray &content) {
        QFile f(dbPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString readDataFile(const QString &name) {
        QFile f(dbPath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                           : QStringLiteral("<none>");
    }

    APermits &openWindow() { return ui::Forms::get<APermits>(); }
    // New, then the required fields of a permit on parcel 12-3-45.
    static void typeNewPermit(APermits &w) {
        w.INew_Click();
        w.Text1[18]->setText(QStringLiteral("SMITH"));
        w.Text1[17]->setText(QStringLiteral("1 MAIN ST, TOWN"));
        w.Text1[34]->setText(QStringLiteral("5 OAK RD"));
        w.Text1[2]->setText(QStringLiteral("12"));
        w.Text1[3]->setText(QStringLiteral("3"));
        w.Text1[4]->setText(QStringLiteral("45"));
        w.Combo2->setCurrentText(QStringLiteral("Dwelling"));
    }
};

} // namespace permitstest
