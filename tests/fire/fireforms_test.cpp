// The module's form registration, called by start-up.
#include "fire/fireforms.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

TEST(FireForms, TheFireWindowIsBuilt) {
    // The window opens its databases as it is built: a fresh folder holds them.
    kalvotest::TempFolder tmp;
    ResetGlobals();
    setAppPath(tmp.path());
    gDataPath = tmp.path();
    db::ensureTemplateDatabases(gDataPath);
    gConnStr[Module::FireInsDB] = jetConnStr(gDataPath + "/fdb.mdb");
    registerFireForms();
    EXPECT_FALSE(ui::Forms::isPlaceholder(ui::Forms::byName(QStringLiteral("FInspections"))));
    ui::Forms::unloadAll();
}
