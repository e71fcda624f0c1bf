/*
 * Prepares a new program folder and the zoning globals for each test, then offers helpers to seed
 * rows and to read back what was stored. A test normally seeds permits and parcels, calls
 * openWindow, works the window and checks the tables through permit, parcel or count. Those
 * readers open a connection of their own, so they see only what has been written to the database.
 * All paths are built from gDataPath, which makes SetUp a precondition of every helper; a derived
 * fixture must call it first.
 */
#pragma once
// A fresh database folder with every module's empty database, helpers that seed permits and
// parcels, and the zoning window opened on them.
#include "core/apppath.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"
#include "zoning/zoningforms.h"
#include "zoning/zpermits.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zoningtest {

// Section 12, block 3 and lot 45, the same parcel that addPermit fills in by default.
inline const QString kKey = QStringLiteral("12-0-0-3-45-0-0-0");

class ZoningTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        kalvotest::freshProgramFolder(tmp);
        // The forms are registered before a test body runs, so windows looked up by name are
        // already known when the first one opens.
        registerZoningForms();
        gYear = QStringLiteral("2012");
        gUserName = QStringLiteral("clerk");
        gZoningNext = QStringLiteral("7");
        // Fixes the parcel table layout, so a version set by another test cannot carry over.
        gSBLVersion = 13;
        kalvotest::useModule(Module::Zoning,
                             QStringLiteral("Select * from ZONEDAT order by BLDGPRM"));
    }
    // Closes the windows while the temporary folder still exists; the folder goes only when the
    // fixture is destroyed.
    void TearDown() override { ui::Forms::unloadAll(); }

    QString dbPath(const QString &file) const { return gDataPath + '/' + file; }

    static void insert(const QString &file, const QString &table, const QVariantMap &row) {
        kalvotest::insertRow(gDataPath + '/' + file, table, row);
    }
    // A permit on parcel 12-3-45 unless the columns say otherwise.
    void addPermit(const QString &number, QVariantMap columns = {}) {
        // The number must have a two-digit year, one separator and a counter: "12-7" gives
        // BLDGPERMYY 12 and BLDGPRM 7. A part that is not a number becomes 0, which would also
        // change the row's place in the BLDGPRM order that SetUp selects.
        const QVariantMap defaults{{"ZNPERMIT", number},
                                   {"BLDGPERMYY", number.left(2).toInt()},
                                   {"BLDGPRM", number.mid(3).toInt()},
                                   {"SEC", "12"},
                                   {"BLK", "3"},
                                   {"LOT", "45"},
                                   {"ZAPPNAME1", "APPLICANT"},
                                   {"ZAPPADDR1", "1 ELM ST"},
                                   {"ZOWNRNAME1", "OWNER"},
                                   {"ZLOCN1", "5 OAK"},
                                   {"ZFILEDATE", "2012-06-01"},
                                   {"ZSIGNLIGHTED", 0},
                                   {"ZSITEPLAN", 0}};
        // A column already given is left alone, so a test can override any default, including the
        // two derived from the number.
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (!columns.contains(it.key())) columns.insert(it.key(), it.value());
        insert(QStringLiteral("db8.mdb"), QStringLiteral("ZONEDAT"), columns);
    }
    // The key always replaces an SBLF in the columns, while ASSOC is filled in only when missing.
    // "OLD OWNER" differs from the permit's "OWNER", so a test can see whether the owner was
    // updated.
    void addParcel(const QString &key, QVariantMap columns = {}) {
        columns.insert(QStringLiteral("SBLF"), key);
        if (!columns.contains(QStringLiteral("ASSOC"))) columns.insert("ASSOC", "OLD OWNER");
        insert(QStringLiteral("sbl.mdb"), QStringLiteral("SBL"), columns);
    }
    QVariant scalar(const char *file, const QString &sql, const QVariantList &values = {}) {
        return db::Connection(dbPath(QLatin1String(file))).scalar(sql, values);
    }
    // Only the permit number is bound; a column name cannot be, so it is placed in the text.
    QVariant permit(const QString &number, const char *column) {
        return scalar(
            "db8.mdb",
            QStringLiteral("SELECT %1 FROM ZONEDAT WHERE ZNPERMIT = ?").arg(QLatin1String(column)),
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
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed()
                                           : QStringLiteral("<none>");
    }

    // Returns a reference to a window that ui::Forms keeps and TearDown unloads.
    ZPermits &openWindow() { return ui::Forms::get<ZPermits>(); }
};

} // namespace zoningtest
