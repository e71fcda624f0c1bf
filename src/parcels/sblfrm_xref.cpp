// The whole-repository jobs of the repository window: the cross-reference of the building
// permits' parcels and the parcel list.
#include "core/globals.h"
#include "core/treewarning.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "parcels/sblfrm.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/reportframe.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The line of one repository row in the parcel list.
QString listLine(db::Recordset &rs) {
    ReportText line;
    line.column(mysbl2SBL(rs.Fields(QStringLiteral("SBLF")).text()), 21);
    line.column(rs.Fields(QStringLiteral("ASSOC")).text(), 25);
    line.column(QStringLiteral(" ") + rs.Fields(QStringLiteral("LOCN1")).text(), 35);
    line.text(QStringLiteral("  ") + rs.Fields(QStringLiteral("PERMIT")).text()).newLine();
    return std::move(line).take();
}

} // namespace

void sblfrm::xref() {
    xrefCount = 0;
    mdb &data = mdb::get();
    try {
        data.populatePermit(QStringLiteral("Select * from BLDGPERM order by [PERMIT]"));
    } catch (const db::Error &) {
        return;
    }
    if (gCancelled || gRecordCount < 1) return;
    const qint64 permits = gRecordCount;
    db::Recordset &rs = data.datPrimaryRS.Recordset();
    try {
        // The whole walk is one unit on the repository file, committed at its end.
        db::Connection repository(gDataPath + QStringLiteral("/sbl.mdb"));
        db::Transaction unit(repository);
        {
            ReportProgress progress(QStringLiteral("Checking SBL References.."));
            progress.start(long(permits));
            rs.MoveFirst();
            for (qint64 i = 0; i < permits && !rs.isEOF(); ++i) {
                gRS = &rs;
                mySBL = currentSBL(rs);
                QString key = mySBL;
                bool refused = false;
                if (!data.SBLExists(key)) {
                    ++xrefCount;
                    data.SBLAdd(key, getpdata(QStringLiteral("PERMIT")),
                                getpdata(QStringLiteral("OWNNAME1")), QString(),
                                getpdata(QStringLiteral("LOCN1")));
                    refused = gCancelled;
                } else {
                    const QString named = gSBLPermit.trimmed();
                    if (named.isEmpty() || named == QLatin1String("--") ||
                        named == QLatin1String("?"))
                        data.SBLUpdate2(key, getpdata(QStringLiteral("PERMIT")),
                                        getpdata(QStringLiteral("OWNNAME1")), QString(),
                                        getpdata(QStringLiteral("LOCN1")));
                }
                rs.MoveNext();
                progress.advance();
                if (refused) break;
            }
        }
        gRS = nullptr;
        unit.commit();
    } catch (const db::Error &e) {
        gRS = nullptr;
        records::reportFailedWrite(e);
        return;
    }
    if (xrefCount >= 1) {
        ui::MsgBox(tr("There were ") + QString::number(xrefCount) + tr(" SBL's found") +
                       QStringLiteral("\n") + tr("in the Permits Database which were") +
                       QStringLiteral("\n") + tr("added to the repository."),
                   ui::vbOKOnly);
        iReset_Click();
    }
}

void sblfrm::RuvoXPButton1_Click() {
    if (sblTotal > 500) {
        treewarning &warning = ui::Forms::get<treewarning>();
        warning.Label3->setVisible(sblTotal > 1500);
        ui::Forms::showModal(warning);
        if (gCancelled) return;
    }
    printList();
}

ReportText sblfrm::listText(ReportProgress &progress) {
    ReportText text;
    const qint64 rows = qint64(sblTotal);
    progress.start(long(rows));
    try {
        db::Recordset &rs = data2.Recordset();
        rs.MoveFirst();
        for (qint64 i = 0; i < rows && !rs.isEOF(); ++i) {
            text.text(listLine(rs));
            rs.MoveNext();
            progress.advance(true);
        }
    } catch (const db::Error &) {
    }
    return text;
}

void sblfrm::printList() {
    if (sblTotal < 1) return;
    gCancelled = false;
    ReportText text;
    {
        ReportProgress progress(QStringLiteral("Generating SBL List.."));
        PrepareReportCanvas();
        // The preview's Print prints this list itself.
        Editor &canvas = ui::Forms::get<Editor>();
        canvas.Text1->setText(QStringLiteral("LST"));
        gReportKind = 0;
        text = listText(progress);
    }
    AppendReportText(std::move(text));
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.RichTextBox1->setSelStart(0);
    ui::Forms::showModal(canvas);
}
