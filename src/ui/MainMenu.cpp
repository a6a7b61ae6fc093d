#include "ui/MainMenu.h"

#include "common/IntExtensions.h"
#include "core/GamePlaySytem.h"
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
}

void MainMenu::OnEnable() {
    const auto token = gameObject()->LifetimeToken();
    if (_shopButton) {
        _shopListener = _shopButton->onClick.AddListener(
            [] {
                if (UISystem::instance) UISystem::instance->ShowShopMenu();
            },
            token);
    }
    if (_settingsButton) {
        _settingsListener = _settingsButton->onClick.AddListener(
            [] {
                if (UISystem::instance) UISystem::instance->ShowSettingMenu();
            },
            token);
    }
}

void MainMenu::OnDisable() {
    if (_shopButton) _shopButton->onClick.RemoveListener(_shopListener);
    if (_settingsButton) _settingsButton->onClick.RemoveListener(_settingsListener);
}

void MainMenu::InitializeInternal() {
    ShowAnimated(UISystem::kMenuDuration);
    RefreshMultiplierButton();
}

void MainMenu::Tick() {
    RefreshMultiplierButton();
}

void MainMenu::RefreshMultiplierButton() {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return;
    const int secondsLeft = game->GetVideoMultiplierTimeLeft();
    const bool boosted = secondsLeft >= 1;
    SetShown(_multiplierMarkerInactive, boosted);
    SetShown(_multiplierMarkerActive, !boosted);
    if (boosted && _multiplierTimeLeftLabel && secondsLeft != _shownSecondsLeft) {
        _multiplierTimeLeftLabel->text = IntExtensions::ToShortReadableTime(
            secondsLeft, 2, TimeExtensionsUtil::SECOND, TimeExtensionsUtil::DAY);
        _shownSecondsLeft = secondsLeft;
    }
    game->_doubleMoney = boosted ? 1.0f : 0.0f;
}

Sequence& MainMenu::ShowAnimatedInternal(float duration) {
    Sequence& sequence = Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
    Place(_bottomButtonsArea, Vector2(0.0f, kBottomStartY));
    sequence.Insert(0.0f, UIAnimations::ShowVerticalIn(_bottomButtonsArea, duration, kBottomRise));
    Place(_prestigeArea, Vector2(0.0f, kTopY));
    sequence.Insert(0.0f, UIAnimations::ShowVerticalIn(_prestigeArea, duration, 0.0f));
    sequence.Insert(0.0f, UIAnimations::ShowGroupFadeIn(_boostersArea, duration));
    sequence.Insert(0.0f, UIAnimations::ShowGroupFadeIn(_boostersTimersArea, duration));
    sequence.Insert(0.0f, UIAnimations::ShowGroupFadeIn(_codiZoneArea, duration));
    return sequence;
}

Sequence& MainMenu::HideAnimatedInternal(float duration) {
    Sequence& sequence = Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
    sequence.Insert(0.0f, UIAnimations::HideVerticalOut(_bottomButtonsArea, duration, -kBottomRise, false));
    sequence.Insert(0.0f, UIAnimations::HideVerticalOut(_prestigeArea, duration, kBottomRise, false));
    sequence.Insert(0.0f, UIAnimations::HideGroupFadeOut(_boostersArea, duration));
    sequence.Insert(0.0f, UIAnimations::HideGroupFadeOut(_boostersTimersArea, duration));
    sequence.Insert(0.0f, UIAnimations::HideGroupFadeOut(_codiZoneArea, duration));
    return sequence;
}
