/*
 * Edits one stored parcel row: it fills the boxes from the repository and writes them back. A
 * change of Text11 drives the reading: Form_Activate splits the key into the boxes, looks the
 * parcel up through the shared mdb object and reads from that object's data2. ILocate_Click writes
 * into the same current row, so data2 must not be moved elsewhere between the reading and the
 * save. Both buttons finish through answer(), and done() unloads the window.
 */
#include "parcels/sbledit.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/recordwrite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Twips. The short height ends above the Contact row at 2940, so the boxes of the 18-field layout
// are cut off by the window's edge rather than hidden one by one.
constexpr int kWidth = 7200, kShortHeight = 2910, kFullHeight = 6000;

QLineEdit *lineBox(QWidget *parent, int left, int top, int width) {
    auto *b = new QLineEdit(parent);
    b->setGeometry(twips(left, top, width, 315));
    return b;
}

} // namespace

SBLEdit::SBLEdit(QWidget *parent)
    : SmallDialog(tr(" SBL Repository Edit"), kWidth, kFullHeight, parent) {
    setObjectName(QStringLiteral("SBLEdit"));
    // Closed only through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    label(tr("SBL Edit"), 120, 60, 2400, 255)->setStyleSheet("font-weight: bold");
    label(tr("Section     Block       Lot"), 120, 360, 2800, 255);
    label(tr("s1       s2"), 2960, 360, 1300, 255);
    const int left[] = {120, 1080, 2040, 2960, 3620};
    const int width[] = {900, 900, 860, 600, 600};
    const int limit[] = {6, 6, 4, 4, 4};
    // Text1 is used from index 2: the section goes to Text1[2] and the second sublot to Text1[6],
    // while entries 0 and 1 stay null.
    for (int i = 0; i < 5; ++i) {
        Text1[size_t(i + 2)] = lineBox(this, left[i], 600, width[i]);
        Text1[size_t(i + 2)]->setMaxLength(limit[i]);
        Text1[size_t(i + 2)]->setEnabled(false);
    }
    label(tr("Owner:"), 120, 1000, 1200, 255);
    Text2 = lineBox(this, 1320, 1000, 3200);
    label(tr("Location:"), 120, 1380, 1200, 255);
    Text5 = lineBox(this, 1320, 1380, 5700);
    label(tr("Notes/Historical:"), 120, 1760, 1200, 480);
    Text3 = new QPlainTextEdit(this);
    Text3->setGeometry(twips(1320, 1760, 3200, 600));
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(tr("Permit:"), 4620, 1760, 800, 255);
    Text4 = lineBox(this, 5400, 1760, 1620);
    Text4->setMaxLength(20);
    ILocate = push(tr("&Save Changes"), 4620, 2160, 1200, 435);
    ICancel = push(tr("&Cancel"), 5880, 2160, 1140, 435);
    label(tr("Contact:"), 120, 2940, 1200, 255);
    Text7 = lineBox(this, 1320, 2940, 3200);
    Text7->setMaxLength(30);
    label(tr("Mailing:"), 120, 3320, 1200, 255);
    Text6 = lineBox(this, 1320, 3320, 5700);
    Text6->setMaxLength(80);
    label(tr("The tax parcel information below should not be edited unless you are absolutely "
             "sure of the values required. GISLINK must follow the format of Latitude coma "
             "Longitude. West longitude must be preceded with a negative sign. For example, "
             "the town hall of Albany lies at 42.652580,-73.756233."),
          120, 3700, 6900, 900);
    label(tr("East Grid Coordinates:"), 120, 4700, 1800, 255);
    Text8 = lineBox(this, 1980, 4700, 1300);
    Text8->setMaxLength(8);
    label(tr("North Grid Coordinates:"), 3480, 4700, 1900, 255);
    Text9 = lineBox(this, 5400, 4700, 1300);
    Text9->setMaxLength(8);
    label(tr("GISLINK"), 120, 5100, 1800, 255);
    Text10 = lineBox(this, 1980, 5100, 3000);
    Text10->setMaxLength(24);
    // Lies 600 twips below the tall layout, so it stays out of view at either height and still
    // carries the key.
    Text11 = lineBox(this, 120, kFullHeight + 600, 1200);

    // The parcel is read as soon as the caller hands its key over, so the window is filled by
    // the time it shows.
    connect(Text11, &QLineEdit::textChanged, this, [this] {
        // Set before reading, so that the showEvent that follows does not read the parcel a second
        // time.
        opened_ = true;
        Form_Activate();
    });
    connect(ILocate, &RuvoXPButton::Click, this, &SBLEdit::ILocate_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &SBLEdit::ICancel_Click);
}

