#include "corewindows/launchers.h"

#include "core/dataaccesslink.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "core/yearserial.h"
#include "corewindows/menufrm.h"
#include "corewindows/taskfrm.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"

#include <QLabel>
#include <functional>

namespace {

// module, window, record source, clears gLookupKey, animates, slot 1, data-access control
const LaunchEntry kEntries[] = {
    {Module::Permits, "APermits", "Select * from BLDGPERM order by PERMIT", true, true, false,
     false},
    {Module::Zoning, "ZPermits", "Select * from ZONEDAT order by BLDGPRM", true, true, false,
     false},
    {Module::Inspections, "BInspections", "Select * from INSPDTL order by [RECNO]", false, false,
     true, true},
    {Module::Certificates, "CCertificates", "Select * from CERTOCCU order by [CERTOCCN]", false,
     false, true, false},
    {Module::Affidavits, "CAffidavits", "Select * from AFFIDAVI order by [AFFIN]", true, false,
     true, true},
    {Module::Violations, "CViolations", "Select * from VIOLDATA order by RECNO", true, false, false,
     false},
    {Module::FireInsDB, "FInspections", "Select * from FPARCEL order by [FSEQ]", true, true, false,
     false},
};

const NumberPriming kPrimings[] = {
    {"BLDGPRM", "phi.txt", "pnb.txt", CounterRule::Compare, false, &gPermitNext, &gPermitHI,
     &gPermitNB, "PERMIT"},
    {"BLDGPRM", "zphi.txt", "zpnb.txt", CounterRule::Compare, false, &gZoningNext, &gZoningHI,
     &gZoningNB, nullptr},
    {"RECNO", "ihi.txt", "inb.txt", CounterRule::Read, false, &gInspNext, &gInspHI, &gInspNB,
     nullptr},
    {"CERTOCCN", "chi.txt", "cnb.txt", CounterRule::Read, true, &gCertNext, &gCertHI, &gCertNB,
     nullptr},
    {"AFFIN", "ahi.txt", "anb.txt", CounterRule::Read, false, &gAffidNext, &gAffidHI, &gAffidNB,
     nullptr},
    {"INCDNUMB", "vhi.txt", "vnb.txt", CounterRule::AlwaysWrite, false, &gViolNext, &gViolHI,
     &gViolNB, nullptr, "VIOLDATA"},
};
constexpr int kPrimingModules[] = {Module::Permits,      Module::Zoning,     Module::Inspections,
                                   Module::Certificates, Module::Affidavits, Module::Violations};

// A step that fails is passed over, as the launchers always did.
void step(const std::function<void()> &fn) {
    try {
        fn();
    } catch (const db::Error &) {
    }
}

// The number as the launchers write it: no leading blank, no needless decimals.
QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

// The first item of a one-line counter file; nullopt when it cannot be read.
std::optional<QString> readCounter(const QString &path) {
    const auto lines = readSideFile(path);
    if (!lines || lines->isEmpty()) return std::nullopt;
    QString item = lines->first().section(',', 0, 0).trimmed();
    if (item.size() >= 2 && item.startsWith('"') && item.endsWith('"'))
        item = item.mid(1, item.size() - 2);
    return item;
}

} // namespace

const LaunchEntry &launchEntry(int module) {
    for (const LaunchEntry &e : kEntries)
        if (e.module == module) return e;
    Q_ASSERT(false);
    return kEntries[0];
}

const NumberPriming *numberPriming(int module) {
    for (size_t i = 0; i < std::size(kPrimingModules); ++i)
        if (kPrimingModules[i] == module) return &kPrimings[i];
    return nullptr;
}

void PrimeNumber(db::Recordset &rs, const NumberPriming &p, long &recordCount) {
    QString &next = *p.next;
    QString &hi = *p.hi;
    bool empty = false;
    try {
        rs.MoveLast();
    } catch (const db::Error &e) {
        if (e.number() == 3021) empty = true;
    }
    if (empty) {
        // An empty table counts as last counter 99, so it proposes 100.
        next = QStringLiteral("99");
        hi = next;
        recordCount = 0;
    } else {
        step([&] { recordCount = rs.RecordCount(); });
        step([&] {
            if (p.largestOf) {
                // 24-99 follows 24-100 in the text order: the largest counter is the last one.
                db::Recordset largest;
                largest.Open(
                    QStringLiteral("Select Max(%1) as LASTNO from %2")
                        .arg(QString::fromLatin1(p.field), QString::fromLatin1(p.largestOf)),
                    rs.ActiveConnection());
                const db::Field last = largest.Fields(QStringLiteral("LASTNO"));
                if (!last.isNull()) next = numberText(last.Value().toDouble());
                return;
            }
            const db::Field field = rs.Fields(QString::fromLatin1(p.field));
            if (!field.isNull()) {
                next = field.text();
            } else if (p.numberField) {
                // A row stored without its counter (a number shape the column once refused)
                // still holds it in its number.
                const QVariant serial =
                    splitYearSerialNo(rs.Fields(QString::fromLatin1(p.numberField)).text()).serial;
                if (serial.isValid()) next = numberText(serial.toDouble());
            }
            // Otherwise a Null counter leaves the proposal as it was.
        });
        hi = next;
        step([&] { rs.MoveFirst(); });
    }

    next = numberText(Val(next) + 1);
    if (p.counterFirst) hi = next;

    QString file = sideFilePath(gDataPath, QString::fromLatin1(p.hiFile));
    if (Val(*p.nb) > 0) {
        next = *p.nb;
        hi = *p.nb;
        file = sideFilePath(gDataPath, QString::fromLatin1(p.nbFile));
    }

    switch (p.rule) {
    case CounterRule::Compare:
    case CounterRule::Read:
        if (recordCount == 0) {
            hi = next;
            writeSideFile(file, {hi});
            break;
        }
        if (const auto stored = readCounter(file)) hi = *stored;
        // Numbers, not texts: "99" is below "151".
        if (p.rule == CounterRule::Compare && Val(hi) > Val(next)) next = hi;
        break;
    case CounterRule::AlwaysWrite:
        writeSideFile(file, {hi});
        break;
    }
}

