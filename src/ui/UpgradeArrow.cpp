/*
 * Plays a one-shot rise and fade on the object's own rectangle and image, as one sequence
 * registered under this component so that the next rewind can stop it.
 */
#include "ui/UpgradeArrow.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIAnimations.h"

void UpgradeArrow::Awake() {
    // Read once, before a play moves the arrow; each rewind returns to this height, so repeated
    // plays do not creep upwards.
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) _restY = rect->anchoredPosition.y;
    Rewind();
}

void UpgradeArrow::Rewind() {
    // Stopped first, or a running sequence would go on to overwrite the height and alpha set
    // below.
    Engine::Current().scheduler().KillTarget(this);
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->anchoredPosition.y = _restY;
    if (auto* image = gameObject()->GetComponent<Image>()) image->color.a = 0.0f;
}

void UpgradeArrow::Play() {
    Rewind();
    auto* rect = gameObject()->GetComponent<RectTransform>();
    auto* image = gameObject()->GetComponent<Image>();
    if (!rect || !image) return;
    Scheduler& tweens = Engine::Current().scheduler();
    image->color.a = 1.0f;
    Sequence& rise = tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetTarget(this);
    rise.Insert(0.0f,
                tweens.To([rect] { return rect->anchoredPosition.y; },
                          [rect](float y) { rect->anchoredPosition.y = y; }, _restY + kRise, kDuration));
    rise.Insert(0.0f, tweens.To([image] { return image->color.a; }, [image](float a) { image->color.a = a; },
                                0.0f, kDuration));
    rise.SetLink(gameObject()->LifetimeToken());
}
