/*
 * Turns the permit on screen into the address of its parcel's county page or into another module's
 * window filled for that permit. The inspection and certificate hops follow one path: set the
 * module's connection and record source globals, fetch the window by name, point its data control
 * at that source, propose the next number, and then show it. The violation and fee hops hand their
 * values over through named text boxes instead. The globals are shared with the target windows, so
 * a hop that uses them sets them before it fetches its window.
 */
#include "permits/permitlinks.h"

#include "core/globals.h"
#include "core/settingsstore.h"
#include "corewindows/launchers.h"
#include "corewindows/taskfrm.h"
#include "data/mdb.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QUrl>
#include <functional>

namespace {

QString setting(const char *name, const QString &defaultValue = {}) {
    return ReadSetting(QStringLiteral("Kalvo"), QStringLiteral("Settings"),
                       QString::fromLatin1(name), defaultValue)
        .trimmed();
}

QString encoded(const QString &value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A site address without its trailing separators, so that the page's "/" is the only one.
QString site(const char *name) {
    QString s = setting(name);
    while (s.endsWith('/'))
        s.chop(1);
    return s;
}

// Runs a step of a hop and passes over a data error, as the hops always did.
void step(const std::function<void()> &fn) {
    try {
        fn();
    } catch (const db::Error &) {
    }
}

QString permitCriterion(const QString &permit) {
    return QStringLiteral(" where PERMIT = ") + db::quote(permit);
}

// The module's data control on its record window, pointed at its connection and a source.
void openWindowOn(QWidget &window, int module, const QString &source) {
    // A window without this control is left as it is. Connection and source are set before the
    // refresh that reads them, and a failed refresh is passed over, so the hop still goes on to
    // show the window.
    auto *control = window.findChild<db::DataControl *>(QStringLiteral("datPrimaryRS"));
    if (!control) return;
    control->setConnectionString(gConnStr[module]);
    control->setRecordSource(source);
    step([&] { control->Refresh(); });
}

// Proposes the module's next number as its launcher does, from the whole table: the numbers of
// one permit's records are not the highest of the module.
void primeFromWholeTable(int module) {
    const NumberPriming *priming = numberPriming(module);
    if (!priming) return;
    db::Recordset whole;
    // If the whole table cannot be opened, no number is proposed and the hop carries on without
    // one.
    try {
        whole.Open(QString::fromLatin1(launchEntry(module).recordSource), gConnStr[module]);
    } catch (const db::Error &) {
        return;
    }
    long count = 0;
    PrimeNumber(whole, *priming, count);
}

void showWaitWindow() {
    ui::Forms::show(ui::Forms::get<TaskFrm>());
    // Pending paint events are handled here so that the wait window appears before the database
    // work holds up the event loop.
    ui::DoEvents();
}

} // namespace

QString CountyPrintKey(const SBLBoxes &parcel) {
    QString section = parcel.section.trimmed();
    // Just one "0" is put in front, however short the section: "12" becomes "012" and then
    // "012000", but "5" becomes "05" and then "050000". With block 7, lot 3 and empty sublots, the
    // first example goes on with 0007, 003, 000 and 0000, 20 characters in all. Justifying pads
    // but does not cut, so an overlong part makes a longer key.
    if (section.size() < 3) section.prepend('0');
    const auto left = [](const QString &part, int width) {
        return part.trimmed().rightJustified(width, '0');
    };
    return section.leftJustified(6, '0') + left(parcel.block, 4) + left(parcel.lot, 3) +
           left(parcel.sublot1, 3) + left(parcel.sublot2, 4);
}

QString CountyPageUrl(const QString &printKey) {
    return site("CountySite") + QStringLiteral("/imate/propdetail.aspx?swis=") +
           encoded(setting("SWIS")) + QStringLiteral("&printkey=") + encoded(printKey);
}

void PermitHops::Inspections(const QString &permitBox) {
    // Loading the data-access form resets its record sources; it goes first.
    mdb &data = mdb::get();
    gLookupKey = permitBox;
    showWaitWindow();
    const int m = Module::Inspections;
    gModule = m;
    gDbFile = moduleDbPath(m);
    gConnStr[m] = jetConnStr(gDbFile);
    const QString whole = QString::fromLatin1(launchEntry(m).recordSource);
    // An empty box means no permit to look for, so the whole table becomes the source.
    gRecSource[m] = gLookupKey.isEmpty()
                        ? whole
                        : QStringLiteral("Select * from INSPDTL") + permitCriterion(gLookupKey);
    // The permit's inspections are counted through the data form's own control before the window
    // is fetched, which settles the source the window gets. An error leaves the count at 0 and is
    // treated like a permit without inspections.
    long found = 0;
    step([&] {
        db::DataControl &control = data.inspections;
        control.setConnectionString(gConnStr[m]);
        control.setRecordSource(gRecSource[m]);
        control.Refresh();
        found = control.Recordset().RecordCount();
    });
    if (found < 1) {
        ui::MsgBox(tr("Inspection for permit ") + gLookupKey + tr(" to hop, is not found.") + '\n' +
                       tr("Entire recordset will be displayed."),
                   ui::vbInformation + ui::vbOKOnly, tr(" Record(s) not Found"));
        // The global goes back to the whole table before the window is pointed at it, so the
        // window and the module's routing agree.
        gRecSource[m] = whole;
    }
    // This is asked before the window is fetched by name, because afterwards it could no longer
    // tell a window that was already open from a new one.
    const bool wasOpen = ui::Forms::isLoaded(QStringLiteral("BInspections"));
    QWidget &window = ui::Forms::byName(QStringLiteral("BInspections"));
    openWindowOn(window, m, gRecSource[m]);
    primeFromWholeTable(m);
    // A window already open shows the permit's inspections too, not the rows it showed.
    if (wasOpen && window.metaObject()->indexOfMethod("reloadData()") >= 0)
        QMetaObject::invokeMethod(&window, "reloadData");
    // Without an inspection of its own, the permit is the one a new inspection is for.
    if (found < 1 && !gLookupKey.trimmed().isEmpty() &&
        window.metaObject()->indexOfMethod("carryPermit(QString)") >= 0)
        QMetaObject::invokeMethod(&window, "carryPermit", Q_ARG(QString, gLookupKey));
    ui::Forms::show(window);
    ui::Forms::unload<TaskFrm>();
}

void PermitHops::Certificates(const QString &permitBox) {
    const int m = Module::Certificates;
    gDbFile = moduleDbPath(m);
    gConnStr[m] = jetConnStr(gDbFile);
    gLookupKey = permitBox.trimmed();
    // Unlike the inspection hop, a permit without certificates brings no message and no fallback:
    // the source simply has no rows. The next number still comes from the whole table.
    gRecSource[m] = QStringLiteral("Select * from CERTOCCU") + permitCriterion(gLookupKey) +
                    QStringLiteral(" order by CERTOCCN");
    QWidget &window = ui::Forms::byName(QStringLiteral("CCertificates"));
    openWindowOn(window, m, gRecSource[m]);
    primeFromWholeTable(m);
    ui::Forms::show(window);
    ui::Forms::unload<TaskFrm>();
}

bool PermitHops::CertificateSummary(const QString &permitBox) {
    // The empty first entry lets the certificate codes 1 to 5 serve directly as indexes. The check
    // in known() must come before each lookup, as another code would reach the null entry or leave
    // the array.
    static const char *const kLines[] = {
        nullptr,
        QT_TR_NOOP("Certificate of Occupancy #"),
        QT_TR_NOOP("Certificate of Compliance #"),
        QT_TR_NOOP("Certificate of Disapproval #"),
        QT_TR_NOOP("Arch./Engineer Certificate #"),
        QT_TR_NOOP("Fire Code Certificate #"),
    };
    const auto known = [](int code) { return code >= 1 && code <= 5; };
    // Entries of an earlier permit must not stand in for this one's.
    for (int i = 1; i <= 50; ++i) {
        gCertList[i].clear();
        gCertFlag[i] = 0;
    }
    // The count can exceed what the message lists: with 7 certificates, m is 5 and only the first
    // five slots are looked at.
    const int n = mdb::get().permittocert(permitBox.trimmed());
    const int m = std::min(n, 5);
    bool any = false;
    for (int i = 1; i <= 5; ++i)
        any = any || known(gCertFlag[i]);
    // A count alone is not enough. If none of the first five slots has a known code, the message
    // would have no line to show, so this is reported as not found.
    if (n < 1 || !any) {
        ui::MsgBox(tr("Associated Certificate not found."), ui::vbCritical + ui::vbOKOnly,
                   tr(" Certificates"));
        return false;
    }
    QString text = tr("This permit has associated certificate(s):") + "\n\n";
    for (int i = 1; i <= m; ++i)
        if (known(gCertFlag[i])) text += tr(kLines[gCertFlag[i]]) + gCertList[i] + '\n';
    text += '\n' + tr("Would you like to see all certificates") + '\n' +
            tr("associated with this permit?");
    // The second button, No, is the default, so pressing Enter keeps the user on the permit.
    gAnswer = ui::MsgBox(text, ui::vbYesNo + ui::vbInformation + ui::vbDefaultButton2,
                         tr(" Certificates"));
    if (gAnswer != ui::vbYes) return false;
    gLookupKey = permitBox.trimmed();
    Certificates(permitBox);
    return true;
}

void PermitHops::Violations(const QString &permitBox, const SBLBoxes &parcel) {
    const int m = Module::Violations;
    gViolLookup = permitBox.trimmed();
    gDbFile = moduleDbPath(m);
    gConnStr[m] = jetConnStr(gDbFile);
    // The source is the whole table; the narrowing is left to the search in the window.
    gRecSource[m] = QStringLiteral("Select * from VIOLDATA");
    QWidget &window = ui::Forms::byName(QStringLiteral("CViolations"));
    // The first call opens the locate state with empty boxes, the second searches by them; a
    // stand-in window has neither.
    const bool locates = window.metaObject()->indexOfMethod("ILocate_Click()") >= 0;
    if (locates) QMetaObject::invokeMethod(&window, "ILocate_Click");
    const QString parts[] = {parcel.section, parcel.block, parcel.lot, parcel.sublot1,
                             parcel.sublot2};
    // Index 0 goes to Text1(2) and index 4 to Text1(6), so the order of parts must match the
    // window's boxes. Filling them has to stay between the two ILocate_Click calls, or the search
    // would run on empty boxes.
    for (int i = 0; i < 5; ++i)
        SetFormBoxText(window, arrayBoxName(QStringLiteral("Text1"), i + 2), parts[i]);
    if (locates) QMetaObject::invokeMethod(&window, "ILocate_Click");
    ui::Forms::show(window);
}

void PermitHops::Fees(const QString &permitBox, const QString &owner, const QString &address,
                      const QString &sblKey) {
    QWidget &window = ui::Forms::byName(QStringLiteral("feesfrm"));
    // The permit number, the owner, the address and the key are put in their boxes before the
    // window is shown. Permit "1234" arrives as "P1234".
    SetFormBoxText(window, QStringLiteral("vPass1"), QStringLiteral("P") + permitBox.trimmed());
    SetFormBoxText(window, QStringLiteral("vPass2"), owner);
    SetFormBoxText(window, QStringLiteral("vPass3"), address);
    SetFormBoxText(window, QStringLiteral("vPass4"), sblKey);
    ui::Forms::show(window);
}
