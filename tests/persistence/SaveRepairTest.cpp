/*
 * Checks how a save holding impossible values is pulled back to something the game can run on. The
 * cases share one sound save: each damages it, has SaveRepair::BringIntoRange mend it in place,
 * checks the result and repeats the repair, which must then find nothing. A return value of zero
 * means nothing was out of range. The clock is passed in, so the limits on cooldowns come out as
 * exact numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "core/GeneratorStaticModel.h"
#include "persistence/SaveRepair.h"

namespace {

constexpr int kNow = 1'700'000'000;
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

// The sizes of the two tables set limits, as the cases below expect: six bonusAtLevel entries
// allow product indexes 0 to 5, while ten salaryPrice entries allow research levels up to 10
// itself.
std::map<std::string, GeneratorStaticModel> Zones() {
    std::map<std::string, GeneratorStaticModel> zones;
    auto add = [&](const std::string& id, bool shop, int maxLevel, int products, int research) {
        GeneratorStaticModel& zone = zones[id];
        zone.id = id;
        zone.is_shop = shop;
        zone.max_level = maxLevel;
        zone.bonusAtLevel.assign(static_cast<size_t>(products), 1);
        zone.salaryPrice.assign(static_cast<size_t>(research), 1.0);
    };
    add("FRUIT", true, 200, 6, 10);
    add("MEAT", true, 200, 6, 10);
    add("CHECKOUT1", false, 50, 3, 0);
    add("PARKING", false, 6, 1, 8);
    return zones;
}

// A save a game could have written: every value inside what the game produces.
SaveModel Sound() {
    std::vector<std::string> ids;
    for (const auto& [id, zone] : Zones())
        ids.push_back(id);
    SaveModel model = SaveModel::CreateInitialModel(ids);
    model.evolution = 1;
    model.zones.at("MEAT").level = 12;
    // The fruit shop sits on its upper limits: level 200 of 200, product 5, 4 employees bought and
    // research 10. A repair that took a limit as exclusive would change this save and fail the
    // first test.
    model.zones.at("FRUIT") = {"FRUIT", {}, 200, 5, 4, 1, 4, 1.0, 1.0, 1.0, 10, {}};
    model.cd = CDTime{};
    // Timers hold absolute seconds. Two lie ahead, by ten and eight hours, and the bus one ran out
    // 50 seconds ago: an expired timer is sound too and must not be reset.
    model.cd->finishVideoPowerUpTimer = kNow + 36000;
    model.cd->officeFreeGemsCD = kNow + 28800;
    model.cd->busCD = kNow - 50;
    return model;
}

// The name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores, and no duplicates.
struct OutOfRange {
    const char* name;
    std::function<void(SaveModel&)> damage;
    std::function<void(const SaveModel&)> check;
};

class SaveRepairTest : public ::testing::TestWithParam<OutOfRange> {};

} // namespace

TEST(SaveRepair, ASaveTheGameCouldHaveWrittenIsLeftAsItIs) {
    SaveModel model = Sound();
    // Comparing with a copy also catches a change that the returned count left out.
    const SaveModel before = model;
    EXPECT_EQ(SaveRepair::BringIntoRange(model, Zones(), kNow), 0);
    EXPECT_EQ(model, before);
}

TEST_P(SaveRepairTest, ValuesNoGameWritesAreBroughtBackIntoRange) {
    SaveModel model = Sound();
    GetParam().damage(model);
    EXPECT_GT(SaveRepair::BringIntoRange(model, Zones(), kNow), 0);
    GetParam().check(model);
    EXPECT_EQ(SaveRepair::BringIntoRange(model, Zones(), kNow), 0) << "a repaired save needs no more repair";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRepairTest,
    ::testing::Values(
        OutOfRange{"NegativeIncomeWouldTakeMoneyWhileAway", [](SaveModel& m) { m.lastIncome = -8e6; },
                   [](const SaveModel& m) { EXPECT_EQ(m.lastIncome, 0.0); }},
        OutOfRange{"NegativeMoney", [](SaveModel& m) { m.money = -1.0; },
                   [](const SaveModel& m) { EXPECT_EQ(m.money, 0.0); }},
        OutOfRange{"LevelPastTheLast", [](SaveModel& m) { m.zones.at("MEAT").level = kMost; },
                   [](const SaveModel& m) { EXPECT_EQ(m.zones.at("MEAT").level, 200); }},
        OutOfRange{"LotOfLevelZeroLetsNoCarIn", [](SaveModel& m) { m.zones.at("PARKING").level = 0; },
                   [](const SaveModel& m) { EXPECT_EQ(m.zones.at("PARKING").level, 1); }},
        OutOfRange{"FirstShopAndCheckoutUnbuilt",
                   [](SaveModel& m) {
                       m.zones.at("FRUIT").level = 0;
                       m.zones.at("CHECKOUT1").level = 0;
                   },
                   [](const SaveModel& m) {
                       EXPECT_EQ(m.zones.at("FRUIT").level, 1);
                       EXPECT_EQ(m.zones.at("CHECKOUT1").level, 1);
                   }},
        OutOfRange{"StageBeyondTheShops", [](SaveModel& m) { m.evolution = kMost; },
                   [](const SaveModel& m) { EXPECT_EQ(m.evolution, 1); }},
        OutOfRange{"ProductAndResearchBeyondTheTable",
                   [](SaveModel& m) {
                       m.zones.at("FRUIT").productIndex = kMost;
                       m.zones.at("FRUIT").researchLevel = kMost;
                       m.zones.at("FRUIT").employeesBought = kMost;
                   },
                   [](const SaveModel& m) {
                       EXPECT_EQ(m.zones.at("FRUIT").productIndex, 5);
                       EXPECT_EQ(m.zones.at("FRUIT").researchLevel, 10);
                       EXPECT_EQ(m.zones.at("FRUIT").employeesBought, 4);
                   }},
        OutOfRange{"CooldownsAtTheEndsOfTheIntRange",
                   [](SaveModel& m) {
                       m.cd->finishVideoPowerUpTimer = kMost;
                       m.cd->officeFreeGemsCD = kLeast;
                       m.cd->efficiencyUpCD = kMost;
                   },
                   [](const SaveModel& m) {
                       // A time too far ahead is cut to the longest wait counted from now, whereas
                       // the lowest int becomes 0 and not a time near now.
                       EXPECT_EQ(m.cd->finishVideoPowerUpTimer,
                                 kNow + SaveRepair::kLongestVideoPowerUpSeconds);
                       EXPECT_EQ(m.cd->officeFreeGemsCD, 0);
                       EXPECT_EQ(m.cd->efficiencyUpCD, kNow + SaveRepair::kEfficiencyUpSeconds);
                   }},
        OutOfRange{"AnIncomeBoostNothingEverSets", [](SaveModel& m) { m.cd->incomeUpCD = kNow + 10; },
                   [](const SaveModel& m) { EXPECT_EQ(m.cd->incomeUpCD, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Near the top of the int range, now plus the longest power-up no longer fits: kMost - 5 has room
// for five more seconds. The limit has to stop at kMost, so a timer already there counts as in
// range and stays.
TEST(SaveRepair, CooldownsNearTheEndOfTheClockDoNotWrapIntoThePast) {
    SaveModel model = Sound();
    model.cd->finishVideoPowerUpTimer = kMost;
    SaveRepair::BringIntoRange(model, Zones(), kMost - 5);
    EXPECT_EQ(model.cd->finishVideoPowerUpTimer, kMost);
}
