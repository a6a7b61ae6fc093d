/*
 * Buys parking fee levels with gems in the menu that a tap on the fee booth opens. The level lives
 * in the preferences and the gems in the save file, so the tests follow both stores as well as the
 * menu's own level. StoreLevel puts a level in place as if the game had just started, and SetGems
 * then sets the balance and redraws the menu. The last test makes saving fail to show that neither
 * store moves without the other.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "e2e/MenuFixture.h"
#include "meta/ParkingFeeContent.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "persistence/SaveSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MarketSlider.h"
#include "ui/ParkingManagerMenu.h"
#include "ui/ParkingMenu.h"
#include "ui/UISystem.h"

namespace {

// The parking manager menu in the real game, opened by a tap on the fee booth.
class ParkingManagerMenuTest : public MenuFixture {
protected:
    static constexpr const char* kButton = "UI/Menus/ParkingManagerMenu/Content/UpgradeButton";

    ParkingManagerMenuTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    ParkingManagerMenu& Menu() { return *UISystem::instance->_parkingManagerMenu; }
    // A level that was never stored reads as 0.
    int StoredLevel() { return engine->preferences().GetInt(PrefKeys::ParkingFeeLv.name, 0); }
    void OpenByTap() {
        ASSERT_NE(ParkingFeeContent::instance, nullptr);
        GameObject* booth = ParkingFeeContent::instance->gameObject();
        // The booth has to be on the screen to be tapped. A duration of 0 moves the camera at
        // once, and the frame after it lets the new view take effect before the tap is aimed.
        CameraMovementController::MoveCamera(&booth->transform(), 0.0f);
        Frames(1);
        const auto* box = booth->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The tap is aimed at the middle of the collider in world space, since the object's own
        // origin may lie outside the box.
        ASSERT_TRUE(TapWorld(booth->transform().TransformPoint(box->center)));
        ASSERT_TRUE(RunUntil(
            [&] {
                return UISystem::instance->CurrentMenu == &Menu() && !UISystem::instance->IsMenuTransitioning;
            },
            2.0))
            << "a tap on the fee booth opens the menu";
        EXPECT_FALSE(UISystem::instance->_parkingMenu->IsVisible) << "the lot around the booth stays shut";
    }
    // The fee level as a new start reads it.
    void StoreLevel(int level) {
        engine->preferences().SetInt(PrefKeys::ParkingFeeLv.name, level);
        // Writing the preference alone does not reach the open menu, which reads the level when it
        // is initialized. SetGems follows in the tests, so that the display is redrawn too.
        Menu().InitializeInternal();
    }
    void SetGems(int gems) {
        View().gems(gems);
        // Setting the gems on the view leaves the menu's colours and labels as they were until it
        // is refreshed.
        Menu().RefreshView();
    }
};

TEST_F(ParkingManagerMenuTest, TheLastLevelTakesTheLastGemsAndNothingMore) {
    OpenByTap();
    StoreLevel(ParkingManagerMenu::maxLv - 1);
    // The balance equals the cost, so the purchase must go through and end at exactly 0.
    SetGems(ParkingManagerMenu::cost);
    EXPECT_EQ(Menu().Level_text->text, std::to_string(ParkingManagerMenu::maxLv - 1));
    ASSERT_TRUE(TapElement(kButton));
    EXPECT_EQ(View().gems(), 0);
    EXPECT_EQ(Menu().currentLv, ParkingManagerMenu::maxLv);
    EXPECT_EQ(StoredLevel(), ParkingManagerMenu::maxLv);
    EXPECT_EQ(Menu().Level_text->text, "MAX");
    EXPECT_TRUE(Menu().maxText->activeSelf());
    EXPECT_FALSE(Menu().btnText->activeSelf());
    EXPECT_FLOAT_EQ(Menu().slider->value(), 1.0f);

    // With gems in hand again, a second tap at the last level must leave both the gems and the
    // level alone.
    SetGems(100);
    ASSERT_TRUE(TapElement(kButton));
    EXPECT_EQ(View().gems(), 100);
    EXPECT_EQ(Menu().currentLv, ParkingManagerMenu::maxLv);
}

TEST_F(ParkingManagerMenuTest, GemsShortOfTheCostGreyTheButtonAndBuyNothing) {
    OpenByTap();
    StoreLevel(3);
    SetGems(ParkingManagerMenu::cost - 1);
    // White has every channel at 1, so a red value below 1 is enough to tell the grey button.
    EXPECT_LT(Menu().btn_bg->color.r, 1.0f) << "grey";
    ASSERT_TRUE(TapElement(kButton));
    EXPECT_EQ(View().gems(), ParkingManagerMenu::cost - 1);
    EXPECT_EQ(Menu().currentLv, 3);
    EXPECT_EQ(StoredLevel(), 3);
    SetGems(ParkingManagerMenu::cost);
    EXPECT_EQ(Menu().btn_bg->color, Color(1.0f)) << "white once the gems suffice";
}

TEST_F(ParkingManagerMenuTest, AStoredLevelAtOrPastTheLastShowsTheMaximum) {
    OpenByTap();
    // A stored level past the last is shown as the maximum but is not written back: maxLv + 5 is
    // still stored after the tap.
    for (const int stored : {ParkingManagerMenu::maxLv, ParkingManagerMenu::maxLv + 5}) {
        StoreLevel(stored);
        SetGems(1000);
        EXPECT_EQ(Menu().Level_text->text, "MAX");
        ASSERT_TRUE(TapElement(kButton));
        EXPECT_EQ(View().gems(), 1000) << stored;
        EXPECT_EQ(StoredLevel(), stored);
    }
}

// The level must never reach the disk without its gems: once a level is stored, the save file already holds
// the gems it cost, and a purchase whose gems cannot be saved is not made.
TEST_F(ParkingManagerMenuTest, ALevelIsStoredOnlyWithItsGemsOnDisk) {
    OpenByTap();
    StoreLevel(0);
    SetGems(50);
    ASSERT_TRUE(TapElement(kButton));
    EXPECT_EQ(StoredLevel(), 1);
    SaveSystem& saves = *GamePlaySytem::instance->_saveSystem;
    // The save is read back from disk, because the gems in memory would look right even if nothing
    // had been written.
    const std::optional<SaveModel> onDisk = saves.LoadLocalSave();
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->gems, 50 - ParkingManagerMenu::cost) << "the gems are on disk with the level";

    FileSystemCalls failing;
    // Only the flush is replaced. It fails the way a system call does, with -1 and errno set, so
    // the save breaks off at the step meant to make it durable.
    failing.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    saves.SetFileSystemCalls(failing);
    ASSERT_TRUE(TapElement(kButton));
    // The normal calls are put back before the checks, so that later saves by the same game do not
    // fail as well.
    saves.SetFileSystemCalls({});
    // Only the first purchase counts: the balance stays at 50 less one cost, not two.
    EXPECT_EQ(View().gems(), 50 - ParkingManagerMenu::cost) << "the gems are given back";
    EXPECT_EQ(Menu().currentLv, 1);
    EXPECT_EQ(StoredLevel(), 1) << "no level without its gems saved";
}

} // namespace
