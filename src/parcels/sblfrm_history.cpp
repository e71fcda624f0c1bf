// The parcel history report of the repository window: the parcel's permits, inspections,
// affidavits and certificates of its permits, violations with their actions, and the notes met
// on the way, in fixed-width lines in the print canvas's preview.
#include "core/globals.h"
#include "core/preferences.h"
#include "core/sidefiles.h"
#include "core/texthelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "documents/valueformat.h"
#include "parcels/sblfrm.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/reportframe.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Upper limit of the notes gathered for one report, over all sections together; collectNote drops
// what comes after.
constexpr int kMaxNotes = 50;

// The plain text of a section header file and a line end; a file that cannot be read adds
// nothing and its path to the missing ones.
void sectionHeader(ReportText &out, const char *file, QStringList &missing) {
    // The canvas's second rich text box serves as the converter: it loads the RTF file and hands
    // back its plain text. Its former content is lost.
    Editor &canvas = ui::Forms::get<Editor>();
    const QString path = sideFilePath(gFormsPath, QLatin1String(file));
    if (!QFileInfo(path).isFile() || !canvas.RichTextBox2->LoadFile(path)) {
        missing << QDir::toNativeSeparators(path);
        return;
    }
    out.text(canvas.RichTextBox2->Text()).newLine();
}

// Joins the three stored parts as month/day/year, so "3", "5" and "2001" reach FormatDate as
// "3/5/2001".
QString filedDate(const QString &month, const QString &day, const QString &year) {
    return FormatDate(month + QLatin1Char('/') + day + QLatin1Char('/') + year);
}

// Only a truly empty text becomes dashes; one made of blanks is returned as it is.
QString orDashes(const QString &text) {
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString voidMark(const QString &status) {
    return status == QLatin1String("V") ? QStringLiteral("*V*") : QString();
}

// Moves a recordset on without letting an error end the report.
void moveNext(db::DataControl &control) {
    // The row loops run by a row count and not by the end of the recordset, so a failed move
    // cannot make them endless. The column readers answer "" when a row cannot be read.
    try {
        control.Recordset().MoveNext();
    } catch (const db::Error &) {
    }
}
void moveFirst(db::DataControl &control) {
    try {
        control.Recordset().MoveFirst();
    } catch (const db::Error &) {
    }
}

// Pieces count from 0: size 24 and index 1 give characters 24 to 47. Past the end of the text mid
// returns an empty string, which callers use to tell that no piece is left.
QString pieceOf(const QString &text, int size, int index) {
    return text.mid(qsizetype(size) * index, size);
}

} // namespace

void sblfrm::collectNote(const QString &note) {
    // Notes arrive in the order the sections are read, so permits fill the list first and
    // violations last. Once 50 are held, further ones are left out without a message.
    if (histNoteCount >= kMaxNotes) return;
    histNotes.append(note);
    ++histNoteCount;
}

void sblfrm::iPrint_Click() {
    QString key = selectedKey();
    if (key.isEmpty()) {
        ui::MsgBox(tr("You must click and highlight a parcel") + QStringLiteral("\n") +
                   tr("first before you can print its history."));
        return;
    }
    // Splits the stored key into the window's key boxes and builds it again from them. The boxes
    // must be filled before sblhistory runs, since its query condition is made from them and not
    // from the key passed in.
    ExtractSBL(*this, key);
    QString rebuilt = MakeSBL(*this);
    mdb &data = mdb::get();
    if (!data.SBLExists(rebuilt)) {
        ui::MsgBox(tr("That S-B-L cannot be located."), ui::vbOKOnly);
        return;
    }
    QString shown = mysbl2SBL(rebuilt);
    // A key whose parts are all zero names no parcel, so nothing is printed.
    if (shown == QLatin1String("0-0-0")) return;
    sblhistory(shown);
    // Every data control back on its default query.
    ui::Forms::unload<mdb>();
    mdb::get();
}

