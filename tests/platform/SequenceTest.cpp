/*
 * Builds sequences out of tweens, callbacks, intervals and other sequences, then checks what
 * plays, in which order and at what moment. The fixture advances its own clock together with the
 * scheduler, and Marker and Record write names with that clock's time into events, so a whole
 * timeline can be compared at once. Refused calls show up as error messages, which the fixture
 * collects through the log sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace {

// Times are binary fractions and the frame is 1/8 s, so every moment below is exact.
constexpr float kFrame = 0.125f;

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](Log::Level level, std::string_view message) {
            if (level == Log::Level::Error) errors.emplace_back(message);
        });
    }
    // The sink holds a pointer to the fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { Log::SetSink({}); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the tick, so callbacks record the time at the end of their
            // frame.
            now += kFrame;
            scheduler.Tick(kFrame);
        }
    }

    // A linear tween of `value` that records when it ends.
    Tween& Marker(const std::string& name, float& value, float end, float duration) {
        return scheduler.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { events.emplace_back(name, now); });
    }
    std::function<void()> Record(const std::string& name) {
        return [this, name] { events.emplace_back(name, now); };
    }

    Scheduler scheduler;
    double now = 0.0;
    std::vector<std::pair<std::string, double>> events;
    std::vector<std::string> errors;
};

using Events = std::vector<std::pair<std::string, double>>;

} // namespace

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksPlayAtTheirPlaces) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    auto& sequence = scheduler.NewSequence();
    // A plays from 0 to 1, and B joins it at 0. C follows at 1, since Append goes to the end of
    // the sequence. D is inserted at 0.25 without moving that end, and E joins D, the latest
    // placed, not C. The interval then stretches the end from 1.5 to 2.
    sequence.Append(Marker("A", a, 1, 1.0f))
        .Join(Marker("B", b, 1, 0.5f))
        .Append(Marker("C", c, 1, 0.5f))
        .Insert(0.25f, Marker("D", d, 1, 0.25f))
        .Join(Marker("E", e, 1, 0.125f))
        .AppendInterval(0.5f)
        .AppendCallback(Record("F"))
        .InsertCallback(0.75f, Record("G"))
        .OnComplete(Record("done"));
    EXPECT_EQ(sequence.Duration(), 2.0);

    Run(7);
    EXPECT_EQ(c, 0.0f) << "C is not touched before the sequence reaches it";
    Run(9);
    EXPECT_EQ(events, (Events{{"E", 0.375},
                              {"B", 0.5},
                              {"D", 0.5},
                              {"G", 0.75},
                              {"A", 1.0},
                              {"C", 1.5},
                              {"F", 2.0},
                              {"done", 2.0}}));
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SequenceTest, TweenInsideReadsItsStartWhenReached) {
    float x = 0.0f;
    auto& sequence = scheduler.NewSequence();
    // The callback sets x before the first tween reads it, so that tween runs from -3 to 1 and
    // stands at -1 halfway. The second then starts from the 1 it left.
    sequence.AppendCallback([&] { x = -3.0f; })
        .Append(Marker("up", x, 1.0f, 1.0f))
        .Append(Marker("down", x, 0.0f, 1.0f));
    Run(4);
    EXPECT_FLOAT_EQ(x, -1.0f);
    Run(8);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Run(4);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysAtItsPlace) {
    float x = 0.0f;
    auto& inner = scheduler.NewSequence();
    inner.AppendCallback(Record("inner start")).Append(Marker("inner tween", x, 1.0f, 0.5f));
    auto& outer = scheduler.NewSequence();
    outer.AppendInterval(0.25f).Append(inner).AppendCallback(Record("outer end"));
    // Appending hands the inner sequence over to the outer one, so only the outer one counts.
    EXPECT_EQ(scheduler.ActiveCount(), 1);
    Run(8);
    EXPECT_EQ(events, (Events{{"inner start", 0.25}, {"inner tween", 0.75}, {"outer end", 0.75}}));
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndValuesEveryLoop) {
    float x = 0.0f;
    int starts = 0;
    int done = 0;
    scheduler.NewSequence()
        .AppendCallback([&] { ++starts; })
        .Append(Marker("tween", x, 1.0f, 1.0f))
        .SetLoops(3)
        .OnComplete([&] { ++done; });
    // At 1.5 seconds the second loop is halfway, and x reads 0.5 because the tween starts from 0
    // again. Its own completion fires once per loop, that of the sequence once in total.
    Run(12);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(starts, 2);
    Run(12);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(SequenceTest, YoyoLoopsReturnToTheStart) {
    float x = 0.0f;
    float y = 0.0f;
    scheduler.NewSequence()
        .Append(Marker("x", x, 1.0f, 0.5f))
        .Append(Marker("y", y, 2.0f, 0.5f))
        .SetLoops(2, Tween::LoopType::Yoyo);
    // At 1.25 seconds the way back is 0.25 old. It undoes y first, from 2 to 1, and has not
    // reached x.
    Run(10);
    EXPECT_FLOAT_EQ(y, 1.0f) << "halfway back through y";
    EXPECT_EQ(x, 1.0f);
    Run(6);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SequenceTest, DelayAndEaseShapeTheWholeSequence) {
    float x = 0.0f;
    // The ease bends the time of the whole sequence: halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75,
    // and the linear tween inside follows.
    scheduler.NewSequence().Append(Marker("x", x, 1.0f, 1.0f)).SetDelay(0.5f).SetEase(Ease::OutQuad);
    Run(4);
    EXPECT_EQ(x, 0.0f);
    Run(4);
    EXPECT_FLOAT_EQ(x, 0.75f);
    Run(4);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftInOrderAndKillRunsNothing) {
    float x = 0.0f;
    float y = 0.0f;
    auto build = [&](const std::string& id, float& value, const std::string& prefix) {
        scheduler.NewSequence()
            .SetId(id)
            .AppendCallback(Record(prefix + "0"))
            .Append(Marker(prefix + "tween", value, 1.0f, 1.0f))
            .AppendCallback(Record(prefix + "1"))
            .AppendInterval(1.0f)
            .AppendCallback(Record(prefix + "2"))
            .OnComplete(Record(prefix + "done"));
    };
    build("UI", x, "ui ");
    build("GamePlay", y, "play ");
    Run(2);
    // The remaining steps run inside this call, so they carry the current time, 0.25, and not
    // their planned moments.
    scheduler.Complete("UI");
    scheduler.Kill("GamePlay");
    Run(20);
    EXPECT_EQ(events, (Events{{"ui 0", 0.125},
                              {"play 0", 0.125},
                              {"ui tween", 0.25},
                              {"ui 1", 0.25},
                              {"ui 2", 0.25},
                              {"ui done", 0.25}}));
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(SequenceTest, CallbackCompletingItsOwnSequenceFinishesItOnce) {
    float x = 0.0f;
    int after = 0;
    int done = 0;
    scheduler.NewSequence()
        .SetId("UI")
        .AppendCallback([&] { scheduler.Complete("UI"); })
        .Append(Marker("x", x, 1.0f, 1.0f))
        .AppendCallback([&] { ++after; })
        .OnComplete([&] { ++done; });
    Run(10);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SequenceTest, CallbackKillingItsOwnSequenceStopsTheRest) {
    float x = 0.0f;
    scheduler.NewSequence()
        .SetId("Gameplay")
        .AppendCallback([&] { scheduler.Kill("Gameplay"); })
        .Join(Marker("x", x, 1.0f, 1.0f));
    Run(10);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, SequenceMadeDuringATickStartsNextTickAtTimeZero) {
    scheduler.DelayedCall(0.0f, [&] {
        scheduler.NewSequence()
            .AppendCallback(Record("start"))
            .AppendInterval(0.25f)
            .AppendCallback(Record("end"));
    });
    Run(4);
    // Not moved in the tick that made it; the next tick takes it from 0 to one frame.
    EXPECT_EQ(events, (Events{{"start", 0.25}, {"end", 0.375}}));
}

TEST_F(SequenceTest, RefusesWhatCannotBePlacedAndLeavesItRunningAlone) {
    float x = 0.0f;
    float y = 0.0f;
    auto& running = Marker("running", x, 1.0f, 0.25f);
    Run(1);
    auto& sequence = scheduler.NewSequence();
    // Both are refused: the first tween has already started, and a sequence cannot contain itself.
    // Placing the same tween twice is the third error, and adding to a sequence that has started
    // is the fourth. Refused calls leave the duration at 0.25.
    sequence.Append(running).Append(sequence);
    auto& placed = Marker("placed", y, 1.0f, 0.25f);
    sequence.Append(placed).Append(placed);
    EXPECT_EQ(errors.size(), 3u);
    Run(1);
    sequence.AppendCallback(Record("late"));
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(sequence.Duration(), 0.25);
    Run(2);
    EXPECT_EQ(events, (Events{{"running", 0.25}, {"placed", 0.375}}));
}
