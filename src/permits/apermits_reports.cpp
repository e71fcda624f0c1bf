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

const QString kDateText = QStringLiteral("MM/dd/yyyy");

// Shows a picker modally; false when it was cancelled.
bool pick(const QString &form) {
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::byName(form));
    return !gCancelled;
}

// The period picker, answering into the window's boxes; wider for the type and use lists.
bool pickMonth(QWidget *caller, int width = 0) {
    gCancelled = true;
    MonthSelect &picker = ui::Forms::get<MonthSelect>();
    if (width > 0) picker.setFixedWidth(twips(width));
    picker.domonth(caller);
    return !gCancelled;
}

int yearOf(const QString &typed) {
    return ToInt(Val(typed.right(2)));
}

} // namespace

void APermits::buildReportsMenu() {
    auto item = [this](const char *name, const QString &text, auto handler) {
        QAction *a = options->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto none = [] {};
    monthlynumber = item("monthlynumber", tr("Permits by Month"), [this] {
        if (!pickMonth(this)) return;
        gByRange = false;
        gReportKind = 0;
        buildPeriodReport(*this, ToInt(Val(Pass1->text())), yearOf(Pass2->text()), {}, {});
    });
    operm = item("operm", tr("Open Permits.."), [this] {
        gReportKind = 4;
        buildExpiryReport(*this, OpenPermits, {}, {}, {});
    });
    cperm = item("cperm", tr("Closed Permits.."), [this] {
        gReportKind = 3;
        buildExpiryReport(*this, ClosedPermits, {}, {}, {});
    });
    pbyrange = item("pbyrange", tr("Permits by Date Range.."), [this] {
        if (!pick(QStringLiteral("dtrange"))) return;
        gByRange = true;
        gReportKind = 0;
        buildPeriodReport(*this, 0, 0, Pass1->text(), Pass2->text());
    });
    SBLnoDwelling = item("SBLnoDwelling", tr("SBL with no Dwelling Permit"), [] {
        gReportKind = 0;
        buildSBLnoDwelling();
    });
    summaryuse = item("summaryuse", tr("Summary of Permits - by Use"), none);
    summaryuse->setVisible(false);
    summarybycode = item("summarybycode", tr("Summary of Permits - by Code"), none);
    summarybycode->setVisible(false);
    options->addSeparator();
    exppermits = item("exppermits", tr("Report of Expired Permits"), [this] {
        gReportKind = 1;
        if (!pick(QStringLiteral("dtrange"))) return;
        buildExpiryReport(*this, ExpiredPermits, Pass1->text(), Pass2->text(), picked(3).trimmed());
    });
    expiringsoon = item("expiringsoon", tr("Report of Anticipated Expiring Permits"), [this] {
        gReportKind = 2;
        Pass1->setText(gToday.toString(kDateText));
        Pass2->setText(gToday.addDays(60).toString(kDateText));
        buildExpiryReport(*this, ExpiringPermits, Pass1->text(), Pass2->text(), {});
    });
    expins = item("expins", tr("Report of Expired Insurance"), [this] {
        gReportKind = 1;
        if (!pick(QStringLiteral("dtrange"))) return;
        buildInsExpiryReport(*this, 1, Pass1->text(), Pass2->text());
    });
    insexpiringsoon =
        item("insexpiringsoon", tr("Report of Anticipated Expiring Insurance"), [this] {
            gReportKind = 2;
            Pass1->setText(gToday.toString(kDateText));
            Pass2->setText(gToday.addDays(60).toString(kDateText));
            buildInsExpiryReport(*this, 2, Pass1->text(), Pass2->text());
        });
    lettersofexppermits =
        item("lettersofexppermits", tr("Print Labels for Anticipated Expiring Permits"), none);
    lettersofexppermits->setVisible(false);
    options->addSeparator();
    permitsco = item("permitsco", tr("Permits with C.O"), [this] {
        gReportKind = 0;
        if (!pick(QStringLiteral("dtrange"))) return;
        buildCOReport(*this, WithCO, Pass1->text(), Pass2->text());
    });
    permitsnoco = item("permitsnoco", tr("Permits with no C.O"), [this] {
        gReportKind = 0;
        if (!pick(QStringLiteral("dtrange"))) return;
        buildCOReport(*this, DwellingWithoutCO, Pass1->text(), Pass2->text());
    });
    options->addSeparator();
    ptu = item("ptu", tr("Permits by Type and Use.."), [this] {
        // The type and use lists lie beyond the picker's normal width.
        if (!pickMonth(this, 5520)) return;
        gReportKind = 0;
        buildTypeUseReport(*this, ToInt(Val(Pass1->text())), yearOf(Pass2->text()), picked(3),
                           picked(4));
    });
    listSQL = item("listSQL", tr("List by SQL.."), none);
    listSQL->setVisible(false);
}

void APermits::buildListButton() {
    RuvoXPButton2 = new RuvoXPButton(tr("List "), this);
    RuvoXPButton2->setObjectName(QStringLiteral("RuvoXPButton2"));
    RuvoXPButton2->setGeometry(twips(6570, 7500, 900, 375));
    connect(RuvoXPButton2, &RuvoXPButton::Click, this, [this] { permitListButton(*this); });
}

void APermits::labexpexpired(int &kind) {
    ::labexpexpired(*this, kind);
}

bool APermits::hasCO(QString &permit) {
    return ::hasCO(permit);
}

void APermits::openReportRows() {
    openPermitTable();
    setBrowseMode();
    iReset->hide();
}

QString APermits::permitOnScreen() {
    return Text1[1]->text().trimmed();
}
