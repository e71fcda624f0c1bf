/*
 * Registers the core windows, the pickers and a table of substitute windows under the names by
 * which they are opened. Each table row becomes a factory for a RecordPlaceholder, which shows a
 * short notice and, where the row names a module, carries a data control. Construction and
 * activation mark the window's slot as open; destruction clears it and may bring back the main
 * menu.
 */
#include "corewindows/placeholders.h"

#include "core/globals.h"
#include "corewindows/menufrm.h"
#include "corewindows/pickerforms.h"
#include "corewindows/preview.h"
#include "corewindows/taskfrm.h"
#include "corewindows/waitfrm.h"
#include "corewindows/windowglobals.h"
#include "platform/db/datacontrol.h"
#include "platform/ui/forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Standin {
    const char *name;
    int slot;
    int module; // -1: no data control
};

// The fire window's load step rebinds module 9 and takes its own record source.
constexpr const char *kFireRecordSource = "Select * from FPARCEL order by [FSEQ]";

// The rows with -1 skip the data control branch of the constructor, so the module arrays are not
// indexed with a negative number. A new row needs a slot of its own, because closing the window
// clears that slot.
const Standin kStandins[] = {
    {"APermits", FormSlot::APermits, Module::Permits},
    {"BInspections", FormSlot::BInspections, Module::Inspections},
    {"CAffidavits", FormSlot::CAffidavits, Module::Affidavits},
    {"CCertificates", FormSlot::CCertificates, Module::Certificates},
    {"CViolations", FormSlot::CViolations, Module::Violations},
    {"sblfrm", FormSlot::sblfrm, -1},
    {"PrefFrm", FormSlot::PrefFrm, -1},
    {"ZPermits", FormSlot::ZPermits, Module::Zoning},
    {"FInspections", FormSlot::FInspections, Module::FireInsDB},
    {"NotepadFrm", FormSlot::NotepadFrm, -1},
    {"scheduler", FormSlot::scheduler, -1},
    {"feesfrm", FormSlot::feesfrm, -1},
};

} // namespace

RecordPlaceholder::RecordPlaceholder(const QString &name, int slot, int module) : slot_(slot) {
    setObjectName(name);
    setWindowTitle(name);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("%1 is not available in this build.").arg(name)));
    resize(480, 160);
    if (module >= 0) {
        auto *control = new db::DataControl(QStringLiteral("datPrimaryRS"), this);
        if (module == Module::FireInsDB) {
            // The fire window makes itself the active module and sets its record source while
            // loading; the other rows leave both globals alone.
            gModule = module;
            gRecSource[module] = QString::fromLatin1(kFireRecordSource);
        }
        // The module's connection string must already be in gConnStr when the window is created,
        // as it is read here and not again in this class.
        control->setConnectionString(gConnStr[module]);
        // No error dialogs of its own: the stand-in opens whatever its database holds.
        connect(control, &db::DataControl::Error, this,
                [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });
    }
    MarkFormOpen(slot_);
}

RecordPlaceholder::~RecordPlaceholder() {
    // Cleared before the menu check, so that this window no longer counts as open when
    // ShowMenuIfNoneOpen runs.
    gFormOpen[slot_] = false;
    // Not while every window goes at the program's end (the menu is gone first then).
    if (ui::Forms::isLoaded(QStringLiteral("MenuFrm"))) ShowMenuIfNoneOpen(slot_);
}

bool RecordPlaceholder::event(QEvent *e) {
    // Marked again at each activation, not just at load; the event still goes on to QWidget for
    // its normal handling.
    if (e->type() == QEvent::WindowActivate) MarkFormOpen(slot_);
    return QWidget::event(e);
}

void registerCoreForms() {
    ui::Forms::registerForm<MenuFrm>(QStringLiteral("MenuFrm"));
    ui::Forms::registerForm<TaskFrm>(QStringLiteral("TaskFrm"));
    ui::Forms::registerForm<waitfrm>(QStringLiteral("waitfrm"));
    ui::Forms::registerForm<Preview>(QStringLiteral("Preview"));
    registerPickerForms();
    for (const Standin &s : kStandins) {
        const QString name = QString::fromLatin1(s.name);
        // Copied into locals so that the factory can capture them by value; it may run long after
        // this loop has ended.
        const int slot = s.slot, module = s.module;
        // Each stand-in is its own registration, so the one of another window never answers.
        ui::Forms::registerForm(
            name, [name, slot, module] { return new RecordPlaceholder(name, slot, module); },
            typeid(RecordPlaceholder));
    }
}
