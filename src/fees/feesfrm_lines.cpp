// The fee line on screen: showing it, New, Edit, Add, Save and Cancel with the check before a
// line is stored, the balance recompute, the "Owner" option, voiding and the administrator's
// delete. A read-only user writes nothing; a write that fails is told and leaves the mode.
#include "fees/feesfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "corewindows/delconfirm.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "fees/feelines.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The change log keys a fee line by its case, as every save of the window does.
records::ModuleSpec logSpec(const records::ModuleSpec &spec) {
    records::ModuleSpec s = spec;
    s.keyColumn = "PBFCASE";
    return s;
}

} // namespace

// Clears first, so a column that cannot be read or holds no date does not leave the previous
// line's value on screen. It also sets feeCase and feeParcel from the row, and movefieldsintodb
// later writes feeParcel back.
void feesfrm::movedbintofields() {
    clearFields();
    // gFieldBox maps a field to its entry box; a field with 0 or a number above kFeeBoxCount has
    // no box and is skipped.
    for (int i = 1; i <= gFieldCount; ++i)
        if (gFieldBox[i] > 0 && gFieldBox[i] <= fees::kFeeBoxCount)
            Text3[size_t(gFieldBox[i])]->setText(getdata(gFieldName[i]));
    Combo1->setCurrentText(verboseCode(getdata(QStringLiteral("PBFEXTRA"))));
    const std::pair<const char *, QDateEdit *> dates[] = {
        {"PBFFILEDATE", DTPicker1}, {"PBFPAIDDATE", DTPicker2}, {"PBFDUEDATE", DTPicker4}};
    for (const auto &[column, picker] : dates) {
        QVariant value;
        const QLatin1String name(column); // a structured binding is not captured (C++20, clang)
        passOver([&] { value = datPrimaryRS->Recordset().Fields(name).Value(); });
        const QDate day = value.toDate();
        if (day.isValid()) picker->setDate(day);
    }
    feeParcel = getdata(QStringLiteral("PBFPROJNAME"));
    QString key = feeParcel;
    ExtractSBL(*this, key);
    feeCase = getdata(QStringLiteral("PBFCASE"));
    Combo11->setCurrentText(getdata(QStringLiteral("PBFPAYMETHOD")));
}

// Fills the current row without committing it: IAdd_Click and ISave_Click hand it to storeRow as
// the callback.
void feesfrm::movefieldsintodb() {
    setFeeFields();
    db::Recordset &rs = datPrimaryRS->Recordset();
    // Each column is written on its own, so one that refuses its value does not stop the rest.
    auto put = [&](const QString &column, const QVariant &value) {
        passOver([&] { rs.Fields(column) = value; });
    };
    for (int i = 1; i <= gFieldCount; ++i) {
        const int box = gFieldBox[i];
        if (box <= 0 || box > fees::kFeeBoxCount) continue;
        const QString text = Text3[size_t(box)]->text().trimmed();
        bool number = false;
        passOver([&] { number = rs.Fields(gFieldName[i]).Type() == db::adDouble; });
        // A blank box becomes 0 in a double column; in other columns it is stored as empty text.
        if (number)
            put(gFieldName[i],
                Money::leadingNumber(text.isEmpty() ? QStringLiteral("0") : text).toDouble());
        else
            put(gFieldName[i], text);
    }
    put(QStringLiteral("PBFPAYMETHOD"), Combo11->currentText());
    feeCase = Text2->text().trimmed();
    put(QStringLiteral("PBFCASE"), feeCase);
    put(QStringLiteral("PBFSTATUS"), QString::fromLatin1(moduleSpec().validValue));
    put(QStringLiteral("PBFFILEDATE"), DTPicker1->date());
    put(QStringLiteral("PBFPAIDDATE"), DTPicker2->date());
    put(QStringLiteral("PBFDUEDATE"), DTPicker4->date());
    put(QStringLiteral("PBFPROJNAME"), feeParcel);
    // Only the first letter is stored, in upper case; movedbintofields turns it back into words
    // with verboseCode.
    put(QStringLiteral("PBFEXTRA"), Combo1->currentText().left(1).toUpper());
    const QDate paid = DTPicker2->date(), due = DTPicker4->date();
    if (paid.isValid()) {
        put(QStringLiteral("PBFPAIDMM"), paid.month());
        // The year is kept without its century: 2024 is stored as 24, 2005 as 5.
        put(QStringLiteral("PBFPAIDYY"), paid.year() % 100);
    }
    if (due.isValid()) {
        put(QStringLiteral("PBFDUEMM"), due.month());
        put(QStringLiteral("PBFDUEYY"), due.year() % 100);
    }
    put(QStringLiteral("BYUSER"), gUserName.left(18));
    put(QStringLiteral("TSTAMP"), QDateTime::currentDateTime());
}

