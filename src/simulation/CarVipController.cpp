/*
 * Decides what a tap on the parked car is worth and passes it on as an offer. CarVipMovement sets
 * _Status and calls ShowGlow on arrival; from then on a tap on the body or on the tip leads to
 * OnClickEvent, which draws the prize, hides the glow and calls ShowVipOffer. If no offer is
 * shown, the car is sent off through CarVipSystem.
 */
#include "simulation/CarVipController.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "persistence/SaveModel.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/RandomStream.h"
#include "simulation/CarVipAnimator.h"
#include "simulation/CarVipSystem.h"
#include "world/PopTipsController.h"

namespace {

// The VIP car's tip over the world.
constexpr const char* kVipTip = "VIPCAR";

} // namespace

void CarVipController::Deserialize(FieldReader& fields) {
    fields.ReadRef("_glowParticle", _glowParticle);
    fields.ReadRef("_carAnimator", _carAnimator);
    fields.ReadRef("poptips", poptips);
}

void CarVipController::Start() {
    if (_carAnimator) _carAnimator->OnClicked = [this] { OnClickEvent(); };
    _hasBeenClick = false;
}

void CarVipController::OnClickEvent() {
    // Body and tip both end up here, so the flag lets just the first tap through and the prize is
    // drawn once; taps while the car drives in or out are dropped too.
    if (_Status != eStatus::PARKING || _hasBeenClicked) return;
    RandomStream& random = Engine::Current().random();
    const int draw = random.Range(0, kGemDraws);
    _hasBeenClicked = true;
    HasGemAsReward = draw == kGemDraw;
    HideGlow();
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (HasGemAsReward) {
        // The + 1 keeps kGemBaseMost reachable, as the integer Range leaves out its upper end.
        const int base = random.Range(kGemBaseLeast, kGemBaseMost + 1);
        const float spread = random.Range(-kGemSpread, kGemSpread);
        const SaveModel* save = GamePlaySytem::LiveSave();
        const int evolution = save ? std::max(0, save->evolution) : 0;
        // Rounded down: base 14, spread 0.25 and evolution 1 give 1.25 * 28 = 35 gems; base 15,
        // spread -0.25 and evolution 0 give 11.25, so 11.
        _rewardGems =
            static_cast<int>(std::floor((1.0f + spread) * static_cast<float>(base * (evolution + 1))));
    } else {
        const MarketView* view = MarketView::Current();
        const double income = view ? view->CalculateProfits() : 0.0;
        const float research = game ? game->_increaseRewardVip : 0.0f;
        // An income of 200 with a research bonus of 0.2 gives 200 * 5 * 1.2 = 1200; without a
        // market view the prize is 0.
        _rewardMoney = income * kMoneyMinutes * static_cast<double>(1.0f + research);
    }
    const MenuOpeners& openers = Engine::Current().Shared<MenuOpeners>();
    if (openers.ShowVipOffer &&
        openers.ShowVipOffer(HasGemAsReward, _rewardGems, _rewardMoney, transform()->position()))
        return;
    // Nobody to make the offer to: the car must not block the VIP spot for ever.
    Log::Info("CarVipController: no VIP pop-up; the car drives off");
    if (game && game->carVipSystem) game->carVipSystem->LeaveCarParking();
}

void CarVipController::ShowGlow() {
    if (_glowParticle) {
        _glowParticle->SetActive(true);
        if (auto* particles = _glowParticle->GetComponent<ParticleEmitter>()) particles->Play();
    }
    if (poptips) poptips->SetActive(true);
    if (const MarketView* view = MarketView::Current(); view && view->ptc) {
        view->ptc->ShowTip(kVipTip, true);
        // The tip keeps this callback outside the car, so the token is tested before `this` is
        // touched.
        view->ptc->SetSpeicalClick(kVipTip, [this, alive = gameObject()->LifetimeToken()] {
            if (!alive.expired()) OnClickEvent();
        });
    }
}

void CarVipController::HideGlow() {
    if (_glowParticle) {
        if (auto* particles = _glowParticle->GetComponent<ParticleEmitter>()) particles->Stop();
        _glowParticle->SetActive(false);
    }
    if (poptips) poptips->SetActive(false);
    if (const MarketView* view = MarketView::Current(); view && view->ptc) view->ptc->ShowTip(kVipTip, false);
}
