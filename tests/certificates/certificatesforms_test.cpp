// The module's form registration, called by start-up.
#include "certificates/certificatesforms.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

// Until the module builds its windows, their names open the stand-ins.
TEST(CertificatesForms, WindowNamesOpenStandInsUntilBuilt) {
    registerCertificatesForms();
    for (const char *name : {"CCertificates", "CAffidavits"})
        EXPECT_TRUE(ui::Forms::isPlaceholder(ui::Forms::byName(QString::fromLatin1(name)))) << name;
    ui::Forms::unloadAll();
}
