#pragma once
// Reading another row of a recordset on the side: the recordset is put back on the row (or the
// end) it stood on, whatever the reading throws.
#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace records {

class RowVisit {
public:
    explicit RowVisit(db::Recordset &rs) : rs_(rs), saved_(rs.AbsolutePosition()) {}
    ~RowVisit() {
        try {
            if (saved_ >= 1) {
                rs_.setAbsolutePosition(saved_);
            } else if (saved_ == db::adPosEOF) {
                rs_.MoveLast();
                rs_.MoveNext();
            } else if (saved_ == db::adPosBOF) {
                rs_.MoveFirst();
                rs_.MovePrevious();
            }
        } catch (const db::Error &) {
        }
    }
    RowVisit(const RowVisit &) = delete;
    RowVisit &operator=(const RowVisit &) = delete;

private:
    db::Recordset &rs_;
    long saved_;
};

} // namespace records
