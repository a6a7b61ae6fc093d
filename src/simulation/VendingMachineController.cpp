/*
 * Runs one vending machine as a cycle of refill, ready and collected. StartRefill sets the timer,
 * Update counts it down, Refresh makes the machine ready, and GetReward pays out and starts the
 * timer again. The flag canGet ties this together: a tip click, a message, the tutorial callback
 * and the automatic collection all end in GetReward, which pays only while it is set.
 */
#include "simulation/VendingMachineController.h"

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "world/PopTipsController.h"
#include "world/PoptipsClickEvent.h"
#include "world/QuickJumpController.h"

namespace {

// Progress reported on each collection.
constexpr int kVendingMission = 0;
constexpr int kCollectMission = 11;
constexpr int kVendingAchievement = 9;
// A negative achievement progress adds one.
constexpr int kAddOne = -1;

// The machine the tutorial's step points at.
constexpr int kTutorialMachine = 1;

bool TutorialOver() {
    return TutorialController::IsGuideOverNow();
}

} // namespace

void VendingMachineController::Deserialize(FieldReader& fields) {
    fields.Read("vendingMachineindex", vendingMachineindex);
    fields.ReadRef("poptips", poptips);
    fields.Read("cd", cd);
}

void VendingMachineController::Start() {
    if (TutorialOver()) {
        ShowTips(false);
        StartRefill();
        TellQuickJump(false);
        return;
    }
    // During the tutorial the machine is ready at once, and no refill runs until the first
    // collection.
    canGet = true;
    ShowTips(true);
    // The tutorial's step points at the first machine; the second must not take its click.
    if (vendingMachineindex != kTutorialMachine) return;
    TutorialController::_instance->SetCallback(
        GuideStep::ClickVending, [this, alive = gameObject()->LifetimeToken()] {
            // The tutorial controller may keep this callback longer than the machine lives, so the
            // token is checked before any member is touched.
            if (alive.expired()) return;
            GetReward();
            TutorialController::_instance->CheckGuide(GuideStep::ClickParkingFee, kNextGuideDelay);
        });
}

void VendingMachineController::Update(float deltaTime) {
    if (!_refilling) return;
    _refillLeft -= deltaTime;
    if (_refillLeft > 0.0f) return;
    // Time beyond zero is dropped: with 0.2 left and a step of 0.5, the next refill still lasts
    // the full cd.
    _refillLeft = 0.0f;
    _refilling = false;
    Refresh();
}

void VendingMachineController::Refresh() {
    // Has to be set before the buff check, because GetReward returns at once without it. While the
    // buff time has not passed, the machine collects by itself and no tip is shown.
    canGet = true;
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game && game->NowTime() < GamePlaySytem::BuffCd.vendingMachineCD) {
        GetReward();
        return;
    }
    ShowTips(true);
    TellQuickJump(true);
}

bool VendingMachineController::ReceiveMessage(std::string_view method, std::string_view) {
    if (method != PoptipsClickEvent::kCollectMethod) return false;
    GetReward();
    return true;
}

void VendingMachineController::GetReward() {
    if (!canGet) return;
    GamePlaySytem* game = GamePlaySytem::instance;
    MarketSystem* market = MarketSystem::_instance;
    double amount = kTutorialReward;
    if (TutorialOver()) {
        const MarketView* view = MarketView::Current();
        const double profits = view ? view->CalculateProfits() : 0.0;
        const float improve = game ? game->_vendingImprove : 0.0f;
        const float breakdown = RandomEventCtrl::CheckDebuffNow(RandomEventCtrl::kVendingMachineError);
        // The share of the profits is scaled by both factors: an improvement of 0.5 with an event
        // factor of 0.5 gives 1.5 * 0.5 = 0.75 of it. Without a market view the profits count as
        // 0, and so does the reward.
        amount =
            profits / kProfitShare * static_cast<double>(1.0f + improve) * static_cast<double>(breakdown);
    }
    reward = amount;
    if (market) market->AddMoney(amount, transform()->position() + Vector3(0.0f, kEffectHeight, 0.0f), true);
    // Cleared on payout, so a second click before the next refill ends pays nothing.
    canGet = false;
    ShowTips(false);
    StartRefill();
    TellQuickJump(false);
    if (MissionController* missions = MissionController::Current()) {
        missions->SetProgress(kVendingMission);
        missions->SetProgress(kCollectMission);
    }
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kVendingAchievement, kAddOne);
    if (RandomEventCtrl* events = RandomEventCtrl::Current())
        events->EventCdDown(RandomEventCtrl::kVendingMachineError);
}

void VendingMachineController::StartRefill() {
    _refillLeft = cd;
    _refilling = true;
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    if (menus.ShowTimedProgress) menus.ShowTimedProgress(*gameObject(), cd);
}

void VendingMachineController::ShowTips(bool shown) {
    if (poptips) poptips->SetActive(shown);
    const MarketView* view = MarketView::Current();
    if (!view || !view->ptc) return;
    // The index is part of the key, so each machine switches its own tip and receives its own
    // clicks.
    const std::string key = kTipsPrefix + std::to_string(vendingMachineindex);
    view->ptc->ShowTip(key, shown);
    if (shown)
        view->ptc->SetSpeicalClick(key, [this, alive = gameObject()->LifetimeToken()] {
            // The click handler can outlive the machine, hence the token check.
            if (!alive.expired()) GetReward();
        });
}

void VendingMachineController::TellQuickJump(bool ready) {
    if (QuickJumpController::instance) QuickJumpController::instance->SetMoneyState(kMoneySource, ready);
}
