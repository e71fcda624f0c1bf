#pragma once
// A database folder with the permit table as it ships (schema/db1.sql), the other module
// databases the data-access form opens, and the parcel repository.
#include "data/datafixture.h"

#include <QFile>

namespace permittest {

class PermitDb : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeModules();
        QFile::remove(dbPath(QStringLiteral("db1.mdb")));
        makeDb(QStringLiteral("db1.mdb"), datatest::schemaFile(QStringLiteral("db1.sql")));
    }
    QVariant permitColumn(const QString &permit, const QString &column) {
        return scalar(QStringLiteral("db1.mdb"),
                      QStringLiteral("SELECT %1 FROM BLDGPERM WHERE PERMIT = ?").arg(column),
                      {permit});
    }
    int permitCount() {
        return scalar(QStringLiteral("db1.mdb"), QStringLiteral("SELECT COUNT(*) FROM BLDGPERM"))
            .toInt();
    }
};

} // namespace permittest
