// The "&Reports" menu of the violations window: the listings of incidents by their state of
// resolution, and of the orders, stop work orders, resolutions and appearance tickets of a
// month or a year, built with the report frame on the window's own data control and shown in
// the report preview. The window's view and its slot of gRecSource are back afterwards.
#include "violations/cviolations.h"

#include "core/globals.h"
#include "corewindows/monthselect.h"
#include "documents/templatemerge.h"
#include "platform/sys/clock.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/reportframe.h"
#include "records/textbox.h"
#include "violations/violationreports.h"

#include <QAction>
#include <QLineEdit>

using namespace violations;

namespace {

const struct {
    const char *action;
    Listing listing;
} kListingCommands[] = {
    {"monthlyOR", Listing::MonthlyOrders},
    {"monthlySW", Listing::MonthlyStopWork},
    {"monthlytickets", Listing::MonthlyTickets},
    {"monthlyresolves", Listing::MonthlyResolutions},
    {"monthlypend", Listing::MonthlyPending},
    {"respending", Listing::PendingWithinWeek},
    {"respendingall", Listing::PendingAll},
    {"resopenall", Listing::OpenOrPendingAll},
    {"resoverdue", Listing::Overdue},
};

} // namespace

void CViolations::connectReports() {
    for (const auto &c : kListingCommands) {
        const Listing listing = c.listing;
        if (auto *a = findChild<QAction *>(QString::fromLatin1(c.action)))
            connect(a, &QAction::triggered, this, [this, listing] { runListing(listing); });
    }
}

void CViolations::runListing(Listing listing) {
    const QDate today = sys::today();
    int month = today.month(), year = today.year() % 100;
    QString source, title = listingTitle(listing, today);
    if (asksForPeriod(listing)) {
        MonthSelect &picker = ui::Forms::get<MonthSelect>();
        picker.setFixedHeight(twips(3190));
        gCancelled = true;
        picker.domonth(this);
        if (gCancelled) return;
        const ListingPeriod period = pickedPeriod(listing, Pass1->text(), Pass2->text());
        month = period.month;
        year = period.year;
        source = periodListingSource(listing, period, gPeriodText);
        if (!gPeriodText.isEmpty()) title.prepend(u'(' + gPeriodText + QStringLiteral(") "));
    } else {
        source = currentListingSource(listing, today);
    }
    // The listing reads its statement from the module's slot; the slot's own statement (the
    // window's search or the whole table) comes back after it.
    const QString former = gRecSource[Module::Violations];
    gRecSource[Module::Violations] = source;
    gPassText = title;
    violationListing(month, year, 1);
    gRecSource[Module::Violations] = former;
}

void CViolations::violationListing(int month, int year, int /*kind*/) {
    gReportPeriod = listingPeriodWords(month, year);
    gDbFile = moduleDbPath(Module::Violations);
    gConnStr[Module::Violations] = jetConnStr(gDbFile);

    ReportFrame f;
    f.control = datPrimaryRS;
    f.connection = gConnStr[Module::Violations];
    f.source = gRecSource[Module::Violations];
    f.headerFile = QStringLiteral("tickhead.rtf");
    f.title = gPassText + gReportPeriod;
    f.mergeHeader = [this](rtf::RichTextBox &box) {
        gCurrentKey = Text1[1]->text().trimmed();
        PlugFormVars(box);
        // The rows are plain text that no merge searches.
        ForgetMergedValues(box);
    };
    f.saveView = [this] { saveBookmark(); };
    f.restoreView = [this] { restoreBookmark(); };
    f.voidTest = moduleSpec().voidTest();
    f.processEventsPerRow = true;
    f.tellsReading = true;
    f.opened = [this](long rows) { recordCount = rows; };

    const bool fullOffense = gPeriodOpt1, observation = gPeriodOpt2;
    long listed = 0;
    std::optional<ListingColumns> columns;
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        if (!columns) columns.emplace(rs);
        writeListingBlock(*columns, out, fullOffense, observation);
        ++listed;
    };
    f.writeTotals = [&listed](ReportText &out) {
        out.text(QStringLiteral("TOTAL = ") + QString::number(listed)).newLine();
    };
    RunReport(f);
}
