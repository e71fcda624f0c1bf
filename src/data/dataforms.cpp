/*
 * Connects core code to the mdb form without core naming that form: registerDataForms hands over
 * callbacks that load it, find a module's data control or run the key conversion. The conversion
 * reports through signals, which are turned into a TaskFrm window that opens, fills and unloads.
 */
#include "data/dataforms.h"

#include "core/dataaccesslink.h"
#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "platform/ui/forms.h"

#include <QLabel>

namespace {

// The conversion's wait window follows the conversion's progress.
void convertWithWaitWindow() {
    mdb &form = mdb::get();
    // The connections are kept so they can be cut after the run; left in place, a second
    // conversion would run each handler twice.
    const QList<QMetaObject::Connection> links = {
        QObject::connect(&form, &mdb::conversionStarted, &form,
                         [](const QString &message) {
                             TaskFrm &wait = ui::Forms::get<TaskFrm>();
                             wait.Label1->setText(message);
                             wait.Label2->setVisible(true);
                             ui::Forms::show(wait);
                             SetTopMost(&wait);
                         }),
        QObject::connect(&form, &mdb::conversionProgress, &form,
                         [](double width) {
                             // Progress uses the window only if it is already loaded, so a report
                             // outside the started-to-finished span doesn't create one.
                             if (TaskFrm *wait = ui::Forms::loaded<TaskFrm>())
                                 wait->setProgressWidth(width);
                         }),
        QObject::connect(&form, &mdb::conversionFinished, &form,
                         [] { ui::Forms::unload<TaskFrm>(); }),
    };
    form.convertOldSBLtoSBL18();
    for (const QMetaObject::Connection &c : links)
        QObject::disconnect(c);
}

} // namespace

void registerDataForms() {
    ui::Forms::registerForm<mdb>(QStringLiteral("mdb"));
    // The lambdas call mdb::get() when invoked, not during this registration.
    setDataAccessLink({[] { mdb::get(); },
                       [](int module) -> db::DataControl * {
                           switch (module) {
                           case Module::Inspections:
                               return &mdb::get().inspections;
                           case Module::Affidavits:
                               return &mdb::get().affi;
                           // Other module numbers have no data control here, so callers must
                           // expect null.
                           default:
                               return nullptr;
                           }
                       },
                       convertWithWaitWindow});
}
