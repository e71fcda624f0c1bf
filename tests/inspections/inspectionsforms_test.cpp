// The module's form registration, called by start-up.
#include "inspections/inspectionsforms.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

// Until the module builds its windows, their names open the stand-ins.
TEST(InspectionsForms, WindowNamesOpenStandInsUntilBuilt) {
    registerInspectionsForms();
    for (const char *name : {"BInspections"})
        EXPECT_TRUE(ui::Forms::isPlaceholder(ui::Forms::byName(QString::fromLatin1(name)))) << name;
    ui::Forms::unloadAll();
}