// ---- The launchers of the main menu ---------------------------------------------------------

void MenuFrm::Timer1_Timer() {
    progressPos_ += progressStep_;
    if (TaskFrm *wait = ui::Forms::loaded<TaskFrm>()) wait->setProgressWidth(progressPos_);
    ui::DoEvents();
}

void MenuFrm::startProgress() {
    progressPos_ = 500;
    progressStep_ = 500;
    if (TaskFrm *wait = ui::Forms::loaded<TaskFrm>()) wait->Label2->setVisible(true);
    ui::DoEvents();
    Timer1.start();
    ui::DoEvents();
}

void MenuFrm::stopProgress() {
    Timer1.stop();
}

namespace {

void showWaitWindow() {
    TaskFrm &wait = ui::Forms::get<TaskFrm>();
    ui::Forms::show(wait);
    wait.repaint();
}

void setModule(int module, const QString &recordSource) {
    gModule = module;
    gDbFile = moduleDbPath(module);
    gConnStr[module] = jetConnStr(gDbFile);
    gRecSource[module] = recordSource;
}

} // namespace

QWidget &MenuFrm::openRecordWindow(const QString &name, int module) {
    const bool wasOpen = ui::Forms::isLoaded(name);
    QWidget &window = ui::Forms::byName(name);
    auto *control = window.findChild<db::DataControl *>(QStringLiteral("datPrimaryRS"));
    const NumberPriming *priming = numberPriming(module);
    if (!control || !priming) return window;
    control->setRecordSource(gRecSource[module]);
    // The window's own error event has answered a failure; the priming then passes over it.
    step([&] { control->Refresh(); });
    PrimeNumber(control->Recordset(), *priming, recordCount_);
    // A window already open shows the new record source too (when it offers to reload).
    if (wasOpen && window.metaObject()->indexOfMethod("reloadData()") >= 0)
        QMetaObject::invokeMethod(&window, "reloadData");
    return window;
}

void MenuFrm::launch(int module) {
    const LaunchEntry &e = launchEntry(module);
    if (e.clearsLookupKey) gLookupKey.clear();
    showWaitWindow();
    if (e.animates)
        startProgress();
    else
        ui::DoEvents();
    if (e.slot1) {
        // Permits can be looked up while the module is open.
        setModule(Module::Permits, QString::fromLatin1(kSlot1RecordSource));
        LoadDataAccess();
    }
    setModule(e.module, QString::fromLatin1(e.recordSource));
    if (e.dataAccessControl) {
        if (db::DataControl *c = DataAccessControl(e.module)) {
            c->setConnectionString(gConnStr[e.module]);
            c->setRecordSource(gRecSource[e.module]);
            step([&] { c->Refresh(); });
        }
    }
    // The fire window opens its own data when it loads.
    QWidget &window = numberPriming(e.module)
                          ? openRecordWindow(QString::fromLatin1(e.window), e.module)
                          : ui::Forms::byName(QString::fromLatin1(e.window));
    if (e.animates) stopProgress();
    if (e.module == Module::FireInsDB) gFireMode2 = false;
    ui::Forms::show(window);
    hide();
    ui::Forms::unload<TaskFrm>();
}

void MenuFrm::permits_Click() {
    launch(Module::Permits);
}
void MenuFrm::OpenZoningModule() {
    launch(Module::Zoning);
}
void MenuFrm::inspections_Click() {
    launch(Module::Inspections);
}
void MenuFrm::certs_Click() {
    launch(Module::Certificates);
}
void MenuFrm::affidavits_Click() {
    launch(Module::Affidavits);
}
void MenuFrm::violations_Click() {
    launch(Module::Violations);
}
void MenuFrm::Image9_Click() {
    launch(Module::FireInsDB);
}

void MenuFrm::Image10_Click() {
    if (gIsUserOnly) return;
    gFireMode2 = true;
    ui::Forms::show(ui::Forms::byName(QStringLiteral("FInspections")));
}

void MenuFrm::Image12_Click() {
    gLookupKey.clear();
    showWaitWindow();
    ui::DoEvents();
    ui::Forms::show(ui::Forms::byName(QStringLiteral("scheduler")));
    // The wait window is hidden and the window system told so before it goes: on X11 the
    // scheduler's activation otherwise still names the destroyed wait window and ends the
    // program.
    if (TaskFrm *wait = ui::Forms::loaded<TaskFrm>()) wait->hide();
    ui::DoEvents();
    ui::Forms::unload<TaskFrm>();
}
