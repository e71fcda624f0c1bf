// Entering and saving zoning permits: New with its number proposal, Edit, Add, Save, Cancel, the
// check before both with the parcel questions and the duplicate numbers, the row's reads and
// writes, the choice lists, the dates and the test permits. A permit and its parcel row are
// stored as one unit; the change log and the counter move only once the row is stored.
#include "zoning/zpermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/dupe.h"
#include "corewindows/monthselect.h"
#include "corewindows/qc.h"
#include "data/mdb.h"
#include "data/sblkey.h"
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
#include "records/testrecords.h"
#include "records/textbox.h"
#include "records/waitwindow.h"
#include "zoning/monthfrm2.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>

using zoning::ZoningParcel;
using zoning::ZoningScreen;

namespace {

// Moves a permit between the window and the current row of datPrimaryRS by way of a ZoningScreen
// value, which screen() collects and showScreen() displays. Add and Save both run validateEntry,
// then storePermit, and only after success log, refresh and look up the row again. validateEntry
// answers through two members: gCancelled stops the caller, and pendingParcel_ carries the parcel
// values that storePermit writes together with the permit. savingPermit has to be set before the
// check, because it selects the add or the save path. New and Edit keep a bookmark so that Cancel
// can return to the permit shown before.
constexpr int kListingTab = 3;

} // namespace

// ---- The screen and the row ---------------------------------------------------------------

ZoningScreen ZPermits::screen() const {
    ZoningScreen s;
    for (size_t i = 0; i < s.text1.size(); ++i)
        s.text1[i] = Text1[i]->text();
    for (size_t i = 1; i <= 8; ++i)
        s.combo[i] = Combo[i]->currentText();
    s.signLighted = Check11->isChecked();
    s.sitePlan = Check3->isChecked();
    // Only the "Private" button of each pair is read; unchecked counts as public.
    s.privateWater = Option[2]->isChecked();
    s.privateSewage = Option[3]->isChecked();
    s.privateElectric = Option[5]->isChecked();
    s.privateGas = Option[7]->isChecked();
    s.filed = DTPicker3->date();
    return s;
}

void ZPermits::showScreen(const ZoningScreen &s) {
    // Boxes 0 and 33 are read by screen() but not filled from the row here.
    for (size_t i = 1; i < s.text1.size(); ++i)
        if (i != 33) Text1[i]->setText(s.text1[i]);
    // Sets the edit text and not an index, so a stored value shows even when the choice list lacks
    // it.
    for (size_t i = 1; i <= 8; ++i)
        Combo[i]->setEditText(s.combo[i]);
    Check11->setChecked(s.signLighted);
    Check3->setChecked(s.sitePlan);
    // "Private" when the column holds "1", else the pair's "Public".
    const std::pair<bool, int> supplies[] = {
        {s.privateWater, 2}, {s.privateSewage, 3}, {s.privateElectric, 5}, {s.privateGas, 7}};
    // An even option has its partner one below, an odd one its partner one above: with all four
    // false, 2 gives 1, 3 gives 4, 5 gives 6 and 7 gives 8. The partner is checked because
    // setChecked(false) does not release the checked button of an exclusive group.
    for (auto [isPrivate, option] : supplies)
        Option[size_t(isPrivate ? option : option - (option % 2 == 0 ? 1 : -1))]->setChecked(true);
    if (s.filed.isValid()) setPickerDate(DTPicker3, s.filed);
    // Text in box 62 that is empty or no date leaves DTPicker1 as it is.
    if (const auto issued = VbDateValue(s.text1[62]); issued && !s.text1[62].isEmpty())
        setPickerDate(DTPicker1, issued->date());
}

// The order matters: showScreen skips box 33 and invalid dates, so the fields are cleared before
// it, and loadContacts comes last because it takes its key from box 1, which showScreen has just
// filled.
void ZPermits::movedbintofields() {
    clearFields();
    showScreen(zoning::readZoningRow(datPrimaryRS->Recordset()));
    loadContacts();
}

// Fills the current row only; storePermit hands this to the record helpers as the step that sets
// the columns.
void ZPermits::movefieldsintodb() {
    zoning::writeZoningRow(datPrimaryRS->Recordset(), screen());
}

void ZPermits::loadChoiceLists() {
    const std::pair<int, const char *> lists[] = {
        {1, "zpt.txt"}, {2, "zpu.txt"}, {3, "zps.txt"}, {4, "zpz.txt"}};
    for (auto [combo, file] : lists)
        fillListFromFile(Combo[size_t(combo)], QString::fromLatin1(file));
}