// The key is the display form and is used only in the report's text; the rows are chosen through
// the key boxes.
void sblfrm::sblhistory(QString &key) {
    histNotes.clear();
    histNoteCount = 0;
    mdb &data = mdb::get();
    QString condition;
    QString where = SBL2SQL(*this, condition);
    // The condition may end in a dangling AND. Four characters go, the blank before the word
    // included, so that "order by" can follow it.
    if (where.endsWith(QLatin1String("AND"))) where.chop(4);

    // Runs one of mdb's queries and returns its row count as a copy, since gRecordCount is
    // overwritten by the next query. An error or a set gCancelled counts as no rows, and the
    // section then prints its line for nothing found.
    auto populate = [](auto member, const QString &sql) -> long {
        try {
            (mdb::get().*member)(sql);
        } catch (const db::Error &) {
            gCancelled = true;
            return 0;
        }
        return gCancelled ? 0 : long(gRecordCount);
    };
    const long permits =
        populate(&mdb::populatePermit, QStringLiteral("Select * from BLDGPERM where ") + where +
                                           QStringLiteral(" order by [PERMIT]"));

    PrepareReportCanvas();
    Editor &canvas = ui::Forms::get<Editor>();
    // The preview's Print prints this report itself.
    canvas.Text1->setText(QStringLiteral("HIS"));
    gReportKind = 0;

    ReportText out;
    QStringList missingHeaders;
    const QString stars(77, QLatin1Char('*'));
    out.text(stars).newLine();
    // The title line is as wide as the star lines: 30 characters of text, 46 for the key and the
    // closing star make 77.
    out.text(QStringLiteral("* HISTORICAL DETAIL FOR S-B-L "))
        .column(key, 46)
        .text(QStringLiteral("*"));
    out.newLine().text(stars).newLine();
    sectionHeader(out, "ph1.rtf", missingHeaders);

    ReportProgress progress;
    const QString rule(77, QLatin1Char('-'));
    // Two parallel lists, one entry for each permit in the same order. The affidavit and
    // certificate sections work from them after the permit rows have been read.
    QStringList permitNumbers, permitStatus;
    if (permits < 1) {
        out.text(QStringLiteral("NO PERMITS FOUND FOR S-B-L ") + key).newLine();
    } else {
        // The column readers take the current row of mdb's data control, so the control must stand
        // on the first row before the loop and move on once in each round.
        moveFirst(data.datPrimaryRS);
        progress.start(permits);
        for (long i = 0; i < permits; ++i) {
            const QString permit = getpdata(QStringLiteral("PERMIT"));
            const QString status = getpdata(QStringLiteral("STATUS"));
            permitNumbers << permit;
            permitStatus << status;
            // The first line's columns of 13, 20, 14 and 20 leave 10 of the 77 characters for the
            // fee; the second line's 27 and 50 fill the same width.
            out.column(voidMark(status) + permit, 13);
            QString own;
            // An error while the row's own key is read leaves it empty, and the line is still
            // printed.
            try {
                own = currentSBL(data.datPrimaryRS.Recordset());
            } catch (const db::Error &) {
            }
            out.column(mysbl2SBL(own), 20);
            out.column(filedDate(getpdata(QStringLiteral("FILEMONTH")),
                                 getpdata(QStringLiteral("FILEDATE")),
                                 getpdata(QStringLiteral("FILEYEAR"))),
                       14);
            // "R" and "NEW" print as "R--NEW"; with the first value empty the line shows
            // "----NEW", the dashes of orDashes before the separator.
            out.column(orDashes(getpdata(QStringLiteral("USEBLDG"))) + QStringLiteral("--") +
                           getpdata(QStringLiteral("PRMFOR")),
                       20);
            QString fee = getpdata(QStringLiteral("FILEFEE"));
            out.text(fee.isEmpty() ? QStringLiteral("--") : FormatMoney(fee, 10)).newLine();
            out.column(getpdata(QStringLiteral("OWNNAME1")), 27);
            out.column(getpdata(QStringLiteral("LOCN1")), 50).newLine();
            out.text(rule).newLine();
            const QString note = getpdata(QStringLiteral("NOTES"));
            // Notes are not printed in the section but kept, with the record they belong to, for
            // the list at the end of the report.
            if (!note.trimmed().isEmpty())
                collectNote(QStringLiteral("Permit ") + permit + QStringLiteral(" notes: ") + note);
            moveNext(data.datPrimaryRS);
            progress.advance();
        }
    }
    out.newLine();

    // Inspections and complaints.
    sectionHeader(out, "ih1.rtf", missingHeaders);
    const long inspections =
        populate(&mdb::populateInspection, QStringLiteral("Select * from INSPDTL where ") + where +
                                               QStringLiteral(" order by [RECNO]"));
    if (inspections < 1) {
        out.text(QStringLiteral("NO INSPECTIONS FOUND")).newLine();
    } else {
        progress.setMessage(QStringLiteral("Reading database.."));
        progress.start(inspections);
        moveFirst(data.inspections);
        // Read once before the loop, since InspCodeText is asked for a text in every row.
        ReadInspectionCodes();
        for (long i = 0; i < inspections; ++i) {
            // The marks stand before the number: a void complaint with number 123 prints as
            // "*V**123", 7 characters in a column of 8.
            QString number = voidMark(getidata(QStringLiteral("STATUS")));
            if (getidata(QStringLiteral("INSPCATEG")).trimmed() == QLatin1String("C"))
                number += QLatin1Char('*');
            out.column(number + getidata(QStringLiteral("RECNO")), 8);
            QString type = getidata(QStringLiteral("INSPTYPE"));
            // A row without a type is looked up under code "J".
            if (type.isEmpty()) type = QStringLiteral("J");
            out.column(InspCodeText(type), 19);
            QString date;
            try {
                // The raw value is read here and not through getidata, because its type decides
                // the format: a valid date is written as MM/dd/yyyy, and anything else goes to
                // FormatDate as text.
                const QVariant v =
                    data.inspections.Recordset().Fields(QStringLiteral("DATEINSP")).Value();
                date = v.canConvert<QDateTime>() && v.toDateTime().isValid()
                           ? v.toDateTime().toString(QStringLiteral("MM/dd/yyyy"))
                           : FormatDate(v.toString());
            } catch (const db::Error &) {
            }
            out.column(date, 13);
            out.column(orDashes(getidata(QStringLiteral("INSPRESULT")).toUpper()), 6);
            out.column(orDashes(getidata(QStringLiteral("INSPINIT"))), 5);
            QString comment = orDashes(getidata(QStringLiteral("INSPCOMM1")));
            // Thirty characters and the three dots make 33, which keeps a cut comment inside its
            // column of 34.
            if (comment.size() > 30) comment = comment.left(30) + QStringLiteral("...");
            out.column(comment, 34).newLine();
            moveNext(data.inspections);
            progress.advance(true);
        }
        out.newLine().text(QStringLiteral("* = Complaint")).newLine().newLine();
    }

    // The affidavits of each permit.
    sectionHeader(out, "ah1.rtf", missingHeaders);
    if (permitNumbers.isEmpty()) {
        out.text(QStringLiteral("NO AFFIDAVITS FOUND")).newLine();
    } else {
        // One query for each permit number gathered above. Each run loads data.affi anew, so the
        // row count and the move to the first row belong inside this loop.
        for (const QString &permit : permitNumbers) {
            const long rows = populate(&mdb::populateAffidavit,
                                       QStringLiteral("Select * from AFFIDAVI where [PERMIT] = ") +
                                           db::quote(permit) + QStringLiteral(" order by [AFFIN]"));
            if (rows < 1) {
                // A permit without affidavits gets its own line, and the loop goes on with the
                // next permit.
                out.text(QStringLiteral("NO AFFIDAVITS FOUND FOR PERMIT ") + permit).newLine();
                continue;
            }
            progress.setMessage(QStringLiteral("Reading database.."));
            progress.start(rows);
            moveFirst(data.affi);
            for (long i = 0; i < rows; ++i) {
                // Kept in a variable because it is needed twice: in the column and in the label of
                // the note.
                const QString file = getsdata(QStringLiteral("FILENO"));
                out.column(voidMark(getsdata(QStringLiteral("STATUS"))) + file, 13);
                out.column(getsdata(QStringLiteral("APPLNAME")), 21);
                out.column(filedDate(getsdata(QStringLiteral("AFFIMONTH")),
                                     getsdata(QStringLiteral("AFFIDATE")),
                                     getsdata(QStringLiteral("AFFIYEAR"))),
                           14);
                out.column(getsdata(QStringLiteral("PERMIT")), 16).newLine();
                const QString note = getsdata(QStringLiteral("NOTES"));
                if (!note.trimmed().isEmpty())
                    collectNote(QStringLiteral("Affidavit ") + file +
                                QStringLiteral(" for permit ") + permit +
                                QStringLiteral(" notes: ") + note);
                moveNext(data.affi);
                progress.advance(true);
            }
        }
    }
    out.newLine();

    // The certificates of each permit.
    sectionHeader(out, "ch1.rtf", missingHeaders);
    if (permitNumbers.isEmpty()) {
        out.text(QStringLiteral("NO CERTIFICATES FOUND")).newLine();
    } else {
        // Counted by index because the permit's status is needed as well, from the same place in
        // the second list.
        for (qsizetype p = 0; p < permitNumbers.size(); ++p) {
            const QString &permit = permitNumbers[p];
            // No line end follows, so the mark stands in front of whatever comes next: the
            // permit's first certificate or the line saying that none were found.
            out.text(voidMark(permitStatus[p]));
            const long rows = populate(
                &mdb::populateCert, QStringLiteral("Select * from CERTOCCU where [PERMIT] = ") +
                                        db::quote(permit) + QStringLiteral(" order by [CERTNO]"));
            if (rows < 1) {
                out.text(QStringLiteral("NO CERTIFICATES FOUND FOR PERMIT ") + permit).newLine();
                continue;
            }
            progress.setMessage(QStringLiteral("Reading database.."));
            progress.start(rows);
            moveFirst(data.data3);
            for (long i = 0; i < rows; ++i) {
                const QString cert = getcdata(QStringLiteral("CERTNO"));
                out.column(voidMark(getcdata(QStringLiteral("STATUS"))) + cert, 13);
                out.column(getcdata(QStringLiteral("NAME")), 28);
                out.column(filedDate(getcdata(QStringLiteral("COMONTH")),
                                     getcdata(QStringLiteral("CODATE")),
                                     getcdata(QStringLiteral("COYEAR"))),
                           13);
                QString type = getcdata(QStringLiteral("TYPE"));
                // These one-letter types get a "C" in front, so "O" prints as "CO"; any other type
                // is printed as stored.
                if (QStringList{"C", "O", "A", "D", "F"}.contains(type))
                    type.prepend(QLatin1Char('C'));
                out.column(type, 5);
                const QString certPermit = getcdata(QStringLiteral("PERMIT"));
                out.column(certPermit, 23).newLine();
                const QString note = getcdata(QStringLiteral("NOTES"));
                if (!note.trimmed().isEmpty())
                    collectNote(QStringLiteral("Certificate ") + cert +
                                QStringLiteral(" for permit ") + certPermit +
                                QStringLiteral(" notes: ") + note);
                moveNext(data.data3);
                progress.advance(true);
            }
        }
    }
    out.newLine();

    // Violations, each with its ticket and actions.
    sectionHeader(out, "vh1.rtf", missingHeaders);
    // The count is held here for the whole loop, because the action query run for each violation
    // sets gRecordCount again.
    const long violations =
        populate(&mdb::populateViol, QStringLiteral("Select * from VIOLDATA where ") + where +
                                         QStringLiteral(" order by [RECNO]"));
    if (violations < 1) {
        out.text(QStringLiteral("NO VIOLATIONS FOUND")).newLine();
    } else {
        progress.setMessage(QStringLiteral("Reading database.."));
        progress.start(violations);
        moveFirst(data.viol);
        // As wide as the number column, so that continuation lines start under the name.
        const QString blanks(14, QLatin1Char(' '));
        for (long i = 0; i < violations; ++i) {
            const QString offense = getvdata(QStringLiteral("OFFENSE"));
            const QString place = getvdata(QStringLiteral("LOCN"));
            // An offense of up to 36 characters stays whole, while a longer one is cut into pieces
            // of 35: 80 characters give 35, 35 and 10. A place of 60 characters gives 24, 24 and
            // 12.
            const bool splitOffense = offense.size() > 36, splitPlace = place.size() > 24;
            auto off = [&](int n) {
                // For a text that is not split, piece 0 is the whole text and every later piece is
                // empty, so the lines below need no separate case for short texts.
                return splitOffense ? pieceOf(offense, 35, n) : n ? QString() : offense;
            };
            auto loc = [&](int n) {
                return splitPlace ? pieceOf(place, 24, n) : n ? QString() : place;
            };
            const QString recno = getvdata(QStringLiteral("RECNO"));
            out.column(voidMark(getvdata(QStringLiteral("STATUS"))) + recno, 14);
            out.column(orDashes(getvdata(QStringLiteral("NAME1"))), 28).text(off(0)).newLine();
            // This second line is printed for each violation, even with an empty place; the
            // further lines appear only when a piece of the place is left for them.
            out.text(blanks).column(loc(0), 28);
            if (!off(1).trimmed().isEmpty()) out.text(off(1));
            out.newLine();
            if (!loc(1).trimmed().isEmpty()) {
                out.text(blanks).column(loc(1), 28);
                if (!off(2).trimmed().isEmpty()) out.text(off(2));
                out.newLine();
            }
            if (!loc(2).trimmed().isEmpty()) out.text(blanks).column(loc(2), 28).newLine();
            out.text(QStringLiteral("*******")).newLine();
            const QString ticket = getvdata(QStringLiteral("SPARE3"));
            // The status line depends on the ticket number alone; a blank one leaves it out,
            // whatever the action code says.
            if (!ticket.trimmed().isEmpty()) {
                const QString action = getvdata(QStringLiteral("ACTION"));
                // An action code other than C, A or P is shown as it is stored.
                const QString word =
                    action == QLatin1String("C")   ? QStringLiteral("Closed/Resolved")
                    : action == QLatin1String("A") ? QStringLiteral("Active/Pending")
                    : action == QLatin1String("P") ? QStringLiteral("Pending")
                                                   : action;
                out.text(QStringLiteral("Ticket ") + ticket + QStringLiteral(" issued. Status: ") +
                         word)
                    .newLine();
            }
            const QString note = getvdata(QStringLiteral("NOTES"));
            if (!note.trimmed().isEmpty())
                collectNote(QStringLiteral("Violation ") + recno + QStringLiteral(" notes: ") +
                            note);
            const long actions =
                populate(&mdb::populateAction,
                         QStringLiteral("Select * from ORDINSP where [RECNO] = ") +
                             db::quote(recno.trimmed()) + QStringLiteral(" order by [SEQ]"));
            if (actions > 0) {
                out.text(QStringLiteral("*** Actions ***")).newLine();
                moveFirst(data.data4);
                for (long a = 0; a < actions; ++a) {
                    out.column(getadata(QStringLiteral("SEQ")), 5);
                    out.column(getadata(QStringLiteral("DTEINSP")), 12);
                    const QString notes = getadata(QStringLiteral("ANOTES"));
                    QString line =
                        notes.trimmed().isEmpty() ? QString() : QStringLiteral("Notes: ") + notes;
                    // The limit counts the label too: "Notes: " takes 7 of the 56 characters,
                    // which leaves 49 of the note before the dots.
                    if (line.size() > 56) line = line.left(56) + QStringLiteral("...");
                    out.text(line).newLine();
                    moveNext(data.data4);
                }
            }
            moveNext(data.viol);
            progress.advance(true);
        }
        out.text(rule).newLine().newLine();
    }

    // The gathered notes come last, uncut and each on a new line, and the heading appears only
    // when there is at least one.
    if (histNoteCount > 0) {
        out.text(QStringLiteral("*** Notes ***")).newLine();
        for (const QString &note : std::as_const(histNotes))
            out.text(note).newLine();
    }
    out.newLine();
    progress.close();
    // The text is moved into the canvas, so out must not be used after this.
    AppendReportText(std::move(out));
    // Unreadable header files do not stop the report; they are gathered along the way and told in
    // one go, before the preview opens.
    if (!missingHeaders.isEmpty()) TellUnreadableSectionHeaders(missingHeaders);
    ShowReportPreview();
}
