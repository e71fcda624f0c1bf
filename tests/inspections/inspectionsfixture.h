/*
 * Gives each test its own files and a known set of program globals. SetUp creates the folder,
 * writes the code files and points connections and record sources at them; a test then seeds rows
 * through insert and its wrappers and opens the window. Results are read back through scalar,
 * straight from the database files and not from the window. TearDown unloads the windows and
 * removes the printer set-up and the end-of-program hook. A derived fixture with its own SetUp has
 * to call this one before seeding.
 */
#pragma once
// A fresh program folder whose database folder holds every module's empty database and the
// three code files, with helpers that seed inspections, permits and parcels and open the
// inspections window on them.
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "inspections/binspections.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace inspectionstest {

// Thrown by the hook set in SetUp when the code asks to end the program, so a test can expect the
// end and carry on.
struct ProgramEnded {};

class InspectionsTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture object per test, so folders are not shared. As a
    // member it outlives TearDown, where windows may still use its files.
    kalvotest::TempFolder tmp;

    void SetUp() override {
        // Comes before the file writes and connection strings below, which depend on the folder's
        // paths.
        kalvotest::freshProgramFolder(tmp);
        // Prints go to a file of the test's folder, never the documents folder.
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
        // One entry per line: the code, a space, then the description. Choosing "01 Plan Review"
        // stores just 01.
        writeDataFile("bins.txt", "01 Plan Review\r\n02 Footing\r\n99 Final\r\n");
        writeDataFile("oins.txt", "QA Quarry\r\nZB Zoning Board\r\n");
        writeDataFile("cins.txt", "QU Quality of Life\r\nSA Safety\r\n");
        gUserName = QStringLiteral("clerk");
        gSBLVersion = 13;
        gInspNext = QStringLiteral("120");
        gInspHI = gInspNext;
        for (int m : {Module::Permits, Module::Inspections}) {
            gConnStr[m] = jetConnStr(moduleDbPath(m));
        }
        // A search overwrites the inspections entry, so both queries are set again for each test.
        gRecSource[Module::Permits] = QStringLiteral("Select * from BLDGPERM order by [PERMIT]");
        gRecSource[Module::Inspections] = QStringLiteral("Select * from INSPDTL order by [RECNO]");
        gModule = Module::Inspections;
        gDbFile = moduleDbPath(Module::Inspections);
        setEndProgramHook([] { throw ProgramEnded(); });
    }
    void TearDown() override {
        // Windows go first, while the printer and the hook are still in place for anything their
        // closing does.
        ui::Forms::unloadAll();
        print::Printer::instance().reset();
        // The hook is global and would otherwise carry over into later tests.
        setEndProgramHook(nullptr);
    }

    QString dbPath(const QString &file) const { return gDataPath + '/' + file; }

    // Being static it cannot call dbPath, so it builds the path itself.
    static void insert(const QString &file, const QString &table, const QVariantMap &row) {
        kalvotest::insertRow(gDataPath + '/' + file, table, row);
    }
    void addInspection(double recno, const QVariantMap &columns = {}) {
        QVariantMap row = columns;
        // Inserted after the copy, so recno wins over a RECNO that columns might hold.
        row.insert(QStringLiteral("RECNO"), recno);
        insert(QStringLiteral("db2.mdb"), QStringLiteral("INSPDTL"), row);
    }
    void addPermit(const QString &permit, const QString &owner, const QString &location) {
        insert(QStringLiteral("db1.mdb"), QStringLiteral("BLDGPERM"),
               {{QStringLiteral("PERMIT"), permit},
                {QStringLiteral("BLDGPRM"), permit.mid(3).toDouble()},
                {QStringLiteral("OWNNAME1"), owner},
                {QStringLiteral("LOCN1"), location},
                {QStringLiteral("SEC"), QStringLiteral("12")},
                {QStringLiteral("BLK"), QStringLiteral("3")},
                {QStringLiteral("LOT"), QStringLiteral("45")}});
    }
    // A parcel of the repository; failed -1 stores Null.
    void addParcel(const QString &key, int failed = -1) {
        insert(QStringLiteral("sbl.mdb"), QStringLiteral("SBL"),
               {{QStringLiteral("SBLF"), key},
                {QStringLiteral("ASSOC"), QStringLiteral("OWNER")},
                {QStringLiteral("FAILED"), failed < 0 ? QVariant() : QVariant(failed)}});
    }
    // Opens a connection of its own for the call, so it sees what was stored, not what a window
    // holds. The args fill the ? marks in order.
    QVariant scalar(const char *file, const QString &sql, const QVariantList &args = {}) {
        return db::Connection(dbPath(QLatin1String(file))).scalar(sql, args);
    }
    // The column name is put into the text because a ? can stand for a value but not for a name;
    // recno is bound.
    QVariant inspection(double recno, const char *column) {
        return scalar(
            "db2.mdb",
            QStringLiteral("SELECT %1 FROM INSPDTL WHERE RECNO = ?").arg(QLatin1String(column)),
            {recno});
    }
    int inspectionCount() {
        return scalar("db2.mdb", QStringLiteral("SELECT COUNT(*) FROM INSPDTL")).toInt();
    }
    QVariant parcel(const QString &key, const char *column) {
        return scalar(
            "sbl.mdb",
            QStringLiteral("SELECT %1 FROM SBL WHERE SBLF = ?").arg(QLatin1String(column)), {key});
    }

    // Returns void because ASSERT_TRUE can only be used in such a function. An existing file is
    // emptied first.
    void writeDataFile(const char *name, const QByteArray &content) {
        QFile f(dbPath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString readDataFile(const char *name) {
        QFile f(dbPath(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                           : QStringLiteral("<none>");
    }

    // The window belongs to ui::Forms and is unloaded in TearDown, so tests must not delete it.
    BInspections &openWindow() { return ui::Forms::get<BInspections>(); }
};

} // namespace inspectionstest
