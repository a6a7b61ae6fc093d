#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

// Owns every running delayed call, tween and sequence and advances them once per frame,
// after the components' updates.
//
// Time: an item's clock starts with the first Tick after it was made, and that Tick already
// advances it, so a tween made in an Update moves in the same frame. Items made during a
// Tick (by a callback) wait for the next Tick and start there at time 0. A delayed call runs
// at the first Tick by which its seconds have passed; a tween of no duration ends on its
// first Tick.
//
// Ownership: the references To and NewSequence return stay valid until the end of the Tick
// in which the item ends or is killed; items are only freed at the end of a Tick. Keep an
// id, a target, a link or (for delayed calls) a Handle instead of a reference. Callbacks may
// make, kill and complete items freely while a Tick runs.
//
// Kill and Complete by id or target reach items at any depth: a match inside a sequence
// stops or ends on its own while the sequence goes on. An empty id and a null target match
// nothing.
class Scheduler {
public:
    // Names one delayed call so that it can be cancelled; a default handle names nothing.
    struct Handle {
        std::uint64_t serial = 0;
    };

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances every item by `seconds` of frame time (negative or invalid counts as 0).
    void Tick(float seconds);

    // Runs `action` once, `seconds` from now; with a `link`, only while the linked object lives.
    Handle DelayedCall(float seconds, std::function<void()> action, std::weak_ptr<const void> link = {});
    // Stops a delayed call that has not run yet; nothing happens when it has.
    void Cancel(Handle handle);

    // An empty sequence to fill before the next Tick.
    Sequence& NewSequence();
    // A tween that reads its start value through `get` when it starts and writes through `set`
    // until it reaches `end` after `duration` seconds.
    Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween& To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    Tween& To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    // Stops every item with this id where it is, without completion actions.
    void Kill(std::string_view id);
    // Sends every item with this id to its end values, runs its remaining callbacks and
    // completion actions, and removes it.
    void Complete(std::string_view id);
    // Kill and Complete for the items that write to `target`.
    void KillTarget(const void* target);
    void CompleteTarget(const void* target);
    // Stops everything.
    void KillAll();

    // Items made and not yet ended or killed, counting a sequence as one.
    int ActiveCount() const;

private:
    friend class Sequence;

    struct Entry {
        std::unique_ptr<Tween> tween;
        double elapsed = 0.0;
        std::uint64_t serial = 0;
    };

    template <class Value>
    Tween& MakeTween(std::function<Value()> get, std::function<void(Value)> set, Value end, float duration);
    Entry& Add(std::unique_ptr<Tween> tween);
    // Hands a tween that has not started over to a sequence; null when it is not ours to give.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    std::vector<Tween*> Matching(const std::function<bool(const Tween&)>& matches);
    // Frees what has ended; run at the end of a Tick only.
    void Sweep();

    std::vector<Entry> _items;
    std::uint64_t _nextSerial = 1;
    bool _ticking = false;
};
