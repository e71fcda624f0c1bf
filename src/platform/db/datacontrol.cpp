/*
 * Stores the settings of a data control and turns a failed open into a fixed sequence: signal,
 * display hook, exception. The setters only store text; Refresh is what opens the recordset with
 * it. The hook is one static shared by all controls.
 */
#include "platform/db/datacontrol.h"

#include "platform/db/error.h"

#include <optional>

namespace db {

namespace {
DataControl::DisplayHook &displayHook() {
    static DataControl::DisplayHook hook;
    return hook;
}
} // namespace

DataControl::DataControl(const QString &name, QObject *parent)
    : QObject(parent), recordset_(std::make_unique<db::Recordset>()) {
    setObjectName(name);
}

DataControl::~DataControl() = default;

void DataControl::setConnectionString(const QString &connectionString) {
    connectionString_ = connectionString;
}

void DataControl::setRecordSource(const QString &recordSource) {
    recordSource_ = recordSource;
}

void DataControl::setCaption(const QString &caption) {
    caption_ = caption;
}

bool DataControl::hasOpenRecordset() const {
    return recordset_->isOpen();
}

void DataControl::setDisplayHook(DisplayHook hook) {
    displayHook() = std::move(hook);
}

void DataControl::Refresh() {
    std::optional<db::Error> failure;
    try {
        // The same recordset object is reopened, so references that windows keep to it
        // stay valid.
        recordset_->Open(recordSource_, connectionString_);
    } catch (const db::Error &e) {
        // The error is copied out so that handlers and the hook run after the catch block has
        // ended.
        failure = e;
    }
    if (!failure) return;
    bool cancelDisplay = false;
    // Handlers write through a pointer to a local, so they must run before emit returns, as
    // directly connected ones do.
    emit Error(failure->number(), failure->description(), &cancelDisplay);
    if (!cancelDisplay && displayHook()) displayHook()(failure->number(), failure->description());
    throw *failure;
}

} // namespace db
