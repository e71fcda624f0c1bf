// The module's form registration, called by start-up.
#include "admin/adminforms.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

TEST(AdminForms, RegistersTheParcelHandler) {
    registerAdminForms();
    EXPECT_TRUE(ui::Forms::isRegistered(QStringLiteral("Scan")));
    EXPECT_FALSE(ui::Forms::isPlaceholder(ui::Forms::byName(QStringLiteral("Scan"))));
    ui::Forms::unloadAll();
}
