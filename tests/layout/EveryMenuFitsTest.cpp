#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "common/LanguageId.h"
#include "common/LocalizationService.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "layout/LayoutChecker.h"
#include "layout/MenuStage.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "platform/HostOverlay.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTreeWalker.h"
#include "simulation/BusController.h"
#include "ui/SettingsMenu.h"
#include "ui/UISystem.h"
#include "world/QuickJumpController.h"

namespace {

// The game with the popup of a new event of `kind` on screen.
MenuOpener EventPopup(int kind) {
    return [kind](MenuStage& stage) {
        stage.OpenGame(1.0);
        RandomEventCtrl& events = *RandomEventCtrl::Current();
        const EventData& data = *events.KindData(kind);
        const int now = GamePlaySytem::CurrentTime();
        const std::string tid = std::to_string(kind) + "_" + std::to_string(now);
        events.eventProg.data.push_back(
            {kind, tid, data.type == RandomEventCtrl::kCountBased ? data.cd : now + data.cd, false});
        events.currentEventTID = tid;
        events.ShowContent();
        stage.Frames(2);
    };
}

// The earnings menu with every timed boost working, scrolled to `item`.
MenuOpener BoostsCountingDown(const char* item) {
    return [item](MenuStage& stage) {
        stage.OpenGame(1.0);
        CDTime& boosts = GamePlaySytem::BuffCd;
        const int now = GamePlaySytem::CurrentTime();
        boosts.efficiencyUpCD = now + 86399;
        boosts.vendingMachineCD = now + 3599;
        boosts.ParkingManagerCD = now + 3599;
        boosts.busCD = 0;
        BusController::_instance->state = BusController::BusState::WAIT_SHOPPING;
        UISystem::instance->ShowMultiplyEarningMenu(item);
        stage.Seconds(1.0);
    };
}

// The VIP car's offer of a prize in gems or in money.
MenuOpener VipOffer(bool gems) {
    return [gems](MenuStage& stage) {
        stage.OpenGame(1.0);
        stage.engine->Shared<MenuOpeners>().ShowVipOffer(gems, 57, 123456789.0, Vector3(0.0f));
        stage.Frames(2);
    };
}

// The guide's dialog (a new game opens on it) saying the longest of its texts in the language.
void LongestGuideText(MenuStage& stage) {
    stage.OpenGame(1.0);
    std::string longest;
    for (int step = 1; step <= TutorialController::kLastStep; ++step) {
        const std::string text = LocalizedText("NEW_TUTORIAL_" + std::to_string(step), "TUTORIAL");
        if (text.size() > longest.size()) longest = text;
    }
    for (const char* key : {"HOLD_GUIDE_1", "HOLD_GUIDE_2"}) {
        const std::string text = LocalizedText(key, "TUTORIAL");
        if (text.size() > longest.size()) longest = text;
    }
    for (const char* key : {"POLICE_STATION_DESC", "SCHOOL_DESC"}) {
        const std::string text = LocalizedText(key, "RESEARCHES");
        if (text.size() > longest.size()) longest = text;
    }
    TutorialController::_instance->_desText->text = longest;
    stage.Frames(2);
}

// Every menu of the game, one a line: its name, how it is opened, and (optionally) Fit for a
// menu whose sizes are fixed by the game's design below the comfortable ones. A menu that is
// a template of its own opens with [](MenuStage& stage) { stage.Instantiate("ui/<Template>"); }.
const MenuCase kMenus[] = {
    // What the game shows by itself once it has started: the host's banner, and the HUD.
    {"GameAtStart", [](MenuStage& stage) { stage.OpenGame(3.0); }},
    {"TutorialDialog", LongestGuideText},
    {"SellingPointMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         stage.engine->Shared<MenuOpeners>().ShowSellingPointMenu(*MarketView::Current()->FindModel("FRUIT"));
         stage.Seconds(1.0);
     }},
    {"WelcomeBackMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         stage.engine->Shared<MenuOpeners>().ShowWelcomeBackMenu(200.0, 123456.0, 3600);
         stage.Seconds(1.0);
     }},
    // The checkouts at their fullest: every counter hired.
    {"CheckoutsMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         MarketView& view = *MarketView::Current();
         for (const char* shop : {"MEAT", "BAKERY", "DAIRY"})
             view.FindModel(shop)->level(1);
         for (const char* counter : {"CHECKOUT2", "CHECKOUT3", "CHECKOUT4"}) {
             view.ModifyMoney(view.QuoteCheckout(counter).shownPrice);
             view.UpgradeCheckout(counter);
         }
         stage.engine->Shared<MenuOpeners>().ShowCashierMenu();
         stage.Seconds(1.0);
     }},
    {"ParkingMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         stage.engine->Shared<MenuOpeners>().ShowParkingMenu(*MarketView::Current()->_parkingVisualModel);
         stage.Seconds(1.0);
     }},
    {"ParkingManagerMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         stage.engine->Shared<MenuOpeners>().ShowParkingManagerMenu();
         stage.Seconds(1.0);
     }},
    {"MultiplyEarningsMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         UISystem::instance->ShowMultiplyEarningMenu("");
         stage.Seconds(1.0);
     }},
    {"FinancialAidMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         UISystem::instance->ShowFinancialAidMenu();
         stage.Seconds(1.0);
     }},
    {"HostRewardVideo", CallHost("ShowRewardVideo", {"A", "OnRewardVideoComplete"})},
    {"HostStore", CallHost("IAP", {"3", "OnIAPComplete"})},
    {"HostRateGame", CallHost("ShowRateGame", {})},
    {"HostRateGameThanks",
     [](MenuStage& stage) {
         stage.host().Call("ShowRateGame", {});
         stage.host().overlay()->Rate(HostOverlay::kStars);
     }},
    {"MissionMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         UISystem::instance->ShowMissionMenu();
         stage.Seconds(1.0);
     }},
    {"AchievementMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         UISystem::instance->ShowAchievementMenu();
         stage.Seconds(1.0);
     }},
    {"EventPopupAccident", EventPopup(RandomEventCtrl::kCarAccident)},
    {"EventPopupRain", EventPopup(RandomEventCtrl::kRain)},
    {"EventPopupMouse", EventPopup(RandomEventCtrl::kMouse)},
    {"EventPopupVendingMachine", EventPopup(RandomEventCtrl::kVendingMachineError)},
    {"EventPopupGrumbling", EventPopup(RandomEventCtrl::kGrumblingEmployees)},
    {"EventPopupRottenFruit", EventPopup(RandomEventCtrl::kRottenFruit)},
    {"PremiumResearches", OpenInGame([] { UISystem::instance->ShowPreminumResearchMenu(); })},
    {"OfficeBuildings", OpenInGame([] { UISystem::instance->ShowOfficeManagerMenu(0); })},
    {"OfficeFreeGems", OpenInGame([] { UISystem::instance->ShowOfficeManagerMenu(1); })},
    {"OfficeStats", OpenInGame([] { UISystem::instance->ShowOfficeManagerMenu(2); })},
    {"SettingsMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         UISystem::instance->ShowSettingMenu();
         stage.Seconds(1.0);
     }},
    {"SettingsLanguageList",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         UISystem::instance->ShowSettingMenu();
         stage.Seconds(1.0);
         UISystem::instance->_settingMenu->ClickLangList();
     }},
    {"ShopMenu",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         UISystem::instance->ShowShopMenu();
         stage.Seconds(1.0);
     }},
    // Every boost working, the bus's time over while it is still out: the countdowns in place of the buttons.
    {"BoostsCountingDown", BoostsCountingDown("CLEANER")},
    {"BoostsCountingDownScrolled", BoostsCountingDown("PARKINGMANAGER")},
    {"ParkingManagerWorking",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         GamePlaySytem::BuffCd.ParkingManagerCD = GamePlaySytem::CurrentTime() + 3599;
         stage.engine->Shared<MenuOpeners>().ShowParkingManagerMenu();
         stage.Seconds(1.0);
     }},
    {"VipOfferMoney", VipOffer(false)},
    {"VipOfferGems", VipOffer(true)},
    // Every quick-jump tag out at its furthest: the lot's upgrade affordable, free gems and a shop to build,
    // money waiting.
    {"QuickJumpTagsOut",
     [](MenuStage& stage) {
         stage.OpenGame(1.0);
         GamePlaySytem::BuffCd.officeFreeGemsCD = 0;
         MarketView::Current()->ModifyMoney(1e15);
         QuickJumpController::instance->SetMoneyState(QuickJumpController::kParkingFee, true);
         stage.Seconds(1.5);
     }},
};

