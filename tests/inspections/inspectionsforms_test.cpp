// The module's form registration, called by start-up.
#include "inspectionsfixture.h"

#include "inspections/inspectionsforms.h"

using namespace inspectionstest;

namespace {

// Checks that registerInspectionsForms makes the name BInspections yield the real window instead
// of a placeholder.
class InspectionsForms : public InspectionsTest {};

TEST_F(InspectionsForms, WindowNameOpensTheInspectionsWindow) {
    registerInspectionsForms();
    QWidget &window = ui::Forms::byName(QStringLiteral("BInspections"));
    EXPECT_FALSE(ui::Forms::isPlaceholder(window));
    // byName returns a plain QWidget, so the cast proves the class.
    EXPECT_NE(dynamic_cast<BInspections *>(&window), nullptr);
}

} // namespace
