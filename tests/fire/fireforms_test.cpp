// The module's form registration, called by start-up.
#include "fire/fireforms.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

TEST(FireForms, TheFireWindowIsBuilt) {
    registerFireForms();
    EXPECT_FALSE(ui::Forms::isPlaceholder(ui::Forms::byName(QStringLiteral("FInspections"))));
    ui::Forms::unloadAll();
}
