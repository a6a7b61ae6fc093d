#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/DataJsonSystem.h"
#include "meta/AchievementList.h"
#include "meta/EventList.h"
#include "meta/MissionList.h"
#include "meta/TableText.h"

namespace {

// Gameplay reports missions 0 to 11 and achievements 0 to 19; entries past them would never move.
constexpr size_t ReportedMissions = 12;
constexpr size_t ReportedAchievements = 20;
constexpr size_t EventKinds = 6;
constexpr size_t ShopAchievements = 6;
constexpr int ShopLevelMission = 4;
constexpr int ResearchLevelMission = 9;
constexpr int MoneyReward = 1;
constexpr int GemReward = 2;
constexpr int TimedEvent = 0;
constexpr int CountedEvent = 1;

template <class T>
std::optional<T> LoadTable(std::string_view name) {
    auto text = TableText::Load(name);
    if (!text) return std::nullopt;
    return JsonSystem().DeserializeObject<T>(*text);
}

GeneratorStaticModelDictionary ShopsInBuildingOrder() {
    GeneratorStaticModelDictionary models;
    DataJsonSystem data;
    EXPECT_TRUE(data.LoadData({"FRUIT", "MEAT", "BAKERY", "DAIRY", "FISH", "DRINKS"}, models));
    return models;
}

TEST(StaticTables, MissionsCoverEveryReportedAction) {
    auto missions = LoadTable<MissionList>("data/missions");
    ASSERT_TRUE(missions.has_value());
    ASSERT_EQ(missions->data.size(), ReportedMissions);
    for (const MissionData& mission : missions->data) {
        SCOPED_TRACE(mission.info);
        EXPECT_GE(mission.condition, 1);
        EXPECT_TRUE(mission.type == MoneyReward || mission.type == GemReward);
        EXPECT_GT(mission.amount, 0);
    }
    // Missions 4 and 9 are only drawn while some shop has more levels (or research levels) left
    // than they ask for; a new game must qualify.
    const auto shops = ShopsInBuildingOrder();
    const GeneratorStaticModel& fruit = shops.at("FRUIT");
    EXPECT_LT(missions->data[ShopLevelMission].condition, fruit.max_level - 1);
    EXPECT_LT(missions->data[ResearchLevelMission].condition, fruit.researchMaxLevel());
}

TEST(StaticTables, AchievementsAreIndexedByPositionAndReachable) {
    auto achievements = LoadTable<AchievementList>("data/achievements");
    ASSERT_TRUE(achievements.has_value());
    ASSERT_EQ(achievements->data.size(), ReportedAchievements);
    for (size_t i = 0; i < achievements->data.size(); ++i) {
        const AchievementData& achievement = achievements->data[i];
        SCOPED_TRACE(achievement.info);
        EXPECT_EQ(achievement.id, static_cast<int>(i));
        ASSERT_FALSE(achievement.reward.empty());
        EXPECT_GE(achievement.condition.size(), achievement.reward.size());
        EXPECT_TRUE(std::is_sorted(achievement.condition.begin(), achievement.condition.end()));
        EXPECT_GE(achievement.condition.front(), 1);
    }
    // Achievements 0 to 5 follow the level of the shop at that position of the building order.
    const auto shops = ShopsInBuildingOrder();
    ASSERT_EQ(shops.size(), ShopAchievements);
    size_t position = 0;
    for (const auto& [id, shop] : shops) {
        EXPECT_LE(achievements->data[position++].condition.back(), shop.max_level) << id;
    }
}

TEST(StaticTables, EventsHoldTheSixKindsAsMishaps) {
    auto events = LoadTable<EventList>("data/events");
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->data.size(), EventKinds);
    for (const EventData& event : events->data) {
        SCOPED_TRACE(event.info);
        EXPECT_TRUE(event.type == TimedEvent || event.type == CountedEvent);
        EXPECT_GT(event.cd, 0);
        EXPECT_GE(event.cost, 1);
        // A mishap slows or reduces; it never stops a multiplied value from being a value.
        EXPECT_LT(event.debuff, 0.0f);
        EXPECT_GE(event.debuff, -1.0f);
    }
    // The car accident holds departing cars only while its multiplier is below 1.
    EXPECT_LT(1 + events->data[0].debuff, 1.0f);
}

template <class T>
void ExpectWrittenBackUnchanged(std::string_view name) {
    auto text = TableText::Load(name);
    ASSERT_TRUE(text.has_value()) << name;
    auto table = JsonSystem().DeserializeObject<T>(*text);
    ASSERT_TRUE(table.has_value()) << name;
    EXPECT_EQ(Json(*table), Json::parse(*text)) << name;
}

TEST(StaticTables, TablesWriteBackWhatTheyRead) {
    ExpectWrittenBackUnchanged<MissionList>("data/missions");
    ExpectWrittenBackUnchanged<AchievementList>("data/achievements");
    ExpectWrittenBackUnchanged<EventList>("data/events");
}

TEST(StaticTables, DamagedTablesAreRefused) {
    JsonSystem json;
    struct Case {
        const char* text;
        bool readable;
    };
    // A table must be an object; an entry of the wrong type refuses the whole table, since the
    // controllers index their entries by position.
    for (const Case& table : {Case{"[]", false}, Case{"{\"data\": 5}", false},
                              Case{"{\"data\": [{\"condition\": \"three\"}]}", false},
                              Case{"{\"data\": [{\"condition\": 1e12}]}", false},
                              Case{"{\"data\": [7]}", false}, Case{"{}", true}}) {
        EXPECT_EQ(json.DeserializeObject<MissionList>(table.text).has_value(), table.readable) << table.text;
    }
    EXPECT_FALSE(
        json.DeserializeObject<AchievementList>(R"({"data": [{"condition": [1, 2.5]}]})").has_value());
    EXPECT_FALSE(json.DeserializeObject<EventList>(R"({"data": [{"debuff": "wet"}]})").has_value());
    // Absent members keep their defaults.
    auto sparse = json.DeserializeObject<EventList>(R"({"data": [{"type": 1}]})");
    ASSERT_TRUE(sparse.has_value());
    EXPECT_EQ(sparse->data.at(0).type, CountedEvent);
    EXPECT_EQ(sparse->data.at(0).cd, 0);
}

} // namespace
