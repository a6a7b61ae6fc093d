#include "core/AutoPlayer.h"

#include <limits>
#include <vector>

#include "core/AutoPlayTimeline.h"
#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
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
#include "simulation/CheckoutSystem.h"
#include "simulation/TaskQueue.h"
#include "simulation/VendingMachineController.h"
#include "world/BuildEffet.h"
#include "world/MarketVisualModel.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;

} // namespace

void AutoPlayer::Update(float deltaTime) {
    RecordMinutes();
    _untilDecision -= deltaTime;
    if (_untilDecision > 0.0f) return;
    _untilDecision = kDecisionInterval;
    Decide();
}

void AutoPlayer::RecordMinutes() {
    const MarketView* view = MarketView::Current();
    if (!view) return;
    Engine& engine = Engine::Current();
    auto& money = engine.Shared<AutoPlayTimeline>().money_by_minute;
    while (engine.time() >= static_cast<double>(money.size() + 1) * kSecondsPerMinute)
        money.push_back(view->money());
}

bool AutoPlayer::Decide() {
    MarketView* view = MarketView::Current();
    if (!GamePlaySytem::instance || !view) return false;
    // A build on its way would be cut short by the next one.
    if (view->buildEffet && view->buildEffet->building) return false;
    // A menu on screen covers the market, and a purchase now could close it under the interface's player.
    if (const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
        boostsThroughMenus && menus.IsMenuOpen && menus.IsMenuOpen())
        return false;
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
    if (!boostsThroughMenus && game.GetVideoMultiplierTimeLeft() < 1 && GameSDK::_instance)
        GameSDK::_instance->ShowRewardVideo(kPowerUpVideo, [] {
            if (GamePlaySytem::instance) GamePlaySytem::instance->AddVideoPowerUp();
        });
    if (ParkingFeeContent* fee = ParkingFeeContent::instance; fee && fee->canGet) fee->GetReward();
    // The machines stand in the market building, which a new shop replaces.
    if (const MarketView* view = MarketView::Current(); view && view->_currentViewModel) {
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
    const bool bought = offer.buy();
    if (bought)
        Engine::Current().Shared<AutoPlayTimeline>().purchases.push_back(
            {Engine::Current().time(), offer.description, offer.price});
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
    return bought;
}

AutoPlayer::Offer AutoPlayer::CheapestOffer() const {
    MarketView& view = *MarketView::Current();
    Offer best;
    best.price = std::numeric_limits<double>::infinity();
    // The market's quote says whether a purchase would go through; the cheapest charge wins.
    const auto consider = [&best](const PurchaseQuote& quote, std::string description,
                                  std::function<bool()> buy) {
        if (!quote.affordable || !(quote.chargedPrice < best.price)) return;
        best = Offer{quote.chargedPrice, std::move(buy), std::move(description)};
    };

    for (const auto& entry : view.generatorControllers) {
        const std::string id = entry.first;
        consider(view.QuoteLevelUp(id), "level of " + id,
                 [&view, id] { return view.LevelUpGenerator(id, true); });
        consider(view.QuoteEmployee(id), "employee of " + id,
                 [&view, id] { return view.BuyEmployeeToGenerator(id); });
        consider(view.QuoteResearch(id), "research of " + id,
                 [&view, id] { return view.LevelUpResearch(id); });
    }

    if (const CheckoutSystem* checkouts = view.checkOutSystem) {
        for (size_t index = 0; index < checkouts->checkOutList.size(); ++index) {
            const std::string id = ZoneId::Checkout(static_cast<int>(index) + 1);
            consider(view.QuoteLevelUp(id), "level of " + id,
                     [&view, id] { return view.LevelUpGenerator(id, true); });
            consider(view.QuoteCheckout(id), "opening of " + id,
                     [&view, id] { return view.UpgradeCheckout(id); });
        }
    }

    const std::string parking(ZoneId::kParking);
    consider(view.QuoteParking(), "bigger parking lot",
             [&view, parking] { return view.BuyEmployeeToGenerator(parking); });
    consider(view.QuoteResearch(parking), "parking research",
             [&view, parking] { return view.LevelUpResearch(parking); });

    if (const PurchaseQuote nextShop = view.QuoteNextShop(); nextShop.available) {
        const size_t next = static_cast<size_t>(GamePlaySytem::LiveSave()->evolution) + 1;
        // The office queues the new shop for its closing; with no menu to close it is built at once.
        consider(nextShop, "shop " + view._shopNameList[next], [&view] { return view.BuildNextShop(); });
    }
    return best;
}
