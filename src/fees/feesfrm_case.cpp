// The life of the fee window outside editing: loading, reading the hand-over, opening and
// reloading the case, the status line with the void banner, moving and rereading.
#include "fees/feesfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/dbfolder.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "fees/feelines.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/sys/shell.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

void feesfrm::Form_Load() {
    records::WaitWindow wait;
    ui::DoEvents();
    setFeeFields();
    // The first hand-over box still holds its design text: the case "Text2", which has no
    // lines. The hand-over that follows is always opened (readHandOver).
    openCase();
    calculator_ = sys::Shell::findOnPath({QStringLiteral("gnome-calculator"),
                                          QStringLiteral("kcalc"), QStringLiteral("galculator"),
                                          QStringLiteral("mate-calc"),
                                          QStringLiteral("qalculate-gtk"),
                                          QStringLiteral("xcalc")});
    Image5->setVisible(!calculator_.isEmpty());
}

void feesfrm::Image5_Click() {
    if (calculator_.isEmpty() || Image5->isHidden()) return;
    sys::Shell::startProgram(calculator_);
}

bool feesfrm::event(QEvent *e) {
    // Shown or activated: a caller may have written the hand-over boxes meanwhile.
    if (e->type() == QEvent::Show) readHandOver();
    return RecordWindow::event(e);
}

void feesfrm::Form_Activate() {
    RecordWindow::Form_Activate();
    readHandOver();
}

void feesfrm::readHandOver() {
    // Opening a case waits and shows the wait window, which activates the window again.
    if (readingHandOver_) return;
    readingHandOver_ = true;
    gCopies = 1;
    MarkFormOpen(FormSlot::feesfrm);
    setFeeFields();
    gLibIndex = 0;
    gModule = moduleNo;

    QString key = vPass4->text();
    ExtractSBL(*this, key);
    feeParcel = vPass4->text();
    const QString handed = vPass1->text();
    feeCase = handed;
    Combo1->setCurrentText(verboseCode(handed));
    Label32->setText(handed.trimmed());
    // A case the user is typing (a window opened without one) stays while the hand-over is the
    // same; a window coming back from a message box must not lose it.
    if (!(Text2->isEnabled() && handOverRead_ && handed == lastHandedCase_)) Text2->setText(handed);
    gFeeCase = feeCase;
    setFeeFields();
    const bool changed = !handOverRead_ || feeCase != gLastFeeCase;
    handOverRead_ = true;
    lastHandedCase_ = handed;
    if (changed) {
        openCase();
        gLastFeeCase = feeCase.trimmed();
    }
    readingHandOver_ = false;
}

QString feesfrm::caseQuery(const QString &caseNumber) {
    return QStringLiteral("Select * from PBFEES where PBFCASE = ") + db::quote(caseNumber) +
           QStringLiteral(" order by SEQ");
}

void feesfrm::openCase() {
    setFeeFields();
    setMaxLengths();
    feeCase = vPass1->text().trimmed();
    if (feeCase.isEmpty()) {
        // Opened from the main menu: the user types the case and the parcel.
        for (int i = 2; i <= 6; ++i)
            Text1[size_t(i)]->setEnabled(true);
        Text2->setText(QString());
        Text2->show();
        Text2->setEnabled(true);
    }
    gLastFeeCase = feeCase;
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker4})
        d->setDate(QDate::currentDate());

    gReportKind = 0;
    const std::pair<const char *, int> columns[] = {
        {"SEQ", 10},        {" Case ", 1380},  {" Description ", 2510}, {"  Charged ", 1400},
        {"   Paid ", 1400}, {"  Date ", 1300}, {"  Balance ", 1400}};
    gCol2Count = 0;
    for (const auto &[title, width] : columns) {
        ++gCol2Count;
        gCol2Title[gCol2Count] = tr(title);
        gCol2Width[gCol2Count] = width;
    }
    setListColumns();

    gDbFile = gDataPath + QStringLiteral("/pbfees.mdb");
    gConnStr[moduleNo] = jetConnStr(gDbFile);
    gRecSource[moduleNo] = caseQuery(feeCase);
    datPrimaryRS->setConnectionString(gConnStr[moduleNo]);
    reloadFees();
    setBrowseMode();
}

void feesfrm::reloadFees() {
    // The case query is built again from the open case: a report that left its own query in
    // the module's slot never shows its rows as the case.
    gRecSource[moduleNo] = caseQuery(feeCase.trimmed());
    datPrimaryRS->setRecordSource(gRecSource[moduleNo]);
    passOver([this] { datPrimaryRS->Refresh(); });
    WaitSeconds(1);
    lineCount = 0;
    passOver([this] { lineCount = double(datPrimaryRS->Recordset().RecordCount()); });
    if (lineCount >= 1) {
        gCancelled = false;
        showFeeLine();
        fillFeeList();
    } else {
        clearFields();
        ListView3->clear();
        ListView3->update();
        Label1->hide();
        setBrowseMode();
        iDelete->move(iDelete->x(), twips(8000));
        gCancelled = true;
    }
}

void feesfrm::showFeeLine() {
    movedbintofields();
    showStatus(0);
}

void feesfrm::showStatus(long target) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    long pos = currentPosition();
    if (target != 0) {
        pos = target;
        passOver([&] { rs.Move(target - 1); });
    }
    QString text = positionLine(pos, long(lineCount));
    if (lineCount > 0 && !dbisempty()) {
        IMoveFirst->setEnabled(pos >= 2);
        IMovePrev->setEnabled(pos >= 2);
        IMoveNext->setEnabled(double(pos) != lineCount);
        IMoveLast->setEnabled(double(pos) != lineCount);
    } else {
        text = tr("empty database");
    }
    Label40->setText(text);
    const bool voided = isVoided();
    Label14->setVisible(voided);
    Image4->setVisible(voided);
    ListView3->setFocus();
    selectFeeRow(getdata(QStringLiteral("SEQ")));
    ui::DoEvents();
}

void feesfrm::IMoveFirst_Click() {
    moveRecord(Move::First);
    showFeeLine();
}

void feesfrm::IMovePrev_Click() {
    moveRecord(Move::Previous);
    showFeeLine();
}

void feesfrm::IMoveNext_Click() {
    moveRecord(Move::Next);
    showFeeLine();
}

void feesfrm::IMoveLast_Click() {
    moveRecord(Move::Last);
    showFeeLine();
}

void feesfrm::savePosition() {
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    savedSource = datPrimaryRS->RecordSource();
    savedLine = int(lineCount);
}

void feesfrm::restorePosition() {
    datPrimaryRS->setRecordSource(savedSource);
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([this] { datPrimaryRS->Recordset().setBookmark(savedBookmark); });
    lineCount = savedLine;
}

void feesfrm::iReset_Click() {
    records::WaitWindow wait;
    gRecSource[moduleNo] = caseQuery(feeCase);
    reloadFees();
    setBrowseMode();
    iReset->hide();
}

void feesfrm::openTypedCase(const QString &typed) {
    // The typed case becomes the window's case, as if it had been handed over, so the line just
    // added stays in view and later activations keep it.
    vPass1->setText(typed);
    lastHandedCase_ = typed;
    feeCase = typed;
    gFeeCase = typed;
    Label32->setText(typed);
    openCase();
    gLastFeeCase = typed;
}
