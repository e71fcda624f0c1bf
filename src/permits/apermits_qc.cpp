// The administrator's test permits: New and Add driven with generated values, so each test
// permit is numbered, checked, stored, logged and listed like one typed by a user.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/qc.h"
#include "permits/apermits.h"
#include "permits/testpermits.h"
#include "platform/ui/forms.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QRandomGenerator>

namespace {

// The test-run flag is down again however the run ends.
struct TestRun {
    TestRun() { gQCRunning = true; }
    ~TestRun() { gQCRunning = false; }
    TestRun(const TestRun &) = delete;
    TestRun &operator=(const TestRun &) = delete;
};

} // namespace

void APermits::qcload() {
    if (!gIsAdmin || !INew->isEnabled()) return;
    ui::Forms::showModal(ui::Forms::get<qc>());
    // The close box gives no count; only a whole count of at least 1 runs.
    const std::optional<int> count = TestPermitCount(gQCCount);
    if (!count) return;
    const TestRun run;
    for (int n = 1; n <= *count; ++n) {
        INew_Click();
        const TestPermitValues v = MakeTestPermit(Text1[1]->text(), *QRandomGenerator::global());
        Combo1->setCurrentText(v.use);
        Combo2->setCurrentText(v.kind);
        Text1[2]->setText(v.section);
        Text1[3]->setText(v.block);
        Text1[4]->setText(v.lot);
        Text1[5]->setText(v.sublot1);
        Text1[6]->setText(v.sublot2);
        Text1[13]->setText(v.expires);
        Text1[18]->setText(v.owner);
        Text1[17]->setText(v.ownerAddress);
        Text1[34]->setText(v.location);
        IAdd_Click();
        if (gCancelled) break;
    }
}