// The windows from a small phone through a tall one (9:19.5) to a landscape desktop (16:9).
constexpr Screen kWindows[] = {{540, 960}, {1080, 2340}, {1280, 720}};

// Every language the game ships whose translation file is there: a language added to
// assets/i18n is checked from then on.
std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    for (LanguageId language : kLanguageIds) {
        const std::string code(LanguageCode(language));
        const auto file = Resources::PathOf("i18n/" + code);
        if (file && std::filesystem::exists(*file)) codes.push_back(code);
    }
    return codes;
}

using MenuOnWindow = std::tuple<Screen, std::string, MenuCase>;

class MenuLayoutTest : public MenuStage, public ::testing::WithParamInterface<MenuOnWindow> {
protected:
    void ApplyLanguage(const std::string& code) {
        ASSERT_TRUE(LocalizationService::Current().SetLanguage(LanguageFromCode(code)))
            << "the translations of " << code << " cannot be read";
    }
};

TEST_P(MenuLayoutTest, EveryMenuFits) {
    const auto& [window, language, menu] = GetParam();
    SetWindow(window);
    ApplyLanguage(language);
    menu.open(*this);
    Frames(1);
    ASSERT_FALSE(UiTreeWalker::Walk(engine->scene()).empty()) << menu.name << " showed nothing to check";

    LayoutRules rules;
    rules.strictness = menu.strictness;
    rules.worldCanvases = {"PopTipsCanvas", "WorldBarsCanvas"};
    const auto findings = Check(rules);
    EXPECT_TRUE(findings.empty()) << menu.name << " in " << language << ":\n"
                                  << LayoutChecker::Describe(findings);
}

std::string NameOf(const ::testing::TestParamInfo<MenuOnWindow>& info) {
    const auto& [window, language, menu] = info.param;
    // Test names take letters, digits and underscores only: "zh-TW" becomes "zh_TW".
    std::string code = language;
    std::replace(code.begin(), code.end(), '-', '_');
    return std::string(menu.name) + "_" + code + "_" + std::to_string(window.width) + "x" +
           std::to_string(window.height);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(Languages()),
                                            ::testing::ValuesIn(kMenus)),
                         NameOf);

} // namespace

// Failure messages name the window and the menu instead of dumping their bytes.
void PrintTo(const Screen& window, std::ostream* out) {
    *out << window.width << "x" << window.height;
}
void PrintTo(const MenuCase& menu, std::ostream* out) {
    *out << menu.name;
}
