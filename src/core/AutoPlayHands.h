#pragma once

#include "core/AutoPlayChoice.h"

// What the built-in player does with the interface there: it carries a choice out by the taps a player
// makes (opens the menu, taps the button, closes the menu). The decision never waits on the hands: it
// offers them a choice only while they are free.
class AutoPlayHands {
public:
    virtual ~AutoPlayHands() = default;
    // Nothing is being carried out, and the screen is free for a new choice.
    virtual bool Free() const = 0;
    // Starts carrying out `choice`; false when the hands cannot (nothing was started).
    virtual bool Carry(const AutoPlayChoice& choice) = 0;
};
