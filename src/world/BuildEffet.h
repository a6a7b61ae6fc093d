#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

class FieldReader;
class GameObject;
class ParticleEmitter;

// The construction scene played where something is built: workers walk in, smoke rises, fireworks go off,
// and then the market view's callback builds the thing.
class BuildEffet : public Component {
public:
    // The workers walk this long to the site; the smoke hides the site this long before the callback.
    static constexpr float kWorkersWalkSeconds = 1.75f;
    static constexpr float kSmokeSeconds = 2.0f;
    // The smoke rises this far above the site.
    static constexpr float kSmokeHeight = 2.0f;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // Workers, then smoke with fireworks, at `target`; `buildOverCallback` runs at the end.
    void ShowEffect(const Vector3& target);
    // Smoke at `pos`, fireworks when asked; `buildOverCallback` runs at the end.
    void PlaySmoke(const Vector3& pos, bool haveFirework);
    void PlayFireWork();

    GameObject* people = nullptr;
    ParticleEmitter* smoke = nullptr;
    ParticleEmitter* firework1 = nullptr;
    ParticleEmitter* firework2 = nullptr;
    ParticleEmitter* firework3 = nullptr;
    Vector3 originPos{0.0f};
    bool building = false;
    // Runs once when the running effect ends, then is cleared; only the one set last runs.
    std::function<void()> buildOverCallback;

private:
    // Only the effect that started most recently ends; an older one's end does nothing.
    int _effectNumber = 0;
    // Where the workers set off from, beside the site.
    Vector3 _workersStart{0.0f};
};
