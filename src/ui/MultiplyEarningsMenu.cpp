/*
 * Explains the earnings power-up, counts its remaining time down and asks for the video that
 * extends it. GetFocus writes the description and the maximum, then resets _shownSecondsLeft;
 * RefreshTimeLeft, run every frame from Update, touches the label and the bar only when the whole
 * second changes. A finished video adds its time to GamePlaySytem, not to the menu, so the new
 * value arrives through the same polling. ScrollToItem works apart from this, on the list alone.
 */
#include "ui/MultiplyEarningsMenu.h"

#include <algorithm>
#include <cmath>

#include "common/IntExtensions.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/MarketConfigurationStaticModel.h"
#include "meta/GameSDK.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/MarketButton.h"
#include "ui/MarketSlider.h"
#include "ui/TextFormat.h"
#include "ui/UIAnimations.h"

namespace {

std::string ReadableTime(int seconds, int maxUnits) {
    return IntExtensions::ToShortReadableTime(seconds, maxUnits, TimeExtensionsUtil::SECOND,
                                              TimeExtensionsUtil::DAY);
}

} // namespace

void MultiplyEarningsMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("_maxDurationLabel", _maxDurationLabel);
    fields.ReadRef("_timeLeftLabel", _timeLeftLabel);
    fields.ReadRef("_watchMoreButton", _watchMoreButton);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_bodyArea", _bodyArea);
    fields.ReadRef("scroll", scroll);
    fields.ReadRef("_timeLeftBar", _timeLeftBar);
    fields.Read("_barColorFilled", _barColorFilled);
    fields.Read("_barColorEmpty", _barColorEmpty);
    fields.Read("_textColor", _textColor);
}

void MultiplyEarningsMenu::Awake() {
    if (!_watchMoreButton) return;
    // The field holds the button's CanvasGroup, so the clickable component is looked up on the
    // same object.
    if (auto* button = _watchMoreButton->gameObject()->GetComponent<MarketButton>()) {
        button->onClick.AddListener([this] { OnWatchMoreButtonClick(); }, gameObject()->LifetimeToken());
    }
}

void MultiplyEarningsMenu::InitializeInternal() {
    if (_timeLeftBar) _timeLeftBar->SetColor(_barColorFilled, _barColorEmpty);
    if (_maxDurationLabel) _maxDurationLabel->color = _textColor;
    GetFocus();
}

void MultiplyEarningsMenu::GetFocus() {
    if (_descriptionLabel) {
        _descriptionLabel->text =
            TextFormat::Format(LocalizedText("UI_MULTIPLY_EARNINGS_DESC", "UI"),
                               {MarketConfigurationStaticModel::videoPowerUp,
                                ReadableTime(MarketConfigurationStaticModel::videoPowerUpDuration, 2)});
    }
    if (_maxDurationLabel) {
        _maxDurationLabel->text =
            TextFormat::Format(LocalizedText("UI_MULTIPLY_MAX_TIME", "UI"),
                               {ReadableTime(MarketConfigurationStaticModel::maxVideoPowerUpDuration, 2)});
    }
    if (_watchMoreButton && !_watchMoreButton->gameObject()->activeSelf()) {
        _watchMoreButton->gameObject()->SetActive(true);
    }
    // The time left is clamped to 0 or more, so -1 matches nothing and the label is rewritten even
    // if the second has not changed, as a new language needs.
    _shownSecondsLeft = -1;
    RefreshTimeLeft();
}

void MultiplyEarningsMenu::Update(float) {
    RefreshTimeLeft();
}

void MultiplyEarningsMenu::RefreshTimeLeft() {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return;
    const int secondsLeft = std::max(0, game->GetVideoMultiplierTimeLeft());
    if (secondsLeft == _shownSecondsLeft) return;
    _shownSecondsLeft = secondsLeft;
    if (_timeLeftLabel) _timeLeftLabel->text = ReadableTime(secondsLeft, -1);
    if (_timeLeftBar) {
        // Full at the cap, marketing's extra time included.
        const int cap = game->GetMaxVideoPowerUpDuration() + game->_increaseMarketingCampain;
        // With a cap of 7200 s, 1800 s left gives 0.25. Time above the cap stays at 1, and a cap
        // of 0 gives an empty bar instead of a division by zero.
        _timeLeftBar->value(
            cap > 0 ? std::min(1.0f, static_cast<float>(secondsLeft) / static_cast<float>(cap)) : 0.0f);
    }
}

void MultiplyEarningsMenu::OnWatchMoreButtonClick() {
    if (!GameSDK::_instance) return;
    std::weak_ptr<const void> alive = gameObject()->LifetimeToken();
    // The video can end after the menu is gone, so the callback holds a weak token instead of this
    // and looks the game up afresh.
    GameSDK::_instance->ShowRewardVideo(kVideoId, [alive] {
        if (alive.expired() || !GamePlaySytem::instance) return;
        GamePlaySytem::instance->AddVideoPowerUp();
    });
}

void MultiplyEarningsMenu::ScrollToItem(std::string_view id) {
    if (!scroll || !scroll->content) return;
    RectTransform* content = scroll->content;
    RectTransform* item = nullptr;
    for (Transform* child : content->gameObject()->transform().children()) {
        // Only direct children are compared, and the first with this name ends the search.
        if (child->gameObject()->name == id) {
            item = child->gameObject()->GetComponent<RectTransform>();
            break;
        }
    }
    if (!item) return;
    const RectTransform* view =
        scroll->viewport ? scroll->viewport : scroll->gameObject()->GetComponent<RectTransform>();
    const float viewHeight = view ? view->size().y : 0.0f;
    // The farthest the content can scroll: 1000 high in a view of 400 gives 600, and a list
    // shorter than the view gives 0.
    const float c = std::max(0.0f, content->size().y - viewHeight);
    const float y = item->anchoredPosition.y;
    // Moving the content by -y cancels the item's offset. With a limit of 600, an item at -250
    // gives 250, and one at -800 stops at 600.
    content->anchoredPosition = std::fabs(y) > c ? Vector2(0.0f, c) : Vector2(0.0f, -y);
    // Speed left from a drag would otherwise carry the list away from the item.
    scroll->StopMovement();
}

Sequence& MultiplyEarningsMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_headerArea, {_bodyArea}, duration);
}

Sequence& MultiplyEarningsMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_headerArea, {_bodyArea}, duration);
}
