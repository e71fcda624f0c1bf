// Permits by type and use, permits with and without a certificate of occupancy, parcels with no
// dwelling permit, and the list of the permits the window browses.
#include "core/globals.h"
#include "corewindows/treewarning.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/plugvars.h"
#include "permits/permitreportrows.h"
#include "permits/permitreports.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "records/examplesearch.h"
#include "records/reportframe.h"

#include <QCoreApplication>
#include <QLabel>

using namespace permitreports;
using records::containsPattern;

namespace {

// The context is the permit window's class name, so these free functions look their strings up
// under APermits in the translation tables.
QString tr(const char *text) {
    return QCoreApplication::translate("APermits", text);
}

// Runs a step whose data error the report passes over.
template <class Step> void passOver(Step step) {
    // Only db::Error is passed over; another exception still leaves the report. What a step did
    // before it threw stays done, so variables it was to set keep their earlier values, which is
    // why callers give them a default first.
    try {
        step();
    } catch (const db::Error &) {
    }
}

} // namespace

// ---- Permits by type and use ------------------------------------------------------------------

QString TypeUseReportSource(int month, int year2, const QString &type, const QString &use) {
    // The year condition is added whatever else is given, so the where clause is never empty. Type
    // "Garage", a blank use, year 2020 and month 3 give three conditions: a [USEBLDG] pattern,
    // [FILEYEAR] = 2020 and [FILEMONTH] = 3.
    QStringList conditions;
    const QString t = type.left(10).trimmed(), u = use.left(10).trimmed();
    if (!t.isEmpty()) conditions << "[USEBLDG] like " + containsPattern(t);
    if (!u.isEmpty()) conditions << "[PRMFOR] like " + containsPattern(u);
    conditions << "[FILEYEAR] = " + QString::number(year2);
    // A month outside 1 to 12 adds no condition, so the source covers the whole year. The report
    // below lets 13 through, and it takes this path.
    if (month >= 1 && month <= 12) conditions << "[FILEMONTH] = " + QString::number(month);
    return "Select * from BLDGPERM where " + conditions.join(QStringLiteral(" and ")) +
           " order by [FILEDATE]";
}

void buildTypeUseReport(PermitReportHost &window, int month, int year2, const QString &type,
                        const QString &use) {
    const QString type10 = type.left(10), use10 = use.left(10);
    // With both texts blank the query would list the whole period, so the report is refused and
    // gCancelled tells the caller that nothing was built.
    if (type10.trimmed().isEmpty() && use10.trimmed().isEmpty()) {
        gCancelled = true;
        return;
    }
    if (month > 13) return;
    gReportPeriod = PeriodWords(month, year2, false);

    ReportFrame f;
    f.control = &window.permitControl();
    f.connection = gConnStr[Module::Permits];
    f.source = TypeUseReportSource(month, year2, type10, use10);
    f.slot = Module::Permits;
    f.saveView = [&window] { window.savePosition(); };
    f.restoreView = [&window] { window.restorePosition(); };
    f.headerFile = QStringLiteral("permhead2.rtf");
    f.title = type10 + u' ' + use10 + " PERMITS FOR " + gReportPeriod;
    f.mergeHeader = [&window](rtf::RichTextBox &box) {
        // The key of the permit on screen is put in the global before PlugVars merges the header
        // template.
        gCurrentKey = window.permitOnScreen();
        PlugVars(box);
    };
    // The row and total callbacks share this counter by reference, so it has to live until
    // RunReport returns. It counts rows written, not rows the query found.
    long listed = 0;
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        // A permit takes two lines: the first has columns of 13, 20, 15, 18 and 15, the second the
        // owner and location at 27 each, closed by a rule of 77.
        out.column(field(rs, "PERMIT"), 13)
            .column(printKey(rs), 20)
            .column(filingDate(rs), 15)
            .column(orDashes(field(rs, "USEBLDG")), 18)
            .column(orDashes(field(rs, "PRMFOR")), 15)
            .newLine()
            .column(field(rs, "OWNNAME1"), 27)
            .column(field(rs, "LOCN1"), 27)
            .rule(77);
        ++listed;
    };
    f.writeTotals = [&](ReportText &out) {
        out.text("TOTAL = " + QString::number(listed)).newLine();
    };
    RunReport(f);
}

