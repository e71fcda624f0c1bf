// The module's form registration, called by start-up.
#include "schedulerfixture.h"

#include "scheduler/schedulerforms.h"

using schedulertest::SchedulerTest;

TEST_F(SchedulerTest, TheSchedulerNameOpensTheSchedulerWindow) {
    // SetUp has already registered the forms, so this second call also checks that registering
    // again still leaves the name opening the real window.
    registerSchedulerForms();
    QWidget &form = ui::Forms::byName(QStringLiteral("scheduler"));
    EXPECT_FALSE(ui::Forms::isPlaceholder(form));
    EXPECT_EQ(&form, ui::Forms::loaded<scheduler>());
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" Scheduler"));
}
