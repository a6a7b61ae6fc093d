#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// A player who does what the tutorial asks: while a step or a one-off guide is on screen, it taps the
// middle of the marker's click area through the engine's queued taps (the same input a finger gives),
// once about every second, as a player reading each hint would. When the tutorial ends over a menu it
// opened (the premium researches), the player closes that menu with its back button, as one does after
// reading. Used by the built-in player and by play tests of the tutorial.
class TutorialFollower : public Component {
public:
    // Seconds a marker stays on screen before the follower taps it.
    static constexpr float kReadingSeconds = 1.0f;

    void Update(float deltaTime) override;

    // Taps made so far.
    int taps = 0;

private:
    // Taps `point` once the player has waited the reading time on it.
    void TapAfterReading(float deltaTime, const Vector2& point);

    float _waited = 0.0f;
    bool _guideWasShowing = false;
    bool _closingLeftMenu = false;
};
