/*
 * Checks the particle emitter through templates, as the game would create it. A burst puts out its
 * whole count inside Play, while continuous mode adds particles as frames run. The emitter counts
 * as playing while particles are left, even after Stop, and Clear ends that at once.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/ParticleEmitter.h"

namespace {

class ParticleEmitterTest : public EngineFixture {
protected:
    // The argument is the inside of a JSON object, without braces, pasted into a node at (1, 2,
    // 3); the position checks below rely on that place. Gives null when the node cannot be
    // instantiated.
    ParticleEmitter* Emitter(const char* fields) {
        const Json node =
            Json::parse(std::string(R"({"name": "Fx", "position": [1, 2, 3], "components": [)") +
                        R"({"type": "ParticleEmitter", )" + fields + "}]}");
        GameObject* object = engine->prefabs().InstantiateNode(node);
        return object ? object->GetComponent<ParticleEmitter>() : nullptr;
    }
};

TEST_F(ParticleEmitterTest, BurstLivesItsLifetimeThenStopsPlaying) {
    ParticleEmitter* coins =
        Emitter(R"("mode": "burst", "count": 12, "lifetime": 0.5, "speed": 4, "gravity": 9.8, "spread": 45)");
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->isPlaying());
    coins->Play();
    ASSERT_EQ(coins->particles().size(), 12u);
    for (const auto& particle : coins->particles()) {
        EXPECT_EQ(particle.position, Vector3(1.0f, 2.0f, 3.0f));
        // Thrown upwards within 45 degrees, at half to all of `speed`.
        const Vector3 velocity = particle.velocity;
        // Within 45 degrees of straight up, the upward part is at least as long as the sideways
        // part.
        EXPECT_GE(velocity.y, glm::length(Vector2(velocity.x, velocity.z)) - 1e-3f);
        EXPECT_GE(glm::length(velocity), 2.0f - 1e-3f);
        EXPECT_LE(glm::length(velocity), 4.0f + 1e-3f);
    }
    const float rising = coins->particles().front().velocity.y;
    // Six frames are 0.1 s, so gravity takes 0.98 off the upward speed.
    Frames(6);
    EXPECT_NEAR(coins->particles().front().velocity.y, rising - 9.8f * 0.1f, 1e-3f);
    EXPECT_TRUE(coins->isPlaying());
    // Now 0.6 s in all, past the lifetime of 0.5 s.
    Seconds(0.5);
    EXPECT_TRUE(coins->particles().empty());
    EXPECT_FALSE(coins->isPlaying());
}

TEST_F(ParticleEmitterTest, ContinuousEmitsItsRateUntilStopped) {
    // Here count is a rate per second. The lifetime of 10 s outlasts the test, so no particle
    // expires and spoils the counts.
    ParticleEmitter* smoke = Emitter(R"("mode": "continuous", "count": 30, "lifetime": 10)");
    ASSERT_NE(smoke, nullptr);
    smoke->Play();
    Seconds(1.0);
    EXPECT_NEAR(static_cast<double>(smoke->particles().size()), 30.0, 1.0);
    smoke->Stop();
    const size_t out = smoke->particles().size();
    Seconds(1.0);
    EXPECT_EQ(smoke->particles().size(), out);
    EXPECT_TRUE(smoke->isPlaying());
    smoke->Clear();
    EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(ParticleEmitterTest, PlayOnAwakeAndTheCapOnRunawayTemplates) {
    // The unknown mode "sparkle" falls back to a burst, and the particles are there without a call
    // to Play.
    ParticleEmitter* glow = Emitter(R"("playOnAwake": true, "count": 1000000, "mode": "sparkle")");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->mode, ParticleEmitter::Mode::Burst);
    EXPECT_EQ(static_cast<int>(glow->particles().size()), ParticleEmitter::kMaxParticles);
}

TEST_F(ParticleEmitterTest, AnAreaSpreadsTheStartsOverItsBoxRoundTheObject) {
    ParticleEmitter* rain = Emitter(R"("count": 400, "spread": 0, "area": [20, 0, 10])");
    ASSERT_NE(rain, nullptr);
    rain->Play();
    // The bounds start inside out, so the first drop replaces both.
    Vector3 low(1e9f);
    Vector3 high(-1e9f);
    for (const auto& drop : rain->particles()) {
        low = glm::min(low, drop.position);
        high = glm::max(high, drop.position);
    }
    // The area is a full size, so it reaches half to each side: x from -9 to 11 and z from -2 to
    // 8. No frame has run, so these are still the starting places.
    EXPECT_NEAR(low.x, 1.0f - 10.0f, 0.5f);
    EXPECT_NEAR(high.x, 1.0f + 10.0f, 0.5f);
    EXPECT_FLOAT_EQ(low.y, 2.0f);
    EXPECT_FLOAT_EQ(high.y, 2.0f);
    EXPECT_NEAR(low.z, 3.0f - 5.0f, 0.5f);
    EXPECT_NEAR(high.z, 3.0f + 5.0f, 0.5f);
}

} // namespace
