// Adding a new permit and saving the permit edited: the checks before anything is stored (the
// required fields, the parcel and its repository row, open violations, a number already
// taken), the write of the screen into the row, and the entry aids of the form.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/datepicker.h"
#include "corewindows/dupe.h"
#include "corewindows/monthfrm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "permits/permitparcel.h"
#include "permits/permitscreen.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/counterfile.h"
#include "records/entrychecks.h"
#include "records/parcelnote.h"
#include "records/recordwrite.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// A permit list row's sub-items from the current row: type, use, location, owner; an added
// row shows "--" for an empty column.
void setListColumns(APermits &w, records::RecordListItem *item, bool dashes) {
    const char *columns[] = {"USEBLDG", "PRMFOR", "LOCN1", "OWNNAME1"};
    for (int c = 0; c < 4; ++c) {
        const QString value = w.getdata(QLatin1String(columns[c]));
        item->setText(c + 1, value.isEmpty() && dashes ? QStringLiteral("--") : value);
    }
}

// The " Missing Information" box and the others of the checks: critical, answer kept.
void critical(const QString &text, const QString &title, int buttons = ui::vbOKOnly) {
    gAnswer = ui::MsgBox(text, buttons + ui::vbCritical, title);
}

} // namespace

PermitScreen APermits::screenValues() const {
    PermitScreen s;
    for (std::size_t i = 0; i < Text1.size(); ++i)
        if (Text1[i]) s.text1[i] = Text1[i]->text();
    s.text2 = Text2->text();
    s.text4 = Text4->text();
    s.text5 = Text5->text();
    s.combo1 = Combo1->currentText();
    s.combo2 = Combo2->currentText();
    s.combo3 = Combo3->currentText();
    s.check1 = Check1->checkState();
    s.check2 = Check2->isChecked();
    s.check3 = Check3->isChecked();
    s.filed = DTPicker1->date();
    s.pass1 = Pass1->text();
    s.pass2 = Pass2->text();
    return s;
}

void APermits::movefieldsintodb() {
    Text1[32]->setText(Combo1->currentText());
    Text1[33]->setText(Combo2->currentText());
    Text1[39]->setText(Combo3->currentText());
    writePermitRow(datPrimaryRS->Recordset(), screenValues());
}

PermitParcel APermits::parcelValues() const {
    return {permitSBL,
            Text1[1]->text().trimmed(),
            Text1[18]->text().trimmed(),
            Text1[34]->text().trimmed(),
            Combo2->currentText().trimmed(),
            parcelAddsHistory,
            gSBLVersion == 13 ? 13 : 18,
            Text1[17]->text()};
}

std::optional<db::Error> APermits::storePermitUnit(bool append, bool withInsurance) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto fill = [this] { movefieldsintodb(); };
    const bool parcel = parcelStep != ParcelStep::None;
    if (!parcel && !withInsurance) return records::storeRow(rs, append, fill);
    mdb &data = mdb::get();
    QList<records::InStepFile> files;
    if (parcel)
        files.append({QStringLiteral("sbl"),
                      db::Connection::filePathOf(data.data2.ConnectionString())});
    if (withInsurance)
        files.append({QStringLiteral("insurance"),
                      db::Connection::filePathOf(ins->ConnectionString())});
    // The parcel row is computed inside the unit: a renumbered permit gives its new number.
    const auto failure =
        records::storeRowInUnit(rs, append, fill, files, [&](db::Connection &c) {
            if (parcel)
                writeParcelStep(c, QStringLiteral("sbl.SBL"), parcelStep, parcelValues());
            if (withInsurance) insertInsurance(c, QStringLiteral("insurance"));
        });
    // The data-access form's copy of the repository reads what the unit stored.
    if (!failure && parcel) passOver([&data] { data.data2.Recordset().Requery(); });
    return failure;
}

// ---- Add ------------------------------------------------------------------------------------

void APermits::IAdd_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    savingPermit = false;
    gCancelled = false;
    checkPermit();
    if (gCancelled) return;
    storeNewPermit();
}

