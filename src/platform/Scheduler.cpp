/*
 * Advances a list of tweens by frame time and frees those that have ended. Add appends an entry
 * with its own clock and serial; Tick moves the clocks, hands the new time to Goto and marks
 * finished items with Kill. The memory goes later, in Sweep at the end of Tick, so pointers
 * gathered by Matching stay usable while callbacks run. Adopt lets a sequence take a tween away
 * and leaves an entry without one, so loops over the list test for that.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace {

// Weighted as start * (1 - t) + end * t, which gives exactly `end` at t = 1 and exactly
// `start` at t = 0.
template <class Value>
Value Blend(const Value& start, const Value& end, float t) {
    // Nothing clamps t here: from 2 to 10, t = 0.25 gives 1.5 + 2.5 = 4 and t = 1.5 gives -1 + 15
    // = 14.
    return start * (1.0f - t) + end * t;
}

} // namespace

void Scheduler::Tick(float seconds) {
    // A nested tick would end in Sweep, which frees items and shifts entries while the outer loop
    // still relies on its index and tween pointer.
    if (_ticking) {
        Log::Error("Scheduler::Tick was called from inside a tick");
        return;
    }
    // An infinite or NaN step would stay in an entry's running total for good, so it counts as 0.
    const double step = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    _ticking = true;
    // Items a callback makes are appended behind `count` and wait for the next tick.
    const size_t count = _items.size();
    for (size_t i = 0; i < count; ++i) {
        // The entry is looked up by index each time because a callback may append and so
        // reallocate _items; the tween itself stays put on the heap.
        Tween* tween = _items[i].tween.get();
        if (!tween || tween->IsKilled()) continue;
        _items[i].elapsed += step;
        tween->Goto(_items[i].elapsed);
        if (tween->IsFinished()) tween->Kill();
    }
    _ticking = false;
    Sweep();
}

Scheduler::Handle Scheduler::DelayedCall(float seconds, std::function<void()> action,
                                         std::weak_ptr<const void> link) {
    // A delayed call is a tween that writes no value and lasts `seconds`; the action is its
    // completion action.
    auto& entry = Add(std::unique_ptr<Tween>(new Tween(seconds, {}, Ease::Linear)));
    entry.tween->OnComplete(std::move(action)).SetLink(std::move(link));
    return Handle{entry.serial};
}

void Scheduler::Cancel(Handle handle) {
    for (auto& entry : _items) {
        // A call that has been swept is simply not found, and serials start at 1, so a default
        // handle's 0 matches nothing.
        if (entry.serial == handle.serial && entry.tween) entry.tween->Kill();
    }
}

Sequence& Scheduler::NewSequence() {
    auto& entry = Add(std::unique_ptr<Tween>(new Sequence(*this)));
    return static_cast<Sequence&>(*entry.tween);
}

Tween& Scheduler::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeTween(std::move(get), std::move(set), end, duration);
}

Tween& Scheduler::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                     float duration) {
    return MakeTween(std::move(get), std::move(set), end, duration);
}

Tween& Scheduler::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                     float duration) {
    return MakeTween(std::move(get), std::move(set), end, duration);
}

Tween& Scheduler::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeTween(std::move(get), std::move(set), end, duration);
}

void Scheduler::Kill(std::string_view id) {
    if (id.empty()) return;
    for (Tween* tween : Matching([id](const Tween& tween) { return tween.id() == id; }))
        tween->Kill();
}

void Scheduler::Complete(std::string_view id) {
    if (id.empty()) return;
    for (Tween* tween : Matching([id](const Tween& tween) { return tween.id() == id; }))
        tween->Complete();
}

void Scheduler::KillTarget(const void* target) {
    if (!target) return;
    for (Tween* tween : Matching([target](const Tween& tween) { return tween.target() == target; })) {
        tween->Kill();
    }
}

void Scheduler::CompleteTarget(const void* target) {
    if (!target) return;
    for (Tween* tween : Matching([target](const Tween& tween) { return tween.target() == target; })) {
        tween->Complete();
    }
}

void Scheduler::KillAll() {
    for (auto& entry : _items) {
        if (entry.tween) entry.tween->Kill();
    }
}

int Scheduler::ActiveCount() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const Entry& entry) {
        return entry.tween && !entry.tween->IsKilled();
    }));
}

template <class Value>
Tween& Scheduler::MakeTween(std::function<Value()> get, std::function<void(Value)> set, Value end,
                            float duration) {
    std::function<void(float)> apply;
    if (get && set) {
        // The start value is read on the first application, not here, so a tween waiting in a
        // sequence starts from what earlier tweens left behind.
        apply = [get = std::move(get), set = std::move(set), end, start = Value{},
                 started = false](float t) mutable {
            if (!started) {
                start = get();
                started = true;
            }
            set(Blend(start, end, t));
        };
    } else {
        Log::Error("A tween needs a getter and a setter; this one only keeps time");
    }
    return *Add(std::unique_ptr<Tween>(new Tween(duration, std::move(apply), Ease::OutQuad))).tween;
}

Scheduler::Entry& Scheduler::Add(std::unique_ptr<Tween> tween) {
    _items.push_back(Entry{std::move(tween), 0.0, _nextSerial++});
    return _items.back();
}

// The entry is emptied, not erased, so that indices in a running Tick stay right; Sweep drops it
// later. A tween already in a sequence has no entry pointing to it, so the search ends in null.
std::unique_ptr<Tween> Scheduler::Adopt(Tween& tween) {
    for (auto& entry : _items) {
        if (entry.tween.get() != &tween) continue;
        if (tween.HasStarted() || tween.IsKilled()) return nullptr;
        return std::move(entry.tween);
    }
    return nullptr;
}

std::vector<Tween*> Scheduler::Matching(const std::function<bool(const Tween&)>& matches) {
    // Collected first: completing runs callbacks, which may add items while we look.
    std::vector<Tween*> found;
    for (auto& entry : _items) {
        if (entry.tween) entry.tween->CollectMatching(matches, found);
    }
    return found;
}

void Scheduler::Sweep() {
    // The ended items are destroyed only once the list is whole again: what their callbacks
    // captured may reach back into the scheduler as it goes.
    std::vector<std::unique_ptr<Tween>> ended;
    // `kept` is where the next survivor goes. With live A, killed B, an emptied entry and live D,
    // A stays, D moves to second place and the erase cuts the last two.
    auto kept = _items.begin();
    for (auto& entry : _items) {
        if (!entry.tween) continue;
        if (entry.tween->IsKilled()) {
            ended.push_back(std::move(entry.tween));
        } else {
            if (&*kept != &entry) *kept = std::move(entry);
            ++kept;
        }
    }
    _items.erase(kept, _items.end());
}
