#include "core/AutoPlayer.h"

#include <limits>
#include <vector>

#include "core/AutoPlayTimeline.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "meta/MissionController.h"
#include "meta/ParkingFeeContent.h"
#include "persistence/SaveModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipSystem.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/TaskQueue.h"
#include "simulation/VendingMachineController.h"
#include "world/BuildEffet.h"
#include "world/MarketVisualModel.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;

MarketView* View() {
    return MarketSystem::_instance ? MarketSystem::_instance->_view : nullptr;
}

// Hiring is paid less the subsidy, in single precision as the market pays it.
double Discounted(double price, float discount) {
    return price * static_cast<double>(1.0f - discount);
}

} // namespace

void AutoPlayer::Update(float deltaTime) {
    RecordMinutes();
    _untilDecision -= deltaTime;
    if (_untilDecision > 0.0f) return;
    _untilDecision = kDecisionInterval;
    Decide();
}

void AutoPlayer::RecordMinutes() {
    const MarketView* view = View();
    if (!view) return;
    Engine& engine = Engine::Current();
    auto& money = engine.Shared<AutoPlayTimeline>().money_by_minute;
    while (engine.time() >= static_cast<double>(money.size() + 1) * kSecondsPerMinute)
        money.push_back(view->money());
}

bool AutoPlayer::Decide() {
    MarketView* view = View();
    if (!GamePlaySytem::instance || !view) return false;
    // A build on its way would be cut short by the next one.
    if (view->buildEffet && view->buildEffet->building) return false;
    CollectRewards();
    return BuyCheapest();
}

void AutoPlayer::CollectRewards() {
    GamePlaySytem& game = *GamePlaySytem::instance;
    if (MissionController* missions = game._missionCtrl; missions && missions->CanClaim()) {
        missions->ShowContent();
        missions->GetReward();
    }
    if (AchievementCtrl* achievements = game._achvCtrl) {
        for (int id = 0; id < static_cast<int>(achievements->achvData.size()); ++id) {
            while (achievements->ShownState(id) == AchievementCtrl::kTierClaimable &&
                   achievements->GetRewardById(id, achievements->ShownTier(id))) {
            }
        }
    }
    if (game.GetVideoMultiplierTimeLeft() < 1 && GameSDK::_instance)
        GameSDK::_instance->ShowRewardVideo(kPowerUpVideo, [] {
            if (GamePlaySytem::instance) GamePlaySytem::instance->AddVideoPowerUp();
        });
    if (ParkingFeeContent* fee = ParkingFeeContent::instance; fee && fee->canGet) fee->GetReward();
    // The machines stand in the market building, which a new shop replaces.
    if (const MarketView* view = View(); view && view->_currentViewModel) {
        for (VendingMachineController* machine :
             view->_currentViewModel->gameObject()->GetComponentsInChildren<VendingMachineController>()) {
            if (machine->canGet) machine->GetReward();
        }
    }
    // Only a parked VIP car takes the tap; any other moment it ignores it.
    if (game.carVipSystem && game.carVipSystem->_currentVipCar)
        game.carVipSystem->_currentVipCar->OnClickEvent();
}

bool AutoPlayer::BuyCheapest() {
    const Offer offer = CheapestOffer();
    if (!offer.buy) return false;
    Log::Debug("AutoPlayer: ", offer.description, " for ", offer.price);
    Engine::Current().Shared<AutoPlayTimeline>().purchases.push_back(
        {Engine::Current().time(), offer.description, offer.price});
    offer.buy();
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
    return true;
}

AutoPlayer::Offer AutoPlayer::CheapestOffer() const {
    MarketView& view = *View();
    const GamePlaySytem& game = *GamePlaySytem::instance;
    const double money = view.money();
    Offer best;
    best.price = std::numeric_limits<double>::infinity();
    // `affordable` follows the market's own rule for the kind of purchase.
    const auto consider = [&best](double price, bool affordable, std::string description,
                                  std::function<void()> buy) {
        if (!affordable || !(price < best.price)) return;
        best = Offer{price, std::move(buy), std::move(description)};
    };

    for (const auto& [zone, shop] : view.generatorControllers) {
        if (shop->level() < 1) continue;
        const std::string id = zone;
        if (shop->CanLevelUp()) {
            const double price = shop->GetLevelUpPrice(shop->level());
            consider(price, price <= money, "level of " + id,
                     [&view, id] { view.LevelUpGenerator(id, true); });
        }
        if (shop->CanBuyEmployees()) {
            const double price = shop->GetCostNextEmployee();
            consider(Discounted(price, game._reduceSalaryCost), price < money, "employee of " + id,
                     [&view, id] { view.BuyEmployeeToGenerator(id); });
        }
        if (shop->CanLevelUpResearch()) {
            const double price = shop->NextLevelResearchCost();
            consider(price, money >= price, "research of " + id, [&view, id] { view.LevelUpResearch(id); });
        }
    }

    if (CheckoutSystem* checkouts = view.checkOutSystem) {
        const int openable = checkouts->GetCurrentMaxCashiers();
        for (size_t index = 0; index < checkouts->checkOutList.size(); ++index) {
            const CheckoutModel& checkout = *checkouts->checkOutList[index];
            const std::string id = ZoneId::Checkout(static_cast<int>(index) + 1);
            if (checkout.level > 0 && checkout.level < checkout.MaxLevel) {
                const double price = checkout.GetLevelUpPrice(checkout.level);
                consider(price, price <= money, "level of " + id,
                         [&view, id] { view.LevelUpGenerator(id, true); });
            } else if (checkout.level < 1 && static_cast<int>(index) < openable && checkout._dataModel) {
                const double price = checkout._dataModel->build_cost;
                consider(Discounted(price, game._reduceCashierCost), price <= money, "opening of " + id,
                         [&view, id] { view.UpgradeCheckout(id); });
            }
        }
    }

    if (ParkingVisualModel* lot = view._parkingVisualModel) {
        if (lot->canUpgrade()) {
            const double price = lot->GetCostForUpgrade();
            consider(Discounted(price, game._reduceSalaryCost), price < money, "bigger parking lot",
                     [&view] { view.BuyEmployeeToGenerator(std::string(ZoneId::kParking)); });
        }
        if (lot->CanLevelUpResearch()) {
            const double price = lot->NextLevelResearchCost();
            consider(price, money >= price, "parking research",
                     [&view] { view.LevelUpResearch(std::string(ZoneId::kParking)); });
        }
    }

    if (view.CanBuildNewShop() && game._saveModel) {
        const size_t next = static_cast<size_t>(game._saveModel->evolution) + 1;
        if (next < view._shopNameList.size()) {
            if (const GeneratorModel* shop = view.FindModel(view._shopNameList[next]);
                shop && shop->_dataModel) {
                const double price = shop->_dataModel->build_cost;
                consider(price, price <= money, "shop " + view._shopNameList[next], [&view] {
                    TaskQueue::Instance().SetTask(std::string(TaskQueue::kBackMenu),
                                                  [&view] { view.BuildNextShop(); });
                });
            }
        }
    }
    return best;
}
