#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WholeGameFixture.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "simulation/SceneObjectPool.h"
#include "world/MarketVisualFeedbackSystem.h"

namespace {

constexpr double kMinute = 60.0;

// Long games with the built-in player, past the tutorial: what must keep working, and what must not pile up.
class LongPlayTest : public WholeGameFixture {
protected:
    // Both parts of the tutorial done: the player clicked through the one that follows the meat shop too.
    void OpenPastTheTutorial() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
        Open(true);
    }
    RandomEventCtrl& Events() { return *GamePlaySytem::instance->_eventCtrl; }
};

// Counted events end by the vending machine's collections rather than by the clock; one of them ending must
// not stop the schedule.
TEST_F(LongPlayTest, EventsKeepComingAndGoingAlsoAfterACountedOne) {
    OpenPastTheTutorial();
    constexpr int kLongestSeconds = 2 * 3600;
    constexpr int kEventsAfterTheCountedOne = 2;
    int started = 0;
    int ended = 0;
    bool countedEnded = false;
    int startedAfterCounted = 0;
    std::string shown;
    for (int second = 0; second < kLongestSeconds && startedAfterCounted < kEventsAfterTheCountedOne;
         ++second) {
        Seconds(1.0);
        const std::string now = Events().IsShowing() ? Events().currentEventTID : std::string();
        if (now == shown) continue;
        if (!shown.empty()) {
            ++ended;
            // A tag starts with its kind.
            countedEnded = countedEnded || std::stoi(shown) == RandomEventCtrl::kVendingMachineError;
        }
        if (!now.empty()) {
            ++started;
            if (countedEnded) ++startedAfterCounted;
        }
        shown = now;
    }
    EXPECT_GE(startedAfterCounted, kEventsAfterTheCountedOne)
        << started << " events started and " << ended << " ended in " << engine->time() << " s";
    EXPECT_GE(started, 5);
}

// A number lives a second, and only a handful of payments and tips fall within one second; finished numbers
// and bursts are used again, so their count stops growing early.
TEST_F(LongPlayTest, MoneyNumbersAndCoinBurstsStayFew) {
    constexpr size_t kMostNumbers = 16;
    constexpr size_t kMostBursts = 8;
    Open(true);
    Seconds(2 * kMinute);
    const auto& numbers = SceneObjectPool::_instance->objetos.at("supermarket/money_feedback");
    const auto& bursts = MarketSystem::_instance->VisualFeedback->mFXs;
    const long long paidEarly = Statistics().customers_paid;
    Seconds(4 * kMinute);
    EXPECT_GT(Statistics().customers_paid, paidEarly + 20) << "numbers were shown all along";
    EXPECT_LE(numbers.size(), kMostNumbers);
    EXPECT_LE(bursts.size(), kMostBursts);
    for (const GameObject* number : numbers) {
        if (!number->activeSelf()) {
            EXPECT_EQ(number->transform().position(), SceneObjectPool::_instance->poolPosition);
        }
    }
}

} // namespace
