/*
 * Builds the databases that the data tests run against and gives access to the form that reads
 * them. SetUp prepares the folders; a test then makes the files it wants and calls form(), whose
 * load step opens them, so a file made later is not there for that first load. Rows go in and come
 * out through Connection objects that live for one statement, which lets a test check what is
 * stored apart from what the form holds.
 */
#pragma once
// A fresh program folder with a database folder per test, small module databases and the
// parcel repository made from the schema text in either layout.
#include "core/apppath.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "platform/db/connection.h"
#include "platform/ui/forms.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

// Lets GoogleTest show the type beside the value, so text "1" and number 1 look different in a
// failure. It stands in the global namespace because QVariant does, and the lookup by argument
// type searches there.
inline void PrintTo(const QVariant &v, std::ostream *os) {
    *os << (v.isValid() ? v.typeName() + std::string(" ") + v.toString().toStdString()
                        : std::string("Null"));
}

namespace datatest {

inline QString schemaFile(const QString &name) {
    // The source folder is compiled in, so the schema is found whatever the working directory. A
    // file that cannot be opened gives an empty text, not an error.
    QFile f(QStringLiteral(KALVO_SOURCE_DIR "/schema/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One parcel row of the fixtures; empty texts and -1 marks are stored as Null.
struct Parcel {
    Parcel(QString key, QString owner = {}, QString location = {}, QString permit = {},
           QString history = {}, QString notes = {}, int other = -1, int failed = -1, int viol = -1,
           QString mailing = {})
        : key(key), owner(owner), location(location), permit(permit), history(history),
          notes(notes), other(other), failed(failed), viol(viol), mailing(mailing) {}
    QString key, owner, location, permit, history, notes;
    // A mark of 0 is a value of its own and is stored; only negative marks become Null.
    int other, failed, viol;
    QString mailing;
};

class DataTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    void SetUp() override {
        kalvotest::freshProgramFolder(tmp, false);
        QDir().mkpath(tmp.file(QStringLiteral("wrk")));
    }

    // Reads gDataPath at each call, so it must not be used before SetUp has prepared the folder.
    QString dbPath(const QString &file) const { return gDataPath + '/' + file; }

    void makeDb(const QString &file, const QString &schema) {
        db::createDatabase(dbPath(file), schema);
    }

    // The module databases the load step opens.
    void makeModules() {
        // NOCASE makes comparisons of permit and owner ignore letter case, in searches and in
        // sorting.
        makeDb(QStringLiteral("db1.mdb"),
               QStringLiteral("CREATE TABLE BLDGPERM (PERMIT VARCHAR(20) COLLATE NOCASE, "
                              "OWNER VARCHAR(30) COLLATE NOCASE, SEC VARCHAR(10), SUD "
                              "VARCHAR(10), BLK VARCHAR(10), LOT VARCHAR(10), LOD VARCHAR(10), "
                              "SUB VARCHAR(10));"));
        makeDb(QStringLiteral("db2.mdb"),
               QStringLiteral("CREATE TABLE INSPDTL (INSPNO VARCHAR(10), PERMIT VARCHAR(20));"));
        makeDb(QStringLiteral("db4.mdb"),
               QStringLiteral("CREATE TABLE CERTOCCU (CERTNO VARCHAR(10), PERMIT VARCHAR(20), "
                              "TYPE VARCHAR(1));"));
        makeDb(QStringLiteral("db6.mdb"), QStringLiteral("CREATE TABLE ORDINSP (VIOLNO INTEGER);"));
        makeDb(QStringLiteral("db8.mdb"),
               QStringLiteral("CREATE TABLE ZONEDAT (ZNPERMIT VARCHAR(20), BLDGPRM VARCHAR(20));"));
    }

    void exec(const QString &file, const QString &sql, const QVariantList &values = {}) {
        db::Connection(dbPath(file)).execute(sql, values);
    }
    QVariant scalar(const QString &file, const QString &sql, const QVariantList &values = {}) {
        return db::Connection(dbPath(file)).scalar(sql, values);
    }

    // sbl.mdb in the 13- or 18-column layout, holding the parcels.
    void makeSbl(int layout, const QList<Parcel> &parcels = {}) {
        // Any layout other than 18 gets the schema of sbl.sql.
        makeDb(QStringLiteral("sbl.mdb"),
               schemaFile(layout == 18 ? QStringLiteral("sbl18.sql") : QStringLiteral("sbl.sql")));
        for (const Parcel &p : parcels)
            addParcel(p, layout);
    }
    // The layout must be the one given to makeSbl: 18 adds MAILING and a tenth placeholder,
    // otherwise nine values are bound and the parcel's mailing text is dropped.
    void addParcel(const Parcel &p, int layout) {
        auto text = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        auto mark = [](int m) { return m < 0 ? QVariant() : QVariant(m); };
        QVariantList values{text(p.key),    text(p.owner),   text(p.location),
                            text(p.permit), text(p.history), text(p.notes),
                            mark(p.other),  mark(p.failed),  mark(p.viol)};
        QString sql = QStringLiteral("INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, HISTORICAL, "
                                     "NOTES, OTHER, FAILED, VIOL");
        if (layout == 18) {
            sql += QStringLiteral(", MAILING) VALUES (?,?,?,?,?,?,?,?,?,?)");
            values << text(p.mailing);
        } else {
            sql += QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?)");
        }
        exec(QStringLiteral("sbl.mdb"), sql, values);
    }

    // A column of the stored parcel row (Null as an invalid QVariant).
    QVariant stored(const QString &key, const QString &column) {
        // The column is pasted into the statement because SQL cannot bind a column name; the key
        // is bound as a value, so quotes in it do no harm.
        return scalar(QStringLiteral("sbl.mdb"),
                      QStringLiteral("SELECT %1 FROM SBL WHERE SBLF = ?").arg(column), {key});
    }
    int parcelCount() {
        return scalar(QStringLiteral("sbl.mdb"), QStringLiteral("SELECT COUNT(*) FROM SBL"))
            .toInt();
    }

    // Hands out the one shared form. The call may run the load step, so its place in a test
    // matters.
    mdb &form() { return mdb::get(); }
};

} // namespace datatest