// ---- Certificates of occupancy ----------------------------------------------------------------

void openOccupancyCerts() {
    // Leaves the certificate control on the certificates of type 'O', where hasCO searches them.
    // The outcome goes back through gCancelled: true when there are none or the table could not be
    // opened, false when the control is ready. A data error counts as zero rows, so both failures
    // take the same way out, which also resets the control.
    mdb &data = mdb::get();
    ReportProgress wait;
    long rows = 0;
    try {
        data.data3.setConnectionString(jetConnStr(gDataPath + QStringLiteral("/db4.mdb")));
        data.data3.setRecordSource(QStringLiteral("Select * from CERTOCCU where [TYPE] = 'O'"));
        data.data3.Refresh();
        rows = data.data3.Recordset().RecordCount();
    } catch (const db::Error &) {
        rows = 0;
    }
    if (rows <= 0) {
        wait.close();
        passOver([&] { data.resetcerts(); });
        gCancelled = true;
        return;
    }
    passOver([&] { data.data3.Recordset().MoveFirst(); });
    gCancelled = false;
}

bool hasCO(QString &permit) {
    // Whatever the certificate control holds now: the form is not loaded again here.
    db::Recordset &rs = ui::Forms::get<mdb>().data3.Recordset();
    // Besides answering, the search leaves the cursor on the certificate it found, and
    // buildCOReport prints the certificate number from that row. Nothing may move this record set
    // between the two.
    bool found = false;
    passOver([&] {
        rs.MoveLast();
        // Find starts at the current row and goes forward, and the previous call left the cursor
        // at its own match or at the end. Without the rewind, a certificate earlier in the set
        // would be missed.
        rs.MoveFirst();
        gCriteria = "PERMIT = " + db::quote(permit);
        rs.Find(gCriteria);
    });
    gLookupKey.clear();
    // A search without a match runs off the end of the set, so a cursor still on a row means the
    // permit has a certificate.
    passOver([&] { found = !rs.isEOF() && !rs.isBOF(); });
    return found;
}

