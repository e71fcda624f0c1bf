// The insurance tab: the certificates of insurance of the permit shown (INSBASE of db7.mdb,
// tied to the permit by its number), their list, and the tab's own New, Add, Edit, Save and
// Cancel. The tab commands keep the permit's own state (restoreMainState) and what both tabs
// share lives in records/subrecordtab.h.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/changelog.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/winhelpers.h"
#include "permits/permitprintouts.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "records/subrecordtab.h"
#include "records/textbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QTreeWidget>
#include <exception>

namespace {

// Shows a stored type in a drop-down list; a type the list lacks (written by an older list)
// is added, so the entry never shows another type than it holds.
void showChoice(QComboBox *combo, const QString &text) {
    if (combo->findText(text) < 0) combo->addItem(text);
    combo->setCurrentText(text);
}

// A date box left empty or holding no date says "N/A".
class DateBoxGuard : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the box handle the focus change as usual; the filter only replaces the
    // text. A box left with "abc" turns to "N/A", while a text that IsDate accepts stays as typed.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusOut)
            if (auto *box = qobject_cast<TextBox *>(watched))
                if (!IsDate(box->text().trimmed())) box->setText(kNotApplicable);
        return false;
    }
};

// Runs one write of a row; a column that cannot be written is skipped.
void write(const std::function<void()> &step) {
    // Each call has its own try block, so one failing column does not stop the ones after it. The
    // failure is not reported. showInsRecord also uses this for reading, where a failed read
    // leaves the target variable unchanged.
    try {
        step();
    } catch (const std::exception &) {
    }
}

QString insuranceAdvice() {
    return QObject::tr("Add the permit first: the insurance entered is stored with it.");
}
QString contactAdvice() {
    return QObject::tr("Add the permit first, then its contacts.");
}

} // namespace

// Add and Save pass through tabMayStore here, because iAddIns_Click, iSaveIns_Click and their
// contact twins do not test the permit's state themselves. New code that stores a row should take
// the same way. The guard has the window as parent and is deleted with it.
void APermits::connectTabs() {
    auto *guard = new DateBoxGuard(this);
    for (TextBox *box : {Text13, Text14})
        box->installEventFilter(guard);

    connect(iNewIns, &RuvoXPButton::Click, this, &APermits::iNewIns_Click);
    connect(iAddIns, &RuvoXPButton::Click, this, [this] {
        if (tabMayStore(insuranceAdvice())) iAddIns_Click();
    });
    connect(iEditIns, &RuvoXPButton::Click, this, &APermits::iEditIns_Click);
    connect(iSaveIns, &RuvoXPButton::Click, this, [this] {
        if (tabMayStore(insuranceAdvice())) iSaveIns_Click();
    });
    connect(iCancelIns, &RuvoXPButton::Click, this, &APermits::iCancelIns_Click);
    connect(iInsPrint, &RuvoXPButton::Click, this, &APermits::iInsPrint_Click);
    connect(ListView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView2_ItemClick(item); });

    connect(iNewContact, &RuvoXPButton::Click, this, &APermits::iNewContact_Click);
    connect(iAddContact, &RuvoXPButton::Click, this, [this] {
        if (tabMayStore(contactAdvice())) iAddContact_Click();
    });
    connect(iEditContact, &RuvoXPButton::Click, this, &APermits::iEditContact_Click);
    connect(iSaveContact, &RuvoXPButton::Click, this, [this] {
        if (tabMayStore(contactAdvice())) iSaveContact_Click();
    });
    connect(iCancelContact, &RuvoXPButton::Click, this, &APermits::iCancelContact_Click);
    connect(ListView3, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView3_ItemClick(item); });

    connect(doprint, &QAction::triggered, this, &APermits::doprint_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &APermits::doprint_Click);
    connect(printreceipt, &QAction::triggered, this, &APermits::printreceipt_Click);
}

