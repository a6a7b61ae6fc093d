/*
 * Runs a small state machine for each finger: Down picks its role, Move and Lift change the role
 * and raise the matching events, and a finger leaves the list when lifted. All timing comes from
 * one clock that advances only in BeginFrame, so events fed in the same frame share a time. Two
 * fingers in the Pinch role are also tracked by id, with their last distance, so that either one's
 * movement can update the pinch.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

void GestureRecognizer::BeginFrame(float deltaTime) {
    // A negative step is dropped so that time never runs backwards; the samples must stay in time
    // order for Velocity.
    _time += std::max(0.0f, deltaTime);
    for (auto& finger : _fingers)
        finger.moved = false;
}

void GestureRecognizer::Feed(const PointerEvent& event, bool overInterface) {
    switch (event.phase) {
    case PointerEvent::Phase::Down:
        Down(event, overInterface);
        break;
    case PointerEvent::Phase::Move:
        Move(event);
        break;
    case PointerEvent::Phase::Up:
        Lift(event, false);
        break;
    case PointerEvent::Phase::Cancel:
        Lift(event, true);
        break;
    }
}

void GestureRecognizer::FeedWheel(float steps, Vector2 position, bool overInterface) {
    if (steps == 0.0f || overInterface) return;
    // Two steps give a pinchDelta of 80 pixels. The position is set afterwards, because
    // PinchGesture fills it only from a pinch of two fingers.
    Gesture gesture = PinchGesture(std::abs(steps) * kWheelStepPixels);
    gesture.position = position;
    onPinch.Invoke(gesture);
    if (steps > 0.0f) {
        onPinchOut.Invoke(gesture);
    } else {
        onPinchIn.Invoke(gesture);
    }
    onPinchEnd.Invoke(gesture);
}

// Runs after the frame's input, so a finger lifted in the very frame that passes the time limit
// still counts as a tap.
void GestureRecognizer::EndFrame() {
    for (auto& finger : _fingers) {
        if (finger.role != Role::Pending || _time - finger.downTime < kLongTapSeconds) continue;
        finger.role = Role::LongTap;
        onLongTapStart.Invoke(Describe(finger));
    }
}

std::vector<Touch> GestureRecognizer::touches() const {
    std::vector<Touch> touches;
    for (const auto& finger : _fingers)
        touches.push_back(
            Touch{finger.pointerId, finger.position, finger.moved, finger.role == Role::Interface});
    return touches;
}

void GestureRecognizer::Down(const PointerEvent& event, bool overInterface) {
    // A finger that went down again without being lifted lost its lift somewhere.
    if (Find(event.pointerId)) {
        // Cancelling ends the old gesture without a tap or a glide, and removes the old entry,
        // which keeps pointer ids unique in the list as Find and the erase in Lift expect.
        PointerEvent lost = event;
        lost.phase = PointerEvent::Phase::Cancel;
        Lift(lost, true);
    }
    Finger finger;
    finger.pointerId = event.pointerId;
    finger.start = event.position;
    finger.position = event.position;
    finger.downTime = _time;
    finger.role = overInterface ? Role::Interface : (_pinching ? Role::Spare : Role::Pending);
    finger.samples.push_back({_time, event.position});
    finger.moved = true;
    _fingers.push_back(finger);
    // Interface and spare fingers stop here, so they never start a pinch.
    if (finger.role != Role::Pending) return;

    // Pairs with the earliest finger that is free to gesture. The new finger is already in the
    // list, so both references passed to StartPinch point at stored fingers, not at the local
    // copy.
    for (auto& other : _fingers) {
        if (other.pointerId == event.pointerId) continue;
        if (other.role == Role::Pending || other.role == Role::Resting || other.role == Role::LongTap ||
            other.role == Role::Swipe) {
            StartPinch(other, _fingers.back());
            return;
        }
    }
}

void GestureRecognizer::Move(const PointerEvent& event) {
    Finger* finger = Find(event.pointerId);
    if (!finger) return;
    Record(*finger, event.position);
    // Measured from where the finger went down, not from its last position, so slow drift adds up.
    // Exactly 15 pixels away is still within tolerance.
    const bool strayed = glm::distance(finger->position, finger->start) > kMoveTolerance;
    switch (finger->role) {
    case Role::Pending:
    case Role::Resting:
        if (strayed) BeginSwipe(*finger);
        break;
    case Role::LongTap:
        if (strayed) {
            // The long tap ends before the swipe starts, so listeners never see both open for one
            // finger.
            onLongTapEnd.Invoke(Describe(*finger));
            BeginSwipe(*finger);
        }
        break;
    case Role::Swipe: {
        Gesture gesture = Describe(*finger);
        // Each delta continues from the last one reported, so the start delta and the later ones
        // add up to the finger's whole path.
        gesture.delta = finger->position - finger->lastSwipe;
        finger->lastSwipe = finger->position;
        if (gesture.delta != Vector2(0.0f)) onSwipe.Invoke(gesture);
        break;
    }
    case Role::Pinch:
        UpdatePinch();
        break;
    case Role::Interface:
    case Role::Spare:
        break;
    }
}

// Events go out while the finger is still in the list, so touchCount includes the finger being
// lifted.
void GestureRecognizer::Lift(const PointerEvent& event, bool cancelled) {
    Finger* finger = Find(event.pointerId);
    if (!finger) return;
    // A lift where the finger already was is no move: counting it would slow the glide.
    if (event.position != finger->position) Record(*finger, event.position);
    // Needed even when nothing was recorded: a finger that rested longer than kVelocitySeconds
    // before lifting loses its old samples here, and so ends without a glide.
    ForgetOldSamples(*finger);
    switch (finger->role) {
    case Role::Pending:
        if (!cancelled) onSimpleTap.Invoke(Describe(*finger));
        break;
    case Role::LongTap:
        onLongTapEnd.Invoke(Describe(*finger));
        break;
    case Role::Swipe: {
        Gesture gesture = Describe(*finger);
        // Carries any last movement that came with the lift itself and was never sent as a swipe.
        gesture.delta = finger->position - finger->lastSwipe;
        if (!cancelled) gesture.velocity = Velocity(*finger);
        onSwipeEnd.Invoke(gesture);
        break;
    }
    case Role::Pinch:
        // Must come before the erase below, since the pinch end's midpoint needs both fingers.
        EndPinch(event.pointerId);
        break;
    case Role::Resting:
    case Role::Interface:
    case Role::Spare:
        break;
    }
    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                  [&](const Finger& lifted) { return lifted.pointerId == event.pointerId; }),
                   _fingers.end());
}

void GestureRecognizer::StartPinch(Finger& first, Finger& second) {
    // Comes before the roles change, because Interrupt chooses the event to raise from the old
    // role.
    Interrupt(first);
    first.role = Role::Pinch;
    second.role = Role::Pinch;
    _pinching = true;
    _pinchFirst = first.pointerId;
    _pinchSecond = second.pointerId;
    // The starting distance is only a baseline; no pinch is raised until it changes.
    _pinchDistance = glm::distance(first.position, second.position);
}

void GestureRecognizer::UpdatePinch() {
    const Finger* first = Find(_pinchFirst);
    const Finger* second = Find(_pinchSecond);
    if (!first || !second) return;
    const float distance = glm::distance(first->position, second->position);
    if (distance == _pinchDistance) return;
    // Size and direction are both taken before the stored distance is replaced: going from 200 to
    // 230 pixels gives a pinchDelta of 30 and a pinch out.
    const Gesture gesture = PinchGesture(std::abs(distance - _pinchDistance));
    const bool closer = distance < _pinchDistance;
    _pinchDistance = distance;
    onPinch.Invoke(gesture);
    if (closer) {
        onPinchIn.Invoke(gesture);
    } else {
        onPinchOut.Invoke(gesture);
    }
}

void GestureRecognizer::EndPinch(int liftedPointerId) {
    // Raised while _pinching is still set, as PinchGesture leaves the position at zero otherwise.
    onPinchEnd.Invoke(PinchGesture(0.0f));
    _pinching = false;
    const int remaining = liftedPointerId == _pinchFirst ? _pinchSecond : _pinchFirst;
    if (Finger* finger = Find(remaining)) {
        finger->role = Role::Resting;
        // Resetting the start keeps movement made during the pinch from counting as straying, and
        // the single fresh sample keeps it out of a later glide.
        finger->start = finger->position;
        finger->downTime = _time;
        finger->samples.assign(1, {_time, finger->position});
    }
}

void GestureRecognizer::BeginSwipe(Finger& finger) {
    finger.role = Role::Swipe;
    Gesture gesture = Describe(finger);
    // Covers the whole way from the start, including the tolerance, so a drag that begins 18
    // pixels out loses none of them.
    gesture.delta = finger.position - finger.start;
    finger.lastSwipe = finger.position;
    onSwipeStart.Invoke(gesture);
}

// A pending or resting finger has raised nothing yet, so it ends silently; a swipe ends with zero
// velocity, hence no glide.
void GestureRecognizer::Interrupt(Finger& finger) {
    if (finger.role == Role::LongTap) {
        onLongTapEnd.Invoke(Describe(finger));
    } else if (finger.role == Role::Swipe) {
        Gesture gesture = Describe(finger);
        gesture.delta = Vector2(0.0f);
        onSwipeEnd.Invoke(gesture);
    }
}

void GestureRecognizer::Record(Finger& finger, Vector2 position) {
    finger.position = position;
    finger.moved = true;
    finger.samples.push_back({_time, position});
    ForgetOldSamples(finger);
}

void GestureRecognizer::ForgetOldSamples(Finger& finger) const {
    const double oldest = _time - kVelocitySeconds;
    finger.samples.erase(std::remove_if(finger.samples.begin(), finger.samples.end(),
                                        [oldest](const Sample& sample) { return sample.time < oldest; }),
                         finger.samples.end());
}

Gesture GestureRecognizer::Describe(const Finger& finger) const {
    Gesture gesture;
    gesture.pointerId = finger.pointerId;
    gesture.position = finger.position;
    gesture.startPosition = finger.start;
    gesture.holdSeconds = static_cast<float>(_time - finger.downTime);
    gesture.touchCount = static_cast<int>(_fingers.size());
    return gesture;
}

// Averages over the samples kept: 120 pixels in 0.08 seconds gives 1500 pixels per second. Samples
// from a single frame span no time and give zero instead of a division by zero.
Vector2 GestureRecognizer::Velocity(const Finger& finger) const {
    if (finger.samples.size() < 2) return Vector2(0.0f);
    const Sample& first = finger.samples.front();
    const Sample& last = finger.samples.back();
    const double span = last.time - first.time;
    if (span <= 0.0) return Vector2(0.0f);
    return (last.position - first.position) / static_cast<float>(span);
}

// The pointer is into _fingers, so it holds only until a finger is added or erased.
GestureRecognizer::Finger* GestureRecognizer::Find(int pointerId) {
    for (auto& finger : _fingers) {
        if (finger.pointerId == pointerId) return &finger;
    }
    return nullptr;
}

Gesture GestureRecognizer::PinchGesture(float pinchDelta) const {
    Gesture gesture;
    gesture.pinchDelta = pinchDelta;
    gesture.touchCount = static_cast<int>(_fingers.size());
    // A wheel step outside a pinch stops here, with no fingers to take a midpoint from.
    if (!_pinching) return gesture;
    const auto first = std::find_if(_fingers.begin(), _fingers.end(),
                                    [this](const Finger& finger) { return finger.pointerId == _pinchFirst; });
    const auto second = std::find_if(_fingers.begin(), _fingers.end(), [this](const Finger& finger) {
        return finger.pointerId == _pinchSecond;
    });
    if (first != _fingers.end() && second != _fingers.end()) {
        gesture.position = (first->position + second->position) * 0.5f;
    }
    return gesture;
}
