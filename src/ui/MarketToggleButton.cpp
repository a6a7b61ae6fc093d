/*
 * Drives the look of a tab from the state of an engine Toggle. A change of the toggle reaches
 * OnValueChanged, which starts the matching animation and then tells the listeners. Select and
 * Deselect only switch the toggle, so the animation and the events depend on SubscribeToEvents
 * having been called. Both animations are sequences with the tab as their target, and each stops
 * the other before it starts.
 */
#include "ui/MarketToggleButton.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Toggle.h"
#include "ui/UIAnimations.h"

namespace {

// The helpers here return the tween unfinished, so that the caller can place it in a sequence.
// They keep the bare pointer they are given, so it must not be null.
Tween& Recolour(Image* image, const Color& to, float duration) {
    return Engine::Current()
        .scheduler()
        .To([image] { return image->color; }, [image](Color color) { image->color = color; }, to, duration)
        .SetTarget(image);
}

Tween& Fade(CanvasGroup* group, float to, float duration) {
    return Engine::Current()
        .scheduler()
        .To([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, to, duration)
        .SetTarget(group);
}

// Width and height travel as one vector, so both sides change in step and end together.
Tween& Resize(LayoutElement* element, Vector2 to, float duration) {
    return Engine::Current()
        .scheduler()
        .To([element] { return Vector2(element->preferredWidth, element->preferredHeight); },
            [element](Vector2 size) {
                element->preferredWidth = size.x;
                element->preferredHeight = size.y;
            },
            to, duration)
        .SetEase(Ease::OutQuad)
        .SetTarget(element);
}

} // namespace

// The animations test each of the four references and leave out the part that is null, so a tab
// without an icon or a caption still works.
void MarketToggleButton::Deserialize(FieldReader& fields) {
    fields.ReadRef("_element", _element);
    fields.ReadRef("_icon", _icon);
    fields.ReadRef("_background", _background);
    fields.ReadRef("_nameGroup", _nameGroup);
    fields.Read("_normalSize", _normalSize);
    fields.Read("_normalBackground", _normalBackground);
    fields.Read("_normalBackgroundColor", _normalBackgroundColor);
    fields.Read("_normalIconColor", _normalIconColor);
    fields.Read("_expandedSize", _expandedSize);
    fields.Read("_expandedBackground", _expandedBackground);
    fields.Read("_expandedBackgroundColor", _expandedBackgroundColor);
    fields.Read("_expandedIconColor", _expandedIconColor);
}

Toggle* MarketToggleButton::toggle() {
    // Looked up on first use, so the tab can be selected before Initialize has run. A missing
    // toggle is not remembered and is searched for again on the next call.
    if (!_toggle) _toggle = gameObject()->GetComponent<Toggle>();
    return _toggle;
}

void MarketToggleButton::Initialize() {
    SubscribeToEvents();
}

void MarketToggleButton::SubscribeToEvents() {
    // Calling this twice must not leave two listeners, or each change would start its animation
    // and raise its event twice.
    if (IsSubscribedToEvents) UnSubscribeToEvents();
    if (Toggle* own = toggle()) {
        _listener = own->onValueChanged.AddListener([this](bool on) { OnValueChanged(on); },
                                                    gameObject()->LifetimeToken());
    }
    IsSubscribedToEvents = true;
}

void MarketToggleButton::UnSubscribeToEvents() {
    if (!IsSubscribedToEvents) return;
    if (Toggle* own = toggle()) own->onValueChanged.RemoveListener(_listener);
    IsSubscribedToEvents = false;
}

bool MarketToggleButton::interactable() const {
    // A const method cannot fill the cached pointer, so it asks the object directly. The answer is
    // the toggle's own flag, without regard to groups above it.
    const Toggle* own = gameObject()->GetComponent<Toggle>();
    return own && own->interactable;
}

void MarketToggleButton::interactable(bool value) {
    if (Toggle* own = toggle()) own->interactable = value;
}

bool MarketToggleButton::IsSelected() const {
    const Toggle* own = gameObject()->GetComponent<Toggle>();
    return own && own->isOn();
}

void MarketToggleButton::Select() {
    if (Toggle* own = toggle()) own->SetIsOn(true);
}

void MarketToggleButton::Deselect() {
    if (Toggle* own = toggle()) own->SetIsOn(false);
}

void MarketToggleButton::OnValueChanged(bool on) {
    if (on) {
        OnSelected();
    } else {
        OnDeselected();
    }
}

void MarketToggleButton::OnSelected() {
    // The animation starts before the event, so a listener that starts another animation on this
    // tab replaces this one and is not overridden by it.
    ShowSelectedAnimation(kAnimationDuration);
    onSelected.Invoke(this);
}

void MarketToggleButton::OnDeselected() {
    ShowDeselectedAnimation(kAnimationDuration);
    onDeselected.Invoke(this);
}

Sequence& MarketToggleButton::ShowSelectedAnimation(float duration) {
    Scheduler& tweens = Engine::Current().scheduler();
    // Stops a deselect still under way, including its pending sprite change, which would otherwise
    // put the normal background on a selected tab.
    tweens.KillTarget(this);
    Sequence& sequence = tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetTarget(this);
    if (_element) sequence.Insert(0.0f, Resize(_element, _expandedSize, duration));
    if (Image* background = _background) {
        const std::string sprite = _expandedBackground;
        // The expanded sprite is set at the very start, so the tab already wears it while it
        // grows. The callback holds its own copy of the name.
        sequence.InsertCallback(0.0f, [background, sprite] { background->sprite = sprite; });
        sequence.Insert(0.0f, Recolour(background, _expandedBackgroundColor, duration));
    }
    if (_icon) sequence.Insert(0.0f, Recolour(_icon, _expandedIconColor, duration));
    // The caption waits until the tab is nearly wide enough: at 0.2 s it fades in from 0.15 s to
    // 0.2 s.
    if (_nameGroup) sequence.Insert(0.75f * duration, Fade(_nameGroup, 1.0f, 0.25f * duration));
    sequence.SetLink(gameObject()->LifetimeToken());
    return sequence;
}

Sequence& MarketToggleButton::ShowDeselectedAnimation(float duration) {
    Scheduler& tweens = Engine::Current().scheduler();
    tweens.KillTarget(this);
    Sequence& sequence = tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetTarget(this);
    // The reverse order of selecting: at 0.2 s the caption is gone after 0.05 s, and the shrinking
    // runs from 0.02 s to 0.2 s.
    if (_nameGroup) sequence.Insert(0.0f, Fade(_nameGroup, 0.0f, 0.25f * duration));
    if (_background) sequence.Insert(0.0f, Recolour(_background, _normalBackgroundColor, duration));
    if (_icon) sequence.Insert(0.0f, Recolour(_icon, _normalIconColor, duration));
    if (_element) sequence.Insert(0.1f * duration, Resize(_element, _normalSize, 0.9f * duration));
    if (Image* background = _background) {
        const std::string sprite = _normalBackground;
        // The normal sprite returns only at 0.18 s of 0.2 s, when the tab has almost shrunk back.
        sequence.InsertCallback(0.9f * duration, [background, sprite] { background->sprite = sprite; });
    }
    sequence.SetLink(gameObject()->LifetimeToken());
    return sequence;
}

Sequence& MarketToggleButton::ShowPressedAnimation(float) {
    // An empty sequence, so callers get a valid reference to chain on. It has no target, so the
    // other animations do not stop it.
    return Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
}
