/*
 * Runs the complete game scene on the headless engine and checks what a player would meet: the
 * state of a new game, the offer after a restart and the progress bar over a serving employee.
 * Start() loads the scene and plays one second, after which the static instances can be used.
 * Restart() brings up another engine at a later time, while saves and preferences carry over, so a
 * test calls Start() again after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MarketFixture.h"
#include "core/GameComponents.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "simulation/EmployeeController.h"
#include "simulation/EmployeesProgressSystem.h"
#include "simulation/EmployeesProgressWidget.h"

namespace {

// The real game scene on the headless engine, with the game's own data.
class GameSceneTest : public EngineFixture {
protected:
    // Has to happen before LoadScene(), and Restart() repeats it because component registrations
    // belong to one engine.
    GameSceneTest() { GameComponents::Register(engine->components()); }

    // Starts the game scene and runs its first second.
    void Start() {
        ASSERT_TRUE(engine->LoadScene("Game"));
        Seconds(1.0);
        // Stops here on a null instance, before the next check reads through it.
        ASSERT_NE(GamePlaySytem::instance, nullptr);
        ASSERT_NE(GamePlaySytem::instance->_saveModel, nullptr);
    }
    // Closes the game and opens it again `secondsAway` later on the device clock.
    void Restart(int secondsAway) {
        StartEngine(secondsAway);
        GameComponents::Register(engine->components());
    }
    // Goes through the static instance at each call, so it finds the market of the current run; it
    // needs Start() to have run.
    MarketView& View() { return *MarketSystem::_instance->_view; }

    // Keeps collecting across a restart, so counts cover both runs of a test.
    LogCapture log;
};

TEST_F(GameSceneTest, ANewGameStartsFromTheInitialRecord) {
    Start();
    const SaveModel& save = *GamePlaySytem::instance->_saveModel;
    // The numbers here follow the game's own data, not the small balance of the other tests, so a
    // change of that data has to be carried over to them.
    EXPECT_EQ(View().money(), 200.0);
    EXPECT_EQ(View().gems(), 20);
    EXPECT_EQ(View().CalculateProfits(), 2.0);
    EXPECT_EQ(save.evolution, 0);
    ASSERT_EQ(View().generatorControllers.size(), 6u);
    EXPECT_EQ(View().generatorControllers.front().first, "FRUIT");
    EXPECT_EQ(View().GetShopBuildCount(), 1);
    ASSERT_EQ(View().checkOutSystem->checkOutList.size(), 4u);
    EXPECT_EQ(View().checkOutSystem->GetCurrentCountCashiers(), 1);
    EXPECT_EQ(View()._parkingVisualModel->level, 1);
    EXPECT_TRUE(MarketSystem::_instance->IsCarSpawnEnabled);
    EXPECT_EQ(engine->targetFrameRate, 60);
    EXPECT_EQ(log.Count("ZERO"), 0) << "a new game has no time away";
    EXPECT_FALSE(log.Contains("Welcome back"));
}

TEST_F(GameSceneTest, AnHourAwayOffersSixtyMinutesOfTheLastIncome) {
    Start();
    GamePlaySytem::instance->_saveSystem->Save();
    // The tutorial is behind the player.
    engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);

    // The save was written a second into the first run; the second run looks 0.6 s after its start.
    Restart(3600 + 1);
    Start();
    // A new game earns 2 a minute, and an hour away gives 60 * 2 = 120.
    EXPECT_TRUE(log.Contains("Welcome back: 120 earned"));
}

TEST_F(GameSceneTest, NoOfflineEarningsWhileTheTutorialRuns) {
    Start();
    GamePlaySytem::instance->_saveSystem->Save();
    Restart(3600);
    Start();
    // The first run logs no ZERO, being a new game, so the single one comes from the second run,
    // which refuses the offer despite the hour away.
    EXPECT_EQ(log.Count("ZERO"), 1);
    EXPECT_FALSE(log.Contains("Welcome back"));
}

TEST_F(GameSceneTest, AServingEmployeeShowsItsProgressBar) {
    Start();
    EmployeesProgressSystem* bars = EmployeesProgressSystem::instance;
    ASSERT_NE(bars, nullptr);
    ASSERT_FALSE(bars->_widgets.empty()) << "the pool took the bars of the scene";
    EmployeeController* employee = View().FindModel("FRUIT")->_employeeList.front();
    const auto serving = [&] { return employee->phase == EmployeeController::ePhase::PRODUCING; };
    // Looks the bar up afresh each time, because it returns to the pool when the service ends and
    // the result is then null.
    const auto bar = [&] { return bars->FindWidget(employee, false); };
    ASSERT_TRUE(RunUntil(serving, 120.0)) << "the first customer reaches the fruit counter";
    ASSERT_NE(bar(), nullptr);
    // The bar takes a moment to grow to full scale. The service is tested first, so the bar is not
    // read through null once it has gone back to the pool.
    ASSERT_TRUE(RunUntil([&] { return !serving() || bar()->scale() == 1.0f; }, 1.0));
    // The wait above can also end because the service finished; this tells the two endings apart.
    ASSERT_TRUE(serving()) << "the bar is up while the service runs";
    EXPECT_GT(bar()->value(), 0.0f) << "and fills up";
    // It floats over the employee's head.
    const Vector2 head = ScreenOf(employee->transform()->position());
    const Vector2 shown = CentreOf(bar()->gameObject());
    // Sideways the bar may be 2 units off. Upwards it must stay within a fifth of the screen
    // height, so on a screen 1000 high a head at y 600 allows a bar between 400 and 600.
    EXPECT_NEAR(shown.x, head.x, 2.0f);
    EXPECT_LT(shown.y, head.y) << "above, on a screen whose y runs down";
    EXPECT_GT(shown.y, head.y - 0.2f * static_cast<float>(engine->screen().height));
    ASSERT_TRUE(RunUntil([&] { return !serving(); }, 60.0));
    EXPECT_EQ(bar(), nullptr) << "the bar goes back to the pool";
}

} // namespace
