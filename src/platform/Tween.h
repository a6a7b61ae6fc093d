#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ease.h"

class Scheduler;
class Sequence;

// One timed animation: after its delay it blends a value from where it was when the tween
// reached its start to an end value over its duration, once or in loops, and then runs its
// completion action. A tween without a value is a plain timer (delayed calls, the callbacks
// and intervals of sequences).
//
// Tweens are made and owned by the Scheduler. The reference it hands out stays valid until
// the end of the scheduler tick in which the tween ends or is killed: configure the tween
// where it is made and reach it later through its id, its target or its link, never through
// a stored reference.
class Tween {
public:
    enum class LoopType {
        // Every loop plays from the start to the end.
        Restart,
        // Every second loop plays from the end back to the start.
        Yoyo,
    };
    // The loop count of a tween that never ends.
    static constexpr int kEndless = -1;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // The name Scheduler::Kill and Scheduler::Complete look for.
    Tween& SetId(std::string id);
    // The object the tween writes to, for Scheduler::KillTarget and Scheduler::CompleteTarget.
    Tween& SetTarget(const void* target);
    // Once `token` has expired the tween is dropped silently, before it touches its target again.
    Tween& SetLink(std::weak_ptr<const void> token);
    // Seconds to wait before the first loop; loops do not repeat it.
    Tween& SetDelay(float seconds);
    // How progress maps to the value (for a sequence: to the time of what it holds).
    Tween& SetEase(Ease ease);
    // The same with the ease's parameter: OutBack's overshoot or Flash's count of runs.
    Tween& SetEase(Ease ease, float parameter);
    // How many times the duration plays (kEndless: for ever; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs when the last loop ends or when the tween is completed early; never when it is killed.
    Tween& OnComplete(std::function<void()> action);

    // The name given by SetId; empty when none was.
    const std::string& id() const { return _id; }
    // The object given by SetTarget; null when none was.
    const void* target() const { return _target; }
    // Seconds of one loop, without the delay.
    virtual double Duration() const { return _duration; }

private:
    friend class Scheduler;
    friend class Sequence;

    Tween(double duration, std::function<void(float)> apply, Ease ease);

    // Moves the tween to `position` seconds after its own start (delay included), running
    // every callback it passes on the way forward.
    void Goto(double position);
    // Jumps to the end, running what is left of the callbacks, then stops. A tween that is in
    // the middle of a move (its own callback asked) finishes once that move is over.
    void Complete();
    // Stops without another write or callback.
    virtual void Kill();
    // Adds this tween, or what inside it matches, to `found`.
    virtual void CollectMatching(const std::function<bool(const Tween&)>& matches,
                                 std::vector<Tween*>& found);
    // Plays one loop from `from` to `to` (seconds inside the loop; backwards when `to` is
    // smaller). `rewind`: the loop begins here, so what an earlier pass left goes back to its start.
    virtual void PlayLoop(double from, double to, bool rewind);

    void Walk(double position);
    void WalkForward(double from, double to, bool wasBefore);
    void WalkBackward(double from, double to);
    void Finish();
    void RunCompletion();
    long long LoopAt(double loopTime) const;
    double WithinLoop(double loopTime, long long loop) const;
    int EffectiveLoops() const;
    // Seconds of all loops together, infinite for an endless tween.
    double LoopsLength() const;
    // Where the tween's last loop ends, counted from its start (delay included).
    double EndPosition() const;
    bool IsFinished() const;
    bool HasStarted() const;
    bool IsKilled() const { return _killed; }
    bool LinkExpired() const;

    std::string _id;
    const void* _target = nullptr;
    std::weak_ptr<const void> _link;
    bool _linked = false;
    double _duration;
    double _delay = 0.0;
    Ease _ease;
    float _easeParameter;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    std::function<void(float)> _apply;
    std::function<void()> _onComplete;
    // Seconds since the start; minus infinity before the first move and after a rewind.
    double _position;
    // Inside a sequence, where an endless loop would never let the sequence end.
    bool _nested = false;
    bool _killed = false;
    // On the call stack right now: a completion asked for meanwhile has to wait.
    bool _busy = false;
    bool _completeRequested = false;
};
