#pragma once

#include <vector>

#include "meta/EachEvent.h"
#include "platform/JsonSystem.h"

// The random events' schedule and the events in play, saved with the game.
struct EventProgress {
    // A new game waits this many seconds of main-view time for its first event.
    static constexpr int kFirstEventSeconds = 90;

    // Seconds of main-view time until the next event; -1 while a drawn event is on screen.
    int executeCd = kFirstEventSeconds;
    // At most one entry per kind.
    std::vector<EachEvent> data;

    bool operator==(const EventProgress&) const = default;
};

// Members in field order. Reading keeps defaults for missing members and refuses a member of
// the wrong type.
void to_json(Json& json, const EventProgress& progress);
void from_json(const Json& json, EventProgress& progress);
