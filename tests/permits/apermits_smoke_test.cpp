/*
 * Opens the permit window on two stored permits and checks the first one's owner, SEC and SUD
 * joined as "12.3", and position.
 */
#include "permitsfixture.h"
#include "records/textbox.h"
#include <QLabel>
using namespace permitstest;
TEST_F(PermitsTest, Smoke) {
    addPermit("26-1", {{"OWNNAME1", "SMITH"}, {"SEC", "12"}, {"SUD", "3"}});
    addPermit("26-2", {{"OWNNAME1", "JONES"}});
    APermits &w = openWindow();
    EXPECT_EQ(w.Text1[18]->text(), "SMITH");
    EXPECT_EQ(w.Text1[2]->text(), "12.3");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
}
