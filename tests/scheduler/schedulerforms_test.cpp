// The module's form registration, called by start-up.
#include "platform/ui/forms.h"
#include "scheduler/schedulerforms.h"

#include <gtest/gtest.h>

// Until the module builds its windows, their names open the stand-ins.
TEST(SchedulerForms, WindowNamesOpenStandInsUntilBuilt) {
    registerSchedulerForms();
    for (const char *name : {"scheduler"})
        EXPECT_TRUE(ui::Forms::isPlaceholder(ui::Forms::byName(QString::fromLatin1(name)))) << name;
    ui::Forms::unloadAll();
}
