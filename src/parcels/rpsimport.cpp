/*
 * Reads a tax-roll file of fixed-column records and stores its parcels in the table RPS, using one
 * loop for two passes. ImportIn(1) opens no database: it previews the records, notes the first
 * oddity and rates how much of the file makes sense. The Proceed button then runs ImportIn(2),
 * which reads the file again and writes each accepted record within one transaction. Path and
 * target SWIS are taken from the window's boxes, so they must be filled before the first pass. The
 * outcome is left in failed_ and gCancelled, which iContinue_Click checks before it writes the
 * marker file and opens the menu entries.
 */
#include "parcels/rpsimport.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/menufrm.h"
#include "corewindows/taskfrm.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "parcels/rowbinder.h"
#include "parcels/rps.h"
#include "parcels/runwait.h"
#include "parcels/seenkeys.h"
#include "parcels/taxrollrecord.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sqlite.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace {

const QString kCouldNotObtain = QStringLiteral("Could not obtain");
// A whole parcel record: its last field ends in column 435, the record type follows.
constexpr qint64 kRecordLength = 437;

QLabel *labelAt(QWidget *parent, const QString &text, int left, int top, int width, int height) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

QLineEdit *boxAt(QWidget *parent, const QString &text, int left, int top, int width, int height) {
    auto *b = new QLineEdit(text, parent);
    b->setGeometry(twips(left, top, width, height));
    return b;
}

// Why a file cannot be imported, naming the file and the line.
struct BadFile {
    QString message;
};

// The upsert of one tax-roll row: the row of its key rewritten, or a new one.
const QString kUpsert = QStringLiteral(
    "INSERT INTO RPS (RSBLF, RSSBL, RASSOC, RCONTACT, RLOCN1, RADDR1, RCOORD1, RCOORD2, RMAP, "
    "RPRICE, RNOTES, TSTAMP, FLAG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (RSBLF) DO UPDATE SET RSSBL = excluded.RSSBL, RASSOC = excluded.RASSOC, "
    "RCONTACT = excluded.RCONTACT, RLOCN1 = excluded.RLOCN1, RADDR1 = excluded.RADDR1, "
    "RCOORD1 = excluded.RCOORD1, RCOORD2 = excluded.RCOORD2, RMAP = excluded.RMAP, "
    "RPRICE = excluded.RPRICE, RNOTES = excluded.RNOTES, TSTAMP = excluded.TSTAMP, "
    "FLAG = excluded.FLAG");

} // namespace

rpsimport::rpsimport(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rpsimport"));
    setWindowTitle(tr("Data Preview"));
    // With CustomizeWindowHint Qt adds only the parts named, so the title bar has no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(9165), twips(3900));
    Label21 = labelAt(this, tr("Target SWIS"), 1545, 255, 2370, 210);
    Label21->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label21->hide();
    Label16 = labelAt(this, tr("File:"), 1170, 555, 330, 285);
    Text15 = boxAt(this, QString(), 1545, 495, 7305, 300);
    // Shares its place with the file line (Label16 and Text15), so one is hidden whenever the
    // other is shown.
    Label13 = labelAt(this,
                      tr("KALVO has analyzed the file you have selected and has displayed the last "
                         "record it could construct sensibly. The confidence level is also "
                         "displayed. A zero confidence level means that KALVO does not believe "
                         "that the file is in the correct format. We do not recommend importing a "
                         "file with a confidence level below 30%."),
                      150, 150, 8865, 975);
    Label13->setWordWrap(true);
    Label13->setFont(QFont(QStringLiteral("Verdana"), 8));
    Label13->hide();
    labelAt(this, tr("Records Read:"), 7845, 1125, 1125, 195);
    Text17 = boxAt(this, QStringLiteral("0"), 7845, 1350, 1065, 315);
    labelAt(this, tr("SBL"), 1080, 1410, 345, 240);
    Text2 = boxAt(this, kCouldNotObtain, 1545, 1365, 2940, 330);
    labelAt(this, tr("Association:"), 540, 1890, 900, 285);
    Text3 = boxAt(this, kCouldNotObtain, 1560, 1845, 2940, 330);
    labelAt(this, tr("Location:"), 750, 2310, 690, 240);
    Text9 = boxAt(this, kCouldNotObtain + u'\n', 1560, 2280, 7365, 330);
    labelAt(this, tr("Contact Address:"), 180, 2760, 1350, 240);
    Text11 = boxAt(this, kCouldNotObtain + u'\n', 1560, 2730, 7365, 330);
    // This box and the next two lie at 5000 twips, below the tallest form of 4320: they hold the
    // coordinates and the SWIS filter out of sight.
    Text12 = boxAt(this, QString(), 0, 5000, 600, 300);
    Text13 = boxAt(this, QString(), 700, 5000, 600, 300);
    Text10 = boxAt(this, QString(), 1400, 5000, 600, 300);
    labelAt(this, tr("Confidence Level:"), 4935, 1515, 1410, 225);
    Label19 = labelAt(this, QStringLiteral("0 %"), 6360, 1485, 870, 315);
    Label19->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label12 = labelAt(this, QString(), 4920, 1800, 4005, 375);
    Label12->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0)"));
    // Created after the red Label12 and so drawn over it; ImportIn widens this green bar with the
    // confidence.
    Label18 = labelAt(this, QString(), 4920, 1800, 30, 375);
    Label18->setStyleSheet(QStringLiteral("background: rgb(0, 192, 0)"));
    Notice = labelAt(this, QString(), 150, 3060, 8900, 240);
    iCancel = new RuvoXPButton(tr("Cancel Import "), this);
    iCancel->setGeometry(twips(1575, 3315, 1845, 450));
    iContinue = new RuvoXPButton(tr("Proceed and Import "), this);
    iContinue->setGeometry(twips(6675, 3315, 2295, 450));
    connect(iCancel, &RuvoXPButton::Click, this, &rpsimport::iCancel_Click);
    connect(iContinue, &RuvoXPButton::Click, this, &rpsimport::iContinue_Click);
}

