// The module's form registration, called by start-up.
#include "fees/receipt.h"
#include "feesfixture.h"

using namespace feestest;

// Checks that, once registered, the two form names used by callers produce windows of the expected
// classes.
class FeesForms : public FeesTest {};

TEST_F(FeesForms, NamesOpenTheFeeWindowAndTheReceipt) {
    EXPECT_NE(dynamic_cast<feesfrm *>(&ui::Forms::byName(QStringLiteral("feesfrm"))), nullptr);
    EXPECT_NE(dynamic_cast<receipt *>(&ui::Forms::byName(QStringLiteral("receipt"))), nullptr);
}
