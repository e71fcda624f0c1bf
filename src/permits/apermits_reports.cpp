// The "&Reports" menu and the List button of the permit window: the pickers' answers in the
// hidden boxes Pass1 to Pass4 go to the report builders of permitreports.h.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/monthselect.h"
#include "documents/templatemerge.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

// Shape of the dates that the two "soon" reports write into Pass1 and Pass2 themselves.
const QString kDateText = QStringLiteral("MM/dd/yyyy");

// Shows a picker modally; false when it was cancelled.
bool pick(const QString &form) {
    // Raised before the picker opens, so closing it by any route that does not clear the flag
    // counts as a cancel.
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::byName(form));
    return !gCancelled;
}

// The period picker, answering into the window's boxes; wider for the type and use lists.
bool pickMonth(QWidget *caller, int width = 0) {
    gCancelled = true;
    MonthSelect &picker = ui::Forms::get<MonthSelect>();
    // A width of 0 leaves the picker's width alone.
    if (width > 0) picker.setFixedWidth(twips(width));
    picker.domonth(caller);
    return !gCancelled;
}

// The last two characters count, so "2024" and "24" both give 24.
int yearOf(const QString &typed) {
    return ToInt(Val(typed.right(2)));
}

} // namespace

void APermits::connectReportsMenu() {
    // Passing the window as context ends each connection with it, so no handler runs on a
    // destroyed window.
    auto item = [this](QAction *a, auto handler) {
        connect(a, &QAction::triggered, this, handler);
    };
    item(monthlynumber, [this] {
        if (!pickMonth(this)) return;
        // Set only after the picker is answered: a cancel leaves the previous report's settings
        // standing. False goes with a month and year, true with the two dates of pbyrange, which
        // passes 0 for both numbers.
        gByRange = false;
        gReportKind = 0;
        buildPeriodReport(*this, ToInt(Val(Pass1->text())), yearOf(Pass2->text()), {}, {});
    });
    item(operm, [this] {
        gReportKind = 4;
        buildExpiryReport(*this, OpenPermits, {}, {}, {});
    });
    item(cperm, [this] {
        gReportKind = 3;
        buildExpiryReport(*this, ClosedPermits, {}, {}, {});
    });
    item(pbyrange, [this] {
        if (!pick(QStringLiteral("dtrange"))) return;
        gByRange = true;
        gReportKind = 0;
        buildPeriodReport(*this, 0, 0, Pass1->text(), Pass2->text());
    });
    item(SBLnoDwelling, [] {
        gReportKind = 0;
        buildSBLnoDwelling();
    });
    item(exppermits, [this] {
        // Set before the picker opens, unlike in monthlynumber, so the kind stays 1 even after a
        // cancel.
        gReportKind = 1;
        if (!pick(QStringLiteral("dtrange"))) return;
        buildExpiryReport(*this, ExpiredPermits, Pass1->text(), Pass2->text(), picked(3).trimmed());
    });
    item(expiringsoon, [this] {
        gReportKind = 2;
        // No picker here: the period runs from gToday to 60 days later, so 1 June gives 06/01 and
        // 07/31. The boxes are filled first because the builder's dates are read back from them.
        Pass1->setText(gToday.toString(kDateText));
        Pass2->setText(gToday.addDays(60).toString(kDateText));
        buildExpiryReport(*this, ExpiringPermits, Pass1->text(), Pass2->text(), {});
    });
    item(expins, [this] {
        gReportKind = 1;
        if (!pick(QStringLiteral("dtrange"))) return;
        // The 1 here and the 2 of insexpiringsoon repeat gReportKind as an argument; keep the two
        // equal.
        buildInsExpiryReport(*this, 1, Pass1->text(), Pass2->text());
    });
    item(insexpiringsoon, [this] {
        gReportKind = 2;
        Pass1->setText(gToday.toString(kDateText));
        Pass2->setText(gToday.addDays(60).toString(kDateText));
        buildInsExpiryReport(*this, 2, Pass1->text(), Pass2->text());
    });
    item(permitsco, [this] {
        gReportKind = 0;
        if (!pick(QStringLiteral("dtrange"))) return;
        buildCOReport(*this, WithCO, Pass1->text(), Pass2->text());
    });
    item(permitsnoco, [this] {
        gReportKind = 0;
        if (!pick(QStringLiteral("dtrange"))) return;
        buildCOReport(*this, DwellingWithoutCO, Pass1->text(), Pass2->text());
    });
    item(ptu, [this] {
        // The type and use lists lie beyond the picker's normal width.
        if (!pickMonth(this, 5520)) return;
        gReportKind = 0;
        buildTypeUseReport(*this, ToInt(Val(Pass1->text())), yearOf(Pass2->text()), picked(3),
                           picked(4));
    });
}

void APermits::connectListButton() {
    connect(RuvoXPButton2, &RuvoXPButton::Click, this, [this] { permitListButton(*this); });
}

void APermits::labexpexpired(int &kind) {
    ::labexpexpired(*this, kind);
}

bool APermits::hasCO(QString &permit) {
    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    return ::hasCO(permit);
}

void APermits::openReportRows() {
    // The table must be open first, since setBrowseMode asks dbisempty whether to show the browse
    // state with rows or the empty one. No row of the main state table covers iReset, so it is
    // hidden by hand.
    openPermitTable();
    setBrowseMode();
    iReset->hide();
}

QString APermits::permitOnScreen() {
    // Read from the number box and not from the current row, so a number typed but not yet stored
    // is what comes back.
    return Text1[1]->text().trimmed();
}