// ---- Numbering ----------------------------------------------------------------------------

bool ZPermits::PermitExists(const QString &number) {
    return keyExists(number);
}

// Expects two characters, a separator and the serial. For "24-0017", mid(3) is "0017", Val gives
// 17, and 18 becomes both the new serial and gZoningNext. The counter is changed in memory here,
// not saved.
void ZPermits::BumpPermit() {
    const QString number = Text1[1]->text();
    gZoningNext = records::counterText(Val(number.mid(3)) + 1);
    Text1[1]->setText(number.left(2) + QLatin1Char('-') + gZoningNext);
}

bool ZPermits::numberFree() {
    // Both callbacks read box 1 when they are called, so a check made after a bump sees the bumped
    // number.
    return records::numberFree([this] { return PermitExists(Text1[1]->text().trimmed()); },
                               [this] { BumpPermit(); });
}

// ---- New, Edit, Cancel --------------------------------------------------------------------

void ZPermits::INew_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    SSTab1->setCurrentIndex(0);
    // Taken before the fields are cleared; ICancel_Click goes back to it.
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    enableFields();
    clearFields();
    setNewButtons();
    // Steps over numbers already in use and saves the counter at each step, so the next New does
    // not walk them again. With the counter at 41 and permits 41 and 42 taken, it saves 42, then
    // 43, and proposes 43. The free number itself does not move the counter; IAdd_Click does that
    // after storing.
    for (;;) {
        Text1[1]->setText(records::YearSerialNo(gYear, gZoningNext));
        if (!PermitExists(Text1[1]->text().trimmed())) break;
        gZoningNext = records::counterText(Val(gZoningNext) + 1);
        records::saveCounter(Module::Zoning);
    }
    Text1[1]->setFocus();
}

void ZPermits::IEdit_Click() {
    if (gIsUserOnly) return;
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    enableFields();
    setEditButtons();
    // Stays disabled until ICancel_Click or ISave_Click enables it again.
    SSTab1->setTabEnabled(kListingTab, false);
}

void ZPermits::ICancel_Click() {
    SSTab1->setCurrentIndex(0);
    setBrowseState();
    // True only when there is a bookmark and both steps went through; otherwise no permit can be
    // shown again and the fields are emptied.
    const bool back = !savedBookmark.isNull() && passOver([this] {
        datPrimaryRS->Recordset().setBookmark(savedBookmark);
        showPermit();
    });
    if (!back) clearFields();
    SSTab1->setCurrentIndex(0);
    SSTab1->setTabEnabled(kListingTab, true);
}

void ZPermits::sameAs(QCheckBox *box) {
    // Unchecking leaves the copied text in place.
    if (!box->isChecked()) return;
    // Name, address, e-mail and telephone, in that order, of the source and the target.
    const std::array<int, 4> applicant{8, 9, 11, 10}, owner{12, 13, 15, 14},
        builder{16, 17, 19, 18};
    // Check4 copies owner to applicant, Check1 applicant to owner, and any other box applicant to
    // builder. The arrays pair by position, so Check1 copies 8 to 12, 9 to 13, 11 to 15 and 10 to
    // 14; a changed order in one array must be made in all three.
    const auto [from, to] = box == Check4   ? std::pair{owner, applicant}
                            : box == Check1 ? std::pair{applicant, owner}
                                            : std::pair{applicant, builder};
    for (size_t i = 0; i < 4; ++i)
        Text1[size_t(to[i])]->setText(Text1[size_t(from[i])]->text());
}

// ---- The check ----------------------------------------------------------------------------

ZoningParcel ZPermits::parcelValues(bool newParcel) const {
    ZoningParcel p;
    p.key = parcelKey;
    p.permit = Text1[1]->text().trimmed();
    p.owner = Text1[12]->text().trimmed();
    p.location = Text1[7]->text().trimmed();
    // Read from the flag at this moment, so this must run while ISave_Click still has savingPermit
    // set, that is, from within validateEntry.
    p.adding = !savingPermit;
    p.newParcel = newParcel;
    // Any version other than 13 is treated as the 18 layout.
    p.layout = gSBLVersion == 13 ? 13 : 18;
    p.contact = Text1[8]->text().trimmed();
    p.mailing = Text1[13]->text();
    return p;
}

