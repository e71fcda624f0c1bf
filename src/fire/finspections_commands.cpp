// The fire window's small commands: the "same as" boxes, the visit date pickers mirrored into
// their boxes, the address locator, the fee window hand-over, Tag and Map, help and contact, and
// the record library of the visit shown (kept under its certificate number).
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "corewindows/datepicker.h"
#include "data/sblkey.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"
#include "records/maptag.h"
#include "records/notapplicabledate.h"
#include "records/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The boxes of a contact block: name, address, phone, e-mail.
struct Block {
    int name, address, phone, email;
};
constexpr Block kApplicant{8, 9, 10, 11}, kOwner{12, 13, 14, 15}, kBuilder{16, 17, 18, 19},
    kOccupant{24, 25, 26, 27};

// Presses on the window's small controls: a library button picks the half (the right button
// opens the Edit menu), the map picture runs Tag and Map, a visit date picker fills its box.
class SmallControls : public QObject {
public:
    SmallControls(FInspections *w) : QObject(w), w_(w) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            (watched == w_->IDoc || watched == w_->IPic)) {
            gLibDocs = watched == w_->IDoc;
            gLibPics = !gLibDocs;
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                w_->medit->popup(QCursor::pos());
        }
        if (event->type() == QEvent::MouseButtonRelease && watched == w_->Image8 &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            w_->Image8_Click();
        // Touching a visit date picker fills its box, today for a picker on the empty date.
        if (event->type() == QEvent::MouseButtonPress)
            for (QDateEdit *picker : {w_->DTPicker1, w_->DTPicker2, w_->DTPicker4})
                if ((watched == picker || watched->parent() == picker) && picker->isEnabled())
                    w_->mirrorPickerDate(picker);
        return false;
    }

private:
    FInspections *w_;
};

} // namespace

void FInspections::connectSmallCommands() {
    for (int check : {1, 2, 4, 5, 7})
        connect(Check[std::size_t(check)], &QCheckBox::clicked, this,
                [this, check] { sameAs_Click(check); });
    for (QDateEdit *picker : {DTPicker1, DTPicker2, DTPicker4})
        connect(picker, &QDateEdit::dateChanged, this, [this, picker] {
            if (pickedByUser(picker)) mirrorPickerDate(picker);
        });
    connect(DTPicker3, &QDateEdit::dateChanged, this, [] { gDate3Changed = true; });
    connect(iFee, &RuvoXPButton::Click, this, &FInspections::iFee_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &FInspections::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &FInspections::IPic_Click);
    connect(loadp, &QAction::triggered, this, &FInspections::loadp_Click);
    connect(nextFile, &QAction::triggered, this, &FInspections::NextDoc);
    connect(prevfile, &QAction::triggered, this, &FInspections::PrevDoc);
    connectHelpMenu(dohelp, contact);
    auto *filter = new SmallControls(this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{IDoc, IPic, Image8, DTPicker1, DTPicker2, DTPicker4})
        w->installEventFilter(filter);
    // The picker's text takes the presses on its face.
    for (QDateEdit *picker : {DTPicker1, DTPicker2, DTPicker4})
        if (auto *face = picker->findChild<QLineEdit *>()) face->installEventFilter(filter);
}

// ---- Copies and pickers ------------------------------------------------------------------------

void FInspections::sameAs_Click(int check) {
    if (!Check[std::size_t(check)]->isChecked()) return; // unticking copies nothing back
    Block from, to;
    switch (check) {
    case 5:
        from = kOwner, to = kApplicant;
        break;
    case 1:
        from = kApplicant, to = kOwner;
        break;
    case 2:
        from = kApplicant, to = kBuilder;
        break;
    case 4:
        Check[7]->setChecked(false);
        from = kOwner, to = kOccupant;
        break;
    case 7:
        Check[4]->setChecked(false);
        from = kApplicant, to = kOccupant;
        break;
    default:
        return;
    }
    const auto copy = [this](int source, int target) {
        Text1[std::size_t(target)]->setText(Text1[std::size_t(source)]->text());
    };
    copy(from.name, to.name);
    copy(from.address, to.address);
    copy(from.email, to.email);
    copy(from.phone, to.phone);
}

void FInspections::mirrorPickerDate(QDateEdit *picker) {
    const int box = picker == DTPicker1   ? 34
                    : picker == DTPicker2 ? 37
                    : picker == DTPicker4 ? 43
                                          : -1;
    if (box < 0) return;
    const QDate date = picker->date() == kNoDate ? QDate::currentDate() : picker->date();
    const QString text = FormatDate(date.toString(QStringLiteral("MM/dd/yyyy")));
    {
        const QSignalBlocker quiet(picker);
        picker->setDate(date);
    }
    Text1[std::size_t(box)]->setText(text);
}

// ---- Locator, fees, map ------------------------------------------------------------------------

void FInspections::finda_Click() {
    // The parcel fields are emptied when the picked parcel comes (takeParcel): a locator that
    // is cancelled leaves them as they were.
    gCancelled = true;
    clearOnParcel_ = true;
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
    clearOnParcel_ = false;
}

bool FInspections::takeParcel() {
    if (!RecordWindow::takeParcel()) return false;
    if (clearOnParcel_) clearParcelFields();
    return true;
}

void FInspections::iFee_Click() {
    parcelKey = MakeSBL(*this);
    QWidget &fees = ui::Forms::byName(QStringLiteral("feesfrm"));
    SetFormBoxText(fees, QStringLiteral("vPass4"), parcelKey);
    SetFormBoxText(fees, QStringLiteral("vPass1"), QLatin1Char('F') + Text1[1]->text().trimmed());
    SetFormBoxText(fees, QStringLiteral("vPass2"), Text1[24]->text());
    SetFormBoxText(fees, QStringLiteral("vPass3"), Text1[25]->text());
    ui::Forms::show(fees);
}

void FInspections::Image8_Click() {
    // Only in browse: while the parcel fields are open the button does nothing.
    if (Text1[0]->isEnabled()) return;
    // Five decimals keep both coordinates whole within the column's 20 characters.
    records::mapAndTag(*this, QStringLiteral("FGISCOORD"), 20, getdata(QStringLiteral("FSBL")), 5);
}

// ---- The record library of the visit shown -----------------------------------------------------

std::optional<QString> FInspections::libraryKey() const {
    return Text1[1]->text();
}
