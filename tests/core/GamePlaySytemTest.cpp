/*
 * Checks the rules that the game root applies on top of the shop economy: premium researches,
 * customer speed, the timer that power-up videos extend, the offer after time away and the
 * callbacks to the interface. Researches are kept in the preferences and reach the game's fields
 * through RefreshResearchData() or through the purchase itself. The meat shop's effect on speed
 * comes from the save, so RefreshExtraBuff() runs after Build() has made one. The video timer
 * lives in the static BuffCd, and the welcome offer is judged mostly by what it logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MarketFixture.h"
#include "core/MenuOpeners.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"

namespace {

using GamePlaySytemTest = MarketFixture;

PreferenceStore& Preferences() {
    return Engine::Current().preferences();
}

// Each premium research: its operation, the key it stores and the field it sets.
struct Research {
    const char* id;
    std::function<void(GamePlaySytem&)> buy;
    const char* key;
    // Flags are read as 0 or 1 and whole numbers as floats, so one comparison serves all the rows.
    std::function<float(const GamePlaySytem&)> field;
    // The field's content once the research is owned; before that the tests expect 0.
    float value;
};

// The id just labels failures; the key is what ties a row to the preferences, and the two often
// differ. The 1200 of PRIME_TIME is in seconds, the twenty minutes that a later test adds to the
// video timer.
const Research kResearches[] = {
    {"ROBOTIC_ASSISTANCE", [](GamePlaySytem& g) { g.IncreaseCheckoutSpeed(); }, "CheckoutSpeed",
     [](const GamePlaySytem& g) { return g._multiSpeedCheckout; }, 0.2f},
    {"LABOUR_SUBSIDY", [](GamePlaySytem& g) { g.ReduceSalaryCost(); }, "SalaryCost",
     [](const GamePlaySytem& g) { return g._reduceSalaryCost; }, 0.2f},
    {"PROVIDER_AGREEMENT", [](GamePlaySytem& g) { g.ReduceCashierCost(); }, "CashierCost",
     [](const GamePlaySytem& g) { return g._reduceCashierCost; }, 0.2f},
    {"MARKETING_VIP", [](GamePlaySytem& g) { g.IncreaseRewardVip(); }, "RewardVip",
     [](const GamePlaySytem& g) { return g._increaseRewardVip; }, 0.5f},
    {"TAX_REDUCTIONS", [](GamePlaySytem& g) { g.IncreaseCityEarning(); }, "CityEarning",
     [](const GamePlaySytem& g) { return g._increaseCityEarning; }, 0.2f},
    {"PRIME_TIME", [](GamePlaySytem& g) { g.IncreaseMarketing(); }, "Marketing",
     [](const GamePlaySytem& g) { return static_cast<float>(g._increaseMarketingCampain); }, 1200.0f},
    {"USHER", [](GamePlaySytem& g) { g.UnlockUsher(); }, "USHER",
     [](const GamePlaySytem& g) { return g._unlockUsher ? 1.0f : 0.0f; }, 1.0f},
    {"SANITATIONWORKER", [](GamePlaySytem& g) { g.IncreaseCarNum(); }, "CarNumUp",
     [](const GamePlaySytem& g) { return g._increaseCarNum; }, 0.1f},
    {"POLICE_STATION", [](GamePlaySytem& g) { g.BuildPoliceStation(); }, "PoliceStation",
     [](const GamePlaySytem& g) { return g._buildPoliceStation ? 1.0f : 0.0f; }, 1.0f},
    {"COMPULSIVE_CLIENTS", [](GamePlaySytem& g) { g.IncreaseClientSpeed(); }, "ClientSpeed",
     [](const GamePlaySytem& g) { return g._multiSpeedClient; }, 0.2f},
};

TEST_F(GamePlaySytemTest, EachResearchStoresItsKeyAndSetsItsField) {
    Build();
    for (const Research& research : kResearches) {
        // Rows are bought one after another on the same game, so this also shows that earlier
        // purchases left this field alone. The speed row starts at 0 because a new game has no
        // meat shop, which leaves the police station no penalty to lift.
        EXPECT_EQ(research.field(*game), 0.0f) << research.id;
        research.buy(*game);
        EXPECT_EQ(Preferences().GetInt(research.key), 1) << research.id;
        EXPECT_FLOAT_EQ(research.field(*game), research.value) << research.id;
    }
    // The school stays out of the table because its key holds a float, while the loop reads ints.
    game->BuildSchool();
    EXPECT_EQ(Preferences().GetFloat("VendingImprove"), 1.0f);
    EXPECT_EQ(game->_vendingImprove, 1.0f);
}

TEST_F(GamePlaySytemTest, OwnedResearchesAreRestoredAtStart) {
    for (const Research& research : kResearches)
        Preferences().SetInt(research.key, 1);
    Preferences().SetFloat("VendingImprove", 1.0f);
    // Build() has not run, so the restore has to work from the preferences alone, before a save
    // exists.
    game->RefreshResearchData();
    for (const Research& research : kResearches)
        EXPECT_FLOAT_EQ(research.field(*game), research.value) << research.id;
    EXPECT_EQ(game->_vendingImprove, 1.0f);
}

TEST_F(GamePlaySytemTest, OnlyAStoredOneOwnsAResearch) {
    // A stored 2 must count as not owned: ownership is a comparison with exactly 1, not a test for
    // non-zero.
    for (const Research& research : kResearches)
        Preferences().SetInt(research.key, 2);
    // The school is a float key: an int there is not the research.
    Preferences().SetInt("VendingImprove", 1);
    game->RefreshResearchData();
    for (const Research& research : kResearches)
        EXPECT_EQ(research.field(*game), 0.0f) << research.id;
    EXPECT_EQ(game->_vendingImprove, 0.0f);
}

TEST_F(GamePlaySytemTest, TheMeatShopSlowsCustomersUntilThePoliceStationStands) {
    // The penalty is 0.3 and adds to the research bonus: 0.2 - 0.3 = -0.1 with meat and client
    // speed, and 0.2 again once the police station is owned. A save with no MEAT entry gets no
    // penalty, the same as a shop not yet built.
    const struct {
        const char* name;
        bool meatBuilt;
        bool meatInSave;
        bool clientSpeed;
        bool police;
        float multiSpeedClient;
    } cases[] = {
        {"a new game", false, true, false, false, 0.0f},
        {"meat built", true, true, false, false, -0.3f},
        {"meat built, client speed", true, true, true, false, -0.1f},
        {"meat built, police", true, true, true, true, 0.2f},
        {"a save without meat", false, false, true, false, 0.2f},
    };
    for (const auto& c : cases) {
        // Both keys are written even when off, because the preferences outlive a case and an
        // earlier 1 would leak into the next.
        Preferences().SetInt("ClientSpeed", c.clientSpeed ? 1 : 0);
        Preferences().SetInt("PoliceStation", c.police ? 1 : 0);
        // The speed must be worked out afresh in each round. If it piled up, the third case would
        // start from the second's -0.3 and end at -0.3 + 0.2 - 0.3 = -0.4 instead of -0.1.
        game->RefreshResearchData();
        Build([&c](SaveModel& save) {
            if (c.meatBuilt) save.zones["MEAT"].level = 1;
            if (!c.meatInSave) {
                SaveModel older;
                // Copies the zones except MEAT, so the entry is absent altogether rather than
                // present at level 0.
                for (const auto& [zone, entry] : save.zones)
                    if (zone != "MEAT") older.zones[zone] = entry;
                save.zones = older.zones;
            }
        });
        game->RefreshExtraBuff();
        EXPECT_FLOAT_EQ(game->_multiSpeedClient, c.multiSpeedClient) << c.name;
    }
}

TEST_F(GamePlaySytemTest, ThePoliceStationLiftsThePenaltyAndBuildingMeatDoesNotAddIt) {
    Preferences().SetInt("ClientSpeed", 1);
    game->RefreshResearchData();
    Build([](SaveModel& save) { save.zones["MEAT"].level = 1; });
    game->RefreshExtraBuff();
    EXPECT_FLOAT_EQ(game->_multiSpeedClient, -0.1f);
    // No refresh follows: the purchase itself must give back the 0.3, taking the field from -0.1
    // to 0.2.
    game->BuildPoliceStation();
    EXPECT_FLOAT_EQ(game->_multiSpeedClient, 0.2f);
}

TEST_F(GamePlaySytemTest, BuildingMeatDuringARunKeepsTheWalkingSpeed) {
    Build();
    game->RefreshExtraBuff();
    // Exactly the build cost of MEAT in the small balance. FRUIT already stands in a new game, so
    // MEAT is the next shop.
    save().money = 500.0;
    view->BuildNextShop();
    EXPECT_TRUE(view->IsBuild("MEAT"));
    // The field keeps what RefreshExtraBuff() computed before the shop was built, while
    // PersonMoveDebuff() already answers for the new shop. The next RefreshExtraBuff() would bring
    // the penalty into the field.
    EXPECT_EQ(game->_multiSpeedClient, 0.0f);
    EXPECT_FLOAT_EQ(game->PersonMoveDebuff(), -0.3f);
}

TEST_F(GamePlaySytemTest, AVideoGivesTenMinutesAndStacksUpToTenHours) {
    Build();
    // Read once, as the exact comparisons below need the game clock to stand still during the
    // test.
    const int now = Now();
    game->AddVideoPowerUp();
    EXPECT_EQ(GamePlaySytem::BuffCd.finishVideoPowerUpTimer, now + 600);
    // The first video gave 600 s; 59 more make 60 * 600 = 36000 s, exactly the cap. The 61st must
    // then change nothing.
    for (int video = 2; video <= 60; ++video)
        game->AddVideoPowerUp();
    EXPECT_EQ(GamePlaySytem::BuffCd.finishVideoPowerUpTimer, now + 36000);
    game->AddVideoPowerUp();
    EXPECT_EQ(GamePlaySytem::BuffCd.finishVideoPowerUpTimer, now + 36000);
    EXPECT_EQ(game->GetVideoMultiplierTimeLeft(), 36000);
}

TEST_F(GamePlaySytemTest, EveryPowerUpVideoCountsForItsAchievement) {
    Build();
    AttachAchievementCtrl();
    game->AddVideoPowerUp();
    game->AddVideoPowerUp();
    // Entry 14 counts the videos one by one, starting from the empty progress the fixture passes
    // in.
    EXPECT_EQ(game->_achvCtrl->achvProg[14].progress, 2);
}

TEST_F(GamePlaySytemTest, APowerUpCloseToTheCapIsClipped) {
    Build();
    const int now = Now();
    // 9 h 55 min is 35700 s, so a full 600 s would reach 36300 and pass the cap by five minutes.
    GamePlaySytem::BuffCd.finishVideoPowerUpTimer = now + 9 * 3600 + 55 * 60;
    game->AddVideoPowerUp();
    EXPECT_EQ(GamePlaySytem::BuffCd.finishVideoPowerUpTimer, now + 36000);
}

TEST_F(GamePlaySytemTest, PrimeTimeAddsTwentyMinutesToAFreshStartAndToTheCap) {
    Build();
    game->IncreaseMarketing();
    const int now = Now();
    // An expired timer counts from now, not from its old end: now + 600 + 1200 = now + 1800, with
    // no second lost.
    GamePlaySytem::BuffCd.finishVideoPowerUpTimer = now - 1;
    game->AddVideoPowerUp();
    EXPECT_EQ(GamePlaySytem::BuffCd.finishVideoPowerUpTimer, now + 1800);
    // From 1800 s to the raised cap of 36000 + 1200 = 37200 s there are 35400 s to fill. Even at
    // 600 s a video that takes 59, so seventy are sure to hit the cap.
    for (int video = 0; video < 70; ++video)
        game->AddVideoPowerUp();
    EXPECT_EQ(GamePlaySytem::BuffCd.finishVideoPowerUpTimer, now + 37200);
}

TEST_F(GamePlaySytemTest, TheWelcomeBackOfferWaitsForAWholeMinuteAway) {
    // Rebuilds the save and the market for a given absence and clears the log, so the checks after
    // a call see that offer alone.
    const auto offer = [this](int secondsAway) {
        Build([this, secondsAway](SaveModel& save) {
            save.timestamp = Now() - secondsAway;
            save.lastIncome = 100.0;
        });
        log.messages.clear();
        game->ShowWelcomeMenu();
    };
    // 59 s holds no whole minute, so nothing is offered. It is not logged as ZERO either, unlike
    // an absence of zero or less.
    offer(59);
    EXPECT_FALSE(log.Contains("Welcome back"));
    EXPECT_EQ(log.Count("ZERO"), 0);
    // The income is per minute and 61 s counts as one whole minute, hence 100 rather than 101.
    offer(61);
    EXPECT_TRUE(log.Contains("Welcome back: 100 earned in 61 s away"));
    // Seven hours would be 420 minutes and 42000, but the offer stops at 360 minutes: 360 * 100 =
    // 36000.
    offer(7 * 3600);
    EXPECT_TRUE(log.Contains("Welcome back: 36000 earned"));
}

TEST_F(GamePlaySytemTest, NoWelcomeBackForANewGameOrAClockMovedBack) {
    Build();
    game->ShowWelcomeMenu();
    EXPECT_EQ(log.Count("ZERO"), 0);
    EXPECT_FALSE(log.Contains("Welcome back"));

    // A timestamp ahead of the clock makes the time away negative, and one equal to it makes it
    // zero; both end in the ZERO message. The log is not cleared in between, so the count climbs
    // from 1 to 2.
    save().timestamp = Now() + 3600;
    game->ShowWelcomeMenu();
    EXPECT_EQ(log.Count("ZERO"), 1);
    save().timestamp = Now();
    game->ShowWelcomeMenu();
    EXPECT_EQ(log.Count("ZERO"), 2);
    EXPECT_FALSE(log.Contains("Welcome back"));
}

TEST_F(GamePlaySytemTest, NoWelcomeBackBeforeTheTutorialIsOver) {
    GameObject* overlay = engine->scene().CreateObject("TutorialController");
    overlay->SetActive(false);
    // Its mere presence keeps the main view closed until its step passes the first part, even on
    // an inactive object.
    TutorialController* tutorial = overlay->AddComponent<TutorialController>();
    Build([this](SaveModel& save) {
        save.timestamp = Now() - 3600;
        save.lastIncome = 100.0;
    });
    EXPECT_FALSE(game->CheckInMainView());
    game->ShowWelcomeMenu();
    EXPECT_EQ(log.Count("ZERO"), 1);
    EXPECT_FALSE(log.Contains("Welcome back"));

    tutorial->SetStep(TutorialController::kFirstPartLastStep + 1);
    EXPECT_TRUE(game->CheckInMainView());
    // The refused offer was not used up: the save still holds the old timestamp, so the same hour
    // now pays 60 * 100 = 6000.
    game->ShowWelcomeMenu();
    EXPECT_TRUE(log.Contains("Welcome back: 6000 earned in 3600 s away"));
}

// The interface fills the openers; the game asks them and never includes the interface.
TEST_F(GamePlaySytemTest, TheInterfaceIsReachedThroughItsOpeners) {
    Build([this](SaveModel& save) {
        save.timestamp = Now() - 3600;
        save.lastIncome = 100.0;
        save.money = 42.0;
    });
    // A reference to the engine's shared openers, so filling it here is what the game sees.
    MenuOpeners& menus = engine->Shared<MenuOpeners>();
    bool menuOpen = false;
    std::vector<std::string> calls;
    menus.IsMenuOpen = [&menuOpen] { return menuOpen; };
    // The market's countdown as the interface sees it: not yet counted down in this frame.
    menus.Tick = [&calls, this](float) {
        calls.push_back("tick " + std::to_string(market->timeToEndProduction));
    };
    menus.ShowWelcomeBackMenu = [&calls](double oldMoney, double earned, int away) {
        calls.push_back("welcome " + std::to_string(static_cast<int>(oldMoney)) + " " +
                        std::to_string(static_cast<int>(earned)) + " " + std::to_string(away));
    };

    EXPECT_TRUE(game->CheckInMainView());
    menuOpen = true;
    EXPECT_FALSE(game->CheckInMainView()) << "a menu is open";
    menuOpen = false;

    game->ShowWelcomeMenu();
    market->timeToEndProduction = 1.0f;
    // The first tick sees 1.0, then the market takes off 0.25, so the second sees 0.75. With the
    // market first, the ticks would read 0.75 and 0.5.
    game->Update(0.25f);
    game->Update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"welcome 42 6000 3600", "tick 1.000000", "tick 0.750000"}))
        << "the interface ticks before the market";
    EXPECT_FALSE(log.Contains("Welcome back")) << "the menu takes the offer";
    // The openers hold references to locals of this test, so they are emptied before those locals
    // go out of scope.
    menus = MenuOpeners{};
}

} // namespace
