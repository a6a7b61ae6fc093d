#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "meta/IAPManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarketButton.h"
#include "ui/ShopInAppWidget.h"
#include "ui/ShopMenu.h"
#include "ui/UIEffectController.h"
#include "ui/UISystem.h"
#include "ui/UiBurst.h"

namespace {

// The gem shop as a player meets it: opened by the main menu's shop button, one row per pack, each
// asking the store (the headless host confirms at once) for its pack.
class ShopMenuTest : public MenuFixture {
protected:
    static constexpr const char* kShopButton = "UI/MainColumn/MainMenu/BottomDock/BottomButtons/ShopButton";

    ShopMenu* Menu() { return UISystem::instance->_shopMenu; }
    void OpenShop() {
        ASSERT_TRUE(TapElement(kShopButton));
        ASSERT_TRUE(RunUntil([&] { return MenuOpen() && !UISystem::instance->IsMenuTransitioning; }, 2.0));
        ASSERT_EQ(UISystem::instance->CurrentMenu, Menu());
    }
    void TapBuy(int row) {
        ShopInAppWidget* widget = Menu()->_shopWidgets.at(static_cast<size_t>(row));
        Tap(CentreOf(widget->_buyButton->gameObject()));
    }
    // The gems of the save file as it is on disk now, without waiting for any save on its way.
    int SavedGems() {
        const auto saved = GamePlaySytem::instance->_saveSystem->LoadLocalSave();
        EXPECT_TRUE(saved);
        return saved ? saved->gems : -1;
    }
};

TEST_F(ShopMenuTest, EveryPackOfTheListHasItsRowInOrder) {
    OpenShop();
    const auto& packs = Menu()->innAppsList;
    const auto& rows = Menu()->_shopWidgets;
    ASSERT_EQ(packs.size(), 6u);
    ASSERT_EQ(rows.size(), packs.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->_id, packs[i].id);
        EXPECT_EQ(rows[i]->_amountLabel->text, std::to_string(packs[i].reward));
        EXPECT_EQ(rows[i]->_priceLabel->text, packs[i].price);
        EXPECT_EQ(rows[i]->_titleLabel->text, packs[i].name);
        EXPECT_EQ(rows[i]->_icon->sprite, "icon_gem_pack_" + std::to_string(i));
    }
    EXPECT_EQ(rows[1]->_amountLabel->text, "500");
}

// A confirmed purchase credits its gems and is on disk the moment it is credited: the player paid
// real money, and a game killed right after must keep the gems.
TEST_F(ShopMenuTest, ABoughtPackIsCreditedAndSavedAtOnce) {
    OpenShop();
    const int gems = View().gems();
    TapBuy(1);
    EXPECT_EQ(View().gems(), gems + 500);
    EXPECT_EQ(SavedGems(), gems + 500);
    // The gem burst goes off at the row bought.
    UiBurst* burst = UISystem::instance->_uiEffect->bomb_gems;
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    const ScreenRect row = Menu()->_shopWidgets[1]->gameObject()->GetComponent<RectTransform>()->screenRect();
    const ScreenRect at = burst->gameObject()->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(at.y + at.height * 0.5f, row.y + row.height * 0.5f, row.height * 0.5f);
    TapBuy(0);
    EXPECT_EQ(View().gems(), gems + 500 + 80);
    EXPECT_EQ(SavedGems(), gems + 580);
    EXPECT_EQ(UISystem::instance->CurrentMenu, Menu()) << "the shop stays open for another pack";
}

TEST_F(ShopMenuTest, ACancelledPurchaseChangesNothing) {
    host->SetAnswers({HeadlessHost::Answers::Mode::Never, 0.0f});
    OpenShop();
    const int gems = View().gems();
    TapBuy(2);
    Seconds(1.0);
    EXPECT_EQ(View().gems(), gems);
}

TEST_F(ShopMenuTest, TheBackButtonClosesTheShop) {
    OpenShop();
    ASSERT_TRUE(TapElement("UI/Menus/ShopMenu/Header/BackButton"));
    ASSERT_TRUE(RunUntil([&] { return !MenuOpen(); }, 2.0));
}

// The consumable packs of the purchase manager credit their table's gems and save, whatever the index.
TEST_F(ShopMenuTest, TheConsumablePacksCreditTheirTableAndSave) {
    ASSERT_NE(IAPManager::instance, nullptr);
    const struct {
        int index;
        int gems;
    } cases[] = {{3, 2500}, {0, 80}, {5, 14000}, {6, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // A gem not yet saved: the save after the pack, whichever, holds it too.
        View().gems(View().gems() + 1);
        const int before = View().gems();
        IAPManager::instance->BuyProductConsume(c.index);
        EXPECT_EQ(View().gems(), before + c.gems);
        EXPECT_EQ(SavedGems(), before + c.gems);
    }
}

// A shop whose list holds no pack shows its header and no rows.
class EmptyShopTest : public EngineFixture {};

TEST_F(EmptyShopTest, AnEmptyPackListMakesNoRows) {
    auto* shop = engine->scene().CreateObject("ShopMenu")->AddComponent<ShopMenu>();
    shop->innAppPrefab = "ui/widgets/ShopInAppWidget";
    shop->Initialize();
    EXPECT_TRUE(shop->_shopWidgets.empty());
    EXPECT_EQ(shop->transform()->children().size(), 0u);
}

} // namespace
