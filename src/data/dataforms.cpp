#include "data/dataforms.h"

#include "core/dataaccesslink.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "platform/ui/forms.h"

void registerDataForms() {
    ui::Forms::registerForm<mdb>(QStringLiteral("mdb"));
    setDataAccessLink({[] { mdb::get(); },
                       [](int module) -> db::DataControl * {
                           switch (module) {
                           case Module::Inspections:
                               return &mdb::get().inspections;
                           case Module::Affidavits:
                               return &mdb::get().affi;
                           default:
                               return nullptr;
                           }
                       }});
}
