/*
 * Builds a timeline of child tweens and plays it by moving them to positions on its own clock.
 * Placing calls check CanChange, take the tween from the scheduler through Place where there is
 * one to take, and end in AddChild, which keeps the children sorted by start. During play,
 * PlayLoop turns loop time into a head position through Warp, and MoveChild turns that into each
 * child's local time. The length comes from the children and is fixed once the sequence has
 * started or been killed.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace {

// Its negative serves as a position before any child's start: subtracting a start from it still
// leaves minus infinity.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

Sequence::Sequence(Scheduler& scheduler) : Tween(0.0, {}, Ease::Linear), _scheduler(scheduler) {}

Sequence& Sequence::Append(Tween& tween) {
    // Read before placing, since afterwards the length would include the new tween. Appending
    // tweens of 2 and 1 seconds puts them at 0 and 2, and a Join after that also starts at 2.
    const double start = Duration();
    if (Place(start, tween)) _joinStart = start;
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(_joinStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween& tween) {
    // Negative seconds become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    const double start = std::max(0.0, static_cast<double>(seconds));
    if (Place(start, tween)) _joinStart = start;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The pause is an empty tween. It leaves _joinStart alone, so a Join after it still lines up
    // with the tween before the pause.
    if (CanChange()) AddChild(Duration(), std::unique_ptr<Tween>(new Tween(seconds, {}, Ease::Linear)));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    AddCallback(Duration(), std::move(action));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> action) {
    AddCallback(std::max(0.0, static_cast<double>(seconds)), std::move(action));
    return *this;
}

Sequence& Sequence::SetId(std::string id) {
    Tween::SetId(std::move(id));
    return *this;
}

Sequence& Sequence::SetTarget(const void* target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::SetLink(std::weak_ptr<const void> token) {
    Tween::SetLink(std::move(token));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetEase(Ease ease, float parameter) {
    Tween::SetEase(ease, parameter);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> action) {
    Tween::OnComplete(std::move(action));
    return *this;
}

double Sequence::Duration() const {
    if (_startedDuration) return *_startedDuration;
    double end = 0.0;
    for (const auto& child : _children)
        end = std::max(end, child.start + child.tween->EndPosition());
    if (HasStarted() || IsKilled()) _startedDuration = end;
    return end;
}

bool Sequence::Place(double start, Tween& tween) {
    if (!CanChange()) return false;
    std::vector<Tween*> self;
    // Searches the tween at any depth for this sequence; a sequence inside itself would own itself
    // and recurse without end.
    tween.CollectMatching([this](const Tween& inside) { return &inside == this; }, self);
    if (!self.empty()) {
        Log::Error("A sequence cannot hold itself");
        return false;
    }
    auto owned = _scheduler.Adopt(tween);
    if (!owned) {
        Log::Error("Only a tween that has not started and is in no sequence can join a sequence");
        return false;
    }
    AddChild(start, std::move(owned));
    return true;
}

void Sequence::AddChild(double start, std::unique_ptr<Tween> tween) {
    tween->_nested = true;
    if (tween->_loops == kEndless) Log::Warning("An endless tween inside a sequence plays one loop");
    // upper_bound lands behind equal starts: with children at 0, 2 and 3, a new one at 2 goes
    // between 2 and 3.
    const auto at = std::upper_bound(_children.begin(), _children.end(), start,
                                     [](double value, const Child& child) { return value < child.start; });
    _children.insert(at, Child{start, std::move(tween)});
}

void Sequence::AddCallback(double start, std::function<void()> action) {
    if (!CanChange()) return;
    // A callback is a tween of no length with a completion action, so it is ordered and played
    // like the other children.
    std::unique_ptr<Tween> callback(new Tween(0.0, {}, Ease::Linear));
    callback->OnComplete(std::move(action));
    AddChild(start, std::move(callback));
}

bool Sequence::CanChange() const {
    if (HasStarted() || IsKilled()) {
        Log::Error("A sequence cannot change once it has started or been stopped");
        return false;
    }
    return true;
}

double Sequence::Warp(double loopTime, double length) const {
    // Avoids dividing by zero when the sequence has no length.
    if (length <= 0.0) return loopTime;
    const float eased = EaseProgress(_ease, static_cast<float>(loopTime / length), _easeParameter);
    // The exact end, so that everything inside finishes on it.
    if (eased >= 1.0f) return length;
    // An ease that dips below 0 is held at the start; over a length of 4, an eased 0.5 gives 2.
    return length * std::max(0.0f, eased);
}

void Sequence::MoveChild(Child& child, double head, double length) {
    // At the end of the loop everything inside is at its own end, whatever the rounding of
    // start + length says.
    child.tween->Goto(head >= length ? child.tween->EndPosition() : head - child.start);
}

void Sequence::Kill() {
    Tween::Kill();
    for (auto& child : _children)
        child.tween->Kill();
}

void Sequence::CollectMatching(const std::function<bool(const Tween&)>& matches, std::vector<Tween*>& found) {
    if (IsKilled()) return;
    // A matching sequence is reported without its children, because killing it kills them too.
    if (matches(*this)) {
        found.push_back(this);
        return;
    }
    for (auto& child : _children)
        child.tween->CollectMatching(matches, found);
}

void Sequence::PlayLoop(double from, double to, bool rewind) {
    // Indices, not iterators: a callback inside may reach this sequence (it cannot add to it).
    if (rewind) {
        // Last child first, so that where several write the same value the earliest is moved back
        // last.
        for (size_t i = _children.size(); i-- > 0 && !IsKilled();)
            _children[i].tween->Goto(-kInfinity);
    }
    const double length = Duration();
    // During the delay the head lies before every child, even one that starts at 0.
    const double head = _position < _delay ? -kInfinity : Warp(to, length);
    // The warped times decide the direction, as an ease may run backwards while loop time goes
    // forwards. Moving backwards visits the children in reverse order.
    if (head >= Warp(from, length)) {
        for (size_t i = 0; i < _children.size() && !IsKilled(); ++i)
            MoveChild(_children[i], head, length);
    } else {
        for (size_t i = _children.size(); i-- > 0 && !IsKilled();)
            MoveChild(_children[i], head, length);
    }
}
