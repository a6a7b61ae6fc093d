/*
 * Throws a ring of sprites outwards from the element's centre while they fade. The first Play
 * creates the sparks and keeps them; each Play then kills the running tweens, puts the sparks back
 * at the centre and starts a new sequence, whose end clears the playing flag.
 */
#include "ui/UiBurst.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIAnimations.h"

namespace {

constexpr float kSparkSize = 44.0f;
constexpr float kTwoPi = 6.28318530718f;

} // namespace

void UiBurst::Deserialize(FieldReader& fields) {
    fields.Read("sprite", sprite);
    fields.Read("color", color);
    fields.Read("count", count);
    fields.Read("distance", distance);
    fields.Read("duration", duration);
}

// Sprite, tint and count are taken once, here, so later changes to them do not reach existing
// sparks. Alpha starts at 0 to keep the sparks unseen until Play sets it.
void UiBurst::MakeSparks() {
    Scene& scene = gameObject()->scene();
    for (int i = 0; i < count; ++i) {
        GameObject* spark = scene.CreateObject("Spark", &gameObject()->transform());
        auto* rect = spark->AddComponent<RectTransform>();
        rect->sizeDelta = Vector2(kSparkSize);
        auto* image = spark->AddComponent<Image>();
        image->sprite = sprite;
        // Sparks must not catch touches meant for the controls beneath them.
        image->raycastTarget = false;
        image->color = color;
        image->color.a = 0.0f;
        _sparks.push_back(image);
    }
}

void UiBurst::Play() {
    if (_sparks.empty()) MakeSparks();
    Scheduler& tweens = Engine::Current().scheduler();
    tweens.KillTarget(this);
    Sequence& burst = tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetTarget(this);
    _playing = true;
    const int sparks = static_cast<int>(_sparks.size());
    for (int i = 0; i < sparks; ++i) {
        Image* image = _sparks[i];
        auto* rect = image->gameObject()->GetComponent<RectTransform>();
        // The spark tweens carry their own targets, so they are killed by those as well as through
        // the sequence.
        tweens.KillTarget(rect);
        tweens.KillTarget(image);
        rect->anchoredPosition = Vector2(0.0f);
        rect->gameObject()->transform().localScale = Vector3(1.0f);
        image->color.a = color.a;
        // The half step centres each spark in its slice: with 8 sparks the first flies at 22.5
        // degrees and, at distance 140, ends near (129, 54).
        const float angle = kTwoPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sparks);
        const Vector2 end(std::cos(angle) * distance, std::sin(angle) * distance);
        burst.Insert(0.0f, tweens
                               .To([rect] { return rect->anchoredPosition; },
                                   [rect](Vector2 at) { rect->anchoredPosition = at; }, end, duration)
                               .SetTarget(rect));
        burst.Insert(0.0f, tweens
                               .To([image] { return image->color.a; },
                                   [image](float a) { image->color.a = a; }, 0.0f, duration)
                               .SetTarget(image));
    }
    burst.OnComplete([this] { _playing = false; }).SetLink(gameObject()->LifetimeToken());
}
