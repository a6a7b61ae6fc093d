#pragma once

#include <string>

class Engine;

// For looking at the random events without waiting for them: the desktop game starts the event kinds that
// the environment variable AISLES_START_EVENT lists (kind numbers 0 to 5 separated by commas, such as
// "1" or "0,2,5") once the game has settled, and shows the popup of the last one.
class DeveloperEventStarter {
public:
    static constexpr const char* kVariable = "AISLES_START_EVENT";
    // Seconds after the start: the welcome sequence is over by then.
    static constexpr float kDelay = 2.0f;

    // Schedules the events of `kinds` in `engine`; a list that is not kind numbers is logged and ignored.
    static void Schedule(Engine& engine, const std::string& kinds);
};
