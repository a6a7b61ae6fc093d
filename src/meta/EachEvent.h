#pragma once

#include <string>

#include "platform/JsonSystem.h"

// One random event that is running or was solved, saved with the game.
struct EachEvent {
    // Its kind: the position of its record in the event table; -1 until set.
    int id = -1;
    // Unique tag: the kind, "_", and the game clock when it was made.
    std::string tid;
    // Time-based kinds: the game-clock time it ends. Count-based kinds: the actions left.
    // -1 until set.
    int cd = -1;
    // Solved by the player (or ended) but, for some kinds, still on screen.
    bool complete = false;

    bool operator==(const EachEvent&) const = default;
};

// Members in field order. Reading keeps defaults for missing members and refuses a member of
// the wrong type.
void to_json(Json& json, const EachEvent& event);
void from_json(const Json& json, EachEvent& event);
