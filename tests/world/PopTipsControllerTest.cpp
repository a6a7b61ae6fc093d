#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MarketFixture.h"
#include "platform/ui/RectTransform.h"
#include "world/PopTipsController.h"
#include "world/PoptipsMotion.h"

namespace {

// The purchase tips over the small market of the economy tests. A new game there has the fruit shop built
// (its next level costs 10, its research 100), the first checkout open (its next level costs 100), the
// second to open for 200, the third waiting for the meat shop, the lot's research at 100 and the meat shop to
// build for 500. A new employee costs 50 and needs more than that.
class PopTipsControllerTest : public MarketFixture {
protected:
    PopTipsControllerTest() {
        GamePlaySytem::BuffCd = CDTime{};
        SetFreeGemsReady(false);
        tipsObject = engine->scene().CreateObject("PopTips");
        tipsObject->SetActive(false);
        tipsObject->AddComponent<RectTransform>();
        for (const char* key : {"GEMS", "BUILD", "PARKING", "CHECKOUT", "FRUIT", "MEAT"}) {
            GameObject* tip = engine->scene().CreateObject(key, &tipsObject->transform());
            tip->AddComponent<RectTransform>();
            tip->SetActive(false);
            GameObject* icon = engine->scene().CreateObject("Icon", &tip->transform());
            icon->AddComponent<RectTransform>();
            icon->AddComponent<PoptipsMotion>()->type = PoptipsMotion::TipsType::upgrade;
        }
        tips = tipsObject->AddComponent<PopTipsController>();
        view->ptc = tips;
    }
    ~PopTipsControllerTest() override { GamePlaySytem::BuffCd = CDTime{}; }

    // The market built from a new game changed by `change`, its view started (which starts the tips).
    template <class Change>
    void Start(Change change) {
        Build([&change](SaveModel& save) {
            save.money = 0.0;
            change(save);
        });
        tipsObject->SetActive(true);
        Frames(1);
    }
    void SetFreeGemsReady(bool ready) { GamePlaySytem::BuffCd.officeFreeGemsCD = ready ? 0 : Now() + 3600; }
    // The money becomes `money` the way every payment changes it: with a notice.
    void MoneyBecomes(double money) { view->ModifyMoney(money - view->money()); }
    bool Shown(const char* key) const { return tips->GetTips(key)->activeSelf(); }

    GameObject* tipsObject = nullptr;
    PopTipsController* tips = nullptr;
};

// Each purchase tip shows from the money its cheapest purchase needs, hides again below it, and never shows
// for a purchase that cannot happen however rich the player is.
TEST_F(PopTipsControllerTest, EachTipShowsExactlyWhileItsPurchaseCanHappen) {
    struct Case {
        const char* name;
        const char* key;
        std::function<void(SaveModel&)> change;
        // The least money that shows the tip; 0 for a tip that money never shows.
        double showsFrom;
    };
    const auto none = [](SaveModel&) {};
    const std::vector<Case> cases = {
        {"a shop's next level", "FRUIT", none, 10.0},
        {"a shop not built yet", "MEAT", none, 0.0},
        {"a built shop's next employee", "MEAT", [](SaveModel& s) { s.zones["MEAT"].level = 1; }, 50.01},
        {"a checkout's next level", "CHECKOUT", none, 100.0},
        {"the next checkout to open", "CHECKOUT", [](SaveModel& s) { s.zones["CHECKOUT1"].level = 50; },
         200.0},
        {"the lot's research", "PARKING", none, 100.0},
        {"a new shop", "BUILD", none, 500.0},
        {"the office's gems on their cooldown", "GEMS", none, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.change);
        EXPECT_FALSE(Shown(c.key)) << "no money";
        if (c.showsFrom == 0.0) {
            MoneyBecomes(1e9);
            EXPECT_FALSE(Shown(c.key)) << "all the money there is";
            continue;
        }
        MoneyBecomes(c.showsFrom - 0.01);
        EXPECT_FALSE(Shown(c.key)) << "just short";
        MoneyBecomes(c.showsFrom);
        EXPECT_TRUE(Shown(c.key)) << "enough";
        MoneyBecomes(0.0);
        EXPECT_FALSE(Shown(c.key)) << "spent again";
    }
}

TEST_F(PopTipsControllerTest, TheGemsTipFollowsTheOfficeCooldown) {
    SetFreeGemsReady(true);
    Start([](SaveModel&) {});
    EXPECT_TRUE(Shown("GEMS"));
    SetFreeGemsReady(false);
    tips->CheckTips(view->money());
    EXPECT_FALSE(Shown("GEMS"));
}

// The checkout after the open ones waits for the meat shop: money alone must not point at it.
TEST_F(PopTipsControllerTest, TheCheckoutTipWaitsForTheShopItsNextCheckoutNeeds) {
    const auto bothAtTheTop = [](SaveModel& s) {
        s.zones["CHECKOUT1"].level = 50;
        s.zones["CHECKOUT2"].level = 50;
    };
    Start(bothAtTheTop);
    MoneyBecomes(1e9);
    EXPECT_FALSE(Shown("CHECKOUT"));

    Start([&bothAtTheTop](SaveModel& s) {
        bothAtTheTop(s);
        s.zones["MEAT"].level = 1;
    });
    MoneyBecomes(300.0);
    EXPECT_TRUE(Shown("CHECKOUT"));
}

TEST_F(PopTipsControllerTest, ATipWhosePlaceIsGoneStaysWhereItWas) {
    Start([](SaveModel&) {});
    MoneyBecomes(10.0);
    auto* rect = tips->GetTips("FRUIT")->GetComponent<RectTransform>();
    rect->anchoredPosition = Vector2(12.0f, 34.0f);
    Frames(2);
    // The small market has no building, so no zone has a place to follow.
    EXPECT_EQ(rect->anchoredPosition, Vector2(12.0f, 34.0f));
}

} // namespace
