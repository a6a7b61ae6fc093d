/*
 * Offers one prize for a rewarded video and settles each offer once, by a claim or by a decline.
 * Init opens the offer and RewardMoney or RewardGems fills in the amount; Claim picks the amount
 * by _hasGems, so the flag and the method used must agree. The finished video and the close button
 * both end in ReleaseCar, which sets _answered, and that flag blocks further videos, claims and
 * departures until the next Init.
 */
#include "ui/WatchVipVideoPopup.h"

#include <string>

#include "common/ExtensionsUtil.h"
#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "meta/MissionController.h"
#include "persistence/SaveSystem.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "simulation/CarVipSystem.h"
#include "ui/MarketButton.h"
#include "ui/PopUpSystem.h"
#include "ui/UISystem.h"

namespace {

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void WatchVipVideoPopup::Deserialize(FieldReader& fields) {
    Popup::Deserialize(fields);
    fields.ReadRef("_moneyArea", _moneyArea);
    fields.ReadRef("_gemArea", _gemArea);
    fields.ReadRef("_moneyLabel", _moneyLabel);
    fields.ReadRef("_gemsLabel", _gemsLabel);
    fields.ReadRef("_watchVideoButton", _watchVideoButton);
}

void WatchVipVideoPopup::Awake() {
    // Listening from the start, the close button declines before the pop-up system hides the pop-up.
    const auto token = gameObject()->LifetimeToken();
    if (_watchVideoButton) _watchVideoButton->onClick.AddListener([this] { OnClickWatchVideo(); }, token);
    if (_closeButton) _closeButton->onClick.AddListener([this] { OnClickClose(); }, token);
}

void WatchVipVideoPopup::Init(bool hasGems) {
    _uiSystem = UISystem::instance;
    _carVipSystem = GamePlaySytem::instance ? GamePlaySytem::instance->carVipSystem : nullptr;
    _hasWatchedVideo = false;
    _hasGems = hasGems;
    _answered = false;
    // A video still running from the previous offer carries the old number, so its completion no
    // longer matches.
    ++_offer;
}

void WatchVipVideoPopup::RewardMoney(double money) {
    moneyTotal = money;
    SetShown(_moneyArea, true);
    SetShown(_gemArea, false);
    if (_moneyLabel) _moneyLabel->text = ExtensionsUtil::ToShortUnitWithUnits(money);
}

void WatchVipVideoPopup::RewardGems(int amount) {
    gemsTotal = amount;
    SetShown(_gemArea, true);
    SetShown(_moneyArea, false);
    if (_gemsLabel) _gemsLabel->text = std::to_string(amount);
}

void WatchVipVideoPopup::OnClickWatchVideo() {
    if (_answered || !GameSDK::_instance) return;
    std::weak_ptr<const void> alive = gameObject()->LifetimeToken();
    GameSDK::_instance->ShowRewardVideo(kVideoId, [this, alive, offer = _offer] {
        if (!alive.expired()) OnVideoComplete(offer);
    });
}

void WatchVipVideoPopup::OnClickClose() {
    ReleaseCar();
}

void WatchVipVideoPopup::OnVideoComplete(int offer) {
    // A video asked for in offer 4 that ends during offer 5 stops here, and so does a second
    // completion within an offer already paid.
    if (offer != _offer || _answered) return;
    _hasWatchedVideo = true;
    // Claim has no guard of its own against running twice: the check above and the _answered set
    // by ReleaseCar right after it provide one.
    Claim();
    ReleaseCar();
    if (_uiSystem && _uiSystem->_popupSystem) _uiSystem->_popupSystem->HidePopup();
}

void WatchVipVideoPopup::Claim() {
    if (MarketSystem* market = MarketSystem::_instance) {
        if (_hasGems) {
            market->AddGems(gemsTotal);
        } else {
            market->AddMoney(moneyTotal, _vipCarPos, true);
        }
    }
    if (MissionController* missions = MissionController::Current()) {
        missions->SetProgress(kMission);
        missions->SetProgress(kSecondMission);
    }
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kAchievement, AchievementCtrl::kAddOne);
    if (GamePlaySytem* game = GamePlaySytem::instance; game && game->_saveSystem) game->_saveSystem->Save();
}

void WatchVipVideoPopup::ReleaseCar() {
    if (_answered) return;
    // Set before the call, so that anything the departure triggers which leads back here returns
    // at once.
    _answered = true;
    if (_carVipSystem) _carVipSystem->LeaveCarParking();
}