void ZPermits::validateEntry() {
    gCancelled = false;
    // A failed store leaves its parcel values behind; without this reset they could be stored with
    // the next attempt.
    pendingParcel_.reset();
    if (records::toldMissing({{Text1[1], tr("--Zone Permit")},
                              {Text1[8], tr("--Applicant")},
                              {Text1[9], tr("--Applicant Address")},
                              {Text1[7], tr("--Property Location")}},
                             {Text1[2], Text1[3], Text1[4]}))
        return;

    records::WaitWindow wait;
    ui::DoEvents();
    // Must come before the parcelValues calls below, which copy parcelKey.
    parcelKey = MakeSBL(*this);
    mdb &data = mdb::get();
    QString key = parcelKey;
    if (data.SBLExists(key)) {
        bool viol = false;
        // If the lookup fails, viol stays false and the check goes on without the note.
        passOver([&] { viol = data.SBLHasViol(key); });
        if (viol && !records::violationNoteRead(parcelKey, Text1[8]->text().trimmed())) return;
        // Only an add tests the number here. For a save, a duplicate shows up as a failure of
        // storePermit, which ISave_Click then explains.
        if (!savingPermit && !numberFree()) {
            gCancelled = true;
            return;
        }
        pendingParcel_ = parcelValues(false);
        gCancelled = false;
        return;
    }

    // Not in the repository: a save, or a test run, leaves it alone.
    if (savingPermit || gQCRunning) return;
    if (PermitExists(Text1[1]->text().trimmed())) {
        // A taken number, once resolved, gives the parcel its row without a question.
        if (!numberFree()) {
            gCancelled = true;
            return;
        }
        pendingParcel_ = parcelValues(false);
        gCancelled = false;
        return;
    }
    // Refusing the new parcel cancels the whole add, not just the parcel row.
    if (!records::newParcelAgreed()) {
        gCancelled = true;
        return;
    }
    pendingParcel_ = parcelValues(true);
    gCancelled = false;
}

// ---- Storing ------------------------------------------------------------------------------

std::optional<db::Error> ZPermits::storePermit(bool append) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto fill = [this] { movefieldsintodb(); };
    if (!pendingParcel_) return records::storeRow(rs, append, fill);
    mdb &data = mdb::get();
    const QString repository = db::Connection::filePathOf(data.data2.ConnectionString());
    // The parcel row is computed inside the unit, from the number being stored.
    const auto failure = records::storeRowInUnit(
        rs, append, fill, {{QStringLiteral("sbl"), repository}}, [this](db::Connection &c) {
            // Works on a copy, so pendingParcel_ itself stays unchanged.
            ZoningParcel p = *pendingParcel_;
            p.permit = Text1[1]->text().trimmed();
            zoning::updateParcelRow(c, QStringLiteral("sbl.SBL"), p);
        });
    // The data-access form's copy of the repository reads what the unit stored.
    if (!failure) passOver([&data] { data.data2.Recordset().Requery(); });
    return failure;
}

void ZPermits::IAdd_Click() {
    if (gIsUserOnly) return;
    savingPermit = false;
    gCancelled = false;
    validateEntry();
    if (gCancelled) return;
    if (const auto failure = storePermit(true)) {
        // Said, and the new permit stays on screen as typed, to be added again.
        records::reportFailedWrite(*failure);
        // Also tells qcload to stop its run.
        gCancelled = true;
        return;
    }
    pendingParcel_.reset();
    // Kept now, because the refresh and the state change come before findKey needs it.
    const QString number = Text1[1]->text().trimmed();
    records::logStored(moduleSpec(), number);
    ui::DoEvents();
    passOver([this] { datPrimaryRS->Refresh(); });
    setBrowseState();
    // The counter moves on from itself, not from the number stored.
    gZoningNext = records::counterText(Val(gZoningNext) + 1);
    records::saveCounter(Module::Zoning);
    ui::DoEvents();
    passOver([this] { recordCount = datPrimaryRS->Recordset().RecordCount(); });
    findKey(number);
    fillPermitList();
}

