/*
 * Opens the whole game and checks the objects that stand in the market: their names, places and
 * lifetimes as shops, checkouts and lots are bought. A purchase takes the money at once, but the
 * new object often comes later, after the menu closes and BuildEffet has played its workers and
 * smoke. The tests therefore follow one order: set the money, buy, close the menu where the
 * purchase waits for it, then run time past the effect before looking at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GeneratorModel.h"
#include "e2e/WholeGameFixture.h"
#include "platform/NullAudioDevice.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/TaskQueue.h"
#include "world/BuildEffet.h"
#include "world/MarketVisualModel.h"

namespace {

// The market world of the game scene: objects made from the stage templates, placed at the building's points.
class MarketWorldTest : public WholeGameFixture {
protected:
    // Runs the tasks that wait for the player to leave the menu. Without it a queued construction
    // does not start.
    void CloseMenu() { TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu)); }
    // The zone must have a place in the current building, because the lookup result is used
    // without a null check. In the first building BAKERY has none.
    Vector3 Point(std::string_view zone) { return View().GetTransformForZone(zone)->position(); }
    // Gives null for a shop that has a model but is not built yet. The model itself must exist.
    GameObject* ObjectOf(std::string_view zone) { return View().FindModel(zone)->gameObject(); }
};

TEST_F(MarketWorldTest, ANewGameStandsOnTheScenesPoints) {
    Open();
    MarketView& view = View();
    ASSERT_NE(view._currentViewModel, nullptr);
    EXPECT_EQ(view._currentViewModel->gameObject()->name, "market_lvl_1(Clone)");
    EXPECT_EQ(view._currentViewModel->transform()->position(), view.marketPosition->position());
    ASSERT_NE(view._parkingVisualModel->gameObject(), nullptr);
    EXPECT_EQ(view._parkingVisualModel->transform()->position(), view.parkingPosition->position());

    GameObject* fruit = ObjectOf("FRUIT");
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->name, "fruit_lvl_1(Clone)");
    EXPECT_EQ(fruit->transform().position(), Point("FRUIT"));
    EXPECT_EQ(fruit->transform().parent(), view.parkingPosition->parent());
    EXPECT_EQ(ObjectOf("MEAT"), nullptr) << "a shop still to build has no object";

    GameObject* checkout = view.checkOutSystem->checkOutList[0]->gameObject();
    ASSERT_NE(checkout, nullptr);
    EXPECT_EQ(checkout->transform().position(), Point("CHECKOUT1"));
    // Checkouts sit in the list before they are opened, but without an object.
    EXPECT_EQ(view.checkOutSystem->checkOutList[1]->gameObject(), nullptr);

    for (std::string_view zone :
         {"USHER", "CLEANER", "OFFICE", "VENDINGMACHINE_1", "VENDINGMACHINE_2", "CHECKOUT10"})
        EXPECT_NE(view.GetTransformForZone(zone), nullptr) << zone;
    EXPECT_EQ(view.GetTransformForZone("BAKERY"), nullptr)
        << "the first building has no place for the third shop";
    EXPECT_FALSE(view.GetTransformForZone("USHER")->gameObject()->activeSelf()) << "no usher bought";
    EXPECT_FALSE(view.GetTransformForZone("CLEANER")->gameObject()->activeSelf()) << "no cleaner hired";
}

TEST_F(MarketWorldTest, ANewProductReplacesTheShopsObjectAfterTheSmokeAndOneFrame) {
    Open();
    Frames(1);
    MarketView& view = View();
    GeneratorModel* old = view.FindModel("FRUIT");
    // The old shop is deleted at once when replaced: watch it through its lifetime only.
    const auto oldObject = old->gameObject()->LifetimeToken();
    Save().money = 1e9;
    // Levels are bought until the product changes, however many that takes. The balance is large
    // enough that money does not stop the loop.
    while (old->ProductIndex == 0)
        view.LevelUpGenerator("FRUIT", true);
    // The level is kept now because the old model must not be read once the replacement has
    // happened.
    const int levelReached = old->level();
    EXPECT_EQ(view.FindModel("FRUIT"), old) << "nothing changes before the menu closes";
    CloseMenu();
    EXPECT_TRUE(view.buildEffet->building);
    // The small extra over the smoke time covers the frame in which the object is swapped.
    Seconds(BuildEffet::kSmokeSeconds + 0.05);
    GeneratorModel* model = view.FindModel("FRUIT");
    // From here on the old pointer serves only as an address to compare, and is not followed.
    ASSERT_NE(model, old);
    EXPECT_EQ(model->gameObject()->name, "fruit_lvl_2(Clone)");
    EXPECT_EQ(model->level(), levelReached);
    EXPECT_TRUE(oldObject.expired());
    auto* audio = dynamic_cast<NullAudioDevice*>(&engine->audio());
    ASSERT_NE(audio, nullptr);
    // The audio device of the test keeps a list of what was played, so the sound is found by the
    // file name of its clip.
    const bool buildingSounded =
        std::any_of(audio->plays().begin(), audio->plays().end(),
                    [&](const auto& play) { return audio->clipFiles().at(play.clip).stem() == "Building"; });
    EXPECT_TRUE(buildingSounded) << "the construction smoke plays its sound";
    EXPECT_EQ(view.generatorControllers.front().first, "FRUIT") << "the shop keeps its place";
}

TEST_F(MarketWorldTest, TheNextShopComesWithTheBiggerBuildingAndEverythingMovesToItsPlace) {
    Open();
    Frames(1);
    MarketView& view = View();
    GameObject* oldBuilding = view._currentViewModel->gameObject();
    // This is exactly the price of the next shop in the game's own data, so the balance ends at 0.
    Save().money = 600.0;
    view.BuildNextShop();
    EXPECT_EQ(Save().evolution, 1);
    EXPECT_EQ(view.money(), 0.0);
    EXPECT_EQ(view._currentViewModel->gameObject()->name, "market_lvl_2(Clone)");
    // The building is exchanged during the call itself, before any more time has run. Fruit shop
    // and checkout already stand on the points of the new building.
    EXPECT_TRUE(oldBuilding->destroyed());
    EXPECT_EQ(ObjectOf("FRUIT")->transform().position(), Point("FRUIT"));
    EXPECT_EQ(view.checkOutSystem->checkOutList[0]->gameObject()->transform().position(), Point("CHECKOUT1"));
    EXPECT_FALSE(view.IsBuild("MEAT")) << "the meat shop stands once the workers are done";

    // Workers walk first and the smoke follows, so both times have to pass before the meat shop
    // counts as built.
    Seconds(BuildEffet::kWorkersWalkSeconds + BuildEffet::kSmokeSeconds + 0.1);
    ASSERT_TRUE(view.IsBuild("MEAT"));
    ASSERT_NE(ObjectOf("MEAT"), nullptr);
    EXPECT_EQ(ObjectOf("MEAT")->transform().position(), Point("MEAT"));
    EXPECT_EQ(view.generatorControllers[1].first, "MEAT");
    EXPECT_EQ(view.GetShopBuildCount(), 2);
}

TEST_F(MarketWorldTest, AnOpenedCheckoutStandsAtItsPlace) {
    Open();
    MarketView& view = View();
    // The second counter waits for the meat shop.
    view.FindModel("MEAT")->level(1);
    Save().money = 600.0;
    ASSERT_TRUE(view.UpgradeCheckout("CHECKOUT2"));
    // The list starts at 0, so CHECKOUT2 is entry 1.
    CheckoutModel* opened = view.checkOutSystem->checkOutList[1];
    ASSERT_NE(opened->gameObject(), nullptr);
    EXPECT_EQ(opened->level, 1);
    EXPECT_EQ(opened->gameObject()->transform().position(), Point("CHECKOUT2"));
}

TEST_F(MarketWorldTest, ABiggerLotReplacesTheOldOneOnceTheWorkersAreDone) {
    Open();
    Frames(1);
    MarketView& view = View();
    ParkingVisualModel* old = view._parkingVisualModel;
    Save().money = 1e6;
    view.BuyEmployeeToGenerator("PARKING");
    // The lot is paid but only queued, so the view still holds the old model until the menu closes
    // and the effect ends.
    EXPECT_EQ(view._parkingVisualModel, old);
    CloseMenu();
    Seconds(BuildEffet::kWorkersWalkSeconds + BuildEffet::kSmokeSeconds + 0.1);
    ASSERT_NE(view._parkingVisualModel, old);
    EXPECT_EQ(view._parkingVisualModel->level, 2);
    EXPECT_EQ(view._parkingVisualModel->gameObject()->name, "parking_lvl_2(Clone)");
    EXPECT_EQ(Save().zones["PARKING"].level, 2);
}

TEST_F(MarketWorldTest, NothingIsPaidTwiceForOneConstruction) {
    Open();
    Frames(1);
    MarketView& view = View();
    Save().money = 1e6;
    view.BuyEmployeeToGenerator("PARKING");
    const double afterLot = view.money();
    // The first lot is paid and still waiting for the menu, so this second call must leave the
    // balance alone.
    view.BuyEmployeeToGenerator("PARKING");
    EXPECT_EQ(view.money(), afterLot) << "the second lot waits for the first";
    CloseMenu();
    // The menu is closed and the lot is under construction. A new shop is refused during that
    // time, and the same call succeeds once the lot stands.
    view.BuildNextShop();
    EXPECT_EQ(view.money(), afterLot) << "no shop while the lot goes up";
    EXPECT_EQ(Save().evolution, 0);
    Seconds(BuildEffet::kWorkersWalkSeconds + BuildEffet::kSmokeSeconds + 0.1);
    EXPECT_EQ(view._parkingVisualModel->level, 2);
    view.BuildNextShop();
    EXPECT_EQ(Save().evolution, 1);
}

TEST_F(MarketWorldTest, TheCleanerWorksWhileTheEfficiencyUpTimeRuns) {
    Open();
    Frames(1);
    constexpr int kSecondsLeft = 3;
    GamePlaySytem::BuffCd.efficiencyUpCD = GamePlaySytem::instance->NowTime() + kSecondsLeft;
    // The end time was written directly, so the view has to check it once. The cleaner then leaves
    // without another call.
    View().CheckCleaner();
    GameObject* cleaner = View().GetTransformForZone("CLEANER")->gameObject();
    EXPECT_TRUE(cleaner->activeSelf());
    Seconds(kSecondsLeft + 0.5);
    EXPECT_FALSE(cleaner->activeSelf());
}

TEST_F(MarketWorldTest, TheSanitationWorkerComesWithEveryLotOnceResearched) {
    Open();
    Frames(1);
    // The bonus is set before the lot is bought, so the worker has to appear on the new lot and
    // not just on the one from the start.
    GamePlaySytem::instance->_increaseCarNum = 0.1f;
    Save().money = 1e6;
    View().BuyEmployeeToGenerator("PARKING");
    CloseMenu();
    Seconds(BuildEffet::kWorkersWalkSeconds + BuildEffet::kSmokeSeconds + 0.1);
    Frames(1);
    Transform* worker = View()._parkingVisualModel->transform()->Find("SANITATIONWORKER");
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(worker->gameObject()->activeSelf());
}

TEST_F(MarketWorldTest, OnlyTheEffectStartedLastCallsBack) {
    Open();
    BuildEffet& effect = *View().buildEffet;
    int first = 0;
    int second = 0;
    effect.buildOverCallback = [&first] { ++first; };
    // The first effect has workers and smoke. After one second it is still running when the
    // second, smoke only, takes over.
    effect.ShowEffect(Vector3(0.0f));
    Seconds(1.0);
    effect.buildOverCallback = [&second] { ++second; };
    effect.PlaySmoke(Vector3(5.0f, 0.0f, 5.0f), false);
    Seconds(BuildEffet::kSmokeSeconds - 0.1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(effect.building);
    // The total time now exceeds what the first effect would have needed as well, which shows that
    // its callback is gone and not just late. The second has been called exactly once.
    Seconds(BuildEffet::kWorkersWalkSeconds + BuildEffet::kSmokeSeconds);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(effect.building);
}

} // namespace
