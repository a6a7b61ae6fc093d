#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

// A built-in player for unattended runs (--autoplay): once a second of game time it collects every reward it
// can reach and buys the cheapest upgrade it can afford, through the same operations the menus use. Whatever
// a purchase leaves for the menu's closing runs at once, as if the player had closed the menu. What it buys,
// and the money at every minute, go to the run's AutoPlayTimeline.
class AutoPlayer : public Component {
public:
    // Seconds of game time between two decisions.
    static constexpr float kDecisionInterval = 1.0f;
    // The earnings-boost video's placement id.
    static constexpr const char* kPowerUpVideo = "C";

    // The earnings boosts are taken by a player of the interface through their menus (set by that player);
    // the autoplayer then leaves the power-up video to it, and waits while any menu is open.
    bool boostsThroughMenus = false;

    void Update(float deltaTime) override;

    // One decision: every reward in reach, then at most one purchase; false when nothing was bought.
    bool Decide();

private:
    // What could be bought now: its price and how to buy it (true when bought).
    struct Offer {
        double price = 0.0;
        std::function<bool()> buy;
        std::string description;
    };

    // The money at each minute's end, for the run's timeline.
    void RecordMinutes();
    void CollectRewards();
    bool BuyCheapest();
    Offer CheapestOffer() const;

    float _untilDecision = 0.0f;
};
