#pragma once

#include "platform/Component.h"

// The blue arrow that rises and fades over the level-up button each time a level is bought.
// Reset, it waits invisible at its start.
class UpgradeArrow : public Component {
public:
    static constexpr float kRise = 60.0f;
    static constexpr float kDuration = 0.4f;

    void Awake() override;
    // Plays the rise from its start.
    void Play();
    // Back to the first frame, stopped.
    void Rewind();

private:
    float _restY = 0.0f;
};
