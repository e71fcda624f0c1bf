// The repository synchronisation from the tax roll.
#include "core/globals.h"
#include "core/taskfrm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "parcels/rps.h"
#include "parcels/sblfrm.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/waitwindow.h"

#include <QLineEdit>
#include <cmath>

namespace {

// The wait window of a run, in front of every window, its bar redrawn only when it grows by a
// whole twip.
class RunProgress {
public:
    RunProgress(const QString &message, long rows)
        : step_(rows >= 2 ? 4360.0 / double(rows) : 4360.0) {
        wait_.setMessage(message);
        if (TaskFrm *frame = ui::Forms::loaded<TaskFrm>())
            frame->setWindowModality(Qt::ApplicationModal);
        wait_.setProgress(0);
        ui::DoEvents();
    }
    void advance() {
        sum_ += step_;
        if (std::floor(sum_) > shown_) {
            shown_ = std::floor(sum_);
            wait_.setProgress(shown_);
            ui::DoEvents();
        }
    }

private:
    records::WaitWindow wait_;
    double step_;
    double sum_ = 0;
    double shown_ = 0;
};

} // namespace

void rps::checkSBLdb(db::Connection &repository) {
    const long rows = repository.scalar(QStringLiteral("SELECT COUNT(*) FROM SBL")).toLongLong();
    if (rows < 1) return;
    RunProgress progress(tr("Verifying SBL database.."), 1);
    // A key of more than eight parts is no parcel key.
    repository.execute(QStringLiteral("DELETE FROM SBL WHERE length(ifnull(SBLF, '')) - "
                                      "length(replace(ifnull(SBLF, ''), '-', '')) > 7"));
    progress.advance();
}

void rps::syncSBL() {
    mdb::get().resetsbl(); // the layout decides the columns written
    const bool extended = gSBLVersion > 13;
    QString failure;
    try {
        db::Connection repository(jetConnStr(gDataPath + QStringLiteral("/sbl.mdb")));
        db::Transaction unit(repository);
        checkSBLdb(repository);
        db::Recordset &roll = data2.Recordset();
        const long rows = roll.RecordCount();
        if (rows >= 1) {
            RunProgress progress(tr("Synchronizing SBL info.."), rows);
            const QString update =
                extended
                    ? QStringLiteral("UPDATE SBL SET ASSOC = ?, LOCN1 = ?, CONTACT = ?, "
                                     "MAILING = ?, EASTCOORD = ?, NORTHCOORD = ? WHERE SBLF = ?")
                    : QStringLiteral("UPDATE SBL SET ASSOC = ?, LOCN1 = ? WHERE SBLF = ?");
            const QString insert =
                extended
                    ? QStringLiteral("INSERT INTO SBL (ASSOC, LOCN1, CONTACT, MAILING, "
                                     "EASTCOORD, NORTHCOORD, SBLF) VALUES (?, ?, ?, ?, ?, ?, ?)")
                    : QStringLiteral("INSERT INTO SBL (ASSOC, LOCN1, SBLF) VALUES (?, ?, ?)");
            roll.MoveFirst();
            for (long r = 0; r < rows; ++r, roll.MoveNext()) {
                auto text = [&](const char *column) {
                    return roll.Fields(QLatin1String(column)).text();
                };
                SBLExtendedRow row;
                row.key = cleanSBL(text("RSBLF"));
                row.owner = text("RASSOC");
                row.contact = text("RCONTACT");
                row.location = text("RLOCN1");
                row.mailing = text("RADDR1");
                row.east = text("RCOORD1");
                row.north = text("RCOORD2");
                prepareExtended(row);
                QVariantList values{row.owner, row.location};
                if (extended)
                    values << row.contact << row.mailing << leadingNumber(row.east)
                           << leadingNumber(row.north);
                values << row.key;
                // The repository row of the key, or a new one.
                if (repository.execute(update, values) == 0) repository.execute(insert, values);
                if (r == rows - 1) {
                    // The working boxes hold the last row, as the lookups leave them.
                    Text1[1]->setText(row.key);
                    const char *columns[] = {"RSSBL",   "RASSOC",  "RCONTACT", "RLOCN1", "RADDR1",
                                             "RCOORD1", "RCOORD2", "RMAP",     "RPRICE", "RNOTES"};
                    for (int b = 2; b <= 11; ++b)
                        Text1[size_t(b)]->setText(text(columns[b - 2]));
                    Text1[13]->setText(text("FLAG"));
                }
                progress.advance();
            }
        }
        unit.commit();
    } catch (const db::Error &e) {
        failure = e.description();
    }
    // The data-access form reopens every table on what is stored now.
    ui::Forms::unload<mdb>();
    ui::DoEvents();
    mdb::get();
    if (!failure.isEmpty()) {
        ui::MsgBox(tr("The SBL repository was not synchronized; nothing was changed.") +
                       QStringLiteral("\n") + failure,
                   ui::vbCritical + ui::vbOKOnly, tr(" Synchronize SBL Repository"));
        return;
    }
    if (sblfrm *window = ui::Forms::loaded<sblfrm>()) window->resetdb();
}
