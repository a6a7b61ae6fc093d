/*
 * Runs the main screen's buttons, badges and earnings boost display. OnEnable connects the buttons
 * to the menus of UISystem through Listen, which records each listener so that OnDisable can
 * remove it again. InitializeInternal starts the show animation and draws the current state, and
 * Tick repeats the two refreshes. Refreshing the boost also writes GamePlaySytem::_doubleMoney, so
 * this menu changes game state as well as showing it.
 */
#include "ui/MainMenu.h"

#include "common/IntExtensions.h"
#include "core/GamePlaySytem.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarketButton.h"
#include "ui/UIAnimations.h"
#include "ui/UISystem.h"

namespace {

// Sets the position directly, without animation; a group that is absent or has no RectTransform is
// skipped.
void Place(CanvasGroup* group, Vector2 at) {
    if (!group) return;
    if (auto* rect = group->gameObject()->GetComponent<RectTransform>()) rect->anchoredPosition = at;
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void MainMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_bottomButtonsArea", _bottomButtonsArea);
    fields.ReadRef("_prestigeArea", _prestigeArea);
    fields.ReadRef("_boostersArea", _boostersArea);
    fields.ReadRef("_boostersTimersArea", _boostersTimersArea);
    fields.ReadRef("_codiZoneArea", _codiZoneArea);
    fields.ReadRef("_shopButton", _shopButton);
    fields.ReadRef("_toolsButton", _toolsButton);
    fields.ReadRef("_multiplyButton", _multiplyButton);
    fields.ReadRef("_settingsButton", _settingsButton);
    fields.ReadRef("_financialAidButton", _financialAidButton);
    fields.ReadRef("_multiplierMarkerActive", _multiplierMarkerActive);
    fields.ReadRef("_multiplierMarkerInactive", _multiplierMarkerInactive);
    fields.ReadRef("_multiplierTimeLeftLabel", _multiplierTimeLeftLabel);
    fields.ReadRef("_missionButton", _missionButton);
    fields.ReadRef("_achievementButton", _achievementButton);
    fields.ReadRef("_missionBadge", _missionBadge);
    fields.ReadRef("_achievementBadge", _achievementBadge);
}

// Must stay paired with OnDisable: without the removal there, enabling the menu again would add a
// second set of handlers and one tap would open its menu twice. The handlers look up
// UISystem::instance when tapped, so it need not exist yet at this point.
void MainMenu::OnEnable() {
    Listen(_multiplyButton, [] {
        if (UISystem::instance) UISystem::instance->ShowMultiplyEarningMenu("");
    });
    Listen(_financialAidButton, [] {
        if (UISystem::instance) UISystem::instance->ShowFinancialAidMenu();
    });
    Listen(_toolsButton, [] {
        if (UISystem::instance) UISystem::instance->ShowPreminumResearchMenu();
    });
    Listen(_missionButton, [] {
        if (UISystem::instance) UISystem::instance->ShowMissionMenu();
    });
    Listen(_achievementButton, [] {
        if (UISystem::instance) UISystem::instance->ShowAchievementMenu();
    });
    Listen(_shopButton, [] {
        if (UISystem::instance) UISystem::instance->ShowShopMenu();
    });
    Listen(_settingsButton, [] {
        if (UISystem::instance) UISystem::instance->ShowSettingMenu();
    });
}

void MainMenu::OnDisable() {
    for (const ButtonListener& listener : _buttonListeners) {
        // A button may be destroyed before the menu is disabled, so its token is tested before the
        // stored pointer is used.
        if (!listener.alive.expired()) listener.button->onClick.RemoveListener(listener.id);
    }
    // The ids are spent after removal; keeping them would make the next OnDisable remove them
    // again.
    _buttonListeners.clear();
}

void MainMenu::Listen(MarketButton* button, std::function<void()> action) {
    if (!button) return;
    // Two lifetimes are involved: the listener is tied to the menu's token, since the menu owns
    // the action, while the record below keeps the button's token to tell whether its pointer is
    // still valid.
    const UiEvent<>::ListenerId id =
        button->onClick.AddListener(std::move(action), gameObject()->LifetimeToken());
    _buttonListeners.push_back({button, button->gameObject()->LifetimeToken(), id});
}

void MainMenu::InitializeInternal() {
    ShowAnimated(UISystem::kMenuDuration);
    RefreshMultiplierButton();
    RefreshBadges();
}

void MainMenu::Tick() {
    RefreshMultiplierButton();
    RefreshBadges();
}

void MainMenu::RefreshBadges() {
    MissionController* missions = MissionController::Current();
    // A badge is hidden when its controller does not exist, just as when there is nothing to
    // claim.
    SetShown(_missionBadge, missions && missions->CanClaim());
    const AchievementCtrl* achievements = AchievementCtrl::Current();
    SetShown(_achievementBadge, achievements && achievements->AnyClaimable());
}

void MainMenu::RefreshMultiplierButton() {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return;
    const int secondsLeft = game->GetVideoMultiplierTimeLeft();
    // The last full second still counts as boosted; at 0 or below the boost is over.
    const bool boosted = secondsLeft >= 1;
    // Go by the condition rather than the names: the marker called inactive is shown while boost
    // time is left, and the one called active when there is none.
    SetShown(_multiplierMarkerInactive, boosted);
    SetShown(_multiplierMarkerActive, !boosted);
    // The text is formatted again only when the number of seconds has changed, so several
    // refreshes within one second cost no label update.
    if (boosted && _multiplierTimeLeftLabel && secondsLeft != _shownSecondsLeft) {
        _multiplierTimeLeftLabel->text = IntExtensions::ToShortReadableTime(
            secondsLeft, 2, TimeExtensionsUtil::SECOND, TimeExtensionsUtil::DAY);
        _shownSecondsLeft = secondsLeft;
    }
    // Written on every refresh while a game exists, so the flag follows the same seconds as the
    // display and falls back to 0 on the first refresh after the time has run out.
    game->_doubleMoney = boosted ? 1.0f : 0.0f;
}

Sequence& MainMenu::ShowAnimatedInternal(float duration) {
    Sequence& sequence = Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
    // The start position is set before the animation is created, so the slide begins there and not
    // wherever an earlier hide left the area.
    Place(_bottomButtonsArea, Vector2(0.0f, kBottomStartY));
    sequence.Insert(0.0f, UIAnimations::ShowVerticalIn(_bottomButtonsArea, duration, kBottomRise));
    Place(_prestigeArea, Vector2(0.0f, kTopY));
    sequence.Insert(0.0f, UIAnimations::ShowVerticalIn(_prestigeArea, duration, 0.0f));
    // All parts are inserted at time 0, so the fades run alongside the two slides and the whole
    // menu appears within one duration.
    sequence.Insert(0.0f, UIAnimations::ShowGroupFadeIn(_boostersArea, duration));
    sequence.Insert(0.0f, UIAnimations::ShowGroupFadeIn(_boostersTimersArea, duration));
    sequence.Insert(0.0f, UIAnimations::ShowGroupFadeIn(_codiZoneArea, duration));
    return sequence;
}

Sequence& MainMenu::HideAnimatedInternal(float duration) {
    Sequence& sequence = Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
    // The two areas get offsets of opposite sign, so they leave in opposite directions while the
    // other groups fade out in place.
    sequence.Insert(0.0f, UIAnimations::HideVerticalOut(_bottomButtonsArea, duration, -kBottomRise, false));
    sequence.Insert(0.0f, UIAnimations::HideVerticalOut(_prestigeArea, duration, kBottomRise, false));
    sequence.Insert(0.0f, UIAnimations::HideGroupFadeOut(_boostersArea, duration));
    sequence.Insert(0.0f, UIAnimations::HideGroupFadeOut(_boostersTimersArea, duration));
    sequence.Insert(0.0f, UIAnimations::HideGroupFadeOut(_codiZoneArea, duration));
    return sequence;
}
