#include "admin/scan.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

namespace {

QLineEdit *lineBox(QWidget *parent, int left, int top, int width) {
    auto *b = new QLineEdit(parent);
    b->setGeometry(twips(left, top, width, 315));
    return b;
}

} // namespace

Scan::Scan(QWidget *parent) : SmallDialog(tr("  Parcel Handler"), 5400, 3360, parent) {
    setObjectName(QStringLiteral("Scan"));
    label(tr("Add the following S-B-L to the repository:"), 120, 120, 5100, 255);
    label(tr("Section   Block       Lot"), 120, 420, 2800, 255);
    label(tr("s1       s2"), 2880, 420, 1300, 255);
    const int left[] = {120, 1080, 2040, 2880, 3540};
    const int width[] = {900, 900, 780, 600, 600};
    const char *tip[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
    for (int i = 0; i < 5; ++i) {
        Text1[size_t(i + 2)] = lineBox(this, left[i], 660, width[i]);
        Text1[size_t(i + 2)]->setToolTip(tr(tip[i]));
    }
    label(tr("Association/Owner"), 120, 1080, 1800, 255);
    Text2 = lineBox(this, 1980, 1080, 3240);
    label(tr("Property Location"), 120, 1460, 1800, 255);
    Text3 = lineBox(this, 1980, 1460, 3240);
    label(tr("Permit"), 120, 1840, 1800, 255);
    Text4 = lineBox(this, 1980, 1840, 1600);
    Command1 = push(tr("&Add"), 2700, 2520, 1200, 495, tr(" Add to the repository "));
    Command2 = push(tr("&Cancel"), 4020, 2520, 1200, 495, tr(" Cancel "));
    connect(Command1, &RuvoXPButton::Click, this, &Scan::Command1_Click);
    connect(Command2, &RuvoXPButton::Click, this, &Scan::Command2_Click);
}

void Scan::Command1_Click() {
    QStringList missing;
    if (!SBLfilled(*this)) missing << tr("S-B-L");
    if (Text2->text().trimmed().isEmpty()) missing << tr("Association/Owner");
    if (Text3->text().trimmed().isEmpty()) missing << tr("Property Location");
    if (!missing.isEmpty()) {
        gAnswer = ui::MsgBox(tr("Missing: ") + missing.join(QStringLiteral("\n")) +
                                 QStringLiteral("\n") + tr("Please ensure required") +
                                 QStringLiteral("\n") + tr("fields are filled in correctly."),
                             ui::vbCritical + ui::vbOKOnly, tr(" Missing Information"));
        return;
    }
    QString key = MakeSBL(*this);
    if (key == QLatin1String("0-0-0-0-0-0-0-0")) {
        gAnswer = ui::MsgBox(tr("Invalid SBL."), ui::vbCritical + ui::vbOKOnly);
        return;
    }
    const QString owner = Text2->text().trimmed();
    const QString location = Text3->text().trimmed();
    const QString permit = Text4->text().trimmed();
    mdb &data = mdb::get();
    if (data.SBLExists(key)) {
        gAnswer =
            ui::MsgBox(tr("The Section, Block and Lot already exist.") + QStringLiteral("\n") +
                           tr("Do you want to UPDATE the information instead?"),
                       ui::vbQuestion + ui::vbYesNo, tr(" Duplicate SBL"));
        if (gAnswer == ui::vbYes)
            data.SBLUpdate2(key, permit, owner, QString(), location);
        else
            gCancelled = true;
    } else {
        data.SBLAdd(key, permit, owner, QString(), location);
    }
    QPointer<Scan> self(this);
    WaitSeconds(1);
    if (self) finish();
}

void Scan::Command2_Click() {
    answer(true);
}

void Scan::done(int result) {
    SmallDialog::done(result);
    ui::Forms::unload(this);
}