// Tests the case and entry boxes 1 and 2. gCancelled ends up equal to the return value, so the
// outcome can still be read after the call.
bool feesfrm::checkFeeLine() {
    gCancelled = false;
    const QString missing =
        fees::missingFeeItems(Text2->text(), Text3[1]->text(), Text3[2]->text());
    if (missing.isEmpty()) return false;
    gCancelled = true;
    gAnswer =
        ui::MsgBox(tr("Missing: ") + missing + QLatin1Char('\n') + tr("Please ensure required") +
                       QLatin1Char('\n') + tr("fields are filled in correctly."),
                   ui::vbCritical + ui::vbOKOnly, tr(" Missing Information"));
    return true;
}

void feesfrm::INew_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    // ICancel_Click returns to this row. A case without lines has no row to mark, so a failure is
    // passed over and New still works.
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    unlockFields();
    clearFields();
    setNewMode();
    Text3[1]->setFocus();
}

void feesfrm::IEdit_Click() {
    if (gIsUserOnly || dbisempty()) return;
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    unlockFields();
    setEditMode();
}

void feesfrm::IAdd_Click() {
    if (gIsUserOnly) return;
    if (checkFeeLine()) return; // the window stays in new mode
    const QString typed = Text2->text().trimmed();
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto failure = records::storeRow(rs, true, [this] { movefieldsintodb(); });
    if (failure) {
        records::reportFailedWrite(*failure);
        return;
    }
    records::logStored(logSpec(moduleSpec()), typed);
    // Taken while the new row is current: openTypedCase queries again, and findKey needs this
    // number to get back to the line.
    const QString seq = getdata(QStringLiteral("SEQ"));
    // A case typed into a window opened without one is opened now: its new line stays in view.
    if (Text2->isEnabled() && typed.compare(vPass1->text().trimmed(), Qt::CaseInsensitive) != 0) {
        openTypedCase(typed);
        if (findKey(seq)) showFeeLine();
        return;
    }
    setBrowseMode();
    // Counted again before the status is shown: going from 4 lines to 5 with the old count,
    // position 5 would differ from 4 and leave Next enabled on the last line.
    passOver([&] { lineCount = double(rs.RecordCount()); });
    fillFeeList();
    showStatus(0);
}

void feesfrm::ISave_Click() {
    if (gIsUserOnly || dbisempty()) return;
    if (checkFeeLine()) return; // the window stays in edit mode
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto failure = records::storeRow(rs, false, [this] { movefieldsintodb(); });
    if (failure) {
        gCancelled = true;
        records::reportFailedWrite(*failure);
        return;
    }
    records::logStored(logSpec(moduleSpec()), Text2->text());
    lockFields();
    setBrowseMode();
    // The whole list is built again, so the totals line counts the line as saved.
    fillFeeList();
    // Runs after the list is built, because showStatus also selects the current line's row in it.
    showStatus(0);
}

void feesfrm::ICancel_Click() {
    setBrowseMode();
    bool back = false;
    // back turns true only when the bookmark was accepted. After New in an empty case there is no
    // row to return to, and the entry area is cleared instead.
    passOver([this, &back] {
        datPrimaryRS->Recordset().setBookmark(savedBookmark);
        back = true;
    });
    if (back && !dbisempty()) {
        showFeeLine();
    } else {
        clearFields();
        showStatus(0);
    }
}

// Box 4 is worked out again from boxes 2 and 3 at each call, so a balance typed by hand is
// overwritten.
void feesfrm::Text3_LostFocus() {
    Text3[4]->setText(fees::balanceDue(Text3[2]->text(), Text3[3]->text()));
}

void feesfrm::Option9_Click() {
    Text3[6]->setText(vPass2->text());
    Text3[7]->setText(vPass3->text());
}

void feesfrm::delr_Click() {
    if (gIsUserOnly || dbisempty()) return; // no line to void, or a read-only user
    // Works as a toggle: the negated state voids a valid line and makes a voided one valid again.
    // When setVoided returns false, the list and status stay as they were.
    if (!records::setVoided(datPrimaryRS->Recordset(), logSpec(moduleSpec()), !isVoided())) return;
    fillFeeList();
    showStatus(0);
}

void feesfrm::iDelete_Click() {
    if (!gIsAdmin || gIsUserOnly || dbisempty()) return; // deleting needs an administrator
    ui::Forms::showModal(ui::Forms::get<Delconfirm>());
    if (gCancelled) return;
    records::WaitWindow wait;
    db::Recordset &rs = datPrimaryRS->Recordset();
    try {
        rs.Delete();
    } catch (const db::Error &e) {
        ui::MsgBox(tr("The line could not be deleted.") + QLatin1Char('\n') + e.description(),
                   ui::vbCritical + ui::vbOKOnly);
        return;
    }
    passOver([&] { rs.MoveNext(); });
    WaitSeconds(1);
    // Queries and counts again; when the last line is gone it clears the entry area and the list
    // and returns to browse mode.
    reloadFees();
    // reloadFees shows the line before it fills the list, so the status runs once more to select
    // the row in the new list.
    showStatus(0);
}
