/*
 * Checks how the balance data of the shops, checkouts and parking lot is read, validated and
 * turned into models. A document enters through LoadFile or LoadFileText, and FillModels then
 * builds a model for each zone asked for; LoadData goes from the resource to the models in one
 * call. The fixture collects warnings and errors from the log, so a test can demand that a refusal
 * was also explained. Tests of bad data start from the shipped document and spoil one part of it,
 * so they depend on the shipped data being valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataJsonSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// The order matters: the price test expects each shop to cost more than the one before it.
const std::vector<std::string> ShopIds = {"FRUIT", "MEAT", "BAKERY", "DAIRY", "FISH", "DRINKS"};
const std::vector<std::string> ZoneIds = {"FRUIT",     "MEAT",      "BAKERY",    "DAIRY",
                                          "FISH",      "DRINKS",    "CHECKOUT1", "CHECKOUT2",
                                          "CHECKOUT3", "CHECKOUT4", "PARKING"};
constexpr double InitialMoney = 200.0;

// Collects what the loader logs, so that a test can ask whether a failure was explained.
class DataJsonSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures the fixture and the log outlives it, so TearDown has to remove it.
        // Lower levels are dropped, because a clean load is recognized by an empty list.
        Log::SetSink([this](Log::Level level, std::string_view message) {
            if (level >= Log::Level::Warning) messages.emplace_back(message);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        // The root is shared by the whole process and one test points it elsewhere, so it is put
        // back after each test.
        Resources::SetRoot(AISLES_ASSET_DIR);
    }
    bool Logged(std::string_view part) const {
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(part) != std::string::npos;
        });
    }
    // Parses anew on each call, so a test can damage its copy without touching the next one's.
    static Json ShippedData() {
        auto text = Resources::LoadText(DataJsonSystem::ResourceName);
        EXPECT_TRUE(text.has_value());
        return Json::parse(*text);
    }
    bool Load(const Json& document, GeneratorStaticModelDictionary& models) {
        // Refused text ends the call before FillModels, and `models` then stays as the caller
        // passed it.
        return system.LoadFileText(document.dump()) && system.FillModels(ZoneIds, models);
    }

    DataJsonSystem system;
    std::vector<std::string> messages;
};

TEST_F(DataJsonSystemTest, ShippedDataLoadsEveryZoneInListOrder) {
    GeneratorStaticModelDictionary models;
    ASSERT_TRUE(system.LoadData(ZoneIds, models));
    // front() on an empty list would be undefined, but the message is evaluated just when the
    // expectation fails, and then the list has an entry.
    EXPECT_TRUE(messages.empty()) << messages.front();
    // Has to be fatal: with more models than ids, the iterator below would run past the end of the
    // list.
    ASSERT_EQ(models.size(), ZoneIds.size());
    auto zone = ZoneIds.begin();
    for (const auto& [id, model] : models) {
        // Compares the order of iteration as well as the ids, so the dictionary has to keep the
        // zones in the order they were asked for.
        EXPECT_EQ(id, *zone++);
        EXPECT_EQ(model.id, id);
        EXPECT_EQ(model.maxEmployees, 5);
    }
}

TEST_F(DataJsonSystemTest, ShippedDataIsPlayable) {
    GeneratorStaticModelDictionary models;
    ASSERT_TRUE(system.LoadData(ZoneIds, models));
    // The tutorial buys one fruit level with the money of a new game.
    EXPECT_LE(models.at("FRUIT").build_cost, InitialMoney);
    for (const auto& id : ShopIds) {
        const auto& shop = models.at(id);
        SCOPED_TRACE(id);
        EXPECT_FALSE(shop._visualLevelPrefab.empty());
        EXPECT_LE(shop.bonusAtLevel.back(), shop.max_level) << "a product nobody can reach";
        EXPECT_EQ(shop.bonusParameter.size(), shop.bonusAtLevel.size());
        // The first employee has no price, so 5 employees need 4 prices.
        EXPECT_EQ(shop.employeePrice.size(), static_cast<size_t>(shop.maxEmployees - 1));
        EXPECT_EQ(shop.salaryBonus.size(), shop.salaryPrice.size());
        // Equal neighbours pass this check; prices may stay level but never fall.
        EXPECT_TRUE(std::is_sorted(shop.employeePrice.begin(), shop.employeePrice.end()));
        EXPECT_TRUE(std::is_sorted(shop.salaryPrice.begin(), shop.salaryPrice.end()));
    }
    // Shops are bought in list order, so each costs more than the one before.
    for (size_t i = 1; i < ShopIds.size(); ++i) {
        EXPECT_GT(models.at(ShopIds[i]).build_cost, models.at(ShopIds[i - 1]).build_cost) << ShopIds[i];
    }
    // A checkout whose requirement names no shop could never be opened.
    for (const char* id : {"CHECKOUT1", "CHECKOUT2", "CHECKOUT3", "CHECKOUT4"}) {
        const auto& requirement = models.at(id).requirement;
        EXPECT_TRUE(requirement == "none" ||
                    std::find(ShopIds.begin(), ShopIds.end(), requirement) != ShopIds.end())
            << id << " requires " << requirement;
        EXPECT_FALSE(models.at(id)._visualLevelPrefab.empty());
    }
    // The lot starts at level 1, so it needs at least one upgrade price beyond the unused first entry.
    EXPECT_GE(models.at("PARKING").employeePrice.size(), 2u);
}

TEST_F(DataJsonSystemTest, RecordsWriteBackTheMembersTheyWereReadFrom) {
    Json document = ShippedData();
    for (const auto& id : ZoneIds) {
        const Json& members = document[id]["GeneratorModelType"];
        // A round trip from JSON to model and back. It fails if the data holds a member the record
        // does not write, or if the record writes one the data lacks.
        EXPECT_EQ(Json(members.get<GeneratorStaticModel>()), members) << id;
    }
}

TEST_F(DataJsonSystemTest, RecordKeepsItsDefaultsAndFixedValues) {
    // Each member tests one rule: the missing _max_level takes its default of 1 with a warning, a
    // maxEmployees of 9 gives way to the fixed 5, the whole number 100.0 is accepted as an
    // integer, and a null requirement reads as empty text.
    Json members = {{"_id", "SHOP"},
                    {"_requirement", nullptr},
                    {"maxEmployees", 9},
                    {"_max_queue", 100.0},
                    {"_bonus_level", {1, 25, 50}},
                    {"_bonus_stellar", 50},
                    {"_salary_price", {10.0, 20.0, 40.0}}};
    auto model = members.get<GeneratorStaticModel>();
    EXPECT_EQ(model.max_level, 1);
    EXPECT_EQ(model.maxEmployees, 5);
    EXPECT_EQ(model.max_queue, 100);
    EXPECT_TRUE(model.requirement.empty());
    EXPECT_EQ(model.researchMaxLevel(), 3);
    EXPECT_EQ(model.bonusAtLevel, (std::vector<int>{1, 25, 50}));
    EXPECT_EQ(model.bonusStellar, 50);
    EXPECT_TRUE(Logged("\"_max_level\""));
}

struct DamagedZone {
    const char* name;
    const char* zone;
    // Empty means that the value replaces the whole zone instead of one member of its record.
    const char* key;
    Json value;
};

// The base fixture is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class DamagedZoneTest : public DataJsonSystemTest, public ::testing::WithParamInterface<DamagedZone> {};

// One zone damaged: it is left out with a message that names it, and the rest still loads.
TEST_P(DamagedZoneTest, IsRefusedAndExplained) {
    const DamagedZone& damage = GetParam();
    Json document = ShippedData();
    if (std::string(damage.key).empty()) {
        document[damage.zone] = damage.value;
    } else {
        document[damage.zone]["GeneratorModelType"][damage.key] = damage.value;
    }
    GeneratorStaticModelDictionary models;
    // One bad zone makes the result false although the other models are filled in, so the return
    // value alone does not mean that nothing was loaded.
    EXPECT_FALSE(Load(document, models));
    EXPECT_EQ(models.count(damage.zone), 0u);
    EXPECT_EQ(models.size(), ZoneIds.size() - 1);
    EXPECT_TRUE(Logged(std::string("\"") + damage.zone + "\"")) << (messages.empty() ? "" : messages.front());
}

// The cases cover wrong types, numbers that do not fit, and values that fit but break a rule of
// the balance. 1e39 is a valid double but lies beyond the largest float, about 3.4e38; the levels
// 1, 50, 25 are good integers in an order that is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedZoneTest,
    ::testing::Values(DamagedZone{"ZoneIsNotAnObject", "MEAT", "", 7},
                      DamagedZone{"ZoneLacksItsRecord", "MEAT", "", Json::object({{"Other", 1}})},
                      DamagedZone{"PriceIsText", "MEAT", "_build_cost", "cheap"},
                      DamagedZone{"LevelHasAFraction", "MEAT", "_max_level", 2.5},
                      DamagedZone{"LevelOutOfRange", "MEAT", "_max_level", 1e30},
                      DamagedZone{"FlagIsANumber", "MEAT", "_is_shop", 1},
                      DamagedZone{"ArrayIsAScalar", "MEAT", "_employee_price", 5.0},
                      DamagedZone{"ArrayHoldsText", "MEAT", "_bonus_level", {1, "ten"}},
                      DamagedZone{"FloatOutOfRange", "MEAT", "_bonus_parameter", {1.0, 1e39}},
                      DamagedZone{"IdOfAnotherZone", "MEAT", "_id", "FRUIT"},
                      DamagedZone{"NegativePrice", "MEAT", "_employee_price", {120.0, -600.0}},
                      DamagedZone{"NoProductMultiplier", "MEAT", "_bonus_parameter", Json::array()},
                      DamagedZone{"ProductsOutOfOrder", "MEAT", "_bonus_level", {1, 50, 25}},
                      DamagedZone{"ResearchWithoutBonus", "MEAT", "_salary_bonus", Json::array()},
                      DamagedZone{"ShopWithoutServiceTime", "MEAT", "_start_speed", 0.0},
                      DamagedZone{"LotWithoutCarInterval", "PARKING", "_start_speed", 0.0},
                      DamagedZone{"CheckoutWithoutRate", "CHECKOUT2", "_start_sell_price", 0.0},
                      DamagedZone{"NoLevels", "MEAT", "_max_level", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataJsonSystemTest, MissingZoneIsReported) {
    Json document = ShippedData();
    // An absent zone gets a message of its own, unlike a zone that is present but damaged.
    document.erase("FISH");
    GeneratorStaticModelDictionary models;
    EXPECT_FALSE(Load(document, models));
    EXPECT_EQ(models.count("FISH"), 0u);
    EXPECT_TRUE(Logged("\"FISH\" is missing"));
}

TEST_F(DataJsonSystemTest, TextThatIsNoBalanceLoadsNothing) {
    // The array and null are valid JSON and are still refused, because the document has to be an
    // object of zones.
    for (const char* text : {"", "not json", "[1, 2, 3]", "{\"FRUIT\": ", "null"}) {
        // The old entry shows that FillModels empties the dictionary even when it fails, so no
        // stale model survives a bad load.
        GeneratorStaticModelDictionary models = {{"OLD", GeneratorStaticModel{}}};
        EXPECT_FALSE(system.LoadFileText(text)) << text;
        EXPECT_FALSE(system.FillModels(ZoneIds, models)) << text;
        EXPECT_TRUE(models.empty()) << text;
    }
    EXPECT_TRUE(Logged("GameData"));
}

TEST_F(DataJsonSystemTest, MissingResourceLoadsNothing) {
    // The folder does not exist, so the resource cannot be found. TearDown restores the real root.
    Resources::SetRoot(std::filesystem::path(AISLES_TEST_DIR) / "no-such-assets");
    GeneratorStaticModelDictionary models = {{"OLD", GeneratorStaticModel{}}};
    EXPECT_FALSE(system.LoadData(ZoneIds, models));
    EXPECT_TRUE(models.empty());
    EXPECT_TRUE(Logged("data/GameData"));
}

TEST_F(DataJsonSystemTest, ZoneListedTwiceIsLoadedOnce) {
    // FillModels works on the document loaded before it, so this has to come first and has to
    // succeed.
    ASSERT_TRUE(system.LoadFile());
    GeneratorStaticModelDictionary models;
    // A repeated id is reported but is no failure: three ids give two models and the result stays
    // true.
    EXPECT_TRUE(system.FillModels({"FRUIT", "MEAT", "FRUIT"}, models));
    EXPECT_EQ(models.size(), 2u);
    EXPECT_TRUE(Logged("listed twice"));
}

} // namespace
