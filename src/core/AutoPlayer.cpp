/*
 * Plays the market by itself: every frame it brings the money record up to date, and about once a
 * second it picks one reward or purchase and has it done. Choosing changes nothing in the game; it
 * looks at rewards first and asks for prices only when no reward is free to take. The choice then
 * goes to the hands if there are any, otherwise straight to the game's own operations. Choices
 * reported as failed are kept with an end time, which both halves of the choosing consult. Only
 * the direct path calls Record here.
 */
#include "core/AutoPlayer.h"

#include <limits>
#include <vector>

#include "core/AutoPlayHands.h"
#include "core/AutoPlayTimeline.h"
#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "meta/MissionController.h"
#include "meta/ParkingFeeContent.h"
#include "persistence/PrefKeys.h"
#include "persistence/SaveModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipSystem.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/TaskQueue.h"
#include "simulation/VendingMachineController.h"
#include "world/BuildEffet.h"
#include "world/MarketVisualModel.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;

using Kind = AutoPlayChoice::Kind;

// A reward keeps price 0 and an empty description; ActDirectly returns from the reward kinds
// before it would log or record either.
AutoPlayChoice Reward(Kind kind, std::string zone = {}, int index = 0) {
    AutoPlayChoice choice;
    choice.kind = kind;
    choice.zone = std::move(zone);
    choice.index = index;
    return choice;
}

int FeeLevel() {
    return Engine::Current().preferences().GetInt(PrefKeys::ParkingFeeLv.name,
                                                  PrefKeys::ParkingFeeLv.defaultValue);
}

} // namespace

void AutoPlayer::Update(float deltaTime) {
    // Stands before the early return, so that minutes are recorded on every frame and not only on
    // those with a decision.
    RecordMinutes();
    _untilDecision -= deltaTime;
    if (_untilDecision > 0.0f) return;
    // Restarts from the full interval without carrying over the excess, so one long frame gives
    // one decision and not several. It is set before Decide, so a decision that finds nothing to
    // do also waits.
    _untilDecision = kDecisionInterval;
    Decide();
}

void AutoPlayer::RecordMinutes() {
    const MarketView* view = MarketView::Current();
    if (!view) return;
    Engine& engine = Engine::Current();
    auto& money = engine.Shared<AutoPlayTimeline>().money_by_minute;
    // The list's size tells which minute is due: with 2 entries the next comes at 180 seconds. A
    // jump from 170 to 250 seconds adds minutes 3 and 4 in one call, both with the present money.
    while (engine.time() >= static_cast<double>(money.size() + 1) * kSecondsPerMinute)
        money.push_back(view->money());
}

void AutoPlayer::Record(const AutoPlayChoice& purchase) {
    Engine::Current().Shared<AutoPlayTimeline>().purchases.push_back(
        {Engine::Current().time(), purchase.description, purchase.price});
}

bool AutoPlayer::Decide() {
    const MarketView* view = MarketView::Current();
    if (!GamePlaySytem::instance || !view) return false;
    // A build on its way would be cut short by the next one.
    if (view->buildEffet && view->buildEffet->building) return false;
    // Busy hands end the decision before anything is chosen; the next attempt makes a new choice
    // from the prices of that moment.
    if (hands && !hands->Free()) return false;
    const std::optional<AutoPlayChoice> choice = Choose();
    if (!choice) return false;
    // True from here means only that the hands have started, not that a purchase went through.
    if (hands) return hands->Carry(*choice);
    return ActDirectly(*choice);
}

std::optional<AutoPlayChoice> AutoPlayer::Choose() const {
    if (auto reward = NextReward()) return reward;
    return CheapestPurchase();
}

void AutoPlayer::Failed(const AutoPlayChoice& choice) {
    // The price is not part of the key, so a choice rests even if its price changes meanwhile. One
    // that fails at second 100 is offered again from second 130; a new failure overwrites the old
    // end time.
    _restingUntil[{static_cast<int>(choice.kind), choice.zone, choice.index}] =
        Engine::Current().time() + kRestAfterFailure;
}

bool AutoPlayer::Resting(const AutoPlayChoice& choice) const {
    const auto found = _restingUntil.find({static_cast<int>(choice.kind), choice.zone, choice.index});
    // Entries are not erased when their time is over; they merely stop counting.
    return found != _restingUntil.end() && Engine::Current().time() < found->second;
}

