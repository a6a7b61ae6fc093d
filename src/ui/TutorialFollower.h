#pragma once

#include "platform/Component.h"

// A player who does what the tutorial asks: while a step or a one-off guide is on screen, it taps the
// middle of the marker's click area through the engine's queued taps (the same input a finger gives),
// once about every second, as a player reading each hint would. Used by the built-in player and by play
// tests of the tutorial.
class TutorialFollower : public Component {
public:
    // Seconds a marker stays on screen before the follower taps it.
    static constexpr float kReadingSeconds = 1.0f;

    void Update(float deltaTime) override;

    // Taps made so far.
    int taps = 0;

private:
    float _waited = 0.0f;
};
