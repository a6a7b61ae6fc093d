/*
 * Stages a finished building: workers walk in, smoke covers the spot, then fireworks go off and
 * buildOverCallback runs. ShowEffect plays the whole chain, while PlaySmoke can also be started
 * alone. Each stage takes a new _effectNumber, and a delayed step acts only if its number is still
 * the latest, so a newer effect silently replaces an older one.
 */
#include "world/BuildEffet.h"

#include "common/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

void BuildEffet::Deserialize(FieldReader& fields) {
    fields.ReadRef("people", people);
    fields.ReadRef("smoke", smoke);
    fields.ReadRef("firework1", firework1);
    fields.ReadRef("firework2", firework2);
    fields.ReadRef("firework3", firework3);
}

void BuildEffet::Awake() {
    if (people) _workersStart = people->transform().localPosition;
}

void BuildEffet::ShowEffect(const Vector3& target) {
    building = true;
    const int number = ++_effectNumber;
    transform()->SetPosition(target);
    // Without workers the walk is skipped and the smoke starts at once.
    if (!people) {
        PlaySmoke(target, true);
        return;
    }
    Transform& workers = people->transform();
    // Computed after the effect has moved to the target, so the workers start at their recorded
    // offset from the new place.
    originPos = transform()->TransformPoint(_workersStart);
    workers.SetPosition(originPos);
    people->SetActive(true);
    Scheduler& scheduler = Engine::Current().scheduler();
    scheduler.KillTarget(people);
    Tween& walk = scheduler.To([&workers] { return workers.localPosition; },
                               [&workers](Vector3 value) { workers.localPosition = value; }, Vector3(0.0f),
                               kWorkersWalkSeconds);
    walk.SetTarget(people).SetLink(people->LifetimeToken()).OnComplete([this, number, target] {
        if (number != _effectNumber) return;
        people->SetActive(false);
        PlaySmoke(target, true);
    });
}

void BuildEffet::PlaySmoke(const Vector3& pos, bool haveFirework) {
    building = true;
    const int number = ++_effectNumber;
    if (smoke) {
        smoke->transform()->SetPosition(pos + Vector3(0.0f, kSmokeHeight, 0.0f));
        smoke->Play();
    }
    if (AudioSystem::_instance) AudioSystem::_instance->Play("Building");
    Engine::Current().scheduler().DelayedCall(
        kSmokeSeconds,
        [this, number, haveFirework] {
            // An outdated timer leaves `building` and the callback untouched for the newer effect
            // to finish.
            if (number != _effectNumber) return;
            if (haveFirework) PlayFireWork();
            building = false;
            // Taken out and cleared before it runs, so a callback that sets a successor or starts
            // another effect does not have it wiped afterwards.
            auto callback = std::move(buildOverCallback);
            buildOverCallback = nullptr;
            if (callback) callback();
        },
        gameObject()->LifetimeToken());
}

void BuildEffet::PlayFireWork() {
    for (ParticleEmitter* firework : {firework1, firework2, firework3}) {
        if (firework) firework->Play();
    }
}