void ZPermits::ISave_Click() {
    if (gIsUserOnly) return;
    const long position = currentPosition();
    // The number as stored, not as typed: the failure message needs it to tell the permit's own
    // number from one held by another permit.
    const QString before = getdata(QStringLiteral("ZNPERMIT"));
    savingPermit = true;
    validateEntry();
    // Reset before any return, so the flag does not leak into a later add; the parcel values have
    // already taken it over.
    savingPermit = false;
    if (gCancelled) return;
    const QString number = Text1[1]->text().trimmed();
    if (const auto failure = storePermit(false)) {
        gCancelled = true;
        // A duplicate only when another permit really holds the number.
        records::tellPermitNotSaved(*failure, number, before,
                                    [this](const QString &n) { return PermitExists(n); });
        return; // the edit stays open with what was typed
    }
    pendingParcel_.reset();
    records::logStored(moduleSpec(), number);
    ui::DoEvents();
    passOver([this] { datPrimaryRS->Refresh(); });
    disableFields();
    setBrowseState();
    // The way back when the number is not found: position 7 moves six rows on from the row that
    // the refresh left current.
    if (!findKey(number)) passOver([&] { datPrimaryRS->Recordset().Move(position - 1); });
    showPermit();
    SSTab1->setTabEnabled(kListingTab, true);
}

// ---- Dates --------------------------------------------------------------------------------

void ZPermits::pickExpiryDate() {
    // Focus changes around the modal calendar can call this again; the flag makes such a call
    // return at once.
    if (pickingExpiry_) return;
    pickingExpiry_ = true;
    gCancelled = false;
    TextBox *box = Text1[21];
    const auto typed = VbDateValue(box->text().trimmed());
    // The calendar starts on the typed date if it can be read, else on today. An empty box is also
    // given today's date, which stays if the calendar is cancelled; unreadable text is left as
    // typed.
    if (box->text().trimmed().isEmpty() || !typed) {
        gPickDateStart = QDate::currentDate();
        if (box->text().trimmed().isEmpty())
            box->setText(gPickDateStart.toString(QStringLiteral("MM/dd/yyyy")));
    } else {
        gPickDateStart = typed->date();
    }
    monthfrm2 &calendar = ui::Forms::get<monthfrm2>();
    calendar.Label1->setText(
        tr("Select Expiration Date from the calendar, or click pre-set button"));
    calendar.BaseDate = DTPicker1->date();
    const QPoint at = box->mapTo(this, QPoint(0, 0));
    calendar.move(x() + at.x() + box->width() + twips(60), y() + at.y());
    ui::Forms::showModal(calendar);
    pickingExpiry_ = false;
    if (gCancelled) return;
    // daysTo is negative when the picked day lies before the permit date: 06/19 against 06/20
    // gives -1 and is refused, while the same day gives 0 and is accepted.
    if (DTPicker1->date().daysTo(gPickedDate) < 0) {
        gAnswer = ui::MsgBox(tr("Expiration date cannot be prior to Permit Date."), ui::vbOKOnly,
                             tr(" Date Error"));
        return;
    }
    box->setText(gPickedDate.toString(QStringLiteral("MM/dd/yyyy")));
}

// ---- Test permits -------------------------------------------------------------------------

void ZPermits::qcload() {
    if (!gIsAdmin || !INew->isEnabled()) return;
    ui::Forms::showModal(ui::Forms::get<qc>());
    // The close box gives no count; only a whole count of at least 1 runs.
    const std::optional<int> count = records::testRecordCount(gQCCount);
    if (!count) return;
    // Has to be a named local so that it lives through the whole loop; a temporary would end on
    // this line.
    const records::TestRun run;
    QRandomGenerator &random = *QRandomGenerator::global();
    for (int n = 1; n <= *count; ++n) {
        INew_Click();
        Combo[1]->setEditText(QStringLiteral("New"));
        Combo[2]->setEditText(QStringLiteral("Residence"));
        // Upper bounds for boxes 2 to 6, themselves excluded: boxes 2 and 3 get 0 to 999, box 4 0
        // to 99, box 5 0 to 49 and box 6 0 to 19.
        const int below[] = {1000, 1000, 100, 50, 20};
        for (int i = 0; i < 5; ++i)
            Text1[size_t(i + 2)]->setText(QString::number(random.bounded(below[i])));
        const QString number = Text1[1]->text();
        // The applicant and the site, so that each test permit passes the check.
        Text1[62]->setText(QStringLiteral("06/20/2012"));
        Text1[8]->setText(QStringLiteral("Test Owner ") + number);
        Text1[9]->setText(QStringLiteral("Test addrs ") + number);
        Text1[7]->setText(QStringLiteral("Test Location ") + number);
        IAdd_Click();
        // The first permit that is not stored ends the run.
        if (gCancelled) break;
    }
}
