/*
 * Checks that the welcome-back offer reaches the player's money once, in the right multiple,
 * whichever way the menu is left. ComeBack plays a short first run, plants an income, saves, and
 * reopens the game an hour later with the offer showing. The tests then tap the menu's buttons and
 * compare the balance with moneyBefore. A derived fixture makes the host never answer the video
 * request, which leaves just what the request itself saved.
 */
#include <gtest/gtest.h>

#include <functional>

#include "WholeGameFixture.h"
#include "core/MarketConfigurationStaticModel.h"
#include "meta/AchievementCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "ui/UISystem.h"
#include "ui/WelcomeBackMenu.h"

namespace {

// A game that earned 100 a minute, closed for an hour and opened again: the welcome-back menu offers 6000.
class WelcomeBackTest : public WholeGameFixture {
protected:
    static constexpr double kIncome = 100.0;
    static constexpr int kMinutesAway = 60;
    static constexpr double kOffer = kIncome * kMinutesAway;
    static constexpr int kGems = 40;
    static constexpr int kGemPrice = MarketConfigurationStaticModel::multiplyCost;

    explicit WelcomeBackTest(HeadlessHost::Answers answers = {}) : WholeGameFixture(answers) {}

    // Plays a first run, then opens the game an hour later with the offer on screen.
    void ComeBack() {
        Open();
        Seconds(1.0);
        // Set right before the save with no frame in between, so the running game cannot replace
        // it with its own figure.
        Save().lastIncome = kIncome;
        View().gems(kGems);
        GamePlaySytem::instance->_saveSystem->Save();
        // With a new player's step stored, the tutorial would open on the second run and compete
        // with the offer for the screen.
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
        // The save is made about one second into the first run, so that time is added to the hour:
        // roughly 3601 seconds ahead leaves 60 full minutes between save and return.
        Reopen(static_cast<int64_t>(kMinutesAway * 60 + engine->time()));
        Open();
        Seconds(1.0);
        ASSERT_NE(UISystem::instance, nullptr);
        ASSERT_EQ(UISystem::instance->CurrentMenu, Menu()) << "the offer is on screen";
        ASSERT_DOUBLE_EQ(Menu()->_moneyEarned, kOffer);
        // Read while the offer is still only on display, so it does not include the offer yet.
        moneyBefore = View().money();
    }

public:
    WelcomeBackMenu* Menu() { return UISystem::instance->welcomeBackMenu; }
    // The menu's buttons as a player taps them.
    void TapVideo() { ASSERT_TRUE(TapElement("UI/Menus/WelcomeBackMenu/Body/VideoButton")); }
    void TapGems() { ASSERT_TRUE(TapElement("UI/Menus/WelcomeBackMenu/Body/PremiumButton")); }
    void TapContinue() { ASSERT_TRUE(TapElement("UI/Menus/WelcomeBackMenu/Body/ContinueButton")); }
    void TapBack() { ASSERT_TRUE(TapElement("UI/Menus/WelcomeBackMenu/Header/BackButton")); }
    void PressBackKey() {
        engine->input().keys.push_back(KeyEvent{KeyEvent::Key::Escape});
        Frames(1);
    }

protected:
    int VideoDoublings() {
        return GamePlaySytem::instance->_achvCtrl->achvProg[WelcomeBackMenu::kVideoAchievement].progress;
    }

