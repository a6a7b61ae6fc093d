/*
 * Simulates a list of particles: each update ages and moves them, drops the expired ones and,
 * while emitting continuously, adds new ones. Bursts and continuous emission share Emit, which
 * takes the object's position and rotation at the moment of throwing and its random numbers from
 * the current engine. Play chooses between the two by mode, and waking can call it.
 */
#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "platform/Transform.h"

namespace {
// Each particle's speed is the template's speed times a factor in this range, so that a
// burst spreads out instead of flying as a shell.
constexpr float kSlowestSpeedFactor = 0.5f;
} // namespace

void ParticleEmitter::Play() {
    if (mode == Mode::Burst) {
        Emit(count);
        // Ends a continuous emission that may still run from before the mode was changed.
        _emitting = false;
    } else {
        _emitting = true;
        _owed = 0.0f;
    }
}

void ParticleEmitter::Stop() {
    _emitting = false;
}

void ParticleEmitter::Clear() {
    _particles.clear();
    _owed = 0.0f;
}

// Particles already out are affected too, since Update reads gravity and lifetime from these
// settings and not from the particle.
void ParticleEmitter::CopySettings(const ParticleEmitter& other) {
    mode = other.mode;
    color = other.color;
    count = other.count;
    lifetime = other.lifetime;
    speed = other.speed;
    size = other.size;
    gravity = other.gravity;
    spread = other.spread;
    playOnAwake = other.playOnAwake;
    area = other.area;
}

void ParticleEmitter::Deserialize(FieldReader& fields) {
    if (fields.Has("mode")) {
        std::string name;
        fields.Read("mode", name);
        if (name == "burst") {
            mode = Mode::Burst;
        } else if (name == "continuous") {
            mode = Mode::Continuous;
        } else {
            Log::Warning("ParticleEmitter on \"", fields.owner().name, "\": unknown mode \"", name,
                         "\", using \"burst\"");
        }
    }
    fields.Read("color", color);
    fields.Read("count", count);
    fields.Read("lifetime", lifetime);
    fields.Read("speed", speed);
    fields.Read("size", size);
    fields.Read("gravity", gravity);
    fields.Read("spread", spread);
    fields.Read("playOnAwake", playOnAwake);
    fields.Read("area", area);
}

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Update(float deltaTime) {
    for (auto& particle : _particles) {
        particle.age += deltaTime;
        // Velocity changes before position, so gravity already counts in the frame's own step.
        particle.velocity.y -= gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    const float life = lifetime;
    // Expired particles go before new ones are emitted, which frees their room under the cap.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [life](const Particle& particle) { return particle.age >= life; }),
                     _particles.end());
    if (_emitting) {
        // With count 10 and frames of 0.016 s, 0.16 is added each frame: the seventh reaches 1.12,
        // emits one particle and keeps 0.12. Particles that the cap refuses are not owed later.
        _owed += static_cast<float>(std::max(count, 0)) * deltaTime;
        const int whole = static_cast<int>(_owed);
        _owed -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleEmitter::Emit(int amount) {
    const int room = kMaxParticles - static_cast<int>(_particles.size());
    // A negative count emits nothing. The room can't be negative, as particles are added only
    // below, within this limit.
    amount = std::clamp(amount, 0, room);
    if (amount == 0) return;
    RandomStream& random = Engine::Current().looksRandom();
    const Vector3 origin = transform()->position();
    const Quaternion rotation = transform()->rotation();
    // Equal slices of a sphere's height have equal area, so drawing the cosine evenly, not the
    // angle, avoids crowding at the axis. A spread of 90 gives 0 here, 180 gives -1.
    const float lowestCosine = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    for (int i = 0; i < amount; ++i) {
        // Uniform over the cap of the unit sphere inside the cone.
        const float cosine = random.Range(lowestCosine, 1.0f);
        // Rounding could bring the difference just below zero, and its root would be NaN.
        const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
        const float turn = random.Range(0.0f, glm::two_pi<float>());
        const Vector3 direction = rotation * Vector3(sine * std::cos(turn), cosine, sine * std::sin(turn));
        const float particleSpeed = speed * random.Range(kSlowestSpeedFactor, 1.0f);
        Vector3 start = origin;
        if (area != Vector3(0.0f)) {
            // The absolute value keeps the ranges in order for a negative size: -4 still gives -2
            // to 2.
            const Vector3 half = glm::abs(area) * 0.5f;
            start += Vector3(random.Range(-half.x, half.x), random.Range(-half.y, half.y),
                             random.Range(-half.z, half.z));
        }
        _particles.push_back({start, direction * particleSpeed, 0.0f});
    }
}
