/*
 * Drives a Scheduler by hand and checks when delayed calls and tweens run, what they write and
 * what stops them. Time moves only through Tick, so a result follows from the number and length of
 * the ticks. Tests make their items, tick, then judge by Probe's counters, captured locals and
 * ActiveCount. Several change the scheduler from inside a callback, where the order in which items
 * were made decides what still runs in that tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scheduler.h"

namespace {

// A value that tweens write to, counting the writes.
struct Probe {
    float value = 0.0f;
    int writes = 0;
    int completions = 0;

    // The lambdas hold this, so the Probe must stay at its address while the tween can run. Linear
    // ease keeps expected values simple: a quarter of the duration is a quarter of the way.
    Tween& Animate(Scheduler& scheduler, float end, float duration) {
        return scheduler
            .To([this] { return value; },
                [this](float v) {
                    value = v;
                    ++writes;
                },
                end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    void Run(int ticks, float seconds) {
        for (int i = 0; i < ticks; ++i)
            scheduler.Tick(seconds);
    }

    Scheduler scheduler;
};

struct DelayCase {
    float delay;
    float frame;
    int expectedTick;
};

} // namespace

TEST_F(SchedulerTest, DelayedCallRunsOnceAtTheFirstTickThatReachesItsDelay) {
    // A delay of 0.05 with frames of 0.02 is passed at 0.06, hence tick 3. Zero and negative
    // delays still wait for the first tick instead of running inside DelayedCall.
    const DelayCase cases[] = {
        {0.1f, 1.0f / 60.0f, 6}, {0.05f, 0.02f, 3}, {0.5f, 0.5f, 1}, {0.0f, 0.016f, 1}, {-1.0f, 0.016f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        Scheduler local;
        std::vector<int> ranAt;
        int tick = 0;
        local.DelayedCall(c.delay, [&] { ranAt.push_back(tick); });
        for (tick = 1; tick <= 40; ++tick)
            local.Tick(c.frame);
        EXPECT_EQ(ranAt, std::vector<int>{c.expectedTick});
        EXPECT_EQ(local.ActiveCount(), 0);
    }
}

TEST_F(SchedulerTest, CancelledDelayedCallNeverRunsAndStaleHandlesHitNothing) {
    int first = 0;
    int second = 0;
    const auto early = scheduler.DelayedCall(0.1f, [&] { ++first; });
    // The first call runs here, so its handle is stale when cancelled below. That cancel must not
    // hit the call made afterwards, and the count stays at 1.
    Run(1, 0.2f);
    const auto late = scheduler.DelayedCall(0.5f, [&] { ++second; });
    scheduler.Cancel(early);
    scheduler.Cancel(Scheduler::Handle{});
    EXPECT_EQ(scheduler.ActiveCount(), 1);
    scheduler.Cancel(late);
    Run(10, 0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SchedulerTest, ItemsMadeDuringATickStartOnTheNextAtTimeZero) {
    Probe probe;
    bool followUpRan = false;
    // Both items are made in the first tick and left alone until the second. Had the first tick
    // moved the tween too, its value would end at 0.5.
    scheduler.DelayedCall(0.0f, [&] {
        scheduler.DelayedCall(0.0f, [&] { followUpRan = true; });
        probe.Animate(scheduler, 1.0f, 1.0f);
    });
    scheduler.Tick(0.25f);
    EXPECT_FALSE(followUpRan);
    EXPECT_EQ(probe.writes, 0);
    scheduler.Tick(0.25f);
    EXPECT_TRUE(followUpRan);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
}

TEST_F(SchedulerTest, TweensOfEveryValueTypeEndExactlyOnTheirEndValues) {
    float number = 0.1f;
    Vector2 flat{0.3f, -2.0f};
    Vector3 place{1.0f, 2.0f, 3.0f};
    Color colour{0.2f, 0.4f, 0.6f, 0.0f};
    const Vector2 flatEnd{0.7f, 1.1f};
    const Vector3 placeEnd{-0.3f, 0.9f, 12.7f};
    const Color colourEnd{1.0f, 0.92f, 0.016f, 1.0f};
    int completions = 0;
    const auto done = [&] { ++completions; };
    scheduler.To([&] { return number; }, [&](float v) { number = v; }, 0.7f, 0.3f).OnComplete(done);
    scheduler.To([&] { return flat; }, [&](Vector2 v) { flat = v; }, flatEnd, 0.3f).OnComplete(done);
    scheduler.To([&] { return place; }, [&](Vector3 v) { place = v; }, placeEnd, 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete(done);
    scheduler.To([&] { return colour; }, [&](Color v) { colour = v; }, colourEnd, 0.3f)
        .SetEase(Ease::Linear)
        .OnComplete(done);
    // Two ticks reach 0.2 of 0.3 seconds. Three more follow, not one, because summed steps of 0.1
    // may round to just under 0.3.
    Run(2, 0.1f);
    EXPECT_EQ(completions, 0);
    Run(3, 0.1f);
    EXPECT_EQ(number, 0.7f);
    EXPECT_EQ(flat, flatEnd);
    EXPECT_EQ(place, placeEnd);
    EXPECT_EQ(colour, colourEnd);
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SchedulerTest, TweenReadsItsStartValueWhenItStartsAndWaitsOutItsDelay) {
    Probe probe;
    probe.Animate(scheduler, 20.0f, 1.0f).SetDelay(0.5f);
    // The three values show when the start is read: 0 when made, 10 during the delay, 12 as the
    // delay ends. Halfway from 12 to 20 is 16; the others would give 10 or 15.
    probe.value = 10.0f;
    Run(2, 0.125f);
    scheduler.Tick(0.125f);
    EXPECT_EQ(probe.writes, 0);
    probe.value = 12.0f;
    scheduler.Tick(0.125f);
    EXPECT_EQ(probe.value, 12.0f);
    scheduler.Tick(0.5f);
    EXPECT_FLOAT_EQ(probe.value, 16.0f);
}

TEST_F(SchedulerTest, ZeroDurationTweenEndsOnItsFirstTick) {
    Probe probe;
    probe.Animate(scheduler, 5.0f, 0.0f);
    EXPECT_EQ(probe.writes, 0);
    scheduler.Tick(0.0f);
    EXPECT_EQ(probe.value, 5.0f);
    EXPECT_EQ(probe.completions, 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SchedulerTest, LoopsRestartOrSwingBackAndCompleteOnceAtTheEnd) {
    Probe restart;
    Probe yoyo;
    restart.Animate(scheduler, 1.0f, 1.0f).SetLoops(2);
    yoyo.Animate(scheduler, 1.0f, 1.0f).SetLoops(2, Tween::LoopType::Yoyo);
    // At 1.5 seconds both are halfway through their second loop and read 0.5, one rising, one
    // falling. The last tick separates them, at 1 and 0.
    Run(3, 0.5f);
    EXPECT_FLOAT_EQ(restart.value, 0.5f);
    EXPECT_FLOAT_EQ(yoyo.value, 0.5f);
    EXPECT_EQ(restart.completions + yoyo.completions, 0);
    scheduler.Tick(0.5f);
    EXPECT_EQ(restart.value, 1.0f);
    EXPECT_EQ(yoyo.value, 0.0f);
    EXPECT_EQ(restart.completions, 1);
    EXPECT_EQ(yoyo.completions, 1);
}

TEST_F(SchedulerTest, EndlessYoyoBobsUntilKilled) {
    Probe bob;
    bob.Animate(scheduler, 50.0f, 0.5f).SetLoops(Tween::kEndless, Tween::LoopType::Yoyo).SetTarget(&bob);
    scheduler.Tick(0.5f);
    EXPECT_EQ(bob.value, 50.0f);
    scheduler.Tick(0.25f);
    EXPECT_FLOAT_EQ(bob.value, 25.0f);
    // This brings the total to 400 quarter seconds, or 200 legs of 0.5 seconds. An even number of
    // legs ends at the start value.
    Run(397, 0.25f);
    EXPECT_EQ(bob.value, 0.0f);
    EXPECT_EQ(bob.completions, 0);
    scheduler.KillTarget(&bob);
    const int writes = bob.writes;
    Run(4, 0.25f);
    EXPECT_EQ(bob.writes, writes);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SchedulerTest, ExpiredLinkDropsItemsBeforeTheyTouchAnything) {
    auto owner = std::make_shared<int>(0);
    Probe before;
    Probe during;
    bool called = false;
    before.Animate(scheduler, 1.0f, 1.0f).SetLink(owner);
    during.Animate(scheduler, 1.0f, 1.0f).SetLink(owner);
    scheduler.DelayedCall(
        0.5f, [&] { called = true; }, owner);
    auto& sequence = scheduler.NewSequence().SetLink(owner);
    sequence.AppendCallback([&] { called = true; });
    Probe unlinked;
    // An empty weak_ptr also reports itself as expired, so the scheduler must tell having no link
    // from having a dead one. This tween has to survive.
    unlinked.Animate(scheduler, 1.0f, 1.0f).SetLink(std::weak_ptr<const void>{});

    before.value = 3.0f;
    owner.reset();
    Run(1, 0.25f);
    EXPECT_EQ(before.writes + during.writes, 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(scheduler.ActiveCount(), 1);
    Run(4, 0.25f);
    EXPECT_EQ(before.value, 3.0f);
    EXPECT_EQ(before.completions + during.completions, 0);
    EXPECT_EQ(unlinked.completions, 1);
}

TEST_F(SchedulerTest, LinkExpiringMidwayStopsFurtherWrites) {
    auto owner = std::make_shared<int>(0);
    Probe probe;
    probe.Animate(scheduler, 1.0f, 1.0f).SetLink(owner);
    scheduler.Tick(0.25f);
    EXPECT_EQ(probe.writes, 1);
    owner.reset();
    Run(4, 0.25f);
    EXPECT_EQ(probe.writes, 1);
    EXPECT_EQ(probe.completions, 0);
}

TEST_F(SchedulerTest, KillAndCompleteByIdTouchOnlyThatId) {
    Probe ui;
    Probe gameplay;
    Probe gamePlay;
    Probe unnamed;
    ui.Animate(scheduler, 1.0f, 1.0f).SetId("UI");
    // This id and the next differ only in the case of one letter, so matching must be
    // case-sensitive.
    gameplay.Animate(scheduler, 1.0f, 1.0f).SetId("Gameplay");
    gamePlay.Animate(scheduler, 1.0f, 1.0f).SetId("GamePlay");
    unnamed.Animate(scheduler, 1.0f, 1.0f);
    scheduler.Tick(0.25f);

    scheduler.Complete("UI");
    EXPECT_EQ(ui.value, 1.0f);
    EXPECT_EQ(ui.completions, 1);
    EXPECT_FLOAT_EQ(gameplay.value, 0.25f);
    EXPECT_FLOAT_EQ(gamePlay.value, 0.25f);

    scheduler.Kill("GamePlay");
    scheduler.Kill("");
    EXPECT_EQ(scheduler.ActiveCount(), 2);
    Run(3, 0.25f);
    EXPECT_FLOAT_EQ(gamePlay.value, 0.25f);
    EXPECT_EQ(gamePlay.completions, 0);
    EXPECT_EQ(gameplay.value, 1.0f);
    EXPECT_EQ(gameplay.completions, 1);
    EXPECT_EQ(unnamed.completions, 1);
    EXPECT_EQ(ui.completions, 1);
}

TEST_F(SchedulerTest, CompletingATweenThatHasNotStartedWritesItsEnd) {
    Probe probe;
    probe.value = 4.0f;
    // Three yoyo loops go forward, back and forward, so the final value is the end, 9. Complete
    // skips the delay and runs the completion action once, without a tick.
    probe.Animate(scheduler, 9.0f, 2.0f).SetDelay(1.0f).SetLoops(3, Tween::LoopType::Yoyo).SetId("UI");
    scheduler.Complete("UI");
    EXPECT_EQ(probe.value, 9.0f);
    EXPECT_EQ(probe.completions, 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SchedulerTest, KillAndCompleteByTargetReachIntoSequences) {
    int scaleTarget = 0;
    int colourTarget = 0;
    Probe scale;
    Probe colour;
    Probe fade;
    int sequenceDone = 0;
    auto& sequence = scheduler.NewSequence().OnComplete([&] { ++sequenceDone; });
    sequence.Append(scale.Animate(scheduler, 1.0f, 1.0f).SetTarget(&scaleTarget));
    sequence.Join(fade.Animate(scheduler, 1.0f, 1.0f));
    colour.Animate(scheduler, 1.0f, 1.0f).SetTarget(&colourTarget);
    scheduler.Tick(0.25f);

    // This takes scale out of the running sequence, while fade, joined beside it, plays on and the
    // sequence still completes at 1 second.
    scheduler.KillTarget(&scaleTarget);
    scheduler.CompleteTarget(&colourTarget);
    scheduler.KillTarget(nullptr);
    EXPECT_EQ(colour.value, 1.0f);
    EXPECT_EQ(colour.completions, 1);
    Run(3, 0.25f);
    EXPECT_FLOAT_EQ(scale.value, 0.25f);
    EXPECT_EQ(scale.completions, 0);
    EXPECT_EQ(fade.value, 1.0f);
    EXPECT_EQ(sequenceDone, 1);
}

TEST_F(SchedulerTest, CallbackKillingALaterTweenStopsItBeforeItsFirstWrite) {
    Probe victim;
    // Made before victim, this call also runs before it in the first tick. Made after it, the kill
    // would come one write late.
    scheduler.DelayedCall(0.0f, [&] { scheduler.Kill("victim"); });
    victim.Animate(scheduler, 1.0f, 1.0f).SetId("victim");
    Run(2, 0.25f);
    EXPECT_EQ(victim.writes, 0);
}

TEST_F(SchedulerTest, CallbackReplacingTheTweensOfItsTargetKeepsOnlyTheNewOne) {
    // A button press: the running scale tweens of the button go, a new one takes over.
    int button = 0;
    Probe scale;
    scale.Animate(scheduler, 0.9f, 0.2f).SetTarget(&button);
    scheduler.DelayedCall(0.1f, [&] {
        // The kill has to come first, because the new tween carries the same target and would go
        // with the old one.
        scheduler.KillTarget(&button);
        scale.Animate(scheduler, 1.0f, 0.2f).SetTarget(&button);
    });
    Run(10, 0.05f);
    EXPECT_EQ(scale.value, 1.0f);
    EXPECT_EQ(scale.completions, 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0);
}

TEST_F(SchedulerTest, CompletionActionCompletingItsOwnIdRunsOnce) {
    Probe probe;
    // This action replaces the one Animate set, or completions would reach 2. The tween must
    // already count as finished when it runs, so that Complete does not call it again.
    probe.Animate(scheduler, 1.0f, 0.5f).SetId("UI").OnComplete([&] {
        ++probe.completions;
        scheduler.Complete("UI");
    });
    Run(4, 0.25f);
    EXPECT_EQ(probe.completions, 1);
    EXPECT_EQ(probe.value, 1.0f);
}

TEST_F(SchedulerTest, KillAllFromACallbackStopsEverythingMadeBeforeIt) {
    Probe earlier;
    Probe later;
    Probe madeAfter;
    earlier.Animate(scheduler, 1.0f, 1.0f);
    // In the first tick earlier writes 0.25, then this call kills both older tweens before later
    // gets its turn. The new tween starts in the second tick and ends in the third.
    scheduler.DelayedCall(0.25f, [&] {
        scheduler.KillAll();
        madeAfter.Animate(scheduler, 1.0f, 0.5f);
    });
    later.Animate(scheduler, 1.0f, 1.0f);
    Run(4, 0.25f);
    EXPECT_FLOAT_EQ(earlier.value, 0.25f);
    EXPECT_EQ(later.writes, 0);
    EXPECT_EQ(madeAfter.value, 1.0f);
    EXPECT_EQ(earlier.completions + later.completions, 0);
}
