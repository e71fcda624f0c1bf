/*
 * Turns a distance in feet and a target key into a box query on SBL, then writes the rows it finds
 * to the report preview. iContinue_Click checks the input and hands over to SurroundingP, which
 * leaves its result in data2 and listCount. lablisting walks that same recordset again, so it
 * depends on a listing having been made first. gCancelled carries the outcome to the rest of the
 * program: closing or cancelling sets it, and a finished list clears it.
 */
#include "parcels/surrounding.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/valueformat.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/reportframe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A number as the query reads it: point decimal, full precision, whatever the desktop's locale.
QString sqlNumber(double value) {
    // Seventeen significant digits bring a double back unchanged. A decimal comma would break the
    // comparison it is put into.
    return QString::number(value, 'g', 17);
}

// Null and a field that cannot be read both give an empty string, so one bad value leaves a gap in
// the row instead of ending the list.
QString text(db::Recordset &rs, const char *field) {
    try {
        const QVariant v = rs.Fields(QString::fromLatin1(field)).Value();
        return v.isNull() || !v.isValid() ? QString() : v.toString();
    } catch (const db::Error &) {
        return {};
    }
}

// Zero stands for a missing, unreadable or non-numeric coordinate, which is what the check for a
// target without coordinates relies on.
double coordinate(db::Recordset &rs, const char *field) {
    try {
        const QVariant v = rs.Fields(QString::fromLatin1(field)).Value();
        return v.isNull() || !v.isValid() ? 0 : v.toDouble();
    } catch (const db::Error &) {
        return 0;
    }
}

} // namespace

Surrounding::Surrounding(QWidget *parent)
    : SmallDialog(tr(" Surrounding Parcels"), 5400, 1900, parent) {
    setObjectName(QStringLiteral("Surrounding"));
    Label1 = label(tr("Select the distance from the target parcel:"), 120, 120, 3400, 240);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("750")});
    Combo1->setGeometry(twips(3540, 90, 900, 300));
    Label2 = label(tr("feet"), 4500, 120, 600, 240);
    Label3 = label(QString(), 120, 540, 4000, 240);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Text1 and Text2 are placed 3000 twips down, below the 1900 given as the dialog's height:
    // they carry the target's keys and are not meant for typing.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(120, 3000, 2000, 300));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(twips(2200, 3000, 2000, 300));
    iContinue = push(tr("Continue"), 2640, 1020, 1245, 390);
    ICancel = push(tr("Cancel "), 3960, 1020, 1245, 390);
    connect(iContinue, &RuvoXPButton::Click, this, &Surrounding::iContinue_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &Surrounding::ICancel_Click);
    connString_ = jetConnStr(gDataPath + QStringLiteral("/sbl.mdb"));
    listSource_ = QStringLiteral("Select * from SBL order by [SBLF]");
    // Silences the data control's own message; SurroundingP catches the error from Refresh and
    // shows it once.
    connect(&data2, &db::DataControl::Error, this,
            [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });
}

// The window is hidden and not unloaded after a listing, so the focus is put back on Continue at
// each showing.
void Surrounding::showEvent(QShowEvent *event) {
    SmallDialog::showEvent(event);
    iContinue->setFocus();
}

void Surrounding::closeBoxAnswer() {
    gCancelled = true;
    ui::Forms::unload(this);
}

void Surrounding::ICancel_Click() {
    gCancelled = true;
    ui::Forms::unload(this);
}

// Both checks leave the window open for another try. The bounds themselves pass: 1 and 2000 are
// accepted. For 500 feet the half width comes to about 152.4 grid units.
void Surrounding::iContinue_Click() {
    // Text that is not a number reads 0 and is refused with the range.
    distanceFeet_ = Val(Combo1->currentText().trimmed());
    double halfWidth = distanceFeet_ / 3.28;
    if (distanceFeet_ < 1 || distanceFeet_ > 2000) {
        ui::MsgBox(tr("Distance out of range."), ui::vbOKOnly);
        return;
    }
    targetKey_ = Text1->text().trimmed();
    if (targetKey_.isEmpty()) {
        ui::MsgBox(tr("Invalid SBL"), ui::vbOKOnly);
        return;
    }
    SurroundingP(targetKey_, halfWidth);
}

