#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "core/AutoPlayChoice.h"
#include "platform/Component.h"

class AutoPlayHands;

// A built-in player for unattended runs (--autoplay): once a second of game time it chooses one thing to
// do, from the market's quotes: a reward in reach first, else the cheapest purchase it can afford. With
// hands (the interface's player) the choice is handed to them, which carry it out by taps; without them it
// acts through the same operations the menus use, and whatever a purchase leaves for the menu's closing
// runs at once, as if the player had closed the menu. What it buys, and the money at every minute, go to
// the run's AutoPlayTimeline.
class AutoPlayer : public Component {
public:
    // Seconds of game time between two decisions.
    static constexpr float kDecisionInterval = 1.0f;
    // The earnings-boost video's placement id.
    static constexpr const char* kPowerUpVideo = "C";

    // The interface's player, when there is one; set by it, cleared when it goes.
    AutoPlayHands* hands = nullptr;

    // The minute's money for the timeline, and a decision every kDecisionInterval.
    void Update(float deltaTime) override;

    // One decision: the next reward or purchase, carried out by the hands or at once; false when nothing
    // was done or handed over.
    bool Decide();
    // What to do next: a reward first, else the cheapest affordable purchase; nothing when there is none.
    std::optional<AutoPlayChoice> Choose() const;
    // Writes a purchase that went through into the run's timeline.
    static void Record(const AutoPlayChoice& purchase);
    // The hands could not carry `choice` out (a button that would not take the tap): the same choice is
    // not offered again for kRestAfterFailure seconds, so that one stuck choice never stops the others.
    void Failed(const AutoPlayChoice& choice);

    // Seconds a choice the hands gave up on rests.
    static constexpr double kRestAfterFailure = 30.0;

private:
    // The money at each minute's end, for the run's timeline.
    void RecordMinutes();
    std::optional<AutoPlayChoice> NextReward() const;
    std::optional<AutoPlayChoice> CheapestPurchase() const;
    // Carries `choice` out through the market's operations; true when it went through.
    bool ActDirectly(const AutoPlayChoice& choice);

    // Whether `choice` rests after a failure now.
    bool Resting(const AutoPlayChoice& choice) const;

    float _untilDecision = 0.0f;
    // The game time until which each failed choice (by kind, zone and index) rests.
    std::map<std::tuple<int, std::string, int>, double> _restingUntil;
};
