/*
 * Opens one menu by name after a fixed delay. Schedule checks the name against a list at once, so
 * that a wrong one is reported at the call, and the delayed part compares it again to pick the
 * opener. A new name must be added in both places.
 */
#include "ui/DeveloperMenuOpener.h"

#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "simulation/CarVipController.h"
#include "ui/UISystem.h"

void DeveloperMenuOpener::Schedule(Engine& engine, const std::string& menu) {
    if (menu != "checkouts" && menu != "parking" && menu != "parkingmanager" && menu != "multiply" &&
        menu != "financialaid" && menu != "settings" && menu != "shop" && menu != "vip" &&
        menu != "vipgems") {
        Log::Warning(kVariable, ": no menu called \"", menu, "\"");
        return;
    }
    // The name is copied, while the engine is held by reference and must still exist when the call
    // fires. The openers, the view and UISystem are looked up at that moment; if the needed one is
    // missing, nothing opens and nothing is logged here.
    engine.scheduler().DelayedCall(kDelay, [&engine, menu] {
        const MenuOpeners& menus = engine.Shared<MenuOpeners>();
        if (menu == "checkouts" && menus.ShowCashierMenu) menus.ShowCashierMenu();
        if (menu == "parkingmanager" && menus.ShowParkingManagerMenu) menus.ShowParkingManagerMenu();
        MarketView* view = MarketView::Current();
        if (menu == "parking" && menus.ShowParkingMenu && view && view->_parkingVisualModel)
            menus.ShowParkingMenu(*view->_parkingVisualModel);
        if (menu == "multiply" && UISystem::instance) UISystem::instance->ShowMultiplyEarningMenu("");
        if (menu == "financialaid" && UISystem::instance) UISystem::instance->ShowFinancialAidMenu();
        if (menu == "settings" && UISystem::instance) UISystem::instance->ShowSettingMenu();
        if (menu == "shop" && UISystem::instance) UISystem::instance->ShowShopMenu();
        // A VIP car's offer as its tap makes it: five minutes of income, or a handful of gems.
        if ((menu == "vip" || menu == "vipgems") && menus.ShowVipOffer && view)
            menus.ShowVipOffer(menu == "vipgems", 21,
                               view->CalculateProfits() * CarVipController::kMoneyMinutes, Vector3(0.0f));
    });
}
