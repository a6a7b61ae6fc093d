/*
 * Gathers the fee from leaving cars and pays it out at most once per ring. PayFee adds to the
 * reward whether or not it can be collected; canGet is the gate. StartRing schedules Refresh,
 * Refresh opens the gate, and GetReward pays, closes it and starts the next ring. During the
 * tutorial Start opens the gate at once with a fixed reward, so the first ring begins only after
 * that collection.
 */
#include "meta/ParkingFeeContent.h"

#include <algorithm>

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/GestureRecognizer.h"
#include "world/PopTipsController.h"

namespace {

// The tutorial collects the fee, then moves on to the office this long after.
constexpr float kNextStepDelay = 0.65f;

// The fee booth's tip over the world.
constexpr const char* kBoothTip = "PARKINGMANAGER";

// Switches the booth's own tip object and the tip over the world together; either may be missing.
void ShowTip(GameObject* tip, bool shown) {
    if (tip) tip->SetActive(shown);
    if (const MarketView* view = MarketView::Current(); view && view->ptc)
        view->ptc->ShowTip(kBoothTip, shown);
}

} // namespace

ParkingFeeContent* ParkingFeeContent::instance = nullptr;

ParkingFeeContent::ParkingFeeContent() {
    // Set at construction, so the booth can be found before its Start has run.
    instance = this;
}

ParkingFeeContent::~ParkingFeeContent() {
    if (instance == this) instance = nullptr;
}

void ParkingFeeContent::Deserialize(FieldReader& fields) {
    fields.Read("cd", cd);
    fields.ReadRef("poptips", poptips);
}

void ParkingFeeContent::Start() {
    if (const MarketView* view = MarketView::Current(); view && view->ptc)
        view->ptc->SetSpeicalClick(kBoothTip, [this, alive = gameObject()->LifetimeToken()] {
            // The tip controller holds this callback, so the token is checked before the booth is
            // used.
            if (!alive.expired()) GetReward();
        });
    // The recogniser makes no taps of fingers that went down on the interface.
    Engine::Current().Shared<GestureRecognizer>().onSimpleTap.AddListener(
        [this](const Gesture& tap) {
            if (IsHitBy(tap.position)) OpenManagerMenu();
        },
        gameObject()->LifetimeToken());
    TutorialController* tutorial = TutorialController::_instance;
    if (tutorial && !tutorial->isGuideOver()) {
        canGet = true;
        ShowTip(poptips, true);
        reward = kTutorialReward;
        tutorial->SetCallback(GuideStep::ClickParkingFee, [this] {
            GetReward();
            if (TutorialController::_instance)
                TutorialController::_instance->CheckGuide(GuideStep::ClickOffice, kNextStepDelay);
        });
        return;
    }
    ShowTip(poptips, false);
    StartRing();
}

bool ParkingFeeContent::IsHitBy(const Vector2& position) const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    // Only the object the ray reports counts, so a tap on something in front of the booth does not
    // open the menu.
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(position));
    return hit && hit->transform && hit->transform->gameObject() == gameObject();
}

void ParkingFeeContent::OpenManagerMenu() {
    if (const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>(); menus.ShowParkingManagerMenu) {
        menus.ShowParkingManagerMenu();
    } else {
        Log::Info("open parking manager menu");
    }
}

float ParkingFeeContent::FeeShare() {
    const int stored = Engine::Current().preferences().GetInt(PrefKeys::ParkingFeeLv.name,
                                                              PrefKeys::ParkingFeeLv.defaultValue);
    // The manager's menu sells levels up to the last one; a stored value beyond (an edited
    // file) would pay billions per car.
    const int level = std::clamp(stored, 0, kMaxParkingFeeLevel);
    if (level != stored) {
        Log::Warning("Parking fee: the stored level ", stored, " is outside 0 to ", kMaxParkingFeeLevel, "; ",
                     level, " is used");
    }
    // Level 0 gives 0.002, level 10 gives 0.007 and level 37 gives 0.0205 of a minute's income.
    return kBaseFeeShare + kFeeShareStep * static_cast<float>(level);
}

void ParkingFeeContent::PayFee() {
    const MarketView* view = MarketView::Current();
    const double income = view ? view->CalculateProfits() : 0.0;
    // Income and fee level are taken as the car leaves, so later changes do not alter what was
    // already added. With an income of 1000 at level 0 a car adds 2.
    reward += income * static_cast<double>(FeeShare());
}

void ParkingFeeContent::StartRing() {
    Scheduler& scheduler = Engine::Current().scheduler();
    // Only one ring may be pending: a leftover one would open the gate before the new ring has run
    // its full time.
    scheduler.Cancel(_ring);
    _ring = scheduler.DelayedCall(
        cd, [this] { Refresh(); }, gameObject()->LifetimeToken());
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    if (menus.ShowTimedProgress) menus.ShowTimedProgress(*gameObject(), cd);
}

void ParkingFeeContent::Refresh() {
    canGet = true;
    const GamePlaySytem* game = GamePlaySytem::instance;
    // While the current time is before ParkingManagerCD the fee is collected right here, and
    // GetReward starts the next ring without the tip being shown.
    if (game && game->NowTime() < GamePlaySytem::BuffCd.ParkingManagerCD) {
        GetReward();
        return;
    }
    ShowTip(poptips, true);
}

void ParkingFeeContent::GetReward() {
    // Taps before the ring has run, or a second tap after a collection, end here, so they neither
    // pay nor restart the ring.
    if (!canGet) return;
    if (MarketSystem* market = MarketSystem::_instance) {
        const Vector3 above = transform()->position() + transform()->up() * kRewardHeight;
        market->AddMoney(reward, above, true);
    }
    reward = 0.0;
    // The gate closes before the new ring starts; Refresh opens it again after `cd` seconds.
    canGet = false;
    ShowTip(poptips, false);
    StartRing();
    // Each collection counts as one action for the mission and the achievement, whatever its
    // amount, even when no car has left and the fee is 0.
    if (MissionController* missions = MissionController::Current()) missions->SetProgress(kCollectMission);
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kCollectAchievement, AchievementCtrl::kAddOne);
}
