// The module's form registration, called by start-up.
#include "platform/ui/forms.h"
#include "zoning/zoningforms.h"

#include <gtest/gtest.h>

// Until the module builds its windows, their names open the stand-ins.
TEST(ZoningForms, WindowNamesOpenStandInsUntilBuilt) {
    registerZoningForms();
    for (const char *name : {"ZPermits"})
        EXPECT_TRUE(ui::Forms::isPlaceholder(ui::Forms::byName(QString::fromLatin1(name)))) << name;
    ui::Forms::unloadAll();
}
