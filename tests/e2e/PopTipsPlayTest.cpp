/*
 * Drives the tips that float over places in the market, checking when they show, what a tap on
 * them does and where they stand. Each test first centres the camera on a place through LookAt,
 * because a tip has to be on screen to be tapped, then finds the tip by its key under one canvas
 * path. Effects are read from the market's money, from recorded menu openings or from the tip's
 * position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/Camera.h"
#include "platform/ui/RectTransform.h"
#include "simulation/VendingMachineController.h"
#include "world/PopTipsController.h"

namespace {

// The tips of the game scene, tapped as a player taps them.
class PopTipsPlayTest : public MenuFixture {
protected:
    static constexpr const char* kTipsPath = "PopTipsCanvas/PopTips/";

    // Brings `place` to the middle of the screen and lets the tips follow.
    void LookAt(Transform* place) {
        // A fatal assertion in a helper leaves the helper alone: the calling test carries on with
        // its next line.
        ASSERT_NE(place, nullptr);
        CameraMovementController::MoveCamera(place, 0.0f);
        Frames(2);
    }
    // False both for a tip that does not exist and for one that is hidden, itself or through a
    // parent.
    bool TipShown(const std::string& key) {
        GameObject* tip = FindByPath(kTipsPath + key);
        return tip && tip->activeInHierarchy();
    }
    bool TapTip(const std::string& key) { return TapElement(kTipsPath + key + "/Icon"); }
};

TEST_F(PopTipsPlayTest, TheVendingMachineTipCollectsOnceAndGoes) {
    auto* machine = ZoneObject("VENDINGMACHINE_1")->GetComponent<VendingMachineController>();
    ASSERT_NE(machine, nullptr);
    machine->Refresh();
    LookAt(View().GetTransformForZone("VENDINGMACHINE_1"));
    ASSERT_TRUE(TipShown("VENDINGMACHINE_1"));

    const double before = View().money();
    ASSERT_TRUE(TapTip("VENDINGMACHINE_1"));
    const double collected = View().money() - before;
    // Other income may arrive during the tap, so the gain is checked as a range. With a reward of
    // 100, a gain of 100 to just under 200 passes, while 200 would mean it was paid twice.
    EXPECT_GE(collected, machine->reward);
    EXPECT_LT(collected, 2.0 * machine->reward) << "the tip and the machine under it both collected";
    EXPECT_FALSE(machine->canGet);
    EXPECT_FALSE(TipShown("VENDINGMACHINE_1"));

    // Full again, collected through the machine itself: its tip goes with the money.
    machine->Refresh();
    Frames(1);
    ASSERT_TRUE(TipShown("VENDINGMACHINE_1"));
    const double beforeWorldTap = View().money();
    ASSERT_TRUE(TapZone("VENDINGMACHINE_1"));
    EXPECT_GE(View().money() - beforeWorldTap, machine->reward);
    EXPECT_FALSE(TipShown("VENDINGMACHINE_1"));
}

TEST_F(PopTipsPlayTest, EachPurchaseTipOpensItsMenu) {
    std::vector<std::string> opened;
    MenuOpeners& menus = engine->Shared<MenuOpeners>();
    menus.ShowSellingPointMenu = [&opened](GeneratorModel& shop) { opened.push_back("shop " + shop.id); };
    menus.ShowCashierMenu = [&opened] { opened.emplace_back("cashier"); };
    menus.ShowParkingMenu = [&opened](ParkingVisualModel&) { opened.emplace_back("parking"); };
    menus.ShowOfficeManagerBuildings = [&opened] { opened.emplace_back("office buildings"); };
    // Enough money that no price keeps a purchase tip from showing.
    View().ModifyMoney(1e9);

    struct Case {
        std::string key;
        Transform* place;
        std::string menu;
    };
    MarketView& view = View();
    // Tip keys are not always zone names: CHECKOUT stands at zone CHECKOUT1 and BUILD at OFFICE,
    // so each case carries its key and its place separately.
    const std::vector<Case> cases = {
        {"FRUIT", view.GetTransformForZone("FRUIT"), "shop FRUIT"},
        {"CHECKOUT", view.GetTransformForZone("CHECKOUT1"), "cashier"},
        {"PARKING", view._parkingVisualModel->_parkingCountDisplayer, "parking"},
        {"BUILD", view.GetTransformForZone("OFFICE"), "office buildings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each case, so the comparison below also fails if one tap opens two menus.
        opened.clear();
        LookAt(c.place);
        ASSERT_TRUE(TipShown(c.key));
        ASSERT_TRUE(TapTip(c.key));
        EXPECT_EQ(opened, std::vector<std::string>{c.menu});
    }
}

// Zoomed out, a tip stands closer to its place: its lift is inversely proportional to the camera's size.
TEST_F(PopTipsPlayTest, ZoomingOutLowersTheTipsTowardsTheirPlaces) {
    View().ModifyMoney(1e9);
    Transform* fruit = View().GetTransformForZone("FRUIT");
    LookAt(fruit);
    auto* tip = FindByPath(std::string(kTipsPath) + "FRUIT")->GetComponent<RectTransform>();
    const auto* tips = FindByPath("PopTipsCanvas/PopTips")->GetComponent<PopTipsController>();
    Camera* camera = Camera::main();
    // The distance between the tip and its place in canvas units. The place is projected anew on
    // each call, its vertical axis flipped, the offset added and the sum scaled by `prop`: with
    // height 1000, projected y 400, offset 0 and `prop` 0.5 the place is at 300, so a tip at 340
    // has a lift of 40.
    const auto lift = [&] {
        const float placeY = (static_cast<float>(engine->screen().height) -
                              camera->WorldToScreenPoint(fruit->position()).y + tips->offset.y) *
                             tips->prop;
        return tip->anchoredPosition.y - placeY;
    };
    const float size = camera->orthographicSize;
    const float near = lift();
    // Twice the size must give half the lift, so 40 would become 20 once a frame has placed the
    // tip again.
    camera->orthographicSize = size * 2.0f;
    Frames(1);
    EXPECT_NEAR(lift(), near / 2.0f, 0.01f);
    EXPECT_GT(lift(), 0.0f);
}

} // namespace
