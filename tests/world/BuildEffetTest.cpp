/*
 * Runs the construction effect through its stages and checks what each one shows: workers walk to
 * the site, smoke rises, then fireworks start and buildOverCallback runs. A test sets the callback
 * first and then starts the effect, by ShowEffect for the whole run or by PlaySmoke for the smoke
 * stage alone. Waits are written in terms of the effect's own durations, so they follow a change
 * to them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/GameComponents.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "world/BuildEffet.h"

namespace {

// The game's construction effect, from its template.
class BuildEffetTest : public EngineFixture {
protected:
    BuildEffetTest() {
        GameComponents::Register(engine->components());
        GameObject* object = engine->prefabs().Instantiate("supermarket/build_effect");
        effect = object ? object->GetComponent<BuildEffet>() : nullptr;
    }
    // Fatal assertions cannot be used in a constructor, so the template and its parts are checked
    // here; a null effect stops the test before its body uses it.
    void SetUp() override {
        ASSERT_NE(effect, nullptr);
        ASSERT_TRUE(effect->people && effect->smoke && effect->firework1 && effect->firework2 &&
                    effect->firework3);
    }
    bool AnyFirework() const {
        return effect->firework1->isPlaying() || effect->firework2->isPlaying() ||
               effect->firework3->isPlaying();
    }

    BuildEffet* effect = nullptr;
};

TEST_F(BuildEffetTest, WorkersWalkInThenSmokeRisesThenFireworksAndTheCallback) {
    const Vector3 site(5.0f, 0.0f, 30.0f);
    int built = 0;
    effect->buildOverCallback = [&built] { ++built; };
    effect->ShowEffect(site);
    EXPECT_TRUE(effect->building);
    EXPECT_TRUE(effect->people->activeSelf());
    EXPECT_GT(glm::distance(effect->people->transform().position(), site), 1.0f) << "they set off beside it";
    EXPECT_EQ(effect->people->transform().position(), effect->originPos);

    Seconds(BuildEffet::kWorkersWalkSeconds + 0.05);
    EXPECT_FALSE(effect->people->activeSelf()) << "arrived, they go in";
    EXPECT_TRUE(effect->smoke->isPlaying());
    EXPECT_NEAR(glm::distance(effect->smoke->transform()->position(),
                              site + Vector3(0.0f, BuildEffet::kSmokeHeight, 0.0f)),
                0.0f, 1e-4f);
    EXPECT_FALSE(AnyFirework());
    EXPECT_EQ(built, 0);

    // The 0.05 s margin of the earlier wait carries over, so this lands 0.05 s past the end of the
    // smoke.
    Seconds(BuildEffet::kSmokeSeconds);
    EXPECT_TRUE(effect->firework1->isPlaying() && effect->firework2->isPlaying() &&
                effect->firework3->isPlaying());
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(effect->building);
    Seconds(3.0);
    EXPECT_EQ(built, 1) << "the callback runs once";
}

TEST_F(BuildEffetTest, ASecondConstructionRestartsTheWorkersAndOnlyItsCallbackRuns) {
    int first = 0;
    int second = 0;
    effect->buildOverCallback = [&first] { ++first; };
    effect->ShowEffect(Vector3(0.0f, 0.0f, 10.0f));
    Seconds(1.0);
    const Vector3 secondSite(-8.0f, 0.0f, 40.0f);
    // The callback is replaced before the restart; the first count must stay 0 although its
    // construction was under way.
    effect->buildOverCallback = [&second] { ++second; };
    effect->ShowEffect(secondSite);
    EXPECT_EQ(effect->people->transform().position(), effect->originPos) << "back at the start";
    Seconds(BuildEffet::kWorkersWalkSeconds + BuildEffet::kSmokeSeconds + 0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(effect->smoke->transform()->position().z, secondSite.z, 1e-4f);
}

TEST_F(BuildEffetTest, ALevelUpSmokesWithoutFireworks) {
    int built = 0;
    effect->buildOverCallback = [&built] { ++built; };
    // Passing false leaves out the fireworks, while the callback still runs when the smoke ends.
    effect->PlaySmoke(Vector3(2.0f, 0.0f, 3.0f), false);
    EXPECT_FALSE(effect->people->activeSelf()) << "no workers for a level-up";
    Seconds(BuildEffet::kSmokeSeconds + 0.05);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(AnyFirework());
    // Fireworks can also be started on their own, and all three play at once without a frame in
    // between.
    effect->PlayFireWork();
    EXPECT_TRUE(effect->firework1->isPlaying() && effect->firework2->isPlaying() &&
                effect->firework3->isPlaying());
}

} // namespace