void APermits::storeNewPermit() {
    // An insurance entered on its tab while the permit was entered is stored with it, in its
    // unit; one that lacks its required items stays on the tab, told, and the permit goes alone.
    const bool withInsurance = iAddIns->isEnabled() && checkInsFields();
    for (;;) {
        const auto failure = storePermitUnit(true, withInsurance);
        ui::DoEvents();
        if (!failure) break;
        // A refused row whose number is stored by now is a duplicate: renumber or ask.
        if (failure->number() == db::errRowRefused && PermitExists(Text1[1]->text().trimmed())) {
            if (!gDupeOK) {
                ui::Forms::showModal(ui::Forms::get<dupe>());
                if (gCancelled) {
                    // Not stored: back to the permit shown before New.
                    ICancel_Click();
                    gCancelled = true;
                    return;
                }
            }
            BumpPermit();
            continue;
        }
        // Any other failure: said, and the new permit stays on screen to be added again.
        records::reportFailedWrite(*failure);
        gCancelled = true;
        return;
    }

    const QString number = Text1[1]->text().trimmed();
    records::logStored(moduleSpec(), number);
    findKey(number);
    const long position = currentPosition();

    records::RecordListItem *item = ListView1->addItem();
    item->setText(0, getdata(QStringLiteral("PERMIT")));
    setListColumns(*this, item, true);
    permitListItem = item;
    selectListRow(ListView1, position);

    // The counter moves on from itself, not from the number stored.
    gPermitNext = records::counterText(Val(gPermitNext) + 1);
    saveCounter();
    if (withInsurance) insuranceStoredWithPermit();

    ui::DoEvents();
    setBrowseMode();
    passOver([this] { recCount = double(datPrimaryRS->Recordset().RecordCount()); });
    showStatus(0);
}

// ---- Save -----------------------------------------------------------------------------------

void APermits::ISave_Click() {
    if (gIsUserOnly) return;
    const long position = currentPosition();
    savingPermit = true;
    checkPermit();
    savingPermit = false;
    if (gCancelled) return;
    updatePermitRecord();
    if (gCancelled) return;
    lockFields();
    // The requery went back to the first row; the saved permit is found again by its number.
    findKey(Text1[1]->text().trimmed());

    if (position >= 1 && position <= ListView1->topLevelItemCount()) {
        permitListItem = ListView1->topLevelItem(int(position - 1));
        setListColumns(*this, permitListItem, false);
    }
    setBrowseMode();
    showStatus(0);
}

void APermits::updatePermitRecord() {
    db::Recordset &rs = datPrimaryRS->Recordset();
    const QString before = getdata(QStringLiteral("PERMIT"));
    const QString number = Text1[1]->text().trimmed();
    if (const auto failure = storePermitUnit(false)) {
        gCancelled = true;
        records::tellPermitNotSaved(*failure, number, before,
                                    [this](const QString &n) { return PermitExists(n); });
        return;
    }
    records::logStored(moduleSpec(), number);
    ui::DoEvents();
    passOver([&] { rs.Requery(); });
}

// ---- The checks -----------------------------------------------------------------------------

void APermits::checkPermit() {
    gCancelled = false;
    parcelStep = ParcelStep::None;
    parcelAddsHistory = !savingPermit;
    if (records::toldMissing({{Text1[1], tr("--Permit")},
                              {Text1[18], tr("--Owner")},
                              {Text1[17], tr("--Owner Address")},
                              {Text1[34], tr("--Property Location")}},
                             {Text1[2], Text1[3], Text1[4]}))
        return;

    records::WaitWindow wait;
    ui::DoEvents();
    mdb &data = mdb::get();
    permitSBL = MakeSBL(*this);
    // The duplicate loop: renumber silently once allowed, else ask; false when cancelled.
    auto numberFree = [this] {
        return records::numberFree([this] { return PermitExists(Text1[1]->text().trimmed()); },
                                   [this] { BumpPermit(); });
    };

    if (data.SBLExists(permitSBL)) {
        bool viol = false;
        passOver([&] { viol = data.SBLHasViol(permitSBL); });
        if (viol && !records::violationNoteRead(permitSBL, Text1[18]->text().trimmed())) return;
        if (savingPermit) {
            parcelStep = ParcelStep::InStep;
            return;
        }
        if (!numberFree()) {
            gCancelled = true;
            return;
        }
        parcelStep = ParcelStep::InStep;
        gCancelled = false;
        return;
    }

    // The parcel's row is written with the permit, as one unit, once the checks pass.
    if (savingPermit || gQCRunning) {
        parcelStep = ParcelStep::Add;
        return;
    }
    if (!numberFree()) {
        critical(tr("The permit number entered already exists.") + QStringLiteral("\n") +
                     tr("You cannot add another permit with the same number."),
                 tr(" Duplicate Permit Number"));
        gCancelled = true;
        return;
    }
    if (!records::newParcelAgreed()) {
        gCancelled = true;
        return;
    }
    parcelStep = ParcelStep::AddThenInStep;
    gCancelled = false;
}

// ---- Entry aids -----------------------------------------------------------------------------

