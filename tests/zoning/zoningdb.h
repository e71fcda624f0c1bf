#pragma once
// A database folder with the zoning table as it ships (schema/db8.sql), the other module
// databases the data-access form opens, and the parcel repository.
#include "data/datafixture.h"

#include <QFile>

namespace zoningtest {

class ZoningDb : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeModules();
        QFile::remove(dbPath(QStringLiteral("db8.mdb")));
        makeDb(QStringLiteral("db8.mdb"), datatest::schemaFile(QStringLiteral("db8.sql")));
        gConnStr[8] = jetConnStr(dbPath(QStringLiteral("db8.mdb")));
    }
    QVariant zoningColumn(const QString &permit, const QString &column) {
        return scalar(QStringLiteral("db8.mdb"),
                      QStringLiteral("SELECT %1 FROM ZONEDAT WHERE ZNPERMIT = ?").arg(column),
                      {permit});
    }
    int zoningCount() {
        return scalar(QStringLiteral("db8.mdb"), QStringLiteral("SELECT COUNT(*) FROM ZONEDAT"))
            .toInt();
    }
};

} // namespace zoningtest
