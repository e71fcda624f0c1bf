// The module's form registration, called by start-up.
#include "platform/ui/forms.h"
#include "zoning/monthfrm2.h"
#include "zoning/zoningforms.h"

#include <gtest/gtest.h>

// The window is looked up by name, as a caller without its type would do; the cast then proves
// that the name leads to the right class.
TEST(ZoningForms, CalendarOpensUnderItsOwnName) {
    registerZoningForms();
    QWidget &calendar = ui::Forms::byName(QStringLiteral("monthfrm2"));
    EXPECT_FALSE(ui::Forms::isPlaceholder(calendar));
    EXPECT_NE(dynamic_cast<monthfrm2 *>(&calendar), nullptr);
    ui::Forms::unloadAll();
}