void APermits::pickExpirationDate() {
    gCancelled = false;
    TextBox *box = Text1[13];
    const auto typed = VbDateValue(box->text().trimmed());
    if (box->text().isEmpty() || !typed) {
        gPickDateStart = QDate::currentDate();
        if (box->text().isEmpty())
            box->setText(gPickDateStart.toString(QStringLiteral("MM/dd/yyyy")));
    } else {
        gPickDateStart = typed->date();
    }
    monthfrm &calendar = ui::Forms::get<monthfrm>();
    calendar.Label1->setText(
        tr("Select Expiration Date from the calendar, or click pre-set button"));
    calendar.BaseDate = DTPicker1->date();
    const QPoint at = box->mapTo(this, QPoint(0, 0));
    calendar.move(x() + at.x() + twips(40), y() + at.y() + box->height() + twips(60));
    ui::Forms::showModal(calendar);
    if (gCancelled) return;
    gDate2Changed = true;
    if (DTPicker1->date().daysTo(gPickedDate) < 0) {
        gAnswer = ui::MsgBox(tr("Expiration date cannot be prior to Permit Date."),
                             ui::vbOKOnly + ui::vbExclamation, tr(" Date Error"));
        return;
    }
    box->setText(gPickedDate.toString(QStringLiteral("MM/dd/yyyy")));
}

bool APermits::entryAidEvent(QObject *watched, QEvent *e) {
    TextBox *expires = Text1[13];
    const bool onExpires = watched == expires || watched == expires->viewport();
    switch (e->type()) {
    case QEvent::KeyPress:
        for (int box : {10, 11, 12})
            if (watched == Text1[size_t(box)]) {
                auto *key = static_cast<QKeyEvent *>(e);
                if (key->modifiers() & Qt::ControlModifier) break; // the window's Ctrl keys
                int code = key->key() == Qt::Key_Backspace                               ? 8
                           : key->key() == Qt::Key_Tab                                   ? 9
                           : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13
                           : key->text().isEmpty()                                       ? -1
                                                   : key->text().at(0).unicode();
                if (code < 0) break; // no character: moves and deletes pass
                digitsOnly(code);
                if (code == 0) return true;
            }
        break;
    case QEvent::FocusIn:
        // A click gives the focus first; its press opens the calendar.
        if (watched == expires && expires->text().isEmpty() && expires->isEnabled() &&
            static_cast<QFocusEvent *>(e)->reason() != Qt::MouseFocusReason)
            pickExpirationDate();
        break;
    case QEvent::FocusOut:
        if (watched == expires && !IsDate(expires->text().trimmed())) expires->setText(QString());
        break;
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<QMouseEvent *>(e)->button();
        if (onExpires && expires->isEnabled()) {
            pickExpirationDate();
            return true;
        }
        if (watched == Image1 && expires->isEnabled()) {
            pickExpirationDate();
            expires->setFocus();
            return true;
        }
        if (watched == DTPicker1 || watched == DTPicker1->findChild<QLineEdit *>()) {
            if (button == Qt::RightButton) {
                pickFilingRange(2);
                return true;
            }
            gDate1Changed = true;
        }
        break;
    }
    case QEvent::ContextMenu:
        if (watched == DTPicker1 || watched == DTPicker1->findChild<QLineEdit *>()) return true;
        break;
    default:
        break;
    }
    return false;
}

void APermits::connectEditing() {
    for (int box : {10, 11, 12})
        Text1[size_t(box)]->installEventFilter(this);
    Text1[13]->installEventFilter(this);
    Text1[13]->viewport()->installEventFilter(this);
    Image1->installEventFilter(this);
    DTPicker1->installEventFilter(this);
    if (auto *edit = DTPicker1->findChild<QLineEdit *>()) edit->installEventFilter(this);
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] {
        if (pickedByUser(DTPicker1)) gDate1Changed = true;
    });
    // A date picked for an insurance entry goes into its date box, which the entry stores.
    for (const auto &entry : {std::pair{DTPicker2, Text13}, std::pair{DTPicker3, Text14}}) {
        auto *picker = entry.first;
        auto *box = entry.second;
        connect(picker, &QDateEdit::dateChanged, this, [picker, box](const QDate &date) {
            if (pickedByUser(picker)) box->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
        });
    }
    connect(IAdd, &RuvoXPButton::Click, this, &APermits::IAdd_Click);
    connect(addr, &QAction::triggered, this, &APermits::IAdd_Click);
    connect(ISave, &RuvoXPButton::Click, this, &APermits::ISave_Click);
    connect(saver, &QAction::triggered, this, &APermits::ISave_Click);
    connect(ILocate, &RuvoXPButton::Click, this, &APermits::ILocate_Click);
    connect(find, &QAction::triggered, this, &APermits::ILocate_Click);
    connect(delr, &QAction::triggered, this, &APermits::delr_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &APermits::iDelete_Click);
}