void buildCOReport(PermitReportHost &window, int kind, const QString &after,
                   const QString &before) {
    // Both dates must be readable, as they go straight into the query. The comparison is strict at
    // both ends: a [VD3] equal to either date is left out, so the limits 1 March and 31 March
    // leave out permits dated on those two days.
    const QDate start = ReportDate(after), end = ReportDate(before);
    if (!start.isValid() || !end.isValid()) {
        gCancelled = true;
        return;
    }
    gByRange = true;
    gRecSource[Module::Permits] =
        "Select * from BLDGPERM where [VD3] > " + db::jetDate(start) + " AND [VD3] < " +
        db::jetDate(end) +
        (kind == DwellingWithoutCO ? QStringLiteral(" AND [PRMFOR] = 'Dwelling'") : QString()) +
        " order by [FILEDATE]";
    window.savePosition();
    {
        // The inner block ends this progress display before the certificates are opened and the
        // analysis starts its own.
        ReportProgress opening;
        window.openReportRows();
    }

    // This must come before the loop, since hasCO searches whatever the certificate control holds.
    // With no certificates at all the report stops for both kinds, even the one listing dwellings
    // without a certificate.
    openOccupancyCerts();
    if (gCancelled) {
        ShowNoRecordsFound();
        // Like its normal end, the report leaves the window on the whole table.
        window.resetWholeTable();
        return;
    }

    db::Recordset &rs = window.permitControl().Recordset();
    long rows = 0;
    passOver([&] { rows = rs.RecordCount(); });
    ReportProgress wait(tr("Analyzing Permits.."));
    wait.start(rows);
    PrepareReportCanvas();
    const QString title = kind == DwellingWithoutCO
                              ? QStringLiteral("DWELLING PERMITS WITH NO CERTIFICATE OF OCCUPANCY")
                              : QStringLiteral("PERMITS WITH CERTIFICATE OF OCCUPANCY");
    AppendReportHeader(kind == DwellingWithoutCO ? QStringLiteral("nocohead.rtf")
                                                 : QStringLiteral("withcohead.rtf"),
                       title, [&rs](rtf::RichTextBox &box) {
                           // The loop below has no rewind of its own; it starts from the row this
                           // step leaves current.
                           passOver([&] { rs.MoveFirst(); });
                           PlugVars(box);
                       });

    ReportText out;
    long listed = 0;
    // This is the same record set that hasCO searches, not a second cursor, so CERTNO below
    // belongs to the permit just looked up.
    db::Recordset &certs = ui::Forms::get<mdb>().data3.Recordset();
    for (long i = 1; i <= rows; ++i) {
        passOver([&] {
            if (rs.isEOF()) return;
            QString permit = field(rs, "PERMIT");
            const bool has = hasCO(permit);
            // One test serves both reports. For WithCO the left side is true and permits with a
            // certificate are listed; for DwellingWithoutCO it is false and those without one are.
            if ((kind == WithCO) == has) {
                gRS = &rs;
                const QString key = currentSBL(rs);
                window.setPermitSBL(key);
                out.column(permit, 12).column(printKey(rs), 20).column(dateField(rs, "VD3"), 14);
                if (kind == WithCO) {
                    out.column(field(rs, "OWNNAME1"), 32).column(field(certs, "CERTNO"), 20);
                    out.newLine();
                } else {
                    out.column(field(rs, "OWNNAME1"), 35).newLine();
                    // The 46 blanks equal the first three columns, 12 + 20 + 14, so the location
                    // stands directly under the owner's name.
                    out.text(QString(46, u' ')).column(field(rs, "LOCN1"), 40).newLine();
                }
                ++listed;
            }
        });
        // The move is a step of its own, so a row whose fields could not be read is still left
        // behind. Inside the step above, an error would skip the move and the next pass would meet
        // the same row.
        passOver([&] { rs.MoveNext(); });
        wait.advance(true);
    }
    out.newLine().text(QStringLiteral("----------")).newLine();
    out.text("TOTAL = " + QString::number(listed)).newLine();
    AppendReportText(std::move(out));

    window.resetWholeTable();
    // The certificate control is given back only after the loop, because both hasCO and the
    // printed certificate numbers read it until then.
    passOver([] { ui::Forms::get<mdb>().resetcerts(); });
    wait.close();
    ShowReportPreview();
}

// ---- Parcels with no dwelling permit ----------------------------------------------------------

