/*
 * Taps vending machines in the game scene and checks that a ready one pays out once and clears its
 * canGet flag, while a tap on one machine leaves the other's money waiting.
 */
#include <gtest/gtest.h>

#include "e2e/MenuFixture.h"
#include "simulation/VendingMachineController.h"
#include "world/MarketVisualModel.h"

namespace {

using PoptipsClickEventTest = MenuFixture;

TEST_F(PoptipsClickEventTest, ATapOnTheVendingMachineCollectsItsMoney) {
    GameObject* machineObject = ZoneObject("VENDINGMACHINE_1");
    ASSERT_NE(machineObject, nullptr);
    auto* machine = machineObject->GetComponent<VendingMachineController>();
    ASSERT_NE(machine, nullptr);
    // Set by hand, so the test need not wait for the machine to earn.
    machine->canGet = true;
    const double before = View().money();
    ASSERT_TRUE(TapZone("VENDINGMACHINE_1"));
    EXPECT_FALSE(machine->canGet);
    EXPECT_GT(View().money(), before);

    // The other machine heard the tap too, and knew it was not meant.
    auto* other = ZoneObject("VENDINGMACHINE_2")->GetComponent<VendingMachineController>();
    other->canGet = true;
    ASSERT_TRUE(TapZone("VENDINGMACHINE_1"));
    EXPECT_TRUE(other->canGet);
}

} // namespace