// Gathers every reward in reach, then returns the first that is not resting. It needs
// GamePlaySytem::instance and a current MarketView, which Decide has checked before it calls
// Choose.
std::optional<AutoPlayChoice> AutoPlayer::NextReward() const {
    const GamePlaySytem& game = *GamePlaySytem::instance;
    // In this order; one the hands gave up on a moment ago waits its turn.
    std::vector<AutoPlayChoice> rewards;
    if (MissionController* missions = game._missionCtrl; missions && missions->CanClaim())
        rewards.push_back(Reward(Kind::MissionReward));
    if (const AchievementCtrl* achievements = game._achvCtrl) {
        for (int id = 0; id < static_cast<int>(achievements->achvData.size()); ++id) {
            // The index becomes part of the resting key, so one achievement that failed does not
            // hold back the others.
            if (achievements->ShownState(id) == AchievementCtrl::kTierClaimable)
                rewards.push_back(Reward(Kind::AchievementTier, {}, id));
        }
    }
    // Without GameSDK the video is not offered, which is why ActDirectly can use the instance
    // untested.
    if (game.GetVideoMultiplierTimeLeft() < 1 && GameSDK::_instance)
        rewards.push_back(Reward(Kind::PowerUpVideo));
    // The aid's offers live in its menu: only the hands can take one.
    if (hands && GamePlaySytem::CurrentTime() >= GamePlaySytem::BuffCd.aidVideoCD &&
        MarketView::Current()->CalculateProfits() > 0.0)
        rewards.push_back(Reward(Kind::AidVideo));
    // The cleaner's and the bus's videos live in their panels too; a boost still working waits for its end.
    // The vending machine's and the parking manager's boosts are left alone: they would collect by themselves
    // what the player collects by tapping, which the collection missions count.
    if (hands) {
        const int now = GamePlaySytem::CurrentTime();
        if (now >= GamePlaySytem::BuffCd.efficiencyUpCD)
            rewards.push_back(Reward(Kind::BoostVideo, "CLEANER"));
        if (now >= GamePlaySytem::BuffCd.busCD) rewards.push_back(Reward(Kind::BoostVideo, "BUS"));
    }
    if (const ParkingFeeContent* fee = ParkingFeeContent::instance; fee && fee->canGet)
        rewards.push_back(Reward(Kind::FeeBoothReward));
    // The office's gift is handed out by its menu only.
    if (hands && MarketView::Current()->isOfficeFreeGemsCdOver())
        rewards.push_back(Reward(Kind::OfficeFreeGems));
    // The machines stand in the market building, which a new shop replaces.
    if (const MarketView* view = MarketView::Current(); view && view->_currentViewModel) {
        for (VendingMachineController* machine :
             view->_currentViewModel->gameObject()->GetComponentsInChildren<VendingMachineController>()) {
            // The name made here is built again in ActDirectly to find the machine, so both places
            // must form it in the same way.
            if (machine->canGet)
                rewards.push_back(
                    Reward(Kind::VendingMachineReward, VendingMachineController::kTipsPrefix +
                                                           std::to_string(machine->vendingMachineindex)));
        }
    }
    // Only a parked VIP car takes the tap.
    if (const CarVipController* car = game.carVipSystem ? game.carVipSystem->_currentVipCar : nullptr;
        car && car->_Status == CarVipController::eStatus::PARKING && !car->HasBeenClicked())
        rewards.push_back(Reward(Kind::VipCar));
    // The order of the blocks above is the order of preference: while a mission reward rests, a
    // claimable achievement is taken instead.
    for (AutoPlayChoice& reward : rewards) {
        if (!Resting(reward)) return std::move(reward);
    }
    return std::nullopt;
}

// Asks the market for a quote on everything that money can buy and keeps the lowest one, then
// falls back on the fee level. Like NextReward, it needs a current MarketView.
std::optional<AutoPlayChoice> AutoPlayer::CheapestPurchase() const {
    const MarketView& view = *MarketView::Current();
    std::optional<AutoPlayChoice> best;
    // Infinity lets the first affordable quote win at whatever finite price.
    double bestPrice = std::numeric_limits<double>::infinity();
    // The market's quote says whether a purchase would go through; the cheapest charge wins.
    const auto consider = [&](const PurchaseQuote& quote, Kind kind, const std::string& zone,
                              std::string description) {
        // Only a strictly lower price replaces the best, so of two offers at 50 the one considered
        // first stays. Written as a negation, the test also turns away a price that is not a
        // number.
        if (!quote.affordable || !(quote.chargedPrice < bestPrice)) return;
        AutoPlayChoice choice;
        choice.kind = kind;
        choice.zone = zone;
        choice.price = quote.chargedPrice;
        choice.description = std::move(description);
        // Tested before bestPrice changes: a resting choice at 10 must not shut out a free one at
        // 20.
        if (Resting(choice)) return;
        bestPrice = quote.chargedPrice;
        best = std::move(choice);
    };

    for (const auto& entry : view.generatorControllers) {
        const std::string& id = entry.first;
        consider(view.QuoteLevelUp(id), Kind::ShopLevel, id, "level of " + id);
        consider(view.QuoteEmployee(id), Kind::ShopEmployee, id, "employee of " + id);
        consider(view.QuoteResearch(id), Kind::ShopResearch, id, "research of " + id);
    }
    if (const CheckoutSystem* checkouts = view.checkOutSystem) {
        for (size_t index = 0; index < checkouts->checkOutList.size(); ++index) {
            // List positions start at 0 and checkout ids at 1, so position 1 is quoted as checkout
            // 2.
            const std::string id = ZoneId::Checkout(static_cast<int>(index) + 1);
            consider(view.QuoteLevelUp(id), Kind::CheckoutLevel, id, "level of " + id);
            consider(view.QuoteCheckout(id), Kind::CheckoutOpening, id, "opening of " + id);
        }
    }
    const std::string parking(ZoneId::kParking);
    consider(view.QuoteParking(), Kind::ParkingLot, parking, "bigger parking lot");
    consider(view.QuoteResearch(parking), Kind::ParkingResearch, parking, "parking research");
    // The name list is indexed only after the quote has reported a next shop. With evolution at 2,
    // the name at position 3 is read, and it serves as both zone and description.
    if (const PurchaseQuote nextShop = view.QuoteNextShop(); nextShop.available) {
        const size_t next = static_cast<size_t>(GamePlaySytem::LiveSave()->evolution) + 1;
        consider(nextShop, Kind::NextShop, view._shopNameList[next], "shop " + view._shopNameList[next]);
    }
    if (best) return best;
    // Gems buy only the fee levels, and only through their menu; money purchases come first.
    AutoPlayChoice fee;
    // Built apart from `consider`, because a price in gems cannot be compared with prices in
    // money.
    fee.kind = Kind::FeeLevel;
    fee.price = ParkingFeeContent::kFeeLevelGems;
    fee.description = "parking fee level for gems";
    if (hands && ParkingFeeContent::instance && FeeLevel() < ParkingFeeContent::kMaxParkingFeeLevel &&
        // It keeps at least one more level's gems in hand.
        view.gems() >= 2 * ParkingFeeContent::kFeeLevelGems && !Resting(fee))
        return fee;
    return std::nullopt;
}

