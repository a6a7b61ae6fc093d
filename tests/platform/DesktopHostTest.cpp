#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "meta/GameSDK.h"
#include "platform/DesktopHost.h"
#include "platform/HostOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace {

// The desktop host behind the game's real bridge: requests go out through GameSDK, the
// overlay shows them, and only what the player sees through earns the bridge's callback.
class DesktopHostTest : public EngineFixture {
protected:
    DesktopHostTest() {
        auto desktop = std::make_unique<DesktopHost>(true);
        desktopHost = desktop.get();
        engine->SetHost(std::move(desktop));
        sdk = engine->scene().CreateObject("GameSDK")->AddComponent<GameSDK>();
    }

    HostOverlay& overlay() {
        HostOverlay* shown = desktopHost->overlay();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    void WatchVideo() {
        sdk->ShowRewardVideo("A", [this] { ++rewards; });
    }
    void BuyPack() {
        sdk->IAP("3", [this] { ++purchases; });
    }

    DesktopHost* desktopHost = nullptr;
    GameSDK* sdk = nullptr;
    int rewards = 0;
    int purchases = 0;
};

TEST_F(DesktopHostTest, NothingIsShownBeforeTheFirstRequest) {
    EXPECT_EQ(desktopHost->overlay(), nullptr);
}

TEST_F(DesktopHostTest, AVideoWatchedToTheEndRewardsOnce) {
    WatchVideo();
    EXPECT_TRUE(overlay().videoShowing());
    Seconds(HostOverlay::kVideoSeconds - 0.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(overlay().videoShowing());
    EXPECT_NEAR(overlay().videoSecondsLeft(), 0.5f, 0.05f);
    Seconds(1.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(overlay().videoShowing());
    // Closing what is gone, or waiting on, pays nothing more.
    overlay().videoCloseButton()->onClick.Invoke();
    Seconds(HostOverlay::kVideoSeconds * 2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopHostTest, AVideoClosedEarlyGivesNoReward) {
    WatchVideo();
    Seconds(HostOverlay::kVideoSeconds - 1.0);
    overlay().videoCloseButton()->onClick.Invoke();
    EXPECT_FALSE(overlay().videoShowing());
    Seconds(HostOverlay::kVideoSeconds * 2);
    EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopHostTest, ARequestWhileAVideoPlaysIsAnsweredAtThatVideosEnd) {
    WatchVideo();
    Seconds(HostOverlay::kVideoSeconds - 1.0);
    WatchVideo();
    EXPECT_NEAR(overlay().videoSecondsLeft(), 1.0f, 0.05f) << "the video plays on";
    Seconds(1.5);
    EXPECT_EQ(rewards, 1) << "one video, one reward";
    EXPECT_FALSE(overlay().videoShowing());

    WatchVideo();
    EXPECT_FLOAT_EQ(overlay().videoSecondsLeft(), HostOverlay::kVideoSeconds) << "the next one starts afresh";
}

TEST_F(DesktopHostTest, BuyConfirmsThePurchaseAndCancelDoesNot) {
    BuyPack();
    EXPECT_TRUE(overlay().storeShowing());
    overlay().cancelButton()->onClick.Invoke();
    EXPECT_FALSE(overlay().storeShowing());
    Seconds(1.0);
    EXPECT_EQ(purchases, 0);

    BuyPack();
    overlay().buyButton()->onClick.Invoke();
    EXPECT_FALSE(overlay().storeShowing());
    EXPECT_EQ(purchases, 1);
    // A second tap on a dialog already gone buys nothing.
    overlay().buyButton()->onClick.Invoke();
    EXPECT_EQ(purchases, 1);
}

// Real money is at stake: the store's confirmation credits the pack confirmed, even when the
// player asked for another one while the first confirmation was open.
TEST_F(DesktopHostTest, AConfirmationCreditsThePackItConfirms) {
    int gems = 0;
    sdk->IAP("1", [&] { gems += 500; });
    sdk->IAP("4", [&] { gems += 6500; });
    sdk->IAP("4", [&] { gems += 6500; });
    ASSERT_TRUE(overlay().storeShowing());
    overlay().buyButton()->onClick.Invoke();
    EXPECT_EQ(gems, 500) << "pack 1 was confirmed";
    // The second request gets its own confirmation next; cancelling it credits nothing.
    ASSERT_TRUE(overlay().storeShowing());
    overlay().cancelButton()->onClick.Invoke();
    EXPECT_FALSE(overlay().storeShowing()) << "pack 4 asked for twice is confirmed once";
    EXPECT_EQ(gems, 500);
    // Confirmed later after all, it credits its own gems once.
    sdk->IAP("4", [&] { gems += 6500; });
    overlay().buyButton()->onClick.Invoke();
    EXPECT_EQ(gems, 7000);
    overlay().buyButton()->onClick.Invoke();
    EXPECT_EQ(gems, 7000);
}

TEST_F(DesktopHostTest, TheBannerAndTheRatingPromptShow) {
    sdk->ShowBanner("X");
    EXPECT_TRUE(overlay().bannerShowing());
    sdk->ShowRateGame();
    EXPECT_TRUE(overlay().ratingShowing());
    overlay().starButton(3)->onClick.Invoke();
    EXPECT_EQ(overlay().rating(), 4);
    overlay().rateCloseButton()->onClick.Invoke();
    EXPECT_FALSE(overlay().ratingShowing());
    EXPECT_TRUE(overlay().bannerShowing());
    EXPECT_EQ(rewards + purchases, 0);
}

TEST_F(DesktopHostTest, TheOverlayDrawsAboveEveryMenu) {
    sdk->ShowBanner("X");
    const Canvas* canvas = overlay().gameObject()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_EQ(canvas->sortOrder, HostOverlay::kSortOrder);
}

} // namespace
