#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/InstanceList.h"
#include "platform/Math.h"

// A simple particle effect (coins, smoke, fireworks, glow): round soft dots thrown from the
// object's position into a cone around its up axis, falling with gravity and fading out
// over their lifetime. Particles live in the world, so they stay behind when the object
// moves. They advance with the game's frame time.
//
// Template fields:
//   "mode":        "burst" (all of `count` at each Play) or "continuous" (`count` per
//                  second while playing); default "burst"
//   "color":       colour of the particles (default white)
//   "count":       particles per burst, or per second (default 10)
//   "lifetime":    seconds each particle lives (default 1)
//   "speed":       starting speed in world units per second (default 2)
//   "size":        diameter in world units (default 0.3)
//   "gravity":     downward acceleration in units per second squared (default 0)
//   "spread":      half-angle of the cone in degrees: 0 straight up, 90 a hemisphere,
//                  180 every direction (default 30)
//   "playOnAwake": starts playing when the object first wakes (default false)
//   "area":        [x, y, z] size of a box round the object (world axes) that particles start anywhere
//                  in, as rain does over a whole place; default a single point
class ParticleEmitter : public Component, public InstanceList<ParticleEmitter> {
public:
    enum class Mode { Burst, Continuous };
    // A runaway template (a huge count or lifetime) must not eat the frame.
    static constexpr int kMaxParticles = 2000;

    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
    };

    ParticleEmitter() { Add(this); }
    ~ParticleEmitter() override { Remove(this); }

    Mode mode = Mode::Burst;
    Color color{1.0f};
    int count = 10;
    float lifetime = 1.0f;
    float speed = 2.0f;
    float size = 0.3f;
    float gravity = 0.0f;
    float spread = 30.0f;
    bool playOnAwake = false;
    Vector3 area{0.0f};

    // A burst throws its particles now; a continuous emitter starts emitting.
    void Play();
    // Emission stops; particles already out live their lifetime.
    void Stop();
    // Every particle disappears at once.
    void Clear();
    // Takes every template setting of `other` (not its particles or whether it plays).
    void CopySettings(const ParticleEmitter& other);
    // Emitting, or particles still alive.
    bool isPlaying() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void Emit(int amount);

    std::vector<Particle> _particles;
    bool _emitting = false;
    // Fractions of a particle owed by a continuous emitter between frames.
    float _owed = 0.0f;
};