// Called after a tab command so that the permit keeps its own state: an insurance saved while the
// permit is being edited must not end that edit. The two browse states go through setBrowseMode,
// the others are applied again as held in mainState.
void APermits::restoreMainState() {
    if (mainState == BrowseRows || mainState == BrowseEmpty)
        setBrowseMode();
    else
        applyMain(mainState);
}

// Tab rows are tied to the permit by the number in Text1[1]. In NewState that number belongs to a
// permit not yet stored, and in LocateState the box holds search input, so a row stored then could
// be tied to no permit or to the wrong one.
bool APermits::tabMayStore(const QString &advice) {
    if (mainState == NewState) {
        ui::MsgBox(tr("The new permit is not stored yet.") + QLatin1Char('\n') + advice,
                   ui::vbInformation);
        return false;
    }
    if (mainState == LocateState) {
        ui::MsgBox(tr("A search is being entered.") + QLatin1Char('\n') +
                       tr("Find or cancel it first."),
                   ui::vbInformation);
        return false;
    }
    return true;
}

// ---- Loading and showing ----------------------------------------------------------------

void APermits::loadPermitInsurance() {
    // Cleared before the key is tested, so a permit without a number shows empty boxes and not the
    // insurance of the permit shown before.
    clearInsFields();
    setInsBrowseMode();
    const QString key = Text1[1]->text().trimmed();
    if (key.isEmpty()) return;
    ins->setRecordSource(subrecords::rowsOf("INSBASE", "RECNO", key));
    passOver([this] { ins->Refresh(); });
    WaitSeconds(1);
    // Label70 doubles as the sign that a permit is loaded: iNewIns_Click refuses while it is
    // blank.
    Label70->setText(key);
    Label54->setText(key);
    // Set to zero first, so that a failing RecordCount does not leave the former permit's count
    // behind.
    insCount = 0;
    passOver([this] { insCount = double(ins->Recordset().RecordCount()); });
    fillInsList();
    // Set after fillInsList, which may replace insCount with the number of rows it listed.
    iEditIns->setEnabled(insCount > 0 && !gIsUserOnly);
    iNewIns->setEnabled(!gIsUserOnly);
    for (RuvoXPButton *b : {iAddIns, iSaveIns, iCancelIns})
        b->setEnabled(false);
}

// A negative result from fillList keeps the insCount already known; otherwise the number of rows
// listed replaces it. showInsRecord relies on that count, so it must come last.
void APermits::fillInsList() {
    const double rows = subrecords::fillList(ListView2, *ins,
                                             {QStringLiteral("ICERT"), QStringLiteral("INSCO1"),
                                              QStringLiteral("IFR1"), QStringLiteral("ITO1"),
                                              QStringLiteral("IPROJ")});
    if (rows < 0)
        iInsPrint->setEnabled(false);
    else
        insCount = rows;
    showInsRecord();
}

// Reads the row on which ins stands, so callers position the recordset first. With no rows it
// leaves the boxes untouched, unlike showContactRecord, and callers such as loadPermitInsurance
// and iCancelIns_Click clear them beforehand.
void APermits::showInsRecord() {
    if (insCount < 1) {
        iInsPrint->setEnabled(false);
        return;
    }
    Text10->setText(getInsdata(QStringLiteral("ICERT")));
    Text6->setText(getInsdata(QStringLiteral("INSCO1")));
    Text7->setText(getInsdata(QStringLiteral("IADDR1")));
    Text8->setText(getInsdata(QStringLiteral("IPHONE1")));
    Text9->setText(getInsdata(QStringLiteral("ISSUED")));
    Text11->setText(getInsdata(QStringLiteral("IPROJ")));
    Text12->setText(getInsdata(QStringLiteral("INOTES")));
    showChoice(Combo4, getInsdata(QStringLiteral("ITYP1")));
    // A date that does not apply shows "N/A", and its picker opens on today.
    const struct {
        const char *column;
        QDateEdit *picker;
        TextBox *box;
    } dates[] = {{"IFR1", DTPicker2, Text13}, {"ITO1", DTPicker3, Text14}};
    for (const auto &d : dates) {
        // Declared inside the loop, so a date that cannot be read stays an empty value and does
        // not take over the date of the column before it.
        QVariant value;
        write([&] { value = ins->Recordset().Fields(QLatin1String(d.column)).Value(); });
        const QString text = insDateText(value);
        d.box->setText(text);
        d.picker->setDate(text == kNotApplicable ? QDate::currentDate() : insDateFromText(text));
    }
    iInsPrint->setEnabled(true);
}

