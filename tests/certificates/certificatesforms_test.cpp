// The module's form registration, called by start-up.
#include "certificates/certificatesforms.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

// The affidavits window is not built yet: its name opens the stand-in.
TEST(CertificatesForms, AffidavitsOpenTheStandInUntilBuilt) {
    registerCertificatesForms();
    EXPECT_TRUE(ui::Forms::isPlaceholder(ui::Forms::byName(QStringLiteral("CAffidavits"))));
    ui::Forms::unloadAll();
}