// Equality, not a minimum: 17 and 19 both give the short layout, whose save leaves the extra
// columns alone.
bool SBLEdit::extendedLayout() {
    return gSBLVersion == 18;
}

// Covers a window shown without a key: Text11 never changed, so the reading starts here and ends
// in the unload for an empty key.
void SBLEdit::showEvent(QShowEvent *e) {
    SmallDialog::showEvent(e);
    if (opened_) return;
    opened_ = true;
    Form_Activate();
}

void SBLEdit::Form_Activate() {
    QString key = Text11->text();
    ExtractSBL(*this, key);
    // The unload is queued because this can run inside showEvent, while the window is still being
    // shown.
    if (key.isEmpty()) {
        // Nothing to edit: closed at once, gCancelled as it was.
        QMetaObject::invokeMethod(
            this, [this] { ui::Forms::unload(this); }, Qt::QueuedConnection);
        return;
    }
    mdb &data = mdb::get();
    // The lookup also positions data2: the reads below and the later save both use its current
    // row.
    const bool found = data.SBLExists(key);
    // A parcel that is not stored cannot be saved: there is no row to write.
    ILocate->setEnabled(found);
    const bool extended = extendedLayout();
    Text2->setMaxLength(extended ? 30 : 20);
    Text5->setMaxLength(extended ? 80 : 70);
    setFixedHeight(twips(extended ? kFullHeight : kShortHeight));
    if (!found) return;
    db::Recordset &rs = data.data2.Recordset();
    // A column that cannot be read gives empty text, so one failing field does not stop the others
    // from being filled.
    auto text = [&](const char *column) {
        try {
            return rs.Fields(QLatin1String(column)).text();
        } catch (const db::Error &) {
            return QString();
        }
    };
    Text2->setText(text("ASSOC"));
    Text5->setText(text("LOCN1"));
    Text4->setText(text("PERMIT"));
    Text3->setPlainText(text("HISTORICAL"));
    if (extended) {
        Text7->setText(text("CONTACT"));
        Text6->setText(text("MAILING"));
        Text8->setText(text("EASTCOORD"));
        Text9->setText(text("NORTHCOORD"));
        Text10->setText(text("GISLINK"));
    }
}

void SBLEdit::ILocate_Click() {
    // Keeps a direct call from writing to whatever row data2 stands on when the key was not found.
    if (!ILocate->isEnabled()) return;
    db::Recordset &rs = mdb::get().data2.Recordset();
    const bool extended = extendedLayout();
    const std::optional<db::Error> failed = records::storeRow(rs, false, [&] {
        rs.Fields(QStringLiteral("ASSOC")) = Text2->text().trimmed();
        rs.Fields(QStringLiteral("LOCN1")) = Text5->text().trimmed();
        rs.Fields(QStringLiteral("PERMIT")) = Text4->text().trimmed();
        rs.Fields(QStringLiteral("HISTORICAL")) = Text3->toPlainText().trimmed();
        // The short layout stops here, so columns its window never showed keep their stored
        // values.
        if (!extended) return;
        rs.Fields(QStringLiteral("CONTACT")) = Text7->text().trimmed();
        rs.Fields(QStringLiteral("MAILING")) = Text6->text().trimmed();
        rs.Fields(QStringLiteral("EASTCOORD")) = QVariant(Val(Text8->text()));
        rs.Fields(QStringLiteral("NORTHCOORD")) = QVariant(Val(Text9->text()));
        rs.Fields(QStringLiteral("GISLINK")) = Text10->text().trimmed();
    });
    if (failed) {
        // Nothing stays pending; the boxes keep what was typed.
        records::reportFailedWrite(*failed);
        return;
    }
    ui::DoEvents();
    // Reached only after a successful store, since False tells the caller that the row was saved.
    answer(false);
}

// Were the window kept, handing over the same key again would raise no textChanged, and the boxes
// would not be read anew.
void SBLEdit::done(int result) {
    SmallDialog::done(result);
    ui::Forms::unload(this);
}

void SBLEdit::ICancel_Click() {
    answer(true);
}
