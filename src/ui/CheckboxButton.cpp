/*
 * Keeps an on/off state and shows it by swapping the icon's sprite with a short pop in scale.
 * Select and Deselect may come before the first Show, which then draws whatever state was
 * remembered.
 */
#include "ui/CheckboxButton.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/ui/Image.h"
#include "ui/UIAnimations.h"

void CheckboxButton::Deserialize(FieldReader& fields) {
    fields.ReadRef("icon", icon);
}

void CheckboxButton::Show() {
    gameObject()->SetActive(true);
    if (_isInitialized) return;
    // Must be set before Play, which returns early while the box is not initialized.
    _isInitialized = true;
    Play(isSelected);
}

void CheckboxButton::Hide() {
    gameObject()->SetActive(false);
}

void CheckboxButton::Select() {
    isSelected = true;
    Play(true);
}

void CheckboxButton::Deselect() {
    isSelected = false;
    Play(false);
}

void CheckboxButton::Play(bool selected) {
    // Before its first Show the box only remembers the state.
    if (!_isInitialized || !icon) return;
    Image* image = icon;
    Scheduler& tweens = Engine::Current().scheduler();
    // Ends a pop still running from a quick earlier toggle, so two sequences never drive the same
    // scale.
    tweens.KillTarget(this);
    const char* sprite = selected ? kOnSprite : kOffSprite;
    Sequence& look = tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetTarget(this);
    look.Append(tweens
                    .To([image] { return image->gameObject()->transform().localScale; },
                        [image](Vector3 scale) { image->gameObject()->transform().localScale = scale; },
                        Vector3(1.0f), kSwitchDuration)
                    .SetEase(Ease::OutBack)
                    .SetTarget(&image->gameObject()->transform()));
    look.SetLink(gameObject()->LifetimeToken());
    image->sprite = sprite;
    // The icon drops to 0.8 at once, and the tween brings it back to 1 in 0.1 seconds.
    image->gameObject()->transform().localScale = Vector3(kPopScale, kPopScale, 1.0f);
}