    double moneyBefore = 0.0;
};

TEST_F(WelcomeBackTest, EachWayOutCreditsItsShareOfTheOfferOnce) {
    struct Case {
        const char* name;
        std::function<void(WelcomeBackTest&)> play;
        double share;
        int gemsSpent;
        int doublings;
    };
    // Shares are multiples of the 6000 offered: the header's back button pays half, 3000, if
    // nothing was multiplied, while the device's back key pays it in full. A video makes it 12000
    // and gems 18000, and after a video the back button no longer halves it.
    const Case cases[] = {
        {"continue", [](WelcomeBackTest& t) { t.TapContinue(); }, 1.0, 0, 0},
        {"back button, no multiplier", [](WelcomeBackTest& t) { t.TapBack(); }, 0.5, 0, 0},
        {"device back key", [](WelcomeBackTest& t) { t.PressBackKey(); }, 1.0, 0, 0},
        {"video, then continue",
         [](WelcomeBackTest& t) {
             t.TapVideo();
             t.TapContinue();
         },
         2.0, 0, 1},
        {"gems, then continue",
         [](WelcomeBackTest& t) {
             t.TapGems();
             t.TapContinue();
         },
         3.0, kGemPrice, 0},
        {"video, then the back button",
         [](WelcomeBackTest& t) {
             t.TapVideo();
             t.TapBack();
         },
         2.0, 0, 1},
        // A reward that comes after the gems tripled the offer leaves it tripled.
        {"gems, then a late video reward",
         [](WelcomeBackTest& t) {
             t.TapGems();
             // The reward is delivered by a direct call, since no video was requested. It must
             // neither change the tripled amount nor count as a doubling.
             t.Menu()->FirstMultiplyEarnings();
             t.TapContinue();
         },
         3.0, kGemPrice, 0},
        // Continue, then the back key while the menu still animates out.
        {"continue, then the back key while closing",
         [](WelcomeBackTest& t) {
             t.TapContinue();
             t.PressBackKey();
             t.TapBack();
         },
         1.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComeBack();
        // Money, gems and doublings are read anew in each round, because the cases share one data
        // folder and progress carries over.
        const int gems = View().gems();
        const int doublings = VideoDoublings();
        c.play(*this);
        Seconds(1.0);
        EXPECT_EQ(UISystem::instance->CurrentMenu, nullptr) << "the menu has closed";
        EXPECT_DOUBLE_EQ(View().money(), moneyBefore + kOffer * c.share);
        EXPECT_EQ(View().gems(), gems - c.gemsSpent);
        EXPECT_EQ(VideoDoublings(), doublings + c.doublings);
        // The save model must agree with the view, or the credit would be lost at the next start.
        EXPECT_DOUBLE_EQ(Save().money, View().money());
        Reopen(0);
    }
}

// The save that goes with the video request must not lose the offer when the game is killed during the video.
class WelcomeBackKilledDuringTheVideoTest : public WelcomeBackTest {
protected:
    // The host never answers, so a requested video neither pays nor reports a failure.
    WelcomeBackKilledDuringTheVideoTest()
        : WelcomeBackTest(HeadlessHost::Answers{HeadlessHost::Answers::Mode::Never}) {}
};

TEST_F(WelcomeBackKilledDuringTheVideoTest, TheOfferSurvivesAKillDuringTheVideo) {
    ComeBack();
    TapVideo();
    // Killed while the video plays: no reward, no continue, nothing saved after the request.
    Reopen(0);
    // This run can know only what was on disk when the request was made.
    Open();
    Seconds(1.0);
    EXPECT_DOUBLE_EQ(View().money(), moneyBefore + kOffer) << "the plain offer was saved with the request";
    EXPECT_NE(UISystem::instance->CurrentMenu, Menu()) << "and it is not offered a second time";
}

TEST_F(WelcomeBackKilledDuringTheVideoTest, AVideoNotWatchedKeepsBothButtonsAndTheOfferPlain) {
    ComeBack();
    TapVideo();
    Seconds(0.5);
    EXPECT_FALSE(Menu()->_firstMultiplierBought);
    EXPECT_TRUE(Menu()->_videoButton->activeSelf());
    TapContinue();
    Seconds(1.0);
    // The request has already put the plain offer into the save, so Continue must not add it
    // again: the gain is 6000, not 12000.
    EXPECT_DOUBLE_EQ(View().money(), moneyBefore + kOffer) << "credited once, in all";
}

} // namespace
