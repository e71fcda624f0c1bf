/*
 * Prepares the surroundings in which a test can drive the certificates window: a temporary program
 * folder, printing to PDF, the program's globals and a hook that turns the end of the program into
 * an exception. SetUp builds this before a test and TearDown takes the windows, the printer and
 * the hook down again, because they are shared by the whole process. The seeding helpers write
 * straight to the database files and the reading helpers query those files, so a test compares the
 * window with what is really stored.
 */
#pragma once
// A fresh program folder whose database folder holds every module's empty database, with
// helpers that seed certificates and permits and open the certificates window on them.
#include "certificates/ccertificates.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "corewindows/delconfirm.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace certificatestest {

// Thrown by the hook set in SetUp, so that a test can expect the program to end without the test
// process stopping. It carries no data, as the type alone tells what happened.
struct ProgramEnded {};

class CertificateWindow : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        // Has to come before the database paths are built; dbPath relies on gDataPath, which no
        // other line here sets.
        kalvotest::freshProgramFolder(tmp);
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
        gUserName = QStringLiteral("clerk");
        gSBLVersion = 13;
        gYear = QStringLiteral("2024");
        gCertNext = QStringLiteral("138");
        gCertHI = gCertNext;
        // Permits get a connection string as well as certificates, since tests seed both kinds of
        // record.
        for (int m : {Module::Permits, Module::Certificates})
            gConnStr[m] = jetConnStr(moduleDbPath(m));
        gRecSource[Module::Permits] = QStringLiteral("Select * from BLDGPERM order by [PERMIT]");
        gRecSource[Module::Certificates] =
            QStringLiteral("Select * from CERTOCCU order by [CERTOCCN]");
        gModule = Module::Certificates;
        gDbFile = moduleDbPath(Module::Certificates);
        setEndProgramHook([] { throw ProgramEnded(); });
    }
    // The windows are unloaded first, while the printer, the hook and the databases are still in
    // place; tmp is a member and outlives this call. A hook left behind would throw ProgramEnded
    // in a later, unrelated test.
    void TearDown() override {
        ui::Forms::unloadAll();
        print::Printer::instance().reset();
        setEndProgramHook(nullptr);
    }

    QString dbPath(const char *file) const { return gDataPath + '/' + QLatin1String(file); }
    void insert(const char *file, const QString &table, const QVariantMap &row) {
        kalvotest::insertRow(dbPath(file), table, row);
    }
    // Splits the number at its first hyphen: "24-138" gives CERTOCCY 24 and CERTOCCN 138. These
    // three columns are inserted last, so they replace values of the same name in the columns
    // passed in.
    void addCertificate(const QString &number, const QVariantMap &columns = {}) {
        QVariantMap row = columns;
        row.insert(QStringLiteral("CERTNO"), number);
        row.insert(QStringLiteral("CERTOCCY"), number.section('-', 0, 0).toDouble());
        row.insert(QStringLiteral("CERTOCCN"), number.section('-', 1).toDouble());
        insert("db4.mdb", QStringLiteral("CERTOCCU"), row);
    }
    // The number must start with a two-digit year and a hyphen, as mid(3) skips three characters:
    // "24-100" gives BLDGPRM 100. The other columns are the same for each permit.
    void addPermit(const QString &permit) {
        insert("db1.mdb", QStringLiteral("BLDGPERM"),
               {{QStringLiteral("PERMIT"), permit},
                {QStringLiteral("BLDGPRM"), permit.mid(3).toDouble()},
                {QStringLiteral("OWNNAME1"), QStringLiteral("SMITH")},
                {QStringLiteral("LOCN1"), QStringLiteral("5 OAK RD")},
                {QStringLiteral("VD3"), QDateTime(QDate(2024, 2, 1), QTime())},
                {QStringLiteral("SEC"), QStringLiteral("12")},
                {QStringLiteral("SUD"), QStringLiteral("3")},
                {QStringLiteral("BLK"), QStringLiteral("4")},
                {QStringLiteral("LOT"), QStringLiteral("45")}});
    }
    QVariant scalar(const QString &sql, const QVariantList &args = {}) {
        return db::Connection(dbPath("db4.mdb")).scalar(sql, args);
    }
    // The column name is pasted into the text because SQL cannot bind a name, while the number is
    // bound to the placeholder.
    QVariant certificate(const QString &number, const char *column) {
        return scalar(
            QStringLiteral("SELECT %1 FROM CERTOCCU WHERE CERTNO = ?").arg(QLatin1String(column)),
            {number});
    }
    int count() { return scalar(QStringLiteral("SELECT COUNT(*) FROM CERTOCCU")).toInt(); }
    // The marker tells a file that is absent or cannot be opened from one that is empty.
    QString readDataFile(const char *name) {
        QFile f(dbPath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                           : QStringLiteral("<none>");
    }
    CCertificates &openWindow() { return ui::Forms::get<CCertificates>(); }
    // New on the certificate shown, with a type picked.
    CCertificates &enterCertificate() {
        // Starts the new entry before setting its type and date, and stops short of saving, so a
        // test can change more boxes first.
        CCertificates &w = openWindow();
        w.INew_Click();
        w.Combo1->setCurrentText(QStringLiteral("O - Occupancy"));
        w.DTPicker3->setDate(QDate(2024, 3, 15));
        return w;
    }
};

// Being inline, it is one object shared by the test sources that include this header. SEC, BLK and
// LOT agree with what addPermit stores.
inline const QVariantMap kParcel = {
    {"PERMIT", "24-100"}, {"SEC", "12"}, {"BLK", "4"}, {"LOT", "45"}, {"TYPE", "O"}};

} // namespace certificatestest
