#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Tween.h"

// A timeline of tweens, callbacks and pauses that plays as one tween: it can carry an id,
// a target, a link, a delay, loops and a completion action, and can itself be placed in
// another sequence. A tween placed in a sequence leaves the scheduler's list and belongs to
// the sequence; it must not have started yet. A sequence cannot change once it has started.
//
// Tweens placed at the same moment play in the order they were placed. A tween inside reads
// its start value when the sequence reaches it, and is not touched before. Callbacks and the
// completion actions inside run on every forward pass (each loop; not the backward half of a
// yoyo). An endless tween inside a sequence plays one loop.
class Sequence : public Tween {
public:
    // Places `tween` after everything the sequence holds so far.
    Sequence& Append(Tween& tween);
    // Places `tween` at the start of the last tween placed by Append, Join or Insert.
    Sequence& Join(Tween& tween);
    // Places `tween` at `seconds` after the start of the sequence.
    Sequence& Insert(float seconds, Tween& tween);
    // Adds a pause of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    // Runs `action` after everything the sequence holds so far.
    Sequence& AppendCallback(std::function<void()> action);
    // Runs `action` at `seconds` after the start of the sequence.
    Sequence& InsertCallback(float seconds, std::function<void()> action);

    // The settings of every tween, returning the sequence so that building can go on.
    Sequence& SetId(std::string id);
    Sequence& SetTarget(const void* target);
    Sequence& SetLink(std::weak_ptr<const void> token);
    Sequence& SetDelay(float seconds);
    // Sequences play linearly unless told otherwise.
    Sequence& SetEase(Ease ease);
    Sequence& SetEase(Ease ease, float parameter);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& OnComplete(std::function<void()> action);

    // Seconds from the start to the end of the last thing inside, without the delay.
    double Duration() const override;

private:
    friend class Scheduler;

    struct Child {
        double start;
        std::unique_ptr<Tween> tween;
    };

    explicit Sequence(Scheduler& scheduler);

    // Takes `tween` from the scheduler and places it at `start`; false when it may not be.
    bool Place(double start, Tween& tween);
    void AddChild(double start, std::unique_ptr<Tween> tween);
    void AddCallback(double start, std::function<void()> action);
    bool CanChange() const;
    // The time inside the sequence that its ease maps `loopTime` to.
    double Warp(double loopTime, double length) const;
    void MoveChild(Child& child, double head, double length);

    void Kill() override;
    void CollectMatching(const std::function<bool(const Tween&)>& matches,
                         std::vector<Tween*>& found) override;
    void PlayLoop(double from, double to, bool rewind) override;

    Scheduler& _scheduler;
    // Sorted by start; equal starts keep the order in which they were placed.
    std::vector<Child> _children;
    double _joinStart = 0.0;
    // The length, measured once the sequence has started and can no longer change (a looping sequence asks
    // for it every frame).
    mutable std::optional<double> _startedDuration;
};
