/*
 * Writes a new or the current row of a recordset and hands a database error back as a value, so an
 * empty optional means the row was stored. storeRow handles a lone row; storeRowInUnit adds a
 * transaction, attached databases and further work on the same connection. setVoided runs the
 * whole path: store, report a failure, and log the change only after success.
 */
#include "records/recordwrite.h"

#include "core/changelog.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "records/recordmodule.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace records {

void putCut(db::Recordset &rs, const char *column, const QVariant &value) {
    db::Field f = rs.Fields(QLatin1String(column));
    // Only text for a sized adVarWChar column is cut: with a DefinedSize of 10, a 14-character
    // string keeps its first 10. Other values and column types are assigned unchanged.
    if (value.typeId() == QMetaType::QString && f.DefinedSize() > 0 && f.Type() == db::adVarWChar)
        f = value.toString().left(f.DefinedSize());
    else
        f = value;
}

std::optional<db::Error> storeRow(db::Recordset &rs, bool append,
                                  const std::function<void()> &fill) {
    try {
        if (append) rs.AddNew();
        fill();
        rs.Update();
        return std::nullopt;
    } catch (const db::Error &e) {
        // The cancel has its own try so that a second error cannot replace e, which the caller
        // gets.
        try {
            if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
        } catch (const db::Error &) {
        }
        return e;
    }
}

namespace {
std::function<void()> &unitFault() {
    static std::function<void()> fault;
    return fault;
}
} // namespace

void setUnitFaultForTests(std::function<void()> fault) {
    unitFault() = std::move(fault);
}

std::optional<db::Error> storeRowInUnit(db::Recordset &rs, bool append,
                                        const std::function<void()> &fill,
                                        const QList<InStepFile> &files,
                                        const std::function<void(db::Connection &)> &inStep) {
    bool rowStored = false;
    try {
        db::Connection connection = rs.ActiveConnection();
        std::vector<std::unique_ptr<db::Attachment>> attached;
        for (const InStepFile &f : files)
            attached.push_back(std::make_unique<db::Attachment>(connection, f.path, f.name));
        // Declared after the attachments and so destroyed before them: the unit has ended by the
        // time they are released.
        db::Transaction unit(connection);
        if (append) rs.AddNew();
        fill();
        if (inStep) inStep(connection);
        if (unitFault()) unitFault()();
        // The record's row last: a refused row leaves the recordset as it was.
        rs.Update();
        // Past this point only the commit can fail; the handler then needs the flag, since
        // cancelling an edit does not undo a finished Update.
        rowStored = true;
        unit.commit();
        return std::nullopt;
    } catch (const db::Error &e) {
        try {
            if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
            // The row went into the recordset but its unit was rolled back: read the set again.
            if (rowStored) rs.Requery();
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
        // Read inside the step, so a failed read is reported like a failed write; the log needs
        // the key afterwards.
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
