// The module's form registration, called by start-up.
#include "parcels/parcelsforms.h"
#include "platform/ui/forms.h"

#include <gtest/gtest.h>

TEST(ParcelsForms, RegistersTheRepositoryWindowAndItsEditor) {
    registerParcelsForms();
    for (const char *name : {"sblfrm", "SBLEdit"})
        EXPECT_TRUE(ui::Forms::isRegistered(QString::fromLatin1(name))) << name;
}
