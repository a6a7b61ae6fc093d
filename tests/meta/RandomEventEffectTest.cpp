/*
 * Plays the random events in the full game scene and checks what a player would see of them.
 * RandomEventCtrl owns the entries and their state, and RandomEventEffect turns them into objects,
 * movement, bubbles and light. Most tests start an event by hand, read the scene, then solve the
 * event with money or let its time run out and read the scene again. Others look at the targets
 * and headings of the mice, at events restored from a save, at cars held up by an accident, and at
 * the desktop switch that starts chosen events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/MarketFixture.h"
#include "core/ZoneId.h"
#include "e2e/WholeGameFixture.h"
#include "meta/DeveloperEventStarter.h"
#include "meta/RandomEventCtrl.h"
#include "meta/RandomEventEffect.h"
#include "platform/Light.h"
#include "platform/ParticleEmitter.h"
#include "platform/ScreenEffect.h"
#include "platform/Transform.h"
#include "simulation/ParkingVisualModel.h"
#include "world/EmojiCtrl.h"

namespace {

// The game scene with its real effects, for events started by hand: a new game's tutorial keeps the
// schedule from drawing any of its own.
class RandomEventEffectTest : public WholeGameFixture {
protected:
    void SetUp() override {
        Open();
        // Saved events are picked up about a second after loading. Waiting that long first keeps
        // this pick-up from mixing with what a test starts.
        Seconds(1.1);
    }

    // Looked up afresh on each call, so after Reopen and Open the helpers reach the new scene's
    // objects and not the old ones.
    RandomEventCtrl& Events() { return *RandomEventCtrl::Current(); }
    RandomEventEffect& Effect() { return *RandomEventEffect::_instance; }
    // The place in the entry list is what RemoveDebuff expects; it differs from the kind as soon
    // as entries are missing or in another order. -1 means that the kind has no entry.
    int Index(int kind) {
        const auto& entries = Events().eventProg.data;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].id == kind) return static_cast<int>(i);
        }
        return -1;
    }
    // Points into the entry vector, so adding or removing an event can leave it dangling. The
    // tests ask again each time and do not keep it.
    EachEvent* Entry(int kind) {
        const int index = Index(kind);
        return index < 0 ? nullptr : &Events().eventProg.data[static_cast<size_t>(index)];
    }
    // Starts an event of `kind` and shows its popup, as the schedule does.
    void Start(int kind) {
        Events().StartEvent(kind);
        Events().ShowContent();
    }
    Vector3 ZonePosition(std::string_view zone) { return View().GetTransformForZone(zone)->position(); }
    static bool Near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < 1e-3f; }

    // As a member it exists before SetUp opens the game, so messages from loading are captured
    // too.
    LogCapture log;
};

// What the world shows of each kind, read from the objects a player would see.
bool Shows(RandomEventEffect& effect, int kind) {
    switch (kind) {
    case RandomEventCtrl::kCarAccident:
        return effect.carAccident->activeSelf();
    case RandomEventCtrl::kRain:
        // The screen pass, the falling drops and the grey sun have to agree. In dry weather the
        // sun's red is 1.0, so a value below 0.9 can only come from the rain.
        return effect.rainDropEffect->enabled() && effect.rainParticle->isPlaying() &&
               effect.sunlight->color.r < 0.9f;
    case RandomEventCtrl::kMouse:
        return effect.mouseMoving() && effect.mouses.front()->parent()->gameObject()->activeSelf();
    case RandomEventCtrl::kVendingMachineError:
        return effect.vendingErr->activeSelf();
    case RandomEventCtrl::kGrumblingEmployees:
        // Angry and happy bubbles both count, so a bought-off event still shows; the tests tell
        // them apart by emojiType.
        return EmojiCtrl::_instance->isShow;
    case RandomEventCtrl::kRottenFruit:
        return effect.bugMoving() && effect.greenCloud->activeSelf() &&
               effect.bugs.front()->parent()->gameObject()->activeSelf();
    default:
        return false;
    }
}

class EventKindEffectTest : public RandomEventEffectTest, public ::testing::WithParamInterface<int> {};

TEST_P(EventKindEffectTest, EachKindShowsAtItsPlaceAndASolveByMoneyClearsItOrLeavesItHarmless) {
    const int kind = GetParam();
    for (int other = 0; other < 6; ++other)
        ASSERT_FALSE(Shows(Effect(), other)) << "nothing shows before its event, kind " << other;
    Start(kind);
    Frames(1);
    // Compares the six kinds one by one, so an effect that switches on a neighbour's objects fails
    // as well.
    for (int other = 0; other < 6; ++other)
        EXPECT_EQ(Shows(Effect(), other), other == kind) << "kind " << other;

    switch (kind) {
    case RandomEventCtrl::kCarAccident:
        EXPECT_TRUE(Near(Effect().carAccident->transform().position(),
                         View()._parkingVisualModel->_accidentSite->position()));
        break;
    case RandomEventCtrl::kVendingMachineError:
        EXPECT_TRUE(
            Near(Effect().vendingErr->transform().position(), ZonePosition(ZoneId::kVendingMachine1)));
        break;
    case RandomEventCtrl::kRottenFruit: {
        // The cloud and the bugs share the fruit shop's x and z but hang at their own fixed
        // height, so only y is replaced.
        Vector3 fruit = ZonePosition(ZoneId::kFruit);
        fruit.y = RandomEventEffect::kCloudHeight;
        EXPECT_TRUE(Near(Effect().greenCloud->transform().position(), fruit));
        EXPECT_TRUE(Near(Effect().bugs.front()->parent()->position(), fruit));
        break;
    }
    case RandomEventCtrl::kGrumblingEmployees:
        EXPECT_EQ(EmojiCtrl::_instance->emojiType, 0);
        break;
    default:
        break;
    }

    Events().ClickMoney();
    Seconds(2.0);
    // Money erases the entry of the other four kinds. Rain and grumbling stay until their time is
    // up, with the multiplier already back at 1.
    const bool staysHarmless = kind == RandomEventCtrl::kRain || kind == RandomEventCtrl::kGrumblingEmployees;
    EXPECT_EQ(Shows(Effect(), kind), staysHarmless) << "what a solve by money leaves";
    EXPECT_FLOAT_EQ(Events().CheckDebuff(kind), 1.0f);
    if (!staysHarmless) {
        EXPECT_EQ(Entry(kind), nullptr);
        return;
    }
    if (kind == RandomEventCtrl::kGrumblingEmployees) {
        EXPECT_EQ(EmojiCtrl::_instance->emojiType, 1) << "the cheered-up bubbles";
    }
    // Its time runs out: then it goes, and the sun comes back.
    ASSERT_NE(Entry(kind), nullptr);
    // Brings the end close, so the test need not sit through the table's full time. The field is
    // an absolute time, and 4 s of play cover the 2 s and the tick after them.
    Entry(kind)->cd = GamePlaySytem::CurrentTime() + 2;
    Seconds(4.0);
    EXPECT_EQ(Entry(kind), nullptr);
    EXPECT_FALSE(Effect().rainDropEffect->enabled());
    EXPECT_FALSE(EmojiCtrl::_instance->isShow);
    EXPECT_EQ(Effect().sunlight->color, Color(1.0f));
    // The screen pass stops with the event, but drops already in the air finish their fall, so the
    // emitter is checked 2 s later.
    Seconds(2.0);
    EXPECT_FALSE(Effect().rainParticle->isPlaying()) << "the last drops have fallen";
}

std::string KindName(const ::testing::TestParamInfo<int>& info) {
    // The order must follow the kind numbers 0 to 5, since the parameter is used as the index.
    static const char* const kNames[] = {"Accident",     "Rain",      "Mice",
                                         "VendingError", "Grumbling", "RottenFruit"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(SixKinds, EventKindEffectTest, ::testing::Range(0, 6), KindName);

TEST_F(RandomEventEffectTest, RainDrawsNoPassUntilItRains) {
    EXPECT_FALSE(Effect().rainDropEffect->enabled()) << "the pass is off in a dry game";
    EXPECT_EQ(Light::SunTint(), Color(1.0f));
    Start(RandomEventCtrl::kRain);
    EXPECT_TRUE(Effect().rainDropEffect->isLive());
    EXPECT_LT(Light::SunTint().r, 0.9f) << "the renderer's sun turns grey";
    Seconds(1.0);
    // The emitter needs some time to fill, hence the second of play before counting drops.
    EXPECT_GT(Effect().rainParticle->particles().size(), 100u) << "rain falls over the whole place";
}

TEST_F(RandomEventEffectTest, MiceAndBugsGetTargetsNearTheirShops) {
    std::set<int> offsets;
    // Targets are random. If the six offsets are about equally likely, 300 draws are all but
    // certain to bring up each of them.
    for (int i = 0; i < 300; ++i) {
        const Vector3 target = Effect().MouseTarget();
        EXPECT_FLOAT_EQ(target.y, RandomEventEffect::kMouseHeight);
        const Vector3 off = target - ZonePosition(ZoneId::kFruit);
        // Offsets are whole units from a shop's position, so a fraction would mean that the target
        // belongs to some other place.
        ASSERT_NEAR(off.x, std::round(off.x), 1e-4f) << "only the fruit shop stands in a new game";
        ASSERT_NEAR(off.z, std::round(off.z), 1e-4f);
        ASSERT_GE(std::min(off.x, off.z), RandomEventEffect::kLowestOffset - 1e-4f);
        ASSERT_LE(std::max(off.x, off.z), RandomEventEffect::kHighestOffset + 1e-4f);
        // Rounding comes before the cast, because float subtraction may give 1.9999 for 2 and the
        // cast alone would make that 1.
        offsets.insert(static_cast<int>(std::round(off.x)));

        const Vector3 bug = Effect().BugTarget();
        const Vector3 bugOff = bug - ZonePosition(ZoneId::kFruit);
        ASSERT_NEAR(bugOff.x, std::round(bugOff.x), 1e-4f);
        ASSERT_GE(bugOff.z, RandomEventEffect::kLowestOffset - 1e-4f);
        ASSERT_LE(bugOff.z, RandomEventEffect::kHighestOffset + 1e-4f);
        // A mouse target has a fixed height, but a bug's height varies between two limits.
        ASSERT_GE(bug.y, RandomEventEffect::kLowestBugHeight);
        ASSERT_LE(bug.y, RandomEventEffect::kHighestBugHeight);
    }
    EXPECT_EQ(offsets.size(), 6u) << "every offset from -3 to 2 comes up";

    // With the meat shop built, mice visit it too.
    Save().evolution = 1;
    const Vector3 meat = ZonePosition("MEAT");
    bool sawMeat = false;
    for (int i = 0; i < 100 && !sawMeat; ++i) {
        const Vector3 off = Effect().MouseTarget() - meat;
        sawMeat = std::abs(off.x) <= 3.0f && std::abs(off.z) <= 3.0f;
    }
    EXPECT_TRUE(sawMeat);
}

TEST_F(RandomEventEffectTest, AMouseRunsStraightAtItsTargetThenTurnsToTheNext) {
    Start(RandomEventCtrl::kMouse);
    ASSERT_TRUE(Effect().mouseMoving());
    Transform* mouse = Effect().mouses.front();
    const Vector3 start = mouse->position();
    // Replaces the random target with one exactly a unit away, so the next steps can be worked out
    // by hand.
    Effect().mouseTarget.front() = start + Vector3(1.0f, 0.0f, 0.0f);
    Effect().MouseMove(0.1f);
    EXPECT_TRUE(Near(mouse->position(), start + Vector3(0.1f * Effect().mouseSpeed, 0.0f, 0.0f)));
    // Two full steps would carry the mouse past the target, so the second is cut short and ends
    // exactly on it.
    Effect().MouseMove(0.1f);
    EXPECT_TRUE(Near(mouse->position(), start + Vector3(1.0f, 0.0f, 0.0f))) << "it stops at the target";
    // Starting from its target, the mouse draws a new one and turns towards it in this same call.
    Effect().MouseMove(0.1f);
    const Vector3 next = Effect().mouseTarget.front();
    EXPECT_FALSE(Near(next, start + Vector3(1.0f, 0.0f, 0.0f))) << "a new target once there";
    const Vector3 heading = mouse->forward();
    const Vector3 towards = next - mouse->position();
    // The new target may be the very spot where the mouse stands. Normalizing that zero vector
    // would give NaN, so the heading is checked only when there is a direction.
    if (glm::length(Vector2(towards.x, towards.z)) > 0.0f) {
        EXPECT_GT(glm::dot(Vector2(heading.x, heading.z), glm::normalize(Vector2(towards.x, towards.z))),
                  0.99f);
    }

    // Left to themselves the mice keep running among the shops, each step 0.03 s of the frame's time.
    const Vector3 before = mouse->position();
    Seconds(0.5);
    EXPECT_FALSE(Near(mouse->position(), before));
    Events().ClickMoney();
    EXPECT_FALSE(Effect().mouseMoving());
    const Vector3 stopped = mouse->position();
    Seconds(0.5);
    EXPECT_TRUE(Near(mouse->position(), stopped));
}

// A direction on the ground and the yaw in degrees it must give, with 0 along +z and 90 along +x.
// The angles are not wrapped at 180: BehindLeft expects 225, which points the same way as -135.
struct HeadingCase {
    const char* name;
    float x;
    float z;
    float yaw;
};

class HeadingTest : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingTest, AMouseFacesWhereItRuns) {
    const HeadingCase& c = GetParam();
    // The height of 0.3 is there to show that y has no part in the yaw.
    const float yaw = RandomEventEffect::Heading(Vector3(c.x, 0.3f, c.z));
    EXPECT_NEAR(yaw, c.yaw, 1e-3f);
    // The yaw turns the mouse's nose (+z) along the way it runs.
    const Vector3 nose = glm::quat(glm::radians(Vector3(0.0f, yaw, 0.0f))) * Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(glm::dot(Vector2(nose.x, nose.z), glm::normalize(Vector2(c.x, c.z))), 0.999f);
}

// The cases with z at 0.000005 and -0.000005 surround the point where z changes sign and a
// quotient x / z would blow up. They must give the same 90 or -90 as z = 0, so a tiny change in
// direction cannot make the mouse jump round.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingTest,
    ::testing::Values(
        HeadingCase{"Ahead", 0.0f, 2.0f, 0.0f}, HeadingCase{"AheadRight", 1.0f, 1.0f, 45.0f},
        HeadingCase{"AheadLeft", -1.0f, 1.0f, -45.0f}, HeadingCase{"Behind", 0.0f, -2.0f, 180.0f},
        HeadingCase{"BehindRight", 1.0f, -1.0f, 135.0f}, HeadingCase{"BehindLeft", -1.0f, -1.0f, 225.0f},
        HeadingCase{"Right", 3.0f, 0.0f, 90.0f}, HeadingCase{"RightJustAbove", 3.0f, 0.000005f, 90.0f},
        HeadingCase{"RightJustBelow", 3.0f, -0.000005f, 90.0f},
        // Straight to the left the mouse faces left, not back over its tail.
        HeadingCase{"Left", -3.0f, 0.0f, -90.0f}, HeadingCase{"LeftJustBelow", -3.0f, -0.000005f, -90.0f},
        HeadingCase{"LeftJustAbove", -3.0f, 0.000005f, -90.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RandomEventEffectTest, SavedEventsShowAgainWithinTheFirstSecondAfterLoading) {
    for (int kind = 0; kind < 6; ++kind)
        Events().StartEvent(kind);
    // The rain is bought off before saving, so the save also has to carry the complete flag.
    Events().RemoveDebuff(Index(RandomEventCtrl::kRain), true);
    GamePlaySytem::instance->_saveSystem->SaveNow();

    Reopen(0);
    Open();
    for (int kind = 0; kind < 6; ++kind)
        ASSERT_FALSE(Shows(Effect(), kind)) << kind;
    // The pick-up comes with the first once-a-second tick, which may fall a frame late; two extra
    // frames allow for that.
    Seconds(1.0 + 2 * HeadlessBackend::kFrameTime);
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_TRUE(Shows(Effect(), kind)) << "kind " << kind << " after loading";
    EXPECT_FALSE(Events().IsShowing()) << "no popup for the old events";
    EXPECT_FLOAT_EQ(Events().CheckDebuff(RandomEventCtrl::kRain), 1.0f)
        << "the bought-off rain stays harmless";
}

TEST_F(RandomEventEffectTest, TheAccidentHoldsLeavingCarsAndClearingItLetsThemGo) {
    Start(RandomEventCtrl::kCarAccident);
    Events().HideContent();
    // Long enough for the cars to come back, however the table times it.
    Entry(RandomEventCtrl::kCarAccident)->cd = GamePlaySytem::CurrentTime() + 3600;
    auto& held = MarketSystem::_instance->_carExitQueue;
    ASSERT_TRUE(RunUntil([&] { return held.size() >= 2; }, 240.0)) << "customers come back to held cars";
    // Has to be read before the accident is cleared, because the freed cars start counting from
    // then on.
    const long long leftBefore = Statistics().cars_left;
    // The event must still be running here, or the click would have nothing to clear and the empty
    // queue would prove nothing.
    ASSERT_NE(Entry(RandomEventCtrl::kCarAccident), nullptr);
    Events().ShowContent();
    Events().ClickMoney();
    EXPECT_TRUE(held.empty()) << "every held car backs out";
    EXPECT_FALSE(Effect().carAccident->activeSelf());
    // At least two cars were held, so at least two more must have left within the minute.
    EXPECT_TRUE(RunUntil([&] { return Statistics().cars_left >= leftBefore + 2; }, 60.0))
        << "and drives away";
}

TEST_F(RandomEventEffectTest, TheDesktopSwitchStartsTheListedEventsAndRefusesAnythingElse) {
    // Kind 2 exists but 9 does not, and one bad number makes the whole list fail: not even the
    // mice start. A word in place of numbers is refused too.
    DeveloperEventStarter::Schedule(*engine, "2,9");
    DeveloperEventStarter::Schedule(*engine, "rain");
    Seconds(DeveloperEventStarter::kDelay + 0.1);
    EXPECT_TRUE(Events().eventProg.data.empty());
    EXPECT_TRUE(log.Contains("AISLES_START_EVENT")) << "a wrong list is told";

    // The events start in the order given, and each popup replaces the one before, so the mice,
    // named last, are the ones shown.
    DeveloperEventStarter::Schedule(*engine, "0,2");
    Seconds(DeveloperEventStarter::kDelay + 0.1);
    EXPECT_NE(Entry(RandomEventCtrl::kCarAccident), nullptr);
    EXPECT_NE(Entry(RandomEventCtrl::kMouse), nullptr);
    EXPECT_TRUE(Events().IsShowing());
    EXPECT_EQ(Events().currentEventTID, Entry(RandomEventCtrl::kMouse)->tid) << "the popup of the last one";
    EXPECT_TRUE(Shows(Effect(), RandomEventCtrl::kMouse));
}

} // namespace