void Surrounding::SurroundingP(QString &key, double &halfWidth) {
    gCancelled = false;
    targetKey_ = key;
    mdb &data = mdb::get();
    if (!data.SBLExists(key)) return;
    targetKey_ = key;
    // The coordinates come from the recordset that SBLExists has just used for this key, so the
    // lookup has to precede this line.
    db::Recordset &target = data.data2.Recordset();
    const double east = coordinate(target, "EASTCOORD");
    const double north = coordinate(target, "NORTHCOORD");
    // Only a pair of zeros is refused; a target with one coordinate at zero goes on to the query.
    if (east == 0 && north == 0) {
        ui::MsgBox(tr("Subject coordinates are zero."), ui::vbOKOnly);
        gCancelled = true;
        return;
    }
    // The comparisons are strict, so a parcel exactly on the edge is left out, while a target with
    // positive coordinates lists itself. With east 1000 and a half width of 152.4, the east range
    // is 847.6 to 1152.4. As the area is a square, a parcel near a corner can lie about 1.4 times
    // the chosen distance away.
    listSource_ = QStringLiteral("Select * from SBL where ([NORTHCOORD] > 0 AND [EASTCOORD] > 0) "
                                 "AND (([NORTHCOORD] > %1 AND [NORTHCOORD] < %2) AND "
                                 "([EASTCOORD] > %3 AND [EASTCOORD] < %4))  order by [SBLF]")
                      .arg(sqlNumber(north - halfWidth), sqlNumber(north + halfWidth),
                           sqlNumber(east - halfWidth), sqlNumber(east + halfWidth));
    data2.setConnectionString(connString_);
    data2.setRecordSource(listSource_);
    // Reset before the query, so that a failed Refresh ends in the empty-list branch below and not
    // with the count of an earlier list.
    listCount = 0;
    try {
        data2.Refresh();
        listCount = float(data2.Recordset().RecordCount());
    } catch (const db::Error &e) {
        ui::MsgBox(e.description(), ui::vbCritical + ui::vbOKOnly);
    }
    if (listCount < 1) {
        gCancelled = true;
        return;
    }
    ReportProgress progress(tr("Generating List.."));
    progress.start(long(listCount));
    PrepareReportCanvas();
    ReportText out;
    out.text(tr("SURROUNDING PARCELS ") + Combo1->currentText().trimmed() + tr(" feet from SBL ") +
             Text2->text() + QStringLiteral(" (") + QString::number(long(listCount)) +
             QStringLiteral(")"))
        .newLine();
    out.text(QString(76, u'=')).newLine();
    db::Recordset &rs = data2.Recordset();
    rs.MoveFirst();
    // Bounded by the count and by the end of the recordset, whichever comes first.
    for (long r = 0; r < long(listCount) && !rs.isEOF(); ++r) {
        out.column(mysbl2SBL(text(rs, "SBLF")), 20)
            .column(text(rs, "CONTACT"), 27)
            .text(QStringLiteral("  "))
            .column(text(rs, "LOCN1"), 45)
            .newLine();
        rs.MoveNext();
        progress.advance(true);
    }
    AppendReportText(std::move(out));
    progress.close();
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.Text1->setText(QStringLiteral("SUR"));
    ShowReportPreview();
    // Hiding keeps data2 open and listCount set, and lablisting needs both.
    hide();
    gCancelled = false; // a list was made, whatever the canvas's set-up left
}

void Surrounding::lablisting(int) {
    gCancelled = false;
    gLabelJob = true;
    ReportProgress progress(tr("Generating List.."));
    progress.start(long(listCount));
    WaitSeconds(1);
    LabelSheet sheet;
    // Without an open recordset from a listing no label is printed.
    if (sheet.start() && data2.hasOpenRecordset()) {
        sheet.column = 1;
        sheet.row = 1;
        // An error partway ends the loop, but finish still runs for the labels already placed.
        try {
            db::Recordset &rs = data2.Recordset();
            rs.MoveFirst();
            for (long r = 0; r < long(listCount) && !rs.isEOF(); ++r) {
                sheet.print(text(rs, "CONTACT"), text(rs, "MAILING"));
                rs.MoveNext();
                progress.advance(true);
            }
        } catch (const db::Error &) {
        }
        sheet.finish();
    }
    progress.close();
}