QString APermits::getInsdata(const QString &column) {
    return subrecords::columnText(*ins, column);
}

void APermits::ListView2_ItemClick(QTreeWidgetItem *item) {
    if (!item) return;
    // The row is looked up by the text in the list's first column. On a miss the boxes keep the
    // entry already shown.
    if (subrecords::findRow(*ins, item->text(0))) {
        showInsRecord();
        iEditIns->setEnabled(insCount > 0 && !gIsUserOnly);
    } else {
        QApplication::beep();
    }
    ui::DoEvents();
}

// ---- Commands -----------------------------------------------------------------------------

void APermits::iNewIns_Click() {
    if (gIsUserOnly) return;
    if (Label70->text().trimmed().isEmpty()) {
        ui::MsgBox(tr("Cannot add new insurance until") + QLatin1Char('\n') +
                   tr("a permit is present or selected."));
        return;
    }
    // Only the boxes are prepared here; no row is created until iAddIns_Click appends one, so
    // Cancel has nothing to undo in the table.
    unlockInsFields();
    clearInsFields();
    setInsNewMode();
    Text10->setFocus();
}

// Gathers all the gaps before asking requireFields, so the user is told of them together. With
// type "Exempt" and both Text6 and Text11 empty, the list holds two lines: the company and the
// reason. That reason has no column of its own: Text11 is stored in IPROJ.
bool APermits::checkInsFields() {
    QStringList missing;
    if (Text6->text().trimmed().isEmpty()) missing << tr("--Insurance Company");
    if (Combo4->currentText() == QLatin1String("Exempt") && Text11->text().trimmed().isEmpty())
        missing << tr("--Reason for exemption");
    if (Combo4->currentText() == QLatin1String("<select>")) missing << tr("--Insurance Type");
    return subrecords::requireFields(missing);
}

// The one list of columns and values for both ways of storing, moveInsfieldsintodb and
// insertInsurance, so a new column belongs here. It also moves the two pickers: the text boxes
// decide the dates, and the pickers turn them into QDate values, so the text "N/A" itself never
// reaches IFR1 or ITO1.
QList<std::pair<const char *, QVariant>> APermits::insuranceValues() {
    DTPicker2->setDate(insDateFromText(Text13->text()));
    DTPicker3->setDate(insDateFromText(Text14->text()));
    return {{"RECNO", Text1[1]->text().trimmed()},
            {"INSCO1", Text6->text().trimmed()},
            {"IADDR1", Text7->text().trimmed()},
            {"IPHONE1", Text8->text().trimmed()},
            {"IFR1", DTPicker2->date()},
            {"ITO1", DTPicker3->date()},
            {"IPROJ", Text11->text().trimmed()},
            {"ICERT", Text10->text().trimmed()},
            {"ISSUED", Text9->text().trimmed()},
            {"INOTES", Text12->text().trimmed()},
            {"ITYP1", Combo4->currentText()}};
}

// Fills the row that appendRow or updateRow has made ready. Each column is written on its own, so
// one that is refused is skipped and the rest are still stored.
void APermits::moveInsfieldsintodb() {
    db::Recordset &rs = ins->Recordset();
    for (const auto &field : insuranceValues())
        write([&rs, &field] { rs.Fields(QLatin1String(field.first)) = field.second; });
}