// Money purchases break out of the switch and share the logging, recording and closing steps below
// it; the other kinds return from inside. The pointers are used without tests because NextReward
// checked them when it made the choice, so a choice has to be carried out at once and not stored
// for later.
bool AutoPlayer::ActDirectly(const AutoPlayChoice& choice) {
    GamePlaySytem& game = *GamePlaySytem::instance;
    MarketView& view = *MarketView::Current();
    bool bought = false;
    switch (choice.kind) {
    case Kind::ShopLevel:
    case Kind::CheckoutLevel:
        bought = view.LevelUpGenerator(choice.zone, true);
        break;
    case Kind::ShopEmployee:
    // The lot grows through the same operation that hires employees, called with the parking
    // zone's id.
    case Kind::ParkingLot:
        bought = view.BuyEmployeeToGenerator(choice.zone);
        break;
    case Kind::ShopResearch:
    case Kind::ParkingResearch:
        bought = view.LevelUpResearch(choice.zone);
        break;
    case Kind::CheckoutOpening:
        bought = view.UpgradeCheckout(choice.zone);
        break;
    case Kind::NextShop:
        // The office queues the new shop for its closing; with no menu to close it is built at once.
        bought = view.BuildNextShop();
        break;
    case Kind::FeeLevel:
    case Kind::AidVideo:
    case Kind::BoostVideo:
    case Kind::OfficeFreeGems:
        // These kinds are offered only while hands are set, and Decide then gives the choice to
        // them instead of coming here.
        return false;
    case Kind::MissionReward:
        game._missionCtrl->ShowContent();
        game._missionCtrl->GetReward();
        return true;
    case Kind::AchievementTier:
        // The shown tier is read again at this moment, and the call's own answer is passed on,
        // while the other rewards simply report true.
        return game._achvCtrl->GetRewardById(choice.index, game._achvCtrl->ShownTier(choice.index));
    case Kind::PowerUpVideo:
        // The callback captures nothing and looks the instance up again, so it does no harm if it
        // runs after the game object is gone. The true below means that the video was requested,
        // not that the power-up was given.
        GameSDK::_instance->ShowRewardVideo(kPowerUpVideo, [] {
            if (GamePlaySytem::instance) GamePlaySytem::instance->AddVideoPowerUp();
        });
        return true;
    case Kind::FeeBoothReward:
        ParkingFeeContent::instance->GetReward();
        return true;
    case Kind::VendingMachineReward:
        for (VendingMachineController* machine :
             view._currentViewModel->gameObject()->GetComponentsInChildren<VendingMachineController>()) {
            // The loop does not stop at the first match: each ready machine with the chosen number
            // is collected.
            if (machine->canGet &&
                VendingMachineController::kTipsPrefix + std::to_string(machine->vendingMachineindex) ==
                    choice.zone)
                machine->GetReward();
        }
        return true;
    case Kind::VipCar:
        game.carVipSystem->_currentVipCar->OnClickEvent();
        return true;
    }
    Log::Debug("AutoPlayer: ", choice.description, " for ", choice.price);
    // A refused purchase is logged above but leaves no entry in the timeline.
    if (bought) Record(choice);
    // Runs after a refused purchase as well, since the switch does not return early for those
    // kinds.
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
    return bought;
}
