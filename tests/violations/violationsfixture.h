/*
 * Gives every test its own program folder and known global values, then lets it seed rows, drive
 * the window and check what reached the disk. Seeding goes through insert, and checking goes
 * through scalar, which opens its own connection and so reads the stored table and not the
 * window's state. Rows should be seeded before openWindow if the window is to find them when it
 * opens. Both sides find their files through gDataPath, so the helpers work only after SetUp has
 * run.
 */
#pragma once
// A fresh database folder with every module's empty database, helpers that seed incidents,
// actions and parcels, and the violations window opened on them.
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"
#include "violations/cviolations.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace violationstest {

// The parcel that addIncident uses by default: section 12, block 3 and lot 45 sit in the first,
// fourth and fifth of the eight parts.
inline const QString kKey = QStringLiteral("12-0-0-3-45-0-0-0");

class ViolationsTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    // The globals are set again before every test, so a test may change the user or the year
    // without affecting the next one.
    void SetUp() override {
        kalvotest::freshProgramFolder(tmp);
        gYear = QStringLiteral("2026");
        gUserName = QStringLiteral("clerk");
        gViolNext = QStringLiteral("118");
        kalvotest::useModule(Module::Violations,
                             QStringLiteral("Select * from VIOLDATA order by RECNO"));
    }
    // ui::Forms holds the windows beyond a single test. They are unloaded here, before the fixture
    // is destroyed and its temporary folder with it.
    void TearDown() override { ui::Forms::unloadAll(); }

    QString dbPath(const QString &file) const { return gDataPath + '/' + file; }

    static void insert(const QString &file, const QString &table, const QVariantMap &row) {
        kalvotest::insertRow(gDataPath + '/' + file, table, row);
    }
    // An incident on parcel 12-3-45 unless the columns say otherwise.
    void addIncident(const QString &number, QVariantMap columns = {}) {
        // The defaults only fill gaps: a column the caller names keeps the caller's value, even a
        // null one. Passing {{"LOT", 46}} moves the incident to lot 46 and leaves section 12 and
        // block 3.
        const QVariantMap defaults{{"RECNO", number}, {"SEC", 12},        {"BLK", 3},
                                   {"LOT", 45},       {"NAME1", "SMITH"}, {"INSP", "JONES"},
                                   {"LOCN", "5 OAK"}, {"ACTION", "P"},    {"MONT", 3},
                                   {"DATE", 5},       {"YEAR", 26}};
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (!columns.contains(it.key())) columns.insert(it.key(), it.value());
        insert(QStringLiteral("db5.mdb"), QStringLiteral("VIOLDATA"), columns);
    }
    // Here the arguments win: a RECNO or SEQ given in the columns is overwritten, unlike in
    // addIncident.
    void addAction(const QString &number, const QVariant &seq, QVariantMap columns = {}) {
        columns.insert(QStringLiteral("RECNO"), number);
        columns.insert(QStringLiteral("SEQ"), seq);
        insert(QStringLiteral("db6.mdb"), QStringLiteral("ORDINSP"), columns);
    }
    void addParcel(const QString &key, const QVariant &notes = {}, const QVariant &viol = {},
                   const QString &permit = {}) {
        insert(QStringLiteral("sbl.mdb"), QStringLiteral("SBL"),
               {{"SBLF", key},
                {"ASSOC", "OWNER"},
                {"NOTES", notes},
                {"VIOL", viol},
                {"PERMIT", permit}});
    }
    QVariant scalar(const char *file, const QString &sql, const QVariantList &values = {}) {
        return db::Connection(dbPath(QLatin1String(file))).scalar(sql, values);
    }
    // The column name is put into the SQL text because a ? can stand only for a value; the number
    // is bound to it.
    QVariant incident(const QString &number, const char *column) {
        return scalar(
            "db5.mdb",
            QStringLiteral("SELECT %1 FROM VIOLDATA WHERE RECNO = ?").arg(QLatin1String(column)),
            {number});
    }
    QVariant parcel(const QString &key, const char *column) {
        return scalar(
            "sbl.mdb",
            QStringLiteral("SELECT %1 FROM SBL WHERE SBLF = ?").arg(QLatin1String(column)), {key});
    }
    int count(const char *file, const char *table) {
        return scalar(file, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    QString readDataFile(const QString &name) {
        QFile f(dbPath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                           : QStringLiteral("<none>");
    }

    // The window belongs to ui::Forms, so the caller must not delete it; TearDown unloads it.
    CViolations &openWindow() { return ui::Forms::get<CViolations>(); }
};

} // namespace violationstest
