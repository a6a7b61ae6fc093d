/*
 * Turns the pointer events of an engine button into a press that shrinks and darkens it, and a
 * release that springs back and may click. Awake attaches the pointer handlers; Start records the
 * resting colour and the scroll view above. A press sets IsPressedDown, and it ends when the
 * pointer goes up, when Update finds the button no longer usable, or in OnDisable. The first two
 * go through the virtual ReleaseClick, where OnClickDetected decides whether the release counts;
 * OnDisable leaves that step out.
 */
#include "ui/MarketButton.h"

#include "common/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UIAnimations.h"
#include "ui/UiBurst.h"

namespace {

// Linear mix: share 0 gives `from`, share 1 gives `to`. With a share of 0.25 towards black, a
// channel of 0.8 becomes 0.8 + (0 - 0.8) * 0.25 = 0.6.
Color Blend(const Color& from, const Color& to, float share) {
    return from + (to - from) * share;
}

} // namespace

void MarketButton::Deserialize(FieldReader& fields) {
    fields.ReadRef("_background", _background);
    fields.ReadRef("_onClickedFx", _onClickedFx);
}

void MarketButton::Awake() {
    _button = gameObject()->GetComponent<Button>();
    // While _button is null no handler is attached and interactable() answers false, so pointer
    // events start nothing here.
    if (!_button) {
        Log::Warning("MarketButton: \"", gameObject()->name, "\" has no engine button");
        return;
    }
    // Each handler holds a bare `this`, so the token ties it to the lifetime of the object.
    const auto token = gameObject()->LifetimeToken();
    _button->onPointerDown.AddListener([this](const UiPointer& pointer) { OnPointerDown(pointer); }, token);
    _button->onPointerUp.AddListener([this](const UiPointer& pointer) { OnPointerUp(pointer); }, token);
    _button->onPointerEnter.AddListener([this](const UiPointer& pointer) { OnPointerEnter(pointer); }, token);
    _button->onPointerExit.AddListener([this](const UiPointer& pointer) { OnPointerExit(pointer); }, token);
}

void MarketButton::Start() {
    // Both animations work from this stored colour and not from the current one, so quick repeated
    // presses do not darken the button step by step.
    if (_background) _originalColor = _background->color;
    // The search starts at the parent's object, so a group or scroll view on the button itself is
    // not taken. At the root both stay null.
    Transform* parent = transform()->parent();
    GameObject* above = parent ? parent->gameObject() : nullptr;
    ParentCanvas = above ? above->GetComponentInParent<CanvasGroup>() : nullptr;
    ParentScroll = above ? above->GetComponentInParent<ScrollRect>() : nullptr;
}

void MarketButton::Update(float) {
    // ReleaseClick still asks OnClickDetected, but that returns at once for an unusable button, so
    // this way out of a press gives no click.
    if (IsPressedDown && !interactable()) ReleaseClick();
}

void MarketButton::OnDisable() {
    // Put away while pressed (its menu closed): it lets go without a click.
    if (!IsPressedDown) return;
    ShowReleaseAnimation();
    EnableParentScroll();
    IsPressedDown = false;
}

bool MarketButton::interactable() const {
    return _button && _button->IsInteractable();
}

void MarketButton::interactable(bool value) {
    if (_button) _button->interactable = value;
}

void MarketButton::OnPointerDown(const UiPointer&) {
    // A second pointer-down during a press is ignored, so the press animation does not start over.
    if (interactable() && !IsPressedDown) StartClick();
}

void MarketButton::OnPointerUp(const UiPointer&) {
    ReleaseClick();
}

void MarketButton::OnPointerEnter(const UiPointer&) {
    IsPointerInside = true;
}

void MarketButton::OnPointerExit(const UiPointer&) {
    IsPointerInside = false;
}

void MarketButton::StartClick() {
    IsPressedDown = true;
    DisableParentScroll();
    ShowPressAnimation();
}

void MarketButton::ReleaseClick() {
    ShowReleaseAnimation();
    // The click runs while IsPressedDown is still true and the scroll view is still off, so
    // listeners of onClick see the button as pressed.
    OnClickDetected();
    EnableParentScroll();
    IsPressedDown = false;
}

void MarketButton::ShowClickAnimation() {
    if (_onClickedFx) _onClickedFx->Play();
}

void MarketButton::OnClickDetected() {
    if (!interactable()) return;
    if (AudioSystem::_instance) AudioSystem::_instance->Play("ui_button_click");
    ShowClickAnimation();
    if (extraEffect) extraEffect();
    // Stamped before the listeners run, so that they already see the time of this click.
    TimeLastClick = Now();
    onClick.Invoke();
}

void MarketButton::ShowPressAnimation() {
    Scheduler& tweens = Engine::Current().scheduler();
    Transform* own = transform();
    // The scale tweens name the transform as their target, which is how a release still running is
    // found and stopped here. Otherwise two tweens would write the same scale.
    tweens.KillTarget(own);
    Sequence& press =
        tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetLink(gameObject()->LifetimeToken());
    press.Insert(0.0f,
                 tweens
                     .To([own] { return own->localScale; }, [own](Vector3 scale) { own->localScale = scale; },
                         Vector3(kPressedScale, kPressedScale, 1.0f), kPressDuration)
                     .SetEase(Ease::OutQuad)
                     .SetTarget(own));
    if (Image* background = _background) {
        tweens.KillTarget(background);
        // The alpha is the same on both sides of the blend, so only the colour channels move
        // towards black and a translucent background stays as translucent as it was.
        const Color pressed =
            Blend(_originalColor, Color(0.0f, 0.0f, 0.0f, _originalColor.a), kPressedDarkening);
        press.Insert(0.0f, tweens
                               .To([background] { return background->color; },
                                   [background](Color color) { background->color = color; }, pressed,
                                   kPressDuration)
                               .SetEase(Ease::OutQuad)
                               .SetTarget(background));
    }
}

void MarketButton::ShowReleaseAnimation() {
    Scheduler& tweens = Engine::Current().scheduler();
    Transform* own = transform();
    tweens.KillTarget(own);
    Sequence& release =
        tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetLink(gameObject()->LifetimeToken());
    // OutBack runs a little past full size before it settles, which gives the spring. The colour
    // below uses OutQuad, which does not overshoot.
    release.Insert(0.0f,
                   tweens
                       .To([own] { return own->localScale; },
                           [own](Vector3 scale) { own->localScale = scale; }, Vector3(1.0f), kPressDuration)
                       .SetEase(Ease::OutBack)
                       .SetTarget(own));
    if (Image* background = _background) {
        tweens.KillTarget(background);
        release.Insert(0.0f, tweens
                                 .To([background] { return background->color; },
                                     [background](Color color) { background->color = color; }, _originalColor,
                                     kPressDuration)
                                 .SetEase(Ease::OutQuad)
                                 .SetTarget(background));
    }
    // Follows the animation and not the click: a release that OnClickDetected turned down raises
    // it too.
    release.OnComplete([this] { onClickReleased.Invoke(); });
}

void MarketButton::DisableParentScroll() {
    if (!ParentScroll) return;
    Log::Debug("Disabling parent scroll");
    ParentScroll->SetEnabled(false);
}

void MarketButton::EnableParentScroll() {
    if (!ParentScroll) return;
    Log::Debug("Enabling parent scroll");
    ParentScroll->SetEnabled(true);
}

float MarketButton::Now() {
    return static_cast<float>(Engine::Current().time());
}
