#include "records/recordwrite.h"

#include "core/changelog.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "records/modulespec.h"

#include <QCoreApplication>

namespace records {

std::optional<db::Error> storeRow(db::Recordset &rs, bool append,
                                  const std::function<void()> &fill) {
    try {
        if (append) rs.AddNew();
        fill();
        rs.Update();
        return std::nullopt;
    } catch (const db::Error &e) {
        try {
            if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
        } catch (const db::Error &) {
        }
        return e;
    }
}

void reportFailedWrite(const db::Error &error) {
    ui::MsgBox(QCoreApplication::translate("RecordWindow", "The record could not be saved.") +
                   QStringLiteral("\n") + error.description(),
               ui::vbCritical + ui::vbOKOnly,
               QCoreApplication::translate("RecordWindow", " Record Not Saved"));
}

void logStored(const ModuleSpec &spec, const QString &key) {
    QString module = QString::number(spec.module);
    QString column = QString::fromLatin1(spec.keyColumn);
    QString value = key.trimmed();
    LogChange(module, column, value);
}

bool setVoided(db::Recordset &rs, const ModuleSpec &spec, bool voided) {
    QString key;
    const auto failure = storeRow(rs, false, [&] {
        key = rs.Fields(QString::fromLatin1(spec.keyColumn)).text();
        rs.Fields(QString::fromLatin1(spec.statusColumn)) =
            QString::fromLatin1(voided ? spec.voidedValue : spec.validValue);
    });
    if (failure) {
        reportFailedWrite(*failure);
        return false;
    }
    logStored(spec, key);
    return true;
}

} // namespace records
