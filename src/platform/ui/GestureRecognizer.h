#pragma once

#include <vector>

#include "platform/Input.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Touch.h"
#include "platform/ui/UiEvent.h"

// Turns the fingers on the screen into the world's gestures; the world (selection, camera
// and zoom) listens here, through Engine::Current().Shared<GestureRecognizer>(), and the
// interface's event system feeds it each event right after the interface has had it.
//
// One finger: lifted before kLongTapSeconds without straying kMoveTolerance from where it
// went down, it is a simple tap; held that long, a long tap starts, and ends when the finger
// is lifted. Straying further makes it a swipe (ending a long tap that had started): swipe
// start, a swipe for each move, swipe end when lifted, with the speed of its last
// kVelocitySeconds for a glide.
//
// Two fingers make a pinch instead (ending what the first finger was doing, without a
// glide): each change of their distance raises pinch, then pinch in when they moved closer
// or pinch out when they moved apart; lifting either ends it, and the finger that stays
// starts over where it is, able only to swipe. The mouse wheel zooms as pinch steps: away
// from the player is a pinch out, towards a pinch in, each step worth kWheelStepPixels,
// with pinch end at once.
//
// A finger that goes down over the interface makes no gestures at all, wherever it moves
// afterwards, and neither does a wheel turned over the interface.
class GestureRecognizer {
public:
    static constexpr float kLongTapSeconds = 0.5f;
    static constexpr float kMoveTolerance = 15.0f;
    static constexpr float kVelocitySeconds = 0.1f;
    static constexpr float kWheelStepPixels = 40.0f;

    UiEvent<const Gesture&> onSimpleTap;
    UiEvent<const Gesture&> onLongTapStart;
    UiEvent<const Gesture&> onLongTapEnd;
    UiEvent<const Gesture&> onSwipeStart;
    UiEvent<const Gesture&> onSwipe;
    UiEvent<const Gesture&> onSwipeEnd;
    UiEvent<const Gesture&> onPinch;
    UiEvent<const Gesture&> onPinchIn;
    UiEvent<const Gesture&> onPinchOut;
    UiEvent<const Gesture&> onPinchEnd;

    // A frame is fed in three steps: BeginFrame advances the clock and forgets which fingers
    // moved; Feed and FeedWheel take the frame's input in order, each with whether the
    // interface lay under it when it arrived (only a Down's answer counts for a finger);
    // EndFrame starts the long taps of fingers held long enough.
    void BeginFrame(float deltaTime);
    void Feed(const PointerEvent& event, bool overInterface);
    void FeedWheel(float steps, Vector2 position, bool overInterface);
    void EndFrame();

    // The fingers on the screen now, in the order they went down.
    std::vector<Touch> touches() const;

private:
    enum class Role {
        // Down over the interface: no gestures.
        Interface,
        // Down and not yet anything else: may become a tap, a long tap or a swipe.
        Pending,
        // Left over from a pinch: may only become a swipe.
        Resting,
        LongTap,
        Swipe,
        Pinch,
        // A third finger during a pinch: ignored until lifted.
        Spare,
    };
    struct Sample {
        double time;
        Vector2 position;
    };
    struct Finger {
        int pointerId = 0;
        Vector2 start{0.0f};
        Vector2 position{0.0f};
        Vector2 lastSwipe{0.0f};
        double downTime = 0.0;
        Role role = Role::Pending;
        std::vector<Sample> samples;
        bool moved = false;
    };

    void Down(const PointerEvent& event, bool overInterface);
    void Move(const PointerEvent& event);
    void Lift(const PointerEvent& event, bool cancelled);
    void StartPinch(Finger& first, Finger& second);
    void UpdatePinch();
    void EndPinch(int liftedPointerId);
    void BeginSwipe(Finger& finger);
    // Ends a tap-to-be, a long tap or a swipe, as a second finger takes over.
    void Interrupt(Finger& finger);
    void Record(Finger& finger, Vector2 position);
    void ForgetOldSamples(Finger& finger) const;
    Gesture Describe(const Finger& finger) const;
    Vector2 Velocity(const Finger& finger) const;
    Finger* Find(int pointerId);
    Gesture PinchGesture(float pinchDelta) const;

    std::vector<Finger> _fingers;
    double _time = 0.0;
    bool _pinching = false;
    int _pinchFirst = 0;
    int _pinchSecond = 0;
    float _pinchDistance = 0.0f;
};
