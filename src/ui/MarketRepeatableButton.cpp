/*
 * Repeats clicks from Update while the button is held, instead of clicking on release. StartClick
 * resets the count and the delay, Update compares the game time with TimeLastClick, and the
 * inherited OnClickDetected performs each click and stamps that time anew.
 */
#include "ui/MarketRepeatableButton.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Scheduler.h"
#include "ui/UIAnimations.h"
#include "ui/UiBurst.h"

void MarketRepeatableButton::Deserialize(FieldReader& fields) {
    MarketButton::Deserialize(fields);
    fields.Read("_secondClickDelay", _secondClickDelay);
    fields.Read("_startClicksDelay", _startClicksDelay);
    fields.Read("_finalClicksDelay", _finalClicksDelay);
    fields.Read("_clicksForFinalDelay", _clicksForFinalDelay);
    fields.Read("_clickFxMinDelay", _clickFxMinDelay);
}

void MarketRepeatableButton::Update(float) {
    if (!IsPressedDown) return;
    if (!interactable()) {
        ReleaseClick();
        return;
    }
    if (!IsPointerInside) return;
    const float now = Now();
    // The pause after the first click is longer, so a short tap gives one click. The second click
    // then sets the delay back to its starting value.
    if (ClicksCount == 1) {
        if (now >= TimeLastClick + _secondClickDelay) {
            ++ClicksCount;
            OnClickDetected();
            _clickDelay = _startClicksDelay;
        }
    } else if (now >= TimeLastClick + _clickDelay) {
        ++ClicksCount;
        // With the default values, click 13 gives a share of 13 / 25 = 0.52 and a delay of 0.2 -
        // 0.15 * 0.52 = 0.122 s. The clamp holds the final delay from click 25 on, and the max
        // avoids a division by zero.
        const float share = std::clamp(static_cast<float>(ClicksCount) /
                                           static_cast<float>(std::max(1, _clicksForFinalDelay)),
                                       0.0f, 1.0f);
        _clickDelay = _startClicksDelay + (_finalClicksDelay - _startClicksDelay) * share;
        OnClickDetected();
    }
}

void MarketRepeatableButton::StartClick() {
    IsPressedDown = true;
    DisableParentScroll();
    ShowPressAnimation();
    if (!interactable()) return;
    _timeLastClickFx = 0.0f;
    ClicksCount = 0;
    _clickDelay = _startClicksDelay;
}

void MarketRepeatableButton::ReleaseClick() {
    ShowReleaseAnimation();
    EnableParentScroll();
    IsPressedDown = false;
}

void MarketRepeatableButton::ShowClickAnimation() {
    Scheduler& tweens = Engine::Current().scheduler();
    Transform* own = transform();
    // The pulse takes the scale over from the press animation, which has the same target. It lasts
    // one click delay, so it shortens as the clicks speed up.
    tweens.KillTarget(own);
    tweens
        .To([own] { return own->localScale; }, [own](Vector3 scale) { own->localScale = scale; },
            Vector3(kPulseScale, kPulseScale, 1.0f), _clickDelay)
        .SetEase(Ease::Flash, 2.0f)
        .SetId(UIAnimations::kSequenceId)
        .SetTarget(own)
        .SetLink(gameObject()->LifetimeToken());
    const float now = Now();
    // With clicks 0.05 s apart and a least gap of 0.07 s, the effect plays on every second click.
    if (now - _timeLastClickFx >= _clickFxMinDelay) {
        if (_onClickedFx) _onClickedFx->Play();
        _timeLastClickFx = now;
    }
}
