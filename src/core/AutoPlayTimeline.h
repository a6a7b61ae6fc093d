#pragma once

#include <string>
#include <vector>

// What the built-in player saw and did over a run, for the report's picture of the pacing: the money at
// the end of every minute of game time and the moment, name and price of every purchase (the income of a
// minute is the change of money plus what was spent in it). Shared through
// `Engine::Current().Shared<AutoPlayTimeline>()`; empty in a run without the built-in player.
struct AutoPlayTimeline {
    // One purchase: when (seconds of game time), what ("level of FRUIT", "shop MEAT") and for how much.
    struct Purchase {
        double seconds = 0.0;
        std::string what;
        double price = 0.0;
    };

    // The money at the end of minute 1, 2, ...
    std::vector<double> money_by_minute;
    std::vector<Purchase> purchases;
};