// Takes the height with the frame, as setFixedHeight wants it without. With a frame of 400 twips,
// 4320 leaves 3920, enough for the buttons that end at 3315 + 450 = 3765, while 3615 leaves 3215
// and cuts them off.
void rpsimport::setOuterHeight(int twipsHeight) {
    // The buttons at the bottom come into sight only in the taller form.
    setFixedHeight(twips(twipsHeight) - (frameGeometry().height() - height()));
}

// Mode 1 analyses, any other value imports. After a cancel the window is unloaded here; after any
// other outcome it stays, and the caller or the user closes it.
void rpsimport::ImportIn(int mode) {
    const bool analysis = mode == 1;
    if (analysis) setOuterHeight(3615);
    ui::Forms::show(*this);
    const QString path = Text15->text().trimmed();
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ui::MsgBox(tr("The tax roll file cannot be read:") + QStringLiteral("\n") + path,
                   ui::vbCritical + ui::vbOKOnly, tr("Data Preview"));
        if (analysis) iContinue->hide();
        gCancelled = true;
        failed_ = true;
        return;
    }
    // At least 1, so that an empty file does not lead to a division by zero in the percentages.
    const double size = double(std::max<qint64>(file.size(), 1));
    const QString filter = Text10->text();

    long accepted = 0;
    double read = 0, confidenceSum = 0;
    QString notice;
    SeenKeys keys; // the analysis' keys so far, for the notice of a repeated one
    QString failure;
    bool cancelled = false;
    {
        // The wait window lives in this inner block and is gone before the message boxes below
        // appear.
        RunWait wait(analysis ? tr("Analyzing File..") : tr("Importing.."));
        struct Preview {
            QString printKey, owner, location, mailing, east, north;
        } preview;
        bool shown = true; // the preview shows the last record read
        // The preview, the count, the confidence and the bar as they stand, drawn at the yield.
        const auto showProgress = [&] {
            // The boxes are refilled only if a record was parsed since the last drawing; the count
            // and the bars are renewed each time.
            if (!shown) {
                Text2->setText(preview.printKey);
                Text3->setText(preview.owner);
                Text9->setText(preview.location);
                Text11->setText(preview.mailing);
                Text12->setText(preview.east);
                Text13->setText(preview.north);
                shown = true;
            }
            Text17->setText(QString::number(accepted));
            if (analysis && accepted > 0) {
                // The share of the file that reads as parcel records: at most all of it.
                const float confidence = float(std::min(confidenceSum / size * 100.0, 100.0));
                // The confidence is the length of the accepted lines over the file size. With 20
                // accepted lines of 437 in a file of 10000 bytes it is 87.4 %, and the bar becomes
                // 3758 twips wide; 100 % would give 4300 and is held to the 4005 of Label12. Lines
                // left out by the SWIS filter add nothing, so a filter lowers the figure.
                Label18->resize(std::min(twips(int(confidence * 43)), Label12->width()),
                                Label18->height());
                Label19->setText(Format(double(confidence), QStringLiteral("##.#0")) +
                                 QStringLiteral(" %"));
            }
            wait.setProgress(std::floor(read / size * 100.0 * 43.0));
        };
        // These four stay empty in the analysis, which therefore cannot write. Their order
        // matters: destruction runs backwards, so the statement goes before the transaction and
        // the transaction before its connection. An exception leaves the unit uncommitted, to be
        // undone at the end of the block.
        std::optional<db::Connection> roll;
        std::optional<db::Transaction> unit;
        std::optional<db::detail::Statement> upsert; // prepared once for the whole pass
        std::optional<RowBinder> values;
        try {
            if (!analysis) {
                ui::Forms::get<rps>(); // a missing rps.mdb is made from the template
                roll.emplace(jetConnStr(gDataPath + QStringLiteral("/rps.mdb")));
                unit.emplace(*roll);
                upsert.emplace(roll->handle(), kUpsert);
                values.emplace(upsert->get());
                // What every row of the pass writes alike: no map, price, notes or flag, and
                // the pass's time.
                for (int column : {9, 10, 11, 13})
                    values->text(column, u"");
                // sqlite3_reset keeps bound values, so parameters 9 to 13 are set once for the
                // whole pass and the loop binds just 1 to 8. The upsert also puts them into rows
                // already stored, replacing their earlier map, price, notes and flag.
                values->text(12, QDateTime::currentDateTime().toString(
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            }
            // Peeking leaves the position alone, so the reader still starts at the first byte.
            const QByteArray head = file.peek(2);
            if (head == "\xFF\xFE" || head == "\xFE\xFF")
                throw BadFile{tr("%1 is a UTF-16 file, not a tax roll.").arg(path)};
            TaxRollReader reader(file);
            QByteArray bytes;
            QString shownKey;
            long lineNumber = 0;
            while (reader.next(bytes)) {
                // Counts every line the reader delivers, parcel record or not, so the number in a
                // message is the line's place in the file.
                ++lineNumber;
                const TaxRollLine line(bytes);
                // Added before any test, so the progress bar also moves over lines that are
                // skipped.
                read += double(line.length());
                if (line.isBinary())
                    throw BadFile{tr("Line %1 of %2 is no text.").arg(lineNumber).arg(path)};
                if (line.isParcelRecord() && (filter.isEmpty() || getSwis(line) == filter)) {
                    preview = {getSBL(line),     getOwner(line), getLoc(line),
                               getMailing(line), getEGrid(line), getNGrid(line)};
                    shown = false;
                    QString printKey = preview.printKey;
                    const QString key = myssbl2SBL(printKey);
                    // A record whose key cannot be converted is passed over without ending the
                    // pass: it is not counted, not written and adds nothing to the confidence. The
                    // analysis names the first such line; the import says nothing.
                    if (key.trimmed().compare(kInvalidSBL, Qt::CaseInsensitive) == 0) {
                        if (analysis && notice.isEmpty())
                            notice = printKey.isEmpty()
                                         ? tr("Line %1 has no parcel key.").arg(lineNumber)
                                         : tr("Line %1: the parcel key %2 cannot be read.")
                                               .arg(lineNumber)
                                               .arg(printKey);
                    } else {
                        ++accepted;
                        if (analysis) {
                            // A short record is noticed but still accepted, with its actual length
                            // counted towards the confidence.
                            if (notice.isEmpty() && line.length() < kRecordLength)
                                notice = tr("Line %1 is cut off.").arg(lineNumber);
                            // Once something is noticed, no later line is named.
                            if (notice.isEmpty()) {
                                // Compared in upper case because the key is stored that way:
                                // 12-1-3a and 12-1-3A would meet in one row, where the later line
                                // replaces the earlier.
                                if (keys.add(key.toUpper()))
                                    notice = tr("Line %1 repeats the parcel key %2.")
                                                 .arg(lineNumber)
                                                 .arg(key);
                            } else {
                                // One notice is all that is shown, so the collected keys serve no
                                // further purpose and are let go.
                                keys.clear();
                            }
                            confidenceSum += double(line.length());
                        } else {
                            // The record gives one name, which fills both contact and owner; the
                            // last four members, map to flag, are left empty.
                            RPSRow row{
                                key,          preview.owner, preview.owner,   preview.location,
                                preview.east, preview.north, preview.mailing, QString(),
                                QString(),    QString(),     QString()};
                            prepareRPSRow(row);
                            shownKey.clear();
                            // Built from the key as prepareRPSRow left it, so both stored forms
                            // agree. The buffer is reused and the call appends, hence the clearing
                            // before it.
                            appendPrintKey(QStringView(row.key), shownKey);
                            // The numbers follow the column list of kUpsert, not the member order
                            // of RPSRow: owner is 3 and contact 4.
                            values->text(1, row.key);
                            values->text(2, shownKey);
                            values->text(3, row.owner);
                            values->text(4, row.contact);
                            values->text(5, row.location);
                            values->text(6, row.mailing);
                            values->text(7, row.east);
                            values->text(8, row.north);
                            upsert->step();
                            sqlite3_reset(upsert->get());
                        }
                    }
                }
                if (wait.due()) {
                    showProgress();
                    wait.yield();
                }
            }
            // Draws the final state, which the last due() may have missed, and does so before the
            // checks below can end the pass.
            showProgress();
            if (reader.lineTooLong())
                throw BadFile{tr("Line %1 of %2 is longer than any tax roll record.")
                                  .arg(lineNumber + 1)
                                  .arg(path)};
            // A read error ends the loop just as the end of the file does; without this test a
            // partly read file would be committed.
            if (reader.error()) throw BadFile{tr("%1 could not be read to its end.").arg(path)};
            wait.yield();
            // The statement is finished before the commit; values was built on it and must not be
            // used after this point.
            upsert.reset();
            if (unit) unit->commit();
        } catch (const BadFile &bad) {
            failure = bad.message;
        } catch (const db::Error &e) {
            failure = path + QStringLiteral("\n") + e.description();
        } catch (const RunCancelled &) {
            cancelled = true;
        }
    }
    failed_ = cancelled || !failure.isEmpty();
    if (failed_) {
        // Nothing of the file is kept.
        if (cancelled)
            ui::MsgBox(analysis ? tr("The analysis was cancelled; nothing was imported.")
                                : tr("The import was cancelled; the tax roll is as it was."),
                       ui::vbInformation + ui::vbOKOnly, tr("Data Preview"));
        else
            ui::MsgBox(tr("The tax roll was not imported.") + QStringLiteral("\n") + failure,
                       ui::vbCritical + ui::vbOKOnly, tr("Data Preview"));
        // Zero makes the code below treat a failed pass like one without records: the analysis
        // hides the Proceed button, the import raises gCancelled.
        accepted = 0;
    }
    if (cancelled) {
        // As Cancel Import: the window goes, nothing written.
        gCancelled = true;
        ui::Forms::unload(this);
        return;
    }
    if (analysis) {
        // The taller form brings the buttons into sight, and the explanation takes the place of
        // the file line.
        setOuterHeight(4320);
        Label16->hide();
        Text15->hide();
        Label13->show();
        Notice->setText(notice);
        if (accepted == 0 || !failure.isEmpty()) iContinue->hide();
    } else {
        gCancelled = accepted == 0;
        // The tax-parcel window lists what is stored now.
        if (rps *table = ui::Forms::loaded<rps>()) table->resetRPSsbl();
    }
    // Moved to the right of the records, because Label13 covers its first place once the analysis
    // is shown.
    Label21->move(twips(5190), twips(1260));
}

// The right to change databases is asked for here, since the analysis before it writes nothing.
// The form then returns to its reading layout, with the buttons out of sight while the second pass
// runs.
void rpsimport::iContinue_Click() {
    if (!mayChangeDatabases()) {
        ui::Forms::unload(this);
        return;
    }
    setOuterHeight(3615);
    Label13->hide();
    Text15->show();
    Label16->show();
    ImportIn(2);
    if (failed_) {
        // Nothing was imported: the marker, the menu and the tax-roll features stay as they were.
        ui::Forms::unload(this);
        return;
    }
    if (!gCancelled) {
        const QString marker = gDataPath + QStringLiteral("/imported.txt");
        if (FileExists(marker)) {
            // The earlier date is read before the marker is overwritten. An empty file or a first
            // line that is no date merely drops the message.
            const QStringList lines = readSideFile(marker).value_or(QStringList{});
            const QString previous = lines.isEmpty() ? QString() : lines.first().trimmed();
            if (IsDate(previous)) ui::MsgBox(tr("Completed. Previous update was ") + previous);
        }
        WaitSeconds(1);
        const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        // The time goes first because the next import reads the first line back as the previous
        // date; the record count follows on the second.
        if (!writeSideFile(marker, {now, Text17->text()}))
            ui::MsgBox(tr("imported.txt could not be written."), ui::vbCritical + ui::vbOKOnly);
        ui::MsgBox(tr("Completed. ") + Text17->text() + tr(" records processed."));
    }
    // The menu window may not be loaded, and then there are no entries to show.
    if (MenuFrm *menu = ui::Forms::loaded<MenuFrm>()) {
        menu->viewparcel->setVisible(true);
        menu->syncSBL->setVisible(true);
    }
    gRPSImported = true;
    ui::Forms::unload(this);
}

// Nothing has to be undone, as the analysis leaves the tax roll untouched.
void rpsimport::iCancel_Click() {
    gCancelled = true;
    ui::Forms::unload(this);
}
