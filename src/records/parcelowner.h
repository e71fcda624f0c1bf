#pragma once
// The owner, location and mailing address of a parcel as the record windows fill them in: from
// the tax roll when it holds the parcel, else from the parcel repository.
#include <QString>
#include <optional>

namespace records {

struct ParcelOwner {
    QString owner, location, mailing;
};

// Nothing when neither holds the parcel key (SBLKey).
std::optional<ParcelOwner> lookUpParcelOwner(const QString &key);

} // namespace records
