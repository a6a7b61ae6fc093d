/*
 * Checks the numbers a shop derives from its balance record and its saved state: prices, income,
 * products, research, staff and text keys. Most tests make a lone shop with ShopAt() and compare
 * it with a table of cases, with no game around it. The last ones use the market fixture, because
 * cooldowns, events and achievements reach a shop through the game root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "MarketFixture.h"
#include "core/GeneratorModel.h"
#include "persistence/GeneratorSaveModel.h"

namespace {

// A built shop of `record` at `level`; with no game root, so nothing is reported. The model points at the
// record, which must outlive it.
std::unique_ptr<GeneratorModel> ShopAt(const GeneratorStaticModel& record, int level, int researchLevel = 0,
                                       int employeesBought = 0) {
    // Starts from a fresh zone entry so that fields the caller does not give keep their new-game
    // values.
    GeneratorSaveModel saved = GeneratorSaveModel::NewZone(record.id);
    saved.level = level;
    saved.researchLevel = researchLevel;
    saved.employeesBought = employeesBought;
    auto model = std::make_unique<GeneratorModel>();
    model->Init(saved, record);
    // With false the shop settles at the saved level instead of gaining one: a shop made at level
    // 9 is tested as level 9.
    model->BuildOrLevelUp(false);
    return model;
}

TEST(GeneratorModelTest, LevelUpPriceGrowsFivePercentFromTheSecondLevel) {
    const GeneratorStaticModel record = ShopRecord("FRUIT", 80.0);
    const auto shop = ShopAt(record, 1);
    // The price is the build cost times 1.05 to the power of level - 1, with levels 0 and 1 both
    // at the plain cost. Level 11 therefore has ten steps of growth. The level is an argument, so
    // one shop at level 1 answers for all the cases.
    const struct {
        int level;
        double price;
    } cases[] = {{0, 80.0}, {1, 80.0}, {2, 80.0 * 1.05}, {11, 80.0 * std::pow(1.05, 10)}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(shop->GetLevelUpPrice(c.level), c.price) << "level " << c.level;
}

TEST(GeneratorModelTest, ValueGrowsLinearlyAndFollowsTheProductOfTheLevel) {
    // start 2, growth 0.5 a level; products at levels 1, 10, 25 worth x1, x2, x3.
    const GeneratorStaticModel record = ShopRecord("MEAT", 10.0);
    // Value is 2 * (1 + 0.5 * (level - 1)) * multiplier. Level 9 gives 2 * 5 = 10, and level 10
    // gives 2 * 5.5 * 2 = 22 because the second product starts there. Level 0 is an unbuilt shop
    // and earns nothing.
    const struct {
        int level;
        int product;
        double value;
    } cases[] = {
        {0, 0, 0.0}, {1, 0, 2.0}, {9, 0, 2.0 * 5.0}, {10, 1, 2.0 * 5.5 * 2.0}, {100, 2, 2.0 * 50.5 * 3.0},
    };
    for (const auto& c : cases) {
        const auto shop = ShopAt(record, c.level);
        EXPECT_EQ(shop->ProductIndex, c.product) << "level " << c.level;
        EXPECT_DOUBLE_EQ(shop->GetCurrentProduction(), c.value) << "level " << c.level;
    }
}

TEST(GeneratorModelTest, LaterProductsWithoutAMultiplierUseTheLastOne) {
    GeneratorStaticModel record = ShopRecord("MEAT", 10.0);
    // Three products but two multipliers: product 2 falls back to the last one, 4. An index below
    // zero or an empty list gives the neutral 1.
    record.bonusParameter = {1.0f, 4.0f};
    EXPECT_FLOAT_EQ(ShopAt(record, 30)->GetMultiplierForProduct(2), 4.0f);
    EXPECT_FLOAT_EQ(ShopAt(record, 30)->GetMultiplierForProduct(-1), 1.0f);
    record.bonusParameter.clear();
    EXPECT_FLOAT_EQ(ShopAt(record, 30)->GetMultiplierForProduct(0), 1.0f);
}

TEST(GeneratorModelTest, ProgressTowardsTheNextProduct) {
    const GeneratorStaticModel record = ShopRecord("MEAT", 10.0);
    EXPECT_EQ(ShopAt(record, 4)->LevelForNextProduct(), 10);
    // Counted from the level of the current product to that of the next: level 4 lies 3 of the 9
    // steps from 1 to 10.
    EXPECT_FLOAT_EQ(ShopAt(record, 4)->ProgressToNextProduct(), 3.0f / 9.0f);
    // Past the last product at level 25 there is no next one, which is reported as -1 with a full
    // bar.
    EXPECT_EQ(ShopAt(record, 30)->LevelForNextProduct(), -1);
    EXPECT_FLOAT_EQ(ShopAt(record, 30)->ProgressToNextProduct(), 1.0f);
}

TEST(GeneratorModelTest, StellarLevelsStartAtTheStellarProduct) {
    GeneratorStaticModel record = ShopRecord("FRUIT", 10.0);
    record.bonusAtLevel = {1, 25, 50, 75};
    record.bonusParameter = {1.0f, 2.0f, 3.0f, 4.0f};
    // Level 50 belongs to product 2, and that index is the last normal one. At level 80 the shop
    // is on product 3, so its stellar level is 3 - 2 = 1, while its name stays with product 2.
    record.bonusStellar = 50;
    const struct {
        int level;
        bool stellar;
        int stellarLevel;
        const char* productName;
    } cases[] = {
        {49, false, 0, "FRUIT_NAME_1"},
        {50, true, 0, "FRUIT_NAME_2"},
        {80, true, 1, "FRUIT_NAME_2"},
    };
    for (const auto& c : cases) {
        const auto shop = ShopAt(record, c.level);
        EXPECT_EQ(shop->MaxNormalLevel(), 2);
        EXPECT_EQ(shop->IsStellar(), c.stellar) << "level " << c.level;
        EXPECT_EQ(shop->StellarLevel(), c.stellarLevel) << "level " << c.level;
        EXPECT_EQ(shop->ProductNameKey(), c.productName) << "level " << c.level;
    }
    // No product starts at level 100, so the limit becomes 4, the number of products.
    record.bonusStellar = 100;
    EXPECT_EQ(ShopAt(record, 80)->MaxNormalLevel(), 4);
}

TEST(GeneratorModelTest, ResearchShortensTheServiceAndStopsAtItsLastLevel) {
    // 4 s a customer; research bonuses 25 %, 50 %, 100 % at prices 100, 200, 300.
    const GeneratorStaticModel record = ShopRecord("FRUIT", 10.0);
    // Service time is 4 s / (1 + bonus), and the bonus at research level n is entry n - 1: level 1
    // gives 4 / 1.25 = 3.2 s and level 3 gives 4 / 2 = 2 s. Once the levels run out, the next cost
    // is the largest double, a price no balance can meet.
    const struct {
        int researchLevel;
        double seconds;
        double nextCost;
        bool canResearch;
    } cases[] = {
        {0, 4.0, 100.0, true},
        {1, 4.0 / 1.25, 200.0, true},
        {3, 2.0, std::numeric_limits<double>::max(), false},
        // A save from a balance with more levels keeps the best bonus there is.
        {5, 2.0, std::numeric_limits<double>::max(), false},
    };
    for (const auto& c : cases) {
        const auto shop = ShopAt(record, 1, c.researchLevel);
        EXPECT_DOUBLE_EQ(shop->TimeToProduce(), c.seconds) << "research " << c.researchLevel;
        EXPECT_EQ(shop->NextLevelResearchCost(), c.nextCost) << "research " << c.researchLevel;
        EXPECT_EQ(shop->CanLevelUpResearch(), c.canResearch) << "research " << c.researchLevel;
    }
    // One employee bought plus the one the shop starts with makes two, each serving a customer in
    // 4 s: 2 * 60 / 4 = 30.
    EXPECT_FLOAT_EQ(ShopAt(record, 1, 0, 1)->ClientsPerMinute(), 30.0f);
}

TEST(GeneratorModelTest, FourEmployeesCanBeBoughtAndFiveWork) {
    const GeneratorStaticModel record = ShopRecord("FRUIT", 10.0);
    // The shop starts with one employee and four can be bought, so the price list has one more
    // entry than there are purchases. After the fourth a price of 800 is still returned, and
    // CanBuyEmployees() is what ends the buying. Nine bought must be cut to four before the price
    // lookup, or the result would be the largest double, as with the short list below.
    const struct {
        int bought;
        bool canBuy;
        double nextCost;
        int working;
    } cases[] = {
        {0, true, 50.0, 1},
        {3, true, 400.0, 4},
        {4, false, 800.0, 5},
        // More than the shop's places holds (a damaged save) works as the most it can.
        {9, false, 800.0, 5},
    };
    for (const auto& c : cases) {
        const auto shop = ShopAt(record, 1, 0, c.bought);
        EXPECT_EQ(shop->CanBuyEmployees(), c.canBuy) << "bought " << c.bought;
        EXPECT_EQ(shop->GetCostNextEmployee(), c.nextCost) << "bought " << c.bought;
        EXPECT_EQ(shop->TotalEmployees, c.working) << "bought " << c.bought;
        EXPECT_EQ(shop->MaxEmployees(), 5);
    }
    GeneratorStaticModel fewPrices = record;
    // With one bought, the next price would be the second entry, which this list lacks.
    fewPrices.employeePrice = {50.0};
    EXPECT_EQ(ShopAt(fewPrices, 1, 0, 1)->GetCostNextEmployee(), std::numeric_limits<double>::max());
}

TEST(GeneratorModelTest, ASavedProductTheDataCannotHoldFollowsTheLevel) {
    const GeneratorStaticModel record = ShopRecord("FRUIT", 10.0);
    GeneratorSaveModel saved = GeneratorSaveModel::NewZone("FRUIT");
    saved.level = 12;
    // The record has products 0 to 2, so 7 is dropped and level 12 decides, giving product 1. A
    // saved 2 is within range and is kept, although level 12 alone would give 1.
    saved.productIndex = 7;
    GeneratorModel shop;
    shop.Init(saved, record);
    EXPECT_EQ(shop.ProductIndex, 1);
    saved.productIndex = 2;
    shop.Init(saved, record);
    EXPECT_EQ(shop.ProductIndex, 2);
}

TEST(GeneratorModelTest, KeysComeFromTheZoneId) {
    const GeneratorStaticModel record = ShopRecord("FRUIT", 10.0);
    // Level 12 is on product 1, which is where the number in the product keys comes from. Text
    // keys keep the case of the id, icon names use lower case.
    const auto shop = ShopAt(record, 12);
    EXPECT_EQ(shop->NameKey(), "FRUIT");
    EXPECT_EQ(shop->DescriptionKey(), "FRUIT_DESCRIPTION");
    EXPECT_EQ(shop->MissingPreviousShopKey(), "FRUIT_MISSING_PREVIOUS_SHOP");
    EXPECT_EQ(shop->IconName(), "icon_shop_fruit");
    EXPECT_EQ(shop->ProductNameKey(), "FRUIT_NAME_1");
    EXPECT_EQ(shop->ProductDescriptionKey(), "FRUIT_DESCRIPTION_1");
    EXPECT_EQ(shop->ProductIconName(), "fruit_1");
    EXPECT_EQ(shop->ResearchNameKey(), "FRUIT_RESEARCH");
    EXPECT_EQ(shop->ResearchDescriptionKey(), "FRUIT_RESEARCH_DESCRIPTION");
    EXPECT_EQ(shop->ResearchIconName(), "fruit_research");
    EXPECT_EQ(shop->ResearchBonusIconName(), "fruit_research_bonus");
    EXPECT_EQ(shop->ResearchMissingBuildingKey(), "FRUIT_RESEARCH_MISSING_BUILDING");
}

using GeneratorModelInGameTest = MarketFixture;

TEST_F(GeneratorModelInGameTest, TheIncomeUpCooldownMultipliesTheValueTenfold) {
    Build();
    const double plain = Shop("FRUIT").GetCurrentProduction();
    // Set after the plain value was taken; the next call picks it up with no refresh in between.
    GamePlaySytem::BuffCd.incomeUpCD = 1;
    EXPECT_DOUBLE_EQ(Shop("FRUIT").GetCurrentProduction(), plain * 10.0);
}

TEST_F(GeneratorModelInGameTest, RottenFruitLowersTheFruitShopOnly) {
    Build([](SaveModel& save) { save.zones["MEAT"].level = 1; });
    // Must come before StartTestEvent(), which adds the event to this controller's list.
    AttachRandomEventCtrl();
    const double fruit = Shop("FRUIT").GetCurrentProduction();
    const double meat = Shop("MEAT").GetCurrentProduction();
    StartTestEvent(RandomEventCtrl::kRottenFruit);
    // Guards the comparison below: with a factor of 1 it would hold even if the event had no
    // effect.
    ASSERT_LT(game->_eventCtrl->CheckDebuff(RandomEventCtrl::kRottenFruit), 1.0f);
    EXPECT_DOUBLE_EQ(Shop("FRUIT").GetCurrentProduction(),
                     fruit * game->_eventCtrl->CheckDebuff(RandomEventCtrl::kRottenFruit));
    EXPECT_DOUBLE_EQ(Shop("MEAT").GetCurrentProduction(), meat);
}

TEST_F(GeneratorModelInGameTest, EveryShopLevelIsReportedToTheShopsAchievement) {
    // Attached before Build(), since the level loaded from the save is reported while the market
    // is being built.
    AttachAchievementCtrl();
    Build([](SaveModel& save) { save.zones["FRUIT"].level = 4; });
    EXPECT_EQ(game->_achvCtrl->achvProg[0].progress, 4) << "the level loaded from the save";
    // Enough for both the level-up of FRUIT and the 500 that MEAT costs.
    save().money = 1e6;
    view->LevelUpGenerator("FRUIT", false);
    // Progress follows the shop's level, here 4 + 1, and the entry is the shop's place in the shop
    // list.
    EXPECT_EQ(game->_achvCtrl->achvProg[0].progress, 5);
    view->BuildNextShop();
    EXPECT_EQ(game->_achvCtrl->achvProg[1].progress, 1) << "the meat shop is second in the shop list";
}

} // namespace