void buildSBLnoDwelling() {
    // The query alone picks the parcels, by a '?' in the PERMIT column of the SBL table; the
    // permits themselves are not consulted. The rows are read through the shared data2 control,
    // which is reset on both ways out.
    mdb &data = mdb::get();
    ReportProgress wait;
    long rows = 0;
    try {
        data.data2.setConnectionString(jetConnStr(gDataPath + QStringLiteral("/sbl.mdb")));
        data.data2.setRecordSource(
            QStringLiteral("Select * from SBL where [PERMIT] = '?' order by [SBLF]"));
        data.data2.Refresh();
        rows = data.data2.Recordset().RecordCount();
    } catch (const db::Error &) {
        rows = 0;
    }
    if (rows <= 0) {
        wait.close();
        ShowNoRecordsFound();
        passOver([&] { data.resetsbl(); });
        return;
    }
    gCancelled = false;
    wait.setMessage(tr("Reading database.."));
    wait.start(rows);
    PrepareReportCanvas();
    db::Recordset &rs = data.data2.Recordset();
    AppendReportHeader(QStringLiteral("sblhead.rtf"),
                       QStringLiteral("SBL's WITH NO DWELLING TYPE PERMIT"),
                       [&rs](rtf::RichTextBox &box) {
                           passOver([&] { rs.MoveFirst(); });
                           PlugVars(box);
                       });

    // Null shows "--"; an empty owner or history leaves its column blank.
    auto orNullDashes = [&rs](const char *column) {
        // The text starts empty, so a column that cannot be read prints blank, while only a real
        // null prints the dashes.
        QString text;
        passOver([&] {
            db::Field f = rs.Fields(QString::fromLatin1(column));
            text = f.isNull() ? QStringLiteral("--") : f.text();
        });
        return text;
    };
    ReportText out;
    long listed = 0;
    for (long i = 1; i <= rows; ++i) {
        passOver([&] {
            // The row count was taken when the table was opened. Should the set end sooner, the
            // remaining passes write nothing and only advance the progress display.
            if (rs.isEOF()) return;
            QString key = field(rs, "SBLF");
            out.column(mysbl2SBL(key), 20)
                .column(orNullDashes("ASSOC"), 23)
                .column(orNullDashes("HISTORICAL"), 36)
                .newLine();
            ++listed;
            rs.MoveNext();
        });
        wait.advance(true);
    }
    out.newLine().text(QStringLiteral("----------")).newLine();
    // The total is the number of lines written, which can be lower than the row count taken at the
    // start.
    out.text("TOTAL = " + QString::number(listed)).newLine();
    AppendReportText(std::move(out));

    passOver([&] { data.resetsbl(); });
    wait.close();
    ShowReportPreview();
}

// ---- The list ---------------------------------------------------------------------------------

void permitListButton(PermitReportHost &window) {
    const double rows = window.permitCount();
    // Up to 500 permits the list is built without a question. From 501 the warning is shown, and
    // above 1500 it also shows its third label; exactly 1500 does not.
    if (rows > 500) {
        treewarning &warning = ui::Forms::get<treewarning>();
        if (rows > 1500) warning.Label3->setVisible(true);
        ui::Forms::showModal(warning);
        ui::Forms::unload<treewarning>();
        // The modal warning answers through gCancelled, so this is read straight after it closes,
        // before buildPermitList clears the flag.
        if (gCancelled) return;
    }
    gReportKind = 0;
    buildPermitList(window);
}

void buildPermitList(PermitReportHost &window) {
    gCancelled = false;
    PrepareReportCanvas();
    db::Recordset &rs = window.permitControl().Recordset();
    long rows = 0;
    // A count that fails leaves rows at 0 and the list ends here, before the cursor has been
    // moved.
    passOver([&] { rows = rs.RecordCount(); });
    if (rows < 1) return;

    ReportProgress wait(QCoreApplication::translate("APermits", "Generating List.."));
    wait.start(rows);
    QVariant saved;
    // The list walks the window's own record set, so its position is kept before the rewind. After
    // the loop the cursor stands past the last row.
    passOver([&] { saved = rs.Bookmark(); });
    passOver([&] { rs.MoveFirst(); });
    ui::DoEvents();

    ReportText out;
    for (long i = 1; i <= rows; ++i) {
        passOver([&] {
            if (rs.isEOF()) return;
            // The leading blanks are part of the column widths: they leave 14 characters for
            // PRMFOR and 20 each for LOCN1 and OWNNAME1, and keep a gap when the column before is
            // full.
            out.column(field(rs, "PERMIT"), 12)
                .column(field(rs, "USEBLDG"), 15)
                .column(u' ' + field(rs, "PRMFOR"), 15)
                .column("  " + field(rs, "LOCN1"), 22)
                .column("  " + field(rs, "OWNNAME1"), 22)
                .newLine();
            rs.MoveNext();
        });
        wait.advance();
    }
    AppendReportText(std::move(out));

    // Back on the permit the window showed; with none current, on the first.
    bool back = false;
    if (saved.isValid())
        passOver([&] {
            // The flag is set only once the bookmark has been accepted. If setting it throws, the
            // flag stays false and the first row is used instead.
            rs.setBookmark(saved);
            back = true;
        });
    if (!back) passOver([&] { rs.MoveFirst(); });
    wait.close();
    ShowReportPreview();
}