// Columns, marks and values grow in step, so the nth mark matches the nth value. The first two
// pairs alone would give "(RECNO,INSCO1) VALUES (?,?)". Unlike moveInsfieldsintodb it catches
// nothing: a failing insert reaches the caller as a whole. The schema goes into the statement as
// text, so it must be a valid schema name.
void APermits::insertInsurance(db::Connection &connection, const QString &schema) {
    QStringList columns, marks;
    QVariantList values;
    for (const auto &[column, value] : insuranceValues()) {
        columns << QLatin1String(column);
        marks << QStringLiteral("?");
        values << value;
    }
    connection.execute(QStringLiteral("INSERT INTO %1.INSBASE (%2) VALUES (%3)")
                           .arg(schema, columns.join(u','), marks.join(u',')),
                       values);
}

namespace {
// The change-log line of a stored insurance, keyed by its certificate number.
void logInsurance(const QString &cert) {
    QString module = QStringLiteral("7"), field = QStringLiteral("ICERT"), key = cert;
    LogChange(module, field, key);
}
} // namespace

void APermits::iAddIns_Click() {
    if (gIsUserOnly || !checkInsFields()) return;
    if (!subrecords::appendRow(
            *ins, [this] { moveInsfieldsintodb(); }, tr("The insurance could not be added.")))
        return;
    // Logged before the list is filled again, because showInsRecord then overwrites Text10 with
    // the certificate of the current row.
    logInsurance(Text10->text().trimmed());
    passOver([this] { ins->Recordset().Requery(); });
    ui::DoEvents();
    restoreMainState();
    fillInsList();
    setInsBrowseMode();
}

// Writes no row itself. The log line comes first because loadPermitInsurance clears Text10, from
// which the certificate number is read.
void APermits::insuranceStoredWithPermit() {
    logInsurance(Text10->text().trimmed());
    loadPermitInsurance();
}

void APermits::iEditIns_Click() {
    if (gIsUserOnly) return;
    unlockInsFields();
    setInsEditMode();
    Text10->setFocus();
}

void APermits::iSaveIns_Click() {
    if (gIsUserOnly || !checkInsFields()) return;
    // A failed update returns before the boxes are locked, so the edits stay on screen and can be
    // corrected or cancelled.
    if (!subrecords::updateRow(
            *ins, [this] { moveInsfieldsintodb(); }, tr("The insurance could not be saved.")))
        return;
    logInsurance(Text10->text().trimmed());
    lockInsFields();
    ui::DoEvents();
    fillInsList();
    restoreMainState();
    setInsBrowseMode();
    iInsPrint->setEnabled(true);
}

// Clearing matters when the permit has no insurance: fillInsList then leaves the boxes alone, and
// without the clear the abandoned entry would stay visible. With rows, the current one is shown
// again.
void APermits::iCancelIns_Click() {
    clearInsFields();
    restoreMainState();
    setInsBrowseMode();
    fillInsList();
}

// Fills the shared field catalogue for plugInsVars, which calls LoadPermitFieldCatalogue when done
// because the same globals serve the permit's fields. Type 8 marks the date columns there.
void APermits::setInsFields() {
    const struct {
        const char *name;
        int type, width;
    } columns[] = {{"SEQ", 4, -1},      {"RECNO", 10, 20},  {"INSCO1", 10, 30}, {"IADDR1", 10, 80},
                   {"IPHONE1", 10, 16}, {"ITYP1", 10, 30},  {"IFR1", 8, 8},     {"ITO1", 8, 8},
                   {"ISSUED", 10, 30},  {"ICERT", 10, 30},  {"IPROJ", 10, 30},  {"INOTES", 12, -1},
                   {"EXTRA1", 10, 30},  {"EXTRA2", 10, 30}, {"EXTRA3", 10, 30}};
    gFieldCount = 0;
    for (const auto &c : columns) {
        // Raised before storing, so entries start at 1: SEQ takes slot 1, IFR1 slot 7, and the
        // count ends at 15. plugInsVars loops from 1 to gFieldCount accordingly.
        ++gFieldCount;
        gFieldName[gFieldCount] = QLatin1String(c.name);
        gFieldBox[gFieldCount] = c.type;
        gFieldWidth[gFieldCount] = c.width;
    }
}
