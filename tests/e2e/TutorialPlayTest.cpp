/*
 * Plays the tutorial with real taps and checks the current step, the open menu and the saved
 * preferences after each stage. A test either taps the markers itself with TapMarker, or adds a
 * TutorialFollower to do the tapping while PlayPast runs frames until the step has moved on. The
 * step stored under TutComplete decides where play begins, so the derived fixtures write it before
 * the base SetUp brings the game up. One-off guides, such as those for the queue, the police
 * station and the school, wait in the same controller and keep their progress under preference
 * keys of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "common/LocalizedText.h"
#include "core/GeneratorModel.h"
#include "meta/ParkingFeeContent.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/ParticleEmitter.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "simulation/VendingMachineController.h"
#include "ui/OfficeManagerMenu.h"
#include "ui/PremiumResearchesMenu.h"
#include "ui/SellingPointMenu.h"
#include "ui/TutorialFollower.h"
#include "ui/TutorialMarker.h"
#include "ui/UISystem.h"
#include "world/BuildEffet.h"

namespace {

// The tutorial played from a fresh data folder by a player who taps where its markers point, through the
// event system and the camera's view of the world, as a finger does.
class TutorialPlayTest : public MenuFixture {
protected:
    void SetUp() override {
        // Written only when the key is absent, so a derived fixture that stored a later step
        // before calling this SetUp keeps it. In a fresh folder the default goes in and play
        // starts with the greetings.
        if (!engine->preferences().HasKey(PrefKeys::TutComplete.name))
            engine->preferences().SetInt(PrefKeys::TutComplete.name, PrefKeys::TutComplete.defaultValue);
        MenuFixture::SetUp();
    }
    // The static pointer is read again at each call, so after Reopen and Open this gives the new
    // run's controller. A reference kept across a restart would still name the old one.
    TutorialController& Tutorial() { return *TutorialController::_instance; }
    UISystem& Menus() { return *UISystem::instance; }
    int Step() { return Tutorial()._step(); }

    // The marker on screen, once it stands over its target.
    TutorialMarker* PlacedMarker() {
        // Null covers three cases: no marker is shown, the shown object carries no TutorialMarker,
        // or the marker has no click point yet. A non-null result therefore means ClickPoint can
        // be dereferenced in the same frame.
        GameObject* shown = Tutorial().ShownMarker();
        auto* marker = shown ? shown->GetComponent<TutorialMarker>() : nullptr;
        return marker && marker->ClickPoint() ? marker : nullptr;
    }
    // Taps the middle of the marker on screen, once one stands over its target.
    bool TapMarker() {
        // Waiting here lets calls follow one another directly, since the next step's marker may
        // take some frames to arrive. A timeout is recorded and returned as false, so the caller's
        // ASSERT_TRUE stops the test before a null marker is used.
        if (!RunUntil([&] { return PlacedMarker() != nullptr; }, 3.0)) {
            ADD_FAILURE() << "no marker on screen at step " << Step();
            return false;
        }
        Tap(*PlacedMarker()->ClickPoint());
        return true;
    }
    // The dialog on the screen and clear of the marker's target, whenever both show.
    void ExpectDialogClear() {
        GameObject* dialog = Tutorial()._dialog;
        TutorialMarker* marker = PlacedMarker();
        // PlayPast calls this in each frame, so frames with nothing to compare are passed over: no
        // dialog, a hidden one, or no placed marker. A marker that stands on the dialog itself is
        // left out too, because there the overlap is intended.
        if (!dialog || !dialog->activeInHierarchy() || !marker || marker->OnDialog()) return;
        const ScreenRect box = dialog->GetComponent<RectTransform>()->screenRect();
        const ScreenRect target = *marker->ClickArea();
        const Screen& screen = engine->screen();
        // Each edge has one unit of slack for rounding in the layout.
        EXPECT_TRUE(box.x >= -1.0f && box.y >= -1.0f && box.x + box.width <= screen.width + 1.0f &&
                    box.y + box.height <= screen.height + 1.0f)
            << "the dialog leaves the screen at step " << Step();
        // Two boxes are apart when one ends before the other begins on at least one axis. With the
        // slack, a dialog from y 100 with height 200 still clears a target at y 299.5, because 300
        // is not above 300.5.
        const bool apart = box.y + box.height <= target.y + 1.0f ||
                           target.y + target.height <= box.y + 1.0f || box.x + box.width <= target.x + 1.0f ||
                           target.x + target.width <= box.x + 1.0f;
        EXPECT_TRUE(apart) << "the dialog " << box.x << "," << box.y << " " << box.width << "x" << box.height
                           << " covers the target " << target.x << "," << target.y << " " << target.width
                           << "x" << target.height << " of step " << Step();
    }
    // Runs until the stored step is past `step`, checking the dialog every frame.
    bool PlayPast(int step, double capSeconds) {
        // Nothing is tapped here, so a follower must already be in the scene or the wait runs into
        // its cap. The condition is "greater than", so one call can cover several steps:
        // PlayPast(3, ...) plays steps 1 to 3 and returns once the step is 4 or more.
        const bool passed = RunUntil(
            [&] {
                // Checked before the step is compared, so the frame that completes the step is
                // covered as well.
                ExpectDialogClear();
                return Step() > step;
            },
            capSeconds);
        if (!passed) {
            GameObject* shown = Tutorial().ShownMarker();
            // The coordinates fall back to 0,0 when no marker is placed, so they mean a position
            // only after "placed at".
            ADD_FAILURE() << "stuck at step " << Step() << " with " << (shown ? shown->name : "no marker")
                          << (PlacedMarker() ? " placed at " : " not placed")
                          << (PlacedMarker() ? PlacedMarker()->ClickPoint()->x : 0.0f) << ","
                          << (PlacedMarker() ? PlacedMarker()->ClickPoint()->y : 0.0f);
        }
        return passed;
    }
    VendingMachineController* VendingMachine() {
        GameObject* machine = ZoneObject("VENDINGMACHINE_1");
        return machine ? machine->GetComponent<VendingMachineController>() : nullptr;
    }
    // The follower starts tapping as soon as frames run. Tests add it after checking the state
    // that its first tap would change.
    void AddFollower() { engine->scene().CreateObject("Follower")->AddComponent<TutorialFollower>(); }
    bool SettledOn(const MarketMenu* menu) {
        // CurrentMenu alone is not enough, because a menu can be current while it is still
        // animating in or out.
        return Menus().CurrentMenu == menu && !Menus().IsMenuTransitioning;
    }
};

// Follows the first part in step order: greetings 1 to 3, the fruit shop 4, its level-up 5 and
// back button 6, the vending machine 7, the parking fee 8, the office and its tabs from 9, and the
// end of the part after 14. Each stage relies on the one before it, so the steps are asserted and
// the first one stuck ends the test.
TEST_F(TutorialPlayTest, TheFirstPartIsPlayedThroughByTheMarkersTaps) {
    ASSERT_TRUE(Tutorial().IsShowing()) << "a new player meets the guide at once";
    EXPECT_EQ(Tutorial()._titleText->text, "Anna");
    EXPECT_FALSE(GamePlaySytem::instance->CheckInMainView()) << "no events while the guide speaks";
    AddFollower();
    GeneratorModel& fruit = *View().FindModel("FRUIT");
    // Level and gems are read before the first tap, since the later checks compare against them
    // instead of fixed amounts.
    const int startLevel = fruit.level();
    const int startGems = View().gems();

    ASSERT_TRUE(PlayPast(3, 6.0)) << "the three greetings go on with a tap on the bubble";
    ASSERT_TRUE(PlayPast(4, 4.0));
    // The step may move on while the menu is still opening, so settling gets a wait of its own.
    ASSERT_TRUE(RunUntil([&] { return SettledOn(Menus()._sellingPointMenu); }, 2.0))
        << "the marker over the fruit shop opens its menu";
    ASSERT_TRUE(PlayPast(5, 4.0));
    EXPECT_EQ(fruit.level(), startLevel + 1) << "the level-up marker buys one level";
    ASSERT_TRUE(PlayPast(6, 4.0));
    ASSERT_TRUE(RunUntil([&] { return !MenuOpen(); }, 2.0)) << "the back marker closes the menu";

    VendingMachineController* machine = VendingMachine();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(PlayPast(7, 4.0));
    // Emptying the machine clears canGet but leaves the amount in reward, so the fixed tutorial
    // amount can still be read after the tap.
    EXPECT_DOUBLE_EQ(machine->reward, VendingMachineController::kTutorialReward);
    EXPECT_FALSE(machine->canGet) << "the machine was emptied";
    ParkingFeeContent& booth = *ParkingFeeContent::instance;
    // Read as soon as step 7 is past: the booth must already hold the tutorial amount before step
    // 8 has it collected.
    EXPECT_DOUBLE_EQ(booth.reward, ParkingFeeContent::kTutorialReward);
    ASSERT_TRUE(PlayPast(8, 4.0));
    EXPECT_FALSE(booth.canGet) << "the fee was collected";

    ASSERT_TRUE(PlayPast(9, 4.0));
    OfficeManagerMenu* office = Menus()._officeManagerMenu;
    ASSERT_TRUE(RunUntil([&] { return SettledOn(office); }, 2.0)) << "the office marker opens the office";
    EXPECT_EQ(office->SelectedTab, OfficeManagerMenu::Tab::Buildings);
    ASSERT_TRUE(PlayPast(10, 4.0));
    ASSERT_TRUE(PlayPast(11, 4.0));
    EXPECT_EQ(office->SelectedTab, OfficeManagerMenu::Tab::FreeGems);
    ASSERT_TRUE(PlayPast(12, 4.0));
    EXPECT_GT(View().gems(), startGems) << "the free gems were taken";
    ASSERT_TRUE(PlayPast(13, 4.0));
    ASSERT_TRUE(RunUntil([&] { return !MenuOpen(); }, 2.0));
    ASSERT_TRUE(PlayPast(14, 4.0));

    EXPECT_TRUE(Tutorial().isGuideOver());
    EXPECT_FALSE(Tutorial().IsShowing());
    EXPECT_TRUE(View().buildEffet->firework1->isPlaying()) << "fireworks for the first loop done";
    // The preference holds the next step to play, not the last one played: finishing step 14
    // leaves 15. The fixture for the second part starts from a value of the same kind,
    // kFirstPartLastStep + 1.
    EXPECT_EQ(engine->preferences().GetInt(PrefKeys::TutComplete.name), 15);
    EXPECT_TRUE(GamePlaySytem::instance->CheckInMainView()) << "events count again in the main view";

    // The vending machine, refilled, now pays its share of the profits.
    ASSERT_TRUE(RunUntil([&] { return machine->canGet; }, machine->cd + 2.0f));
    // The tap goes to a place on the screen, so the machine has to be in view first. A duration of
    // zero moves the camera at once, and the two frames let the icon over the machine follow.
    CameraMovementController::MoveCamera(machine->transform(), 0.0f);
    Frames(2);
    ASSERT_TRUE(TapElement("PopTipsCanvas/PopTips/VENDINGMACHINE_1/Icon"));
    EXPECT_FALSE(machine->canGet);
    // The share itself is not compared with a number; the check is that the tutorial's fixed
    // amount is no longer what the machine pays.
    EXPECT_NE(machine->reward, VendingMachineController::kTutorialReward);
}

TEST_F(TutorialPlayTest, TapsBesideTheMarkerStartNothing) {
    ASSERT_TRUE(TapMarker());
    ASSERT_TRUE(TapMarker());
    ASSERT_TRUE(TapMarker());
    ASSERT_TRUE(RunUntil([&] { return PlacedMarker() != nullptr; }, 3.0)) << "step 4 over the fruit shop";
    ASSERT_EQ(Step(), 4);

    // A true result from these helpers says that the tap was made, not that anything answered it.
    // Both taps succeed here while no menu may open.
    ASSERT_TRUE(TapZone("OFFICE"));
    ASSERT_TRUE(TapElement("UI/MainColumn/MainMenu/BottomDock/BottomButtons/ShopButton"));
    // Half a second gives a wrongly opened menu time to appear before the check.
    Seconds(0.5);
    EXPECT_FALSE(MenuOpen()) << "neither the office nor the shop button opens a menu";
    EXPECT_EQ(Step(), 4);
    ASSERT_TRUE(TutorialController::_instance->black_bg->activeInHierarchy()) << "the world is dimmed";

    // Back over the fruit shop: its marker still shows where the camera now looks.
    CameraMovementController::MoveCamera(View().FindModel("FRUIT")->transform(), 0.0f);
    Frames(1);
    ASSERT_TRUE(TapMarker());
    ASSERT_TRUE(RunUntil([&] { return SettledOn(Menus()._sellingPointMenu); }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return Step() == 5 && PlacedMarker(); }, 2.0));
    // If the hire could not be paid for, an unchanged employee count would prove nothing about the
    // tap being held back.
    ASSERT_TRUE(View().QuoteEmployee("FRUIT").affordable) << "a hire would go through if the tap reached it";
    const int employees = Save().zones["FRUIT"].employeesBought;
    // Both taps aim at real buttons of the open menu while step 5 asks for the level-up. Hiring
    // belongs to no step here, and the back button is the target of step 6.
    ASSERT_TRUE(TapElement("UI/Menus/SellingPointMenu/Hire/HireButton"));
    ASSERT_TRUE(TapElement("UI/Menus/SellingPointMenu/Header/BackButton"));
    Seconds(0.3);
    EXPECT_EQ(Save().zones["FRUIT"].employeesBought, employees) << "the hire button lies under the tutorial";
    EXPECT_TRUE(SettledOn(Menus()._sellingPointMenu)) << "the back button waits for its own step";
    EXPECT_EQ(Step(), 5);
}

TEST_F(TutorialPlayTest, AfterARestartAMenuStepWaitsForItsMenu) {
    // Three taps answer the greetings and the fourth opens the fruit shop, which brings the
    // level-up step with its marker.
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(TapMarker());
    ASSERT_TRUE(RunUntil([&] { return Step() == 5 && PlacedMarker(); }, 3.0));
    GeneratorModel* fruit = View().FindModel("FRUIT");
    // The level is kept as a number because the model belongs to the first run. Reopen starts a
    // fresh engine, so the model is looked up again for the final comparison.
    const int level = fruit->level();

    Reopen(60);
    Open();
    Seconds(kStartSeconds);
    // The step survives the restart through the preferences, but the open menu does not, so step 5
    // has no button to point at.
    EXPECT_EQ(Step(), 5);
    EXPECT_FALSE(Tutorial().IsShowing()) << "the level-up step waits for the fruit shop's menu";
    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(RunUntil([&] { return SettledOn(Menus()._sellingPointMenu); }, 2.0));
    ASSERT_TRUE(TapMarker());
    // Read straight after the tap without another wait, so the purchase and the step change must
    // both happen within the tap itself.
    EXPECT_EQ(View().FindModel("FRUIT")->level(), level + 1);
    EXPECT_EQ(Step(), 6);
}

TEST_F(TutorialPlayTest, AMenuClosedUnderAStepLetsTheTutorialGoOn) {
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(TapMarker());
    ASSERT_TRUE(
        RunUntil([&] { return Step() == 5 && PlacedMarker() && SettledOn(Menus()._sellingPointMenu); }, 3.0));
    // The game closes the menu by itself (the built-in player's own business, say): the level-up step has
    // nothing to stand on and waits for the menu, letting taps through.
    engine->Shared<MenuOpeners>().HideCurrentMenu();
    // Only the display goes away. The step stays at 5, so closing the menu neither skips the
    // level-up nor counts as doing it.
    ASSERT_TRUE(RunUntil([&] { return !Tutorial().IsShowing(); }, 2.0));
    EXPECT_EQ(Step(), 5);
    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(TapMarker()) << "the reopened menu brings the step back";
    ASSERT_TRUE(
        RunUntil([&] { return Step() == 6 && PlacedMarker() && SettledOn(Menus()._sellingPointMenu); }, 2.0));

    // The step that asks to close the menu is done once the menu is closed.
    engine->Shared<MenuOpeners>().HideCurrentMenu();
    // No marker is tapped between steps 6 and 7: the closed menu alone completes step 6, however
    // it was closed.
    ASSERT_TRUE(RunUntil([&] { return Step() == 7 && PlacedMarker(); }, 3.0))
        << "the vending machine is next";
}

// Past the first part: the rest plays once the butcher's opens.
class TutorialSecondPartTest : public TutorialPlayTest {
protected:
    void SetUp() override {
        // This has to come before the base SetUp, which keeps a stored step but would write the
        // new player's default if it found none.
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
        TutorialPlayTest::SetUp();
    }
};

TEST_F(TutorialSecondPartTest, BuildingTheButchersPlaysTheSecondPart) {
    ASSERT_TRUE(Tutorial().isGuideOver());
    ASSERT_FALSE(Tutorial().IsShowing());
    // The quoted price is provided first, because the build is asserted to succeed and the
    // starting money may not cover it.
    View().ModifyMoney(View().QuoteNextShop().shownPrice);
    ASSERT_TRUE(View().BuildNextShop());
    ASSERT_TRUE(RunUntil([&] { return Tutorial().IsShowing(); }, 10.0))
        << "the butcher's reopens the tutorial";
    EXPECT_TRUE(View().IsBuild("MEAT"));
    // isGuideOver was true a moment ago and turns false again: it tells whether a part is waiting
    // to be played now, not whether the first part was ever finished.
    EXPECT_FALSE(Tutorial().isGuideOver());
    AddFollower();

    ASSERT_TRUE(PlayPast(15, 4.0));
    ASSERT_TRUE(RunUntil([&] { return SettledOn(Menus()._preminumResearchMenu); }, 2.0))
        << "the research marker opens the premium researches";
    // Covers steps 16 and 17 in one wait, hence the longer cap. Step 18 is then current, which is
    // when the guide's position is compared.
    ASSERT_TRUE(PlayPast(17, 6.0));
    EXPECT_EQ(Tutorial()._character->anchoredPosition.x, TutorialController::kCharacterSideX)
        << "the guide steps to the right for the last word";
    ASSERT_TRUE(PlayPast(18, 3.0));
    EXPECT_TRUE(Tutorial().isGuideOver());
    EXPECT_FALSE(Tutorial().IsShowing());
    EXPECT_TRUE(RunUntil([&] { return !MenuOpen(); }, 3.0))
        << "the player closes the researches after reading";
}

TEST_F(TutorialSecondPartTest, AOneOffGuideWaitsBehindTheTutorialThenPlays) {
    View().ModifyMoney(View().QuoteNextShop().shownPrice);
    ASSERT_TRUE(View().BuildNextShop());
    ASSERT_TRUE(RunUntil([&] { return Tutorial().IsShowing(); }, 10.0));
    // Copied by value into the trigger, which runs only after the tutorial has finished.
    const Vector3 queue = View().FindModel("FRUIT")->transform()->position();
    // While the tutorial shows, a trigger is queued instead of run, which the queue size of one
    // confirms. With nothing showing, as in the police station test below, the first trigger runs
    // at once.
    Tutorial().AddGuideTrigger([this, queue] { Tutorial().ShowHoldUpGuide(queue); });
    ASSERT_EQ(Tutorial().guideQueue.size(), 1u) << "the crowd's guide waits its turn";
    AddFollower();

    ASSERT_TRUE(PlayPast(18, 12.0));
    ASSERT_TRUE(Tutorial().IsShowing()) << "the queued guide follows at once";
    EXPECT_EQ(Tutorial()._desText->text, "Look at that queue! Customers are waiting too long here.");
    ASSERT_TRUE(RunUntil([&] { return Tutorial()._stepHold() > TutorialController::kLastHoldUpStep; }, 4.0));
    EXPECT_FALSE(Tutorial().IsShowing());
    EXPECT_EQ(engine->preferences().GetInt(PrefKeys::HoldGuide.name), 3);
}

// After the whole tutorial: the guides of the police station and the school, as their researches call them.
class BuildingGuidesTest : public TutorialPlayTest {
protected:
    void SetUp() override {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
        TutorialPlayTest::SetUp();
        // The two researches are owned: their buildings stand.
        GamePlaySytem::instance->_buildPoliceStation = true;
        GamePlaySytem::instance->_vendingImprove = 0.1f;
        // Runs after both fields are set, so that it finds the two researches owned when it puts
        // up the buildings.
        View().BuildExtra();
    }
    bool FireworksPlaying() { return View().buildEffet->firework1->isPlaying(); }
};

TEST_F(BuildingGuidesTest, ThePoliceGuideFollowsTheCarAndTheSchoolGuideJumpsToTheSchool) {
    const Transform* car = View()._policeModel->transform().Find("PoliceCar");
    ASSERT_NE(car, nullptr);
    Tutorial().AddGuideTrigger([this] { Tutorial().ShowPoliceGuide(); });
    // The police guide already occupies the screen, so this one waits and must start by itself
    // when the first is done.
    Tutorial().AddGuideTrigger([this] { Tutorial().ShowSchoolGuide(); });
    ASSERT_TRUE(Tutorial().IsShowing());
    EXPECT_EQ(Tutorial()._desText->text, LocalizedText("POLICE_STATION_DESC", "RESEARCHES"));
    EXPECT_EQ(CameraMovementController::ElementLockedOn, car) << "the camera keeps to the police car";
    // The fireworks start shortly after the guide, not with it: none in the first moment, then
    // playing within 0.2 seconds.
    EXPECT_FALSE(FireworksPlaying());
    Seconds(0.2);
    EXPECT_TRUE(FireworksPlaying()) << "fireworks greet the new building";
    // Added only now, because its tap on the car would end the police guide before the text,
    // camera and fireworks were checked.
    AddFollower();

    ASSERT_TRUE(RunUntil([&] { return Tutorial()._stepPolice() > 1; }, 3.0)) << "the follower taps the car";
    EXPECT_EQ(CameraMovementController::ElementLockedOn, nullptr) << "the camera no longer follows the car";
    ASSERT_TRUE(Tutorial().IsShowing()) << "the school's guide was waiting";
    EXPECT_EQ(Tutorial()._desText->text, LocalizedText("SCHOOL_DESC", "RESEARCHES"));
    const Vector2 school = ScreenOf(View()._studentModel->transform().position());
    // Only the horizontal position is checked: on a screen 540 wide, the school must lie between
    // 268 and 272.
    EXPECT_NEAR(school.x, engine->screen().width * 0.5f, 2.0f) << "the camera jumped to the school";
    ASSERT_TRUE(RunUntil([&] { return Tutorial()._stepSchool() > 1; }, 3.0))
        << "the follower taps the school";
    EXPECT_FALSE(Tutorial().IsShowing());
    // The lock is shared static state, so the last guide has to release it or the player could not
    // move the camera afterwards.
    EXPECT_FALSE(CameraMovementController::IsLocked);
    EXPECT_EQ(engine->preferences().GetInt(PrefKeys::PoliceGuide.name), 2);
    EXPECT_EQ(engine->preferences().GetInt(PrefKeys::SchoolGuide.name), 2);
}

} // namespace
