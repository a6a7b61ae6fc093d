/*
 * A tween is driven by absolute positions: Goto hands the new position to Walk, which compares it
 * with the last one and plays the stretch between them loop by loop through PlayLoop, forwards or
 * backwards. PlayLoop turns the time inside a loop into eased progress for the apply function.
 * Crossing the end forwards runs the completion action. Kill only sets a flag, so code that calls
 * out to callbacks checks that flag again before going on.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An expired token still differs from an empty one in ownership order, which expired() alone
// cannot tell.
bool HasOwner(const std::weak_ptr<const void>& token) {
    const std::weak_ptr<const void> empty;
    return token.owner_before(empty) || empty.owner_before(token);
}

} // namespace

// Starting at minus infinity makes even a first move to 0 without delay count as crossing the
// start.
Tween::Tween(double duration, std::function<void(float)> apply, Ease ease)
    : _duration(std::max(0.0, duration)), _ease(ease), _easeParameter(DefaultEaseParameter(ease)),
      _apply(std::move(apply)), _position(-kInfinity) {}

Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    _target = target;
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> token) {
    // An empty token links to nothing; a token whose object is already gone drops the tween.
    _linked = HasOwner(token);
    _link = std::move(token);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

// Also resets the parameter to the ease's default, discarding one set earlier.
Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, DefaultEaseParameter(ease));
}

Tween& Tween::SetEase(Ease ease, float parameter) {
    _ease = ease;
    _easeParameter = parameter;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? kEndless : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    _onComplete = std::move(action);
    return *this;
}

void Tween::Goto(double position) {
    if (_killed) return;
    if (LinkExpired()) {
        Kill();
        return;
    }
    // While this is set, Complete only leaves a request, so a callback cannot start a second walk
    // inside this one.
    _busy = true;
    Walk(position);
    _busy = false;
    if (_completeRequested && !_killed) Finish();
}

void Tween::Complete() {
    if (_killed) return;
    if (_busy) {
        _completeRequested = true;
        return;
    }
    Finish();
}

void Tween::Kill() {
    _killed = true;
}

void Tween::CollectMatching(const std::function<bool(const Tween&)>& matches, std::vector<Tween*>& found) {
    if (!_killed && matches(*this)) found.push_back(this);
}

void Tween::PlayLoop(double, double to, bool) {
    // Only the end of the stretch matters for a plain value; with a duration of 2, reaching 0.5
    // gives progress 0.25 before easing.
    if (!_apply) return;
    if (LinkExpired()) {
        Kill();
        return;
    }
    const double length = Duration();
    // A tween without length is at its end once it has started, and at its start before.
    const double progress = length > 0.0 ? to / length : (_position >= _delay ? 1.0 : 0.0);
    _apply(EaseProgress(_ease, static_cast<float>(progress), _easeParameter));
}

void Tween::Walk(double position) {
    const double previous = _position;
    // Stored before anything plays, because PlayLoop reads it to decide the progress of a tween
    // without length.
    _position = position;
    const double end = EndPosition();
    const bool wasBefore = previous < _delay;
    const bool isBefore = position < _delay;
    // Nothing to touch while waiting, and nothing more once over: other tweens may own the
    // value by then.
    if ((wasBefore && isBefore) || (previous >= end && position >= end)) return;
    if (Duration() <= 0.0) {
        PlayLoop(0.0, 0.0, wasBefore);
    } else {
        const double loopsEnd = LoopsLength();
        // Compared with the end itself, so that rounding cannot stop a tween a hair short of it.
        const double from = previous >= end ? loopsEnd : std::clamp(previous - _delay, 0.0, loopsEnd);
        const double to = position >= end ? loopsEnd : std::clamp(position - _delay, 0.0, loopsEnd);
        if (position >= previous) {
            WalkForward(from, to, wasBefore);
        } else {
            WalkBackward(from, to);
        }
    }
    // Moving back before the end and crossing it again runs the action again; a tween killed
    // during the walk runs none.
    if (!_killed && position > previous && previous < end && position >= end) RunCompletion();
}

// With a duration of 2, going from 1.5 to 4.5 plays 1.5 to 2, then 0 to 2, then 0 to 0.5. In a
// yoyo the middle loop is mirrored and plays 2 to 0.
void Tween::WalkForward(double from, double to, bool wasBefore) {
    const double length = Duration();
    const long long first = LoopAt(from);
    const long long last = LoopAt(to);
    for (long long loop = first; loop <= last && !_killed; ++loop) {
        const double begin = loop == first ? WithinLoop(from, loop) : 0.0;
        const double finish = loop == last ? WithinLoop(to, loop) : length;
        if (_loopType == LoopType::Yoyo && loop % 2 == 1) {
            PlayLoop(length - begin, length - finish, false);
        } else {
            // The first loop rewinds only if the tween was still waiting; otherwise it resumes a
            // loop already begun.
            PlayLoop(begin, finish, loop == first ? wasBefore : true);
        }
    }
}

// The mirror of WalkForward: from 4.5 to 1.5 with a duration of 2, it plays 0.5 to 0, 2 to 0, then
// 2 to 1.5.
void Tween::WalkBackward(double from, double to) {
    const double length = Duration();
    const long long first = LoopAt(from);
    const long long last = LoopAt(to);
    for (long long loop = first; loop >= last && !_killed; --loop) {
        const double begin = loop == first ? WithinLoop(from, loop) : length;
        const double finish = loop == last ? WithinLoop(to, loop) : 0.0;
        if (_loopType == LoopType::Yoyo && loop % 2 == 1) {
            PlayLoop(length - begin, length - finish, false);
        } else {
            PlayLoop(begin, finish, false);
        }
    }
}

void Tween::Finish() {
    _completeRequested = false;
    if (!LinkExpired()) {
        // The count must become finite before EndPosition is used. With a duration of 2, no delay
        // and position 3, Restart ends after loop 1 at 4, but a yoyo goes on through loop 2 to 6,
        // where it rests at the end value.
        if (EffectiveLoops() == kEndless) {
            // An endless tween ends with the loop it is in, or the next forward one for a yoyo.
            long long loop = LoopAt(std::max(0.0, _position - _delay));
            if (_loopType == LoopType::Yoyo && loop % 2 == 1) ++loop;
            _loops = static_cast<int>(std::min<long long>(loop + 1, std::numeric_limits<int>::max()));
        }
        _busy = true;
        Walk(EndPosition());
        _busy = false;
    }
    Kill();
}

void Tween::RunCompletion() {
    if (!_onComplete || LinkExpired()) return;
    // A copy: the action may replace this tween's action while it runs.
    const auto action = _onComplete;
    action();
}

// Loops count from 0. The exact end belongs to the last loop: three loops of 2 seconds give loop 2
// at time 6, not 3.
long long Tween::LoopAt(double loopTime) const {
    const double length = Duration();
    const int loops = EffectiveLoops();
    if (length <= 0.0) return 0;
    const auto loop = static_cast<long long>(std::floor(loopTime / length));
    if (loops == kEndless) return std::max(0LL, loop);
    return std::clamp(loop, 0LL, static_cast<long long>(loops) - 1);
}

double Tween::WithinLoop(double loopTime, long long loop) const {
    const double length = Duration();
    // Keeps the end of the last loop at full length despite rounding.
    if (loopTime >= LoopsLength()) return length;
    return std::clamp(loopTime - static_cast<double>(loop) * length, 0.0, length);
}

int Tween::EffectiveLoops() const {
    // Repeating a zero length would never advance, so it plays once whatever the loop count.
    if (Duration() <= 0.0) return 1;
    if (_loops == kEndless && _nested) return 1;
    return _loops;
}

double Tween::LoopsLength() const {
    const int loops = EffectiveLoops();
    if (loops == kEndless) return kInfinity;
    return Duration() * loops;
}

double Tween::EndPosition() const {
    return _delay + LoopsLength();
}

bool Tween::IsFinished() const {
    return EffectiveLoops() != kEndless && _position >= EndPosition();
}

// True after any move to a finite position, even while the delay is still running.
bool Tween::HasStarted() const {
    return _position != -kInfinity;
}

bool Tween::LinkExpired() const {
    // An empty link also reports itself expired, hence the separate flag.
    return _linked && _link.expired();
}
