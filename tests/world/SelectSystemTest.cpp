/*
 * Drives SelectSystem with simulated fingers over a small scene and checks which menu a tap opens
 * and what a hold speeds up. The fixture constructor builds the targets, puts the checkouts where
 * the market's view can reach them, and fills the shared MenuOpeners with callbacks that append to
 * one list of strings. Input goes through the pointer helpers of WorldFixture, so a test sends it,
 * lets frames pass, and only then reads the list or the hold state. A hold shows in the
 * `holdUpEffect` of the models, where 1 is the resting value, and in the selection's target and
 * particle effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/GeneratorModel.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/ui/Image.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "world/SelectController.h"
#include "world/SelectSystem.h"

namespace {

// A fruit shop in the middle of the view, a checkout and the office beside it, the lot in front, and a
// selection that records the menus it opens.
class SelectSystemTest : public WorldFixture {
protected:
    // MakeTarget gives each target a box 4 units wide, so places 6 apart leave a gap: the shop
    // spans x from -2 to 2 and the checkout from 4 to 8. Moving them closer than 4 would let the
    // boxes overlap and make a press ambiguous.
    static inline const Vector3 kShopPlace = kLookAt;
    static inline const Vector3 kCheckoutPlace = kLookAt + Vector3(6.0f, 0.0f, 0.0f);
    static inline const Vector3 kOfficePlace = kLookAt + Vector3(-6.0f, 0.0f, 0.0f);
    static inline const Vector3 kParkingPlace = kLookAt + Vector3(0.0f, 0.0f, -8.0f);
    static constexpr double kLongPressSeconds = 1.0;

    SelectSystemTest() {
        GameObject* shopObject = MakeSelectable("fruit_lvl_1", kShopPlace, SelectController::eType::ZONE);
        shop = shopObject->AddComponent<GeneratorModel>();
        shop->id = "FRUIT";
        // A child of the shop with an offset of its own, so its position differs from the shop's:
        // the shop stands at (0, 0, 20) and the employee at (1, 0, 21.5). The hold test relies on
        // that to tell whose position the effect took.
        employee = engine->scene().CreateObject("employee_1", &shopObject->transform());
        employee->transform().localPosition = Vector3(1.0f, 0.0f, 1.5f);

        GameObject* checkoutObject =
            MakeSelectable("checkout_lvl_1", kCheckoutPlace, SelectController::eType::CHECKOUT);
        checkouts = engine->scene().CreateObject("CheckoutSystem")->AddComponent<CheckoutSystem>();
        // One checkout can be pressed, the other is inactive and has no collider. A hold can reach
        // the second only by way of this list.
        checkouts->checkOutList = {checkoutObject->AddComponent<CheckoutModel>(), MakeIdleCheckout()};
        MakeSelectable("Office", kOfficePlace, SelectController::eType::OFFICE);
        parking = MakeSelectable("parking_lvl_1", kParkingPlace, SelectController::eType::PARKING)
                      ->AddComponent<ParkingVisualModel>();
        parking->id = "PARKING";

        // The market only as far as the checkouts are reached through it.
        GameObject* market = engine->scene().CreateObject("Market");
        // Switched off before the components are added, so they join an object that is already
        // inactive.
        market->SetActive(false);
        market->AddComponent<MarketSystem>()->_view = market->AddComponent<MarketView>();
        // Goes through `_instance`, which therefore has to be set by the time AddComponent
        // returns.
        MarketSystem::_instance->_view->checkOutSystem = checkouts;

        GameObject* selection = engine->scene().CreateObject("SelectSystem");
        select = selection->AddComponent<SelectSystem>();
        GameObject* effect = engine->scene().CreateObject("UpEffect", &selection->transform());
        select->upeffect = effect->AddComponent<ParticleEmitter>();
        select->upeffect->mode = ParticleEmitter::Mode::Continuous;

        MenuOpeners& menus = engine->Shared<MenuOpeners>();
        // Shop and parking entries carry the id of the model passed in, which proves the right one
        // was handed over; the other two openers take no argument.
        menus.ShowSellingPointMenu = [this](GeneratorModel& model) { opened.push_back("shop " + model.id); };
        menus.ShowParkingMenu = [this](ParkingVisualModel& model) {
            opened.push_back("parking " + model.id);
        };
        menus.ShowCashierMenu = [this] { opened.push_back("cashier"); };
        menus.ShowOfficeManagerBuildings = [this] { opened.push_back("office buildings"); };
        Frames(1);
    }

    GameObject* MakeSelectable(const std::string& name, const Vector3& place, SelectController::eType type) {
        GameObject* object = MakeTarget(name, place);
        object->AddComponent<SelectController>()->type = type;
        return object;
    }
    CheckoutModel* MakeIdleCheckout() {
        GameObject* object = engine->scene().CreateObject("checkout_lvl_1");
        object->SetActive(false);
        return object->AddComponent<CheckoutModel>();
    }
    // The top of a target's box, where a finger sees it.
    Vector2 On(const Vector3& place) const { return ScreenOf(place + Vector3(0.0f, 1.6f, 0.0f)); }

    // The scene's objects own what these point to; the fixture never deletes them. Once a test
    // destroys the shop, `shop` must not be read again.
    GeneratorModel* shop = nullptr;
    GameObject* employee = nullptr;
    CheckoutSystem* checkouts = nullptr;
    ParkingVisualModel* parking = nullptr;
    SelectSystem* select = nullptr;
    std::vector<std::string> opened;
};

// The list is compared in order, so the expected strings follow the order of the places in the
// loop, parking before office.
TEST_F(SelectSystemTest, ATapOpensTheMenuOfWhatItHits) {
    for (const Vector3& place : {kShopPlace, kCheckoutPlace, kParkingPlace, kOfficePlace})
        Tap(On(place));
    // Bare ground opens nothing.
    Tap(ScreenOf(kLookAt + Vector3(0.0f, 0.0f, 9.0f)));

    EXPECT_EQ(opened,
              (std::vector<std::string>{"shop FRUIT", "cashier", "parking PARKING", "office buildings"}));
}

TEST_F(SelectSystemTest, WithoutMenusATapSaysWhatItWouldOpen) {
    // Assigning a default MenuOpeners empties the callbacks set by the constructor, which leaves
    // SelectSystem with nothing to call but the log.
    engine->Shared<MenuOpeners>() = MenuOpeners{};
    std::vector<std::string> lines;
    Log::SetSink([&lines](Log::Level, std::string_view message) { lines.emplace_back(message); });
    Tap(On(kShopPlace));
    Tap(On(kCheckoutPlace));
    // The sink holds a reference to the local `lines`, so it has to be removed before the test
    // returns.
    Log::SetSink({});

    EXPECT_EQ(lines, (std::vector<std::string>{"open selling point menu FRUIT", "open cashier menu"}));
}

TEST_F(SelectSystemTest, ATapOnTheInterfaceNeverReachesTheShopBehindIt) {
    GameObject* canvas = MakeCanvas("Menus");
    GameObject* panel = MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(1080.0f, 1920.0f));
    panel->AddComponent<Image>();

    Tap(On(kShopPlace));
    Hold(On(kShopPlace), kLongPressSeconds);
    // Calls the handler directly, past the event system that Tap and Hold go through, so the
    // handler itself has to notice the panel.
    select->OnSimpleTap(Gesture{0, On(kShopPlace)});

    EXPECT_TRUE(opened.empty());
    EXPECT_FLOAT_EQ(shop->holdUpEffect, 1.0f);
}

TEST_F(SelectSystemTest, HoldingAShopSpeedsItUpUntilTheFingerLifts) {
    // Down and Up are sent separately because Hold would also lift the finger, and the speed-up
    // has to be read while it is still down.
    Pointer(0, PointerEvent::Phase::Down, On(kShopPlace));
    Seconds(kLongPressSeconds);

    EXPECT_FLOAT_EQ(shop->holdUpEffect, MarketConfigurationStaticModel::HoldUpRate);
    EXPECT_EQ(select->holdTargetUpZone, shop);
    EXPECT_TRUE(select->upeffect->isPlaying());
    EXPECT_EQ(select->upeffect->transform()->position(), employee->transform().position());
    for (CheckoutModel* checkout : checkouts->checkOutList)
        EXPECT_FLOAT_EQ(checkout->holdUpEffect, 1.0f);

    Pointer(0, PointerEvent::Phase::Up, On(kShopPlace));
    Frames(1);
    EXPECT_FLOAT_EQ(shop->holdUpEffect, 1.0f);
    EXPECT_EQ(select->holdTargetUpZone, nullptr);
    // Particles already in the air can outlast the end of emission, so they are cleared before
    // asking whether the effect still plays.
    select->upeffect->Clear();
    Frames(1);
    EXPECT_FALSE(select->upeffect->isPlaying());
    // Lifting the finger after a long press must not count as a tap as well.
    EXPECT_TRUE(opened.empty());
}

TEST_F(SelectSystemTest, AHoldEndsAlsoWhenTheFingerSlidesOffTheShop) {
    Pointer(0, PointerEvent::Phase::Down, On(kShopPlace));
    Seconds(kLongPressSeconds);
    Pointer(0, PointerEvent::Phase::Move, On(kShopPlace) + Vector2(400.0f, 300.0f));
    Frames(1);
    // The finger is still down here, so the slide alone has ended the hold. The later check shows
    // that lifting it elsewhere changes nothing more.
    EXPECT_FLOAT_EQ(shop->holdUpEffect, 1.0f);
    Pointer(0, PointerEvent::Phase::Up, On(kShopPlace) + Vector2(400.0f, 300.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(shop->holdUpEffect, 1.0f);
}

TEST_F(SelectSystemTest, HoldingACheckoutSpeedsUpEveryCheckout) {
    Pointer(0, PointerEvent::Phase::Down, On(kCheckoutPlace));
    Seconds(kLongPressSeconds);
    // Includes the inactive checkout, which was never under the finger.
    for (CheckoutModel* checkout : checkouts->checkOutList)
        EXPECT_FLOAT_EQ(checkout->holdUpEffect, MarketConfigurationStaticModel::HoldUpRate);
    EXPECT_FLOAT_EQ(shop->holdUpEffect, 1.0f);

    Pointer(0, PointerEvent::Phase::Up, On(kCheckoutPlace));
    Frames(1);
    for (CheckoutModel* checkout : checkouts->checkOutList)
        EXPECT_FLOAT_EQ(checkout->holdUpEffect, 1.0f);
}

TEST_F(SelectSystemTest, AShopReplacedWhileHeldIsLetGoSafely) {
    Pointer(0, PointerEvent::Phase::Down, On(kShopPlace));
    Seconds(kLongPressSeconds);
    engine->scene().Destroy(shop->gameObject());
    // A frame passes with the finger still down, so the selection runs once with its held shop
    // gone before the lift arrives.
    Frames(1);

    Pointer(0, PointerEvent::Phase::Up, On(kShopPlace));
    Frames(1);
    EXPECT_EQ(select->holdTargetUpZone, nullptr);
}

} // namespace
