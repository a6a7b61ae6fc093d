/*
 * Checks how the save record and its nested records turn into JSON and back. Absent members take
 * defaults, while a single member of the wrong type refuses the whole record. In between lie
 * values that are repaired: negative counts become zero on reading, and numbers JSON cannot
 * express become finite ones on writing. The texts are compared exactly, so renaming or moving a
 * member fails here before it changes the format of stored saves.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "meta/AchievementProgress.h"
#include "meta/EachEvent.h"
#include "meta/EventProgress.h"
#include "persistence/SaveModel.h"

// Failures show the record as the file would hold it.
static void PrintTo(const SaveModel& model, std::ostream* out) {
    *out << JsonSystem().SerializeObject(model);
}

namespace {

const JsonSystem json;

} // namespace

// Of the five ids passed in, CHECKOUT1, FRUIT and PARKING start at level 1 and the other two at 0.
// The zones are written in the order the ids were given.
TEST(SaveModel, InitialRecordStandsTheFirstShopCheckoutAndParking) {
    const SaveModel model =
        SaveModel::CreateInitialModel({"CHECKOUT1", "CHECKOUT2", "FRUIT", "MEAT", "PARKING"});

    // The whole text is spelled out so that a changed starting value, such as the 200.0 money or
    // 20 gems, cannot slip through. Optional records that are not set appear as null and are not
    // left out.
    EXPECT_EQ(
        json.SerializeObject(model),
        R"({"evolution":0,"timestamp":0,"money":200.0,"gems":20,"lastIncome":2.0,"ticket":null,"cd":null,)"
        R"("missionList":[],"missionProgress":0,"achievementProgresses":[],"eventProgress":null,)"
        R"("elapsedTime":0.0,"videoPrizeToCollect":false,"videosWatchedForAdCampaign":0,"moneyOnPockets":0.0,)"
        R"("zones":{)"
        R"("CHECKOUT1":{"id":"CHECKOUT1","templateId":"CHECKOUT1","level":1,"productIndex":0,)"
        R"("employeesBought":0,"employeesGifted":1,"maxPeopleInQueue":4,"speedMultiplier":1.0,)"
        R"("costMultiplier":1.0,"productionMultiplier":1.0,"researchLevel":0,"employeesTimeLeft":null},)"
        R"("CHECKOUT2":{"id":"CHECKOUT2","templateId":"CHECKOUT2","level":0,"productIndex":0,)"
        R"("employeesBought":0,"employeesGifted":1,"maxPeopleInQueue":4,"speedMultiplier":1.0,)"
        R"("costMultiplier":1.0,"productionMultiplier":1.0,"researchLevel":0,"employeesTimeLeft":null},)"
        R"("FRUIT":{"id":"FRUIT","templateId":"FRUIT","level":1,"productIndex":0,)"
        R"("employeesBought":0,"employeesGifted":1,"maxPeopleInQueue":4,"speedMultiplier":1.0,)"
        R"("costMultiplier":1.0,"productionMultiplier":1.0,"researchLevel":0,"employeesTimeLeft":null},)"
        R"("MEAT":{"id":"MEAT","templateId":"MEAT","level":0,"productIndex":0,)"
        R"("employeesBought":0,"employeesGifted":1,"maxPeopleInQueue":4,"speedMultiplier":1.0,)"
        R"("costMultiplier":1.0,"productionMultiplier":1.0,"researchLevel":0,"employeesTimeLeft":null},)"
        R"("PARKING":{"id":"PARKING","templateId":"PARKING","level":1,"productIndex":0,)"
        R"("employeesBought":0,"employeesGifted":1,"maxPeopleInQueue":4,"speedMultiplier":1.0,)"
        R"("costMultiplier":1.0,"productionMultiplier":1.0,"researchLevel":0,"employeesTimeLeft":null}},)"
        R"("costMultiplier":1.0,"evolutionMultiplier":1.0,"videoPowerUpTimeIncrease":0,)"
        R"("maxVideoPowerUpTimeIncrease":0,"shopsBuilded":1,"customersServed":0,"statistics":{}})");
}

// A zone that would start built is not added on its own when its id is missing from the list.
TEST(SaveModel, InitialRecordWithoutAStandingZoneLeavesItOut) {
    const SaveModel model = SaveModel::CreateInitialModel({"MEAT"});
    EXPECT_EQ(model.zones.size(), 1u);
    EXPECT_EQ(model.zones.at("MEAT").level, 0);
}

TEST(SaveModel, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const auto model = json.DeserializeObject<SaveModel>(
        R"({"money":5.5,"future":{"x":[1,2]},"zones":{"FRUIT":{"level":3,"extra":true}},"eventProgress":{}})");
    ASSERT_TRUE(model.has_value());

    SaveModel expected;
    expected.money = 5.5;
    expected.zones["FRUIT"].level = 3;
    // An empty object differs from null: it yields a record that is present and filled with
    // defaults, including the first event's countdown.
    expected.eventProgress = EventProgress{};
    EXPECT_EQ(*model, expected);
    EXPECT_EQ(model->zones.at("FRUIT").employeesGifted, 1);
    EXPECT_EQ(model->eventProgress->executeCd, EventProgress::kFirstEventSeconds);
    EXPECT_EQ(json.DeserializeObject<EachEvent>("{}"), EachEvent{});
}

// A JSON number without a fraction is accepted for a double or float member, although the reverse,
// 12.0 for an int, is refused.
TEST(SaveModel, WholeNumbersAreReadIntoDoublesAndFloatsAreWrittenShort) {
    const auto model = json.DeserializeObject<SaveModel>(
        R"({"money":200,"elapsedTime":0.1,"zones":{"FRUIT":{"employeesTimeLeft":[0.1,2.5,3]}}})");
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->money, 200.0);
    // Compared as a float: 0.1 read from the text is narrowed to 0.1f, which is not equal to the
    // double 0.1.
    EXPECT_EQ(model->elapsedTime, 0.1f);
    EXPECT_EQ(model->zones.at("FRUIT").employeesTimeLeft, (std::vector<float>{0.1f, 2.5f, 3.0f}));

    const std::string text = json.SerializeObject(*model);
    EXPECT_NE(text.find(R"("money":200.0,)"), std::string::npos) << text;
    // Widening 0.1f to a double and printing that would give 0.10000000149011612, so floats must
    // be written from their own shortest form.
    EXPECT_NE(text.find(R"("elapsedTime":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("employeesTimeLeft":[0.1,2.5,3.0])"), std::string::npos) << text;
}

// The JSON library writes infinity and NaN as null, and null for money makes a record unreadable,
// so one overflow would cost the player the save. Infinities therefore become the largest finite
// value of their sign, and NaN becomes 0.
TEST(SaveModel, NumbersThatJsonCannotHoldAreWrittenAsTheNearestOnesItCan) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    SaveModel model;
    model.money = kInfinity;
    model.lastIncome = std::numeric_limits<double>::quiet_NaN();
    model.moneyOnPockets = -kInfinity;
    model.elapsedTime = std::numeric_limits<float>::infinity();

    const std::string text = json.SerializeObject(model);
    EXPECT_NE(text.find(R"("money":1.7976931348623157e+308,"gems":0,"lastIncome":0.0,)"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("moneyOnPockets":-1.7976931348623157e+308,)"), std::string::npos) << text;
    const auto read = json.DeserializeObject<SaveModel>(text);
    ASSERT_TRUE(read.has_value()) << "a save with overflowed money must load again";
    EXPECT_EQ(read->money, DBL_MAX);
    EXPECT_EQ(read->elapsedTime, FLT_MAX);

    // 1e300 fits a double but not a float, so it is limited to FLT_MAX. A number beyond double,
    // like 1e400, is refused instead.
    const auto huge = json.DeserializeObject<SaveModel>(R"({"elapsedTime":1e300})");
    ASSERT_TRUE(huge.has_value());
    EXPECT_EQ(huge->elapsedTime, FLT_MAX);
}

// No conversion between kinds takes place: 12.0 is no int, 1 is no bool, and null is accepted only
// for the optional records. A fault deep inside, such as one bad entry in a zone's
// employeesTimeLeft, rejects everything, so a save is never loaded in part.
TEST(SaveModel, AMemberOfTheWrongTypeMakesTheWholeRecordUnreadable) {
    const char* cases[] = {
        "[]",
        "null",
        "42",
        R"("save")",
        R"({"money":"lots"})",
        R"({"money":null})",
        R"({"money":1e400})",
        R"({"gems":1.5})",
        R"({"gems":12.0})",
        R"({"gems":99999999999})",
        R"({"timestamp":-2147483649})",
        R"({"videoPrizeToCollect":1})",
        R"({"missionList":null})",
        R"({"missionList":[1,"2"]})",
        R"({"ticket":[1,2,3]})",
        R"({"ticket":{"skipAD":true}})",
        R"({"cd":{"busCD":"soon"}})",
        R"({"achievementProgresses":{}})",
        R"({"achievementProgresses":[{"rewardState":[0,1.5]}]})",
        R"({"eventProgress":{"data":[{"tid":5}]}})",
        R"({"eventProgress":{"data":{"id":1}}})",
        R"({"zones":[]})",
        R"({"zones":{"FRUIT":[]}})",
        R"({"zones":{"FRUIT":{"id":3}}})",
        R"({"zones":{"FRUIT":{"level":"1"}}})",
        R"({"zones":{"FRUIT":{"speedMultiplier":"fast"}}})",
        R"({"zones":{"FRUIT":{"employeesTimeLeft":[1,"x"]}}})",
        R"({"statistics":{"served":"many"}})",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(json.DeserializeObject<SaveModel>(text).has_value()) << text;
    }
    // The conversion itself throws; DeserializeObject turns that into an empty result.
    EXPECT_THROW(Json::parse(R"({"gems":"x"})").get<SaveModel>(), Json::type_error);
    EXPECT_TRUE(json.DeserializeObject<SaveModel>(R"({"ticket":null,"cd":null,"eventProgress":null})"));
}

// Only counts and levels are raised to zero. Money, the timestamp and multipliers keep their sign,
// as do nested records where a negative number has a meaning of its own.
TEST(SaveModel, NegativeCountsReadAsZeroWhileOtherNegativesAreKept) {
    const auto model = json.DeserializeObject<SaveModel>(
        R"({"evolution":-1,"timestamp":-5,"money":-10.5,"gems":-5,"missionProgress":-2,"shopsBuilded":-1,)"
        R"("customersServed":-7,"videosWatchedForAdCampaign":-3,"achievementProgresses":[{"progress":-3}],)"
        R"("eventProgress":{"executeCd":-1,"data":[{"id":-1,"cd":-1}]},)"
        R"("zones":{"FRUIT":{"level":-3,"productIndex":-1,"employeesBought":-4,"employeesGifted":-1,)"
        R"("maxPeopleInQueue":-2,"researchLevel":-1,"speedMultiplier":-1.5}}})");
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->evolution, 0);
    EXPECT_EQ(model->gems, 0);
    EXPECT_EQ(model->missionProgress, 0);
    EXPECT_EQ(model->shopsBuilded, 0);
    EXPECT_EQ(model->customersServed, 0);
    EXPECT_EQ(model->videosWatchedForAdCampaign, 0);
    const GeneratorSaveModel& fruit = model->zones.at("FRUIT");
    EXPECT_EQ(fruit.level, 0);
    EXPECT_EQ(fruit.productIndex, 0);
    EXPECT_EQ(fruit.employeesBought, 0);
    EXPECT_EQ(fruit.employeesGifted, 0);
    EXPECT_EQ(fruit.maxPeopleInQueue, 0);
    EXPECT_EQ(fruit.researchLevel, 0);

    EXPECT_EQ(model->timestamp, -5);
    EXPECT_EQ(model->money, -10.5);
    EXPECT_EQ(fruit.speedMultiplier, -1.5);
    // Progress of -3 passes through unchanged here, unlike the top-level counts.
    EXPECT_EQ(model->achievementProgresses.at(0).progress, -3) << "the achievements repair their own list";
    EXPECT_EQ(model->eventProgress->executeCd, -1);
    // -1 is the default of both id and cd in an event entry, so raising it to 0 would turn an
    // unset entry into one that looks set.
    EXPECT_EQ(model->eventProgress->data.at(0), EachEvent{});
}

// MEAT before FRUIT is neither alphabetical nor the order of a new game, so only a container that
// keeps insertion order passes.
TEST(SaveModel, ZonesKeepTheOrderOfTheFile) {
    const auto model = json.DeserializeObject<SaveModel>(
        R"({"zones":{"MEAT":{"level":2},"FRUIT":{"level":5},"PARKING":{}}})");
    ASSERT_TRUE(model.has_value());
    std::vector<std::string> order;
    for (const auto& [id, zone] : model->zones)
        order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"MEAT", "FRUIT", "PARKING"}));
    EXPECT_NE(json.SerializeObject(*model).find(R"("zones":{"MEAT":{)"), std::string::npos);

    SaveModel grown = *model;
    // A reference is held across a hundred insertions. With storage that moves its elements while
    // growing it would dangle, and callers that keep a zone by reference would break.
    const GeneratorSaveModel& meat = grown.zones.at("MEAT");
    for (int i = 0; i < 100; ++i)
        grown.zones["ZONE" + std::to_string(i)];
    EXPECT_EQ(meat.level, 2) << "entries stay in place when others are added";
}

TEST(MetaRecords, WriteTheirMembersInOrderAndReadThemBack) {
    // Create takes the progress and the number of rewards: 5 and 3 give progress 5 and three
    // reward states of 0.
    const AchievementProgress achievement = AchievementProgress::Create(5, 3);
    EXPECT_EQ(json.SerializeObject(achievement), R"({"progress":5,"rewardState":[0,0,0]})");
    EXPECT_EQ(json.DeserializeObject<AchievementProgress>(R"({"progress":5,"rewardState":[0,0,0]})"),
              achievement);

    EXPECT_EQ(json.SerializeObject(EachEvent{}), R"({"id":-1,"tid":"","cd":-1,"complete":false})");
    // Two entries with different values in each member, so mixed-up members or entries would show
    // in the text.
    const EventProgress events{12, {{1, "1_1700000000", 1700000300, false}, {3, "3_1699990000", 2, true}}};
    const std::string text = json.SerializeObject(events);
    EXPECT_EQ(text,
              R"({"executeCd":12,"data":[{"id":1,"tid":"1_1700000000","cd":1700000300,"complete":false},)"
              R"({"id":3,"tid":"3_1699990000","cd":2,"complete":true}]})");
    EXPECT_EQ(json.DeserializeObject<EventProgress>(text), events);
    // A default record is written with its starting countdown of 90 and an empty list, not null.
    EXPECT_EQ(json.SerializeObject(EventProgress{}), R"({"executeCd":90,"data":[]})");
}
