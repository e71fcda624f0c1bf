#pragma once
// What the certificate and affidavit Locate queries share: the boxes trimmed, the parcel boxes,
// and the date, which counts as one criterion more.
#include "records/examplesearch.h"

#include <QDate>
#include <QString>

namespace certificates {

class LocateSearch {
public:
    records::ExampleSearch search{records::ExampleSearch::Form::Bracketed};

    void contains(const char *column, const QString &box);
    void equals(const char *column, const QString &box);
    // The section box and the BLK, LOT, LOD and SUB boxes.
    void parcel(const QString &section, const QString &block, const QString &lot,
                const QString &sublot1, const QString &sublot2);
    // The day in the column, when the clerk changed the date picker.
    void date(const char *column, bool changed, const QDate &date);
    int criteria() const { return search.criteria() + (dated_ ? 1 : 0); }

private:
    bool dated_ = false;
};

} // namespace certificates
